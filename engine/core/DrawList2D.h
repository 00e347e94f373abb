#pragma once
// The hand-over from the user interface to the renderer: every frame the UI fills the list
// with textured, coloured triangles in screen pixels (origin top left), in drawing order;
// the renderer draws them over the 3D view and clears the list.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Texture2D.h"

namespace engine {

struct Vertex2D {
    float x, y;  // pixels, origin top left
    float u, v;
    Color color;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
};

struct DrawBatch2D {
    std::shared_ptr<Texture2D> texture;  // null: plain colour
    std::vector<Vertex2D> triangles;     // three vertices per triangle
    bool clip = false;
    Rect clipRect;  // pixels, when clip is set
};

class DrawList2D {
public:
    static DrawList2D& main();
    std::vector<DrawBatch2D>& batches() { return batches_; }
    /// Appends to the last batch when texture and clip match, else starts a new one.
    DrawBatch2D& Batch(const std::shared_ptr<Texture2D>& texture, const Rect* clip = nullptr);
    void AddQuad(const Rect& r, const Color& c, const std::shared_ptr<Texture2D>& tex = nullptr,
                 const Rect& uv = {0, 0, 1, 1}, const Rect* clip = nullptr);
    void Clear() { batches_.clear(); }

private:
    std::vector<DrawBatch2D> batches_;
};

}  // namespace engine
