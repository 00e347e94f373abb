/*
 * Collects quads as triangles, grouped into batches that share a texture and a clip rectangle.
 * Only the last batch is open for reuse, which keeps the drawing order: textures A, B, A give
 * three batches.
 */
#include "engine/core/DrawList2D.h"

namespace engine {

DrawList2D& DrawList2D::main() {
    static DrawList2D list;
    return list;
}

// The reference points into batches_, so it holds only until another batch is added or the list is
// cleared.
DrawBatch2D& DrawList2D::Batch(const std::shared_ptr<Texture2D>& texture, const Rect* clip) {
    if (!batches_.empty()) {
        DrawBatch2D& b = batches_.back();
        bool sameClip = (clip == nullptr && !b.clip) ||
                        (clip && b.clip && clip->x == b.clipRect.x && clip->y == b.clipRect.y &&
                         clip->width == b.clipRect.width && clip->height == b.clipRect.height);
        if (b.texture == texture && sameClip) return b;
    }
    DrawBatch2D& b = batches_.emplace_back();
    b.texture = texture;
    if (clip) {
        b.clip = true;
        b.clipRect = *clip;
    }
    return b;
}

void DrawList2D::AddQuad(const Rect& r, const Color& c, const std::shared_ptr<Texture2D>& tex,
                         const Rect& uv, const Rect* clip) {
    DrawBatch2D& b = Batch(tex, clip);
    Vertex2D tl{r.x, r.y, uv.x, uv.y, c};
    Vertex2D tr{r.x + r.width, r.y, uv.x + uv.width, uv.y, c};
    Vertex2D bl{r.x, r.y + r.height, uv.x, uv.y + uv.height, c};
    Vertex2D br{r.x + r.width, r.y + r.height, uv.x + uv.width, uv.y + uv.height, c};
    // Both triangles share the diagonal from tl to br.
    b.triangles.insert(b.triangles.end(), {tl, tr, br, tl, br, bl});
}

}  // namespace engine
