/*
 * Paints simple UI shapes into textures and turns image settings into textured triangles. The
 * shape functions build a key from their clamped parameters, look it up in one shared map and
 * paint pixel by pixel only on a miss, so later requests share the same texture.
 * Image::PopulateMesh takes the current rectangle and the sprite's texture coordinates, optionally
 * shrinks the rectangle to the sprite's proportions, then emits a nine-part grid, a round polygon,
 * a plain quad or a partial fill. Rectangles have y up while texture rows run down, so bottom
 * edges are paired with the larger v throughout.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/GameObject.h"

namespace engine {

// A rect with a zero or negative side counts as unset and selects the whole texture; without a
// texture the result is empty.
Rect Sprite::pixelRect() const {
    if (!texture) return {};
    if (rect.width > 0 && rect.height > 0) return rect;
    return {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

Rect Sprite::uvRect() const {
    // Guards the divisions below; the full 0..1 range stands in when there is no size to divide
    // by.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
    Rect p = pixelRect();
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // A 64 pixel wide part at x = 16 of a 256 pixel wide texture gives u = 0.0625 and a u width of
    // 0.25.
    return {p.x / w, p.y / h, p.width / w, p.height / h};
}

// --- procedural sprites -------------------------------------------------------------------------

namespace {

// A function-local static is built on first use, so a sprite requested while other globals are
// still being constructed finds a ready map.
std::map<std::string, Sprite>& Cache() {
    static std::map<std::string, Sprite> c;
    return c;
}

// Calls `coverage` once per pixel with coordinates in texels. Row 0 is the top of the picture, so
// shapes given to it are described with y growing downwards, the reverse of the mesh code.
template <class Coverage>
std::shared_ptr<Texture2D> Paint(int w, int h, const std::string& name, Coverage coverage) {
    auto tex = Texture2D::Create(w, h, name);
    auto& px = tex->pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampled at the pixel's centre, which keeps symmetric shapes symmetric: in a 4 pixel
            // row the samples are 0.5, 1.5, 2.5 and 3.5.
            Color c = coverage(x + 0.5f, y + 0.5f);
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Clamping comes first because converting an out-of-range float to a byte is
            // undefined. Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
            p[0] = static_cast<uint8_t>(Mathf::Clamp01(c.r) * 255.f + 0.5f);
            p[1] = static_cast<uint8_t>(Mathf::Clamp01(c.g) * 255.f + 0.5f);
            p[2] = static_cast<uint8_t>(Mathf::Clamp01(c.b) * 255.f + 0.5f);
            p[3] = static_cast<uint8_t>(Mathf::Clamp01(c.a) * 255.f + 0.5f);
        }
    tex->MarkChanged();
    tex->releaseAfterUpload = true;  // painted once: only the renderer reads it
    return tex;
}

Color WhiteAlpha(float a) {
    return {1, 1, 1, Mathf::Clamp01(a)};
}

// Coverage of a shape given by an inside test, by 4x4 supersampling: shapes with straight
// slanted edges (triangles, arrows) get smooth edges without exact area maths.
template <class Inside>
float Supersample(float cx, float cy, Inside inside) {
    int hits = 0;
    // The sixteen samples sit 0.125 and 0.375 either side of the centre on both axes; if 8 of them
    // are inside, the result is 0.5.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            if (inside(cx - 0.5f + (i + 0.5f) / 4.f, cy - 0.5f + (j + 0.5f) / 4.f)) ++hits;
    return hits / 16.f;
}

// Each edge value tells by its sign which side of that edge the point is on. Accepting all
// non-negative or all non-positive makes either winding work, and points exactly on an edge count
// as inside.
bool InTriangle(float px, float py, Vector2 a, Vector2 b, Vector2 c) {
    auto edge = [](Vector2 p0, Vector2 p1, float x, float y) {
        return (p1.x - p0.x) * (y - p0.y) - (p1.y - p0.y) * (x - p0.x);
    };
    float e0 = edge(a, b, px, py), e1 = edge(b, c, px, py), e2 = edge(c, a, px, py);
    return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
}

// `make` runs only on a miss, so the key must contain every parameter that changes the result.
// Callers get a copy: altering its borders leaves the cached sprite alone, but the texture is
// shared.
template <class Make>
Sprite Cached(const std::string& key, Make make) {
    auto& c = Cache();
    auto it = c.find(key);
    if (it != c.end()) return it->second;
    Sprite s = make();
    c.emplace(key, s);
    return s;
}

}  // namespace

Sprite Sprites::White() {
    return Cached("white", [] {
        Sprite s;
        s.texture = Paint(4, 4, "ui/white", [](float, float) { return Color::white(); });
        return s;
    });
}

Sprite Sprites::RoundedRect(int radius) {
    radius = std::clamp(radius, 1, 256);
    return Cached("rounded/" + std::to_string(radius), [radius] {
        // Two corners plus two straight texels between them: radius 8 gives an 18 texel square.
        int size = radius * 2 + 2;
        float r = static_cast<float>(radius);
        Sprite s;
        s.texture = Paint(size, size, "ui/rounded-rect", [r, size](float x, float y) {
            // Clamping to the core between the corner centres makes one distance serve the whole
            // shape: zero in the core, straight out at the sides, radial at the corners. With
            // radius 8, the side pixel at x = 0.5 has d = 7.5 and full alpha, while the corner
            // pixel at (0.5, 0.5) has d of about 10.6 and none.
            float cx = std::clamp(x, r, size - r), cy = std::clamp(y, r, size - r);
            float d = std::hypot(x - cx, y - cy);
            return WhiteAlpha(r - d + 0.5f);
        });
        // Borders equal to the radius keep the curves out of the stretched part; only the two
        // middle texels stretch.
        s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = r;
        return s;
    });
}

Sprite Sprites::Circle(int diameter) {
    diameter = std::clamp(diameter, 2, 1024);
    return Cached("circle/" + std::to_string(diameter), [diameter] {
        float rad = diameter * 0.5f;
        Sprite s;
        // Alpha ramps from 1 to 0 over one texel centred on the radius, which gives the smooth
        // edge.
        s.texture = Paint(diameter, diameter, "ui/circle", [rad](float x, float y) {
            return WhiteAlpha(rad - std::hypot(x - rad, y - rad) + 0.5f);
        });
        s.round = true;
        return s;
    });
}

Sprite Sprites::Ring(int diameter, int thickness) {
    diameter = std::clamp(diameter, 2, 1024);
    // At the upper limit an even diameter leaves an inner radius of 0, and `hollow` below becomes
    // 0, so the ring is drawn as a solid disc.
    thickness = std::clamp(thickness, 1, diameter / 2);
    return Cached("ring/" + std::to_string(diameter) + "/" + std::to_string(thickness), [=] {
        // The defaults, 128 and 12, give radii of 64 and 52, and a `hollow` of 50.5 / 64, about
        // 0.79.
        float rad = diameter * 0.5f, inner = rad - static_cast<float>(thickness);
        Sprite s;
        s.texture = Paint(diameter, diameter, "ui/ring", [rad, inner](float x, float y) {
            float d = std::hypot(x - rad, y - rad);
            return WhiteAlpha(Mathf::Clamp01(rad - d + 0.5f) * Mathf::Clamp01(d - inner + 0.5f));
        });
        s.round = true;
        // A texel short of the band's soft inner edge, so filtering never reaches into the hole.
        s.hollow = std::max(0.f, (inner - 1.5f) / rad);
        return s;
    });
}

Sprite Sprites::Gradient(const Color& from, const Color& to, bool vertical, int size) {
    size = std::clamp(size, 2, 1024);
    char key[160];
    // Three decimals are finer than the 1/255 step of a stored channel, so colours sharing a key
    // differ by less than one step.
    std::snprintf(key, sizeof key, "gradient/%.3f,%.3f,%.3f,%.3f/%.3f,%.3f,%.3f,%.3f/%d/%d", from.r,
                  from.g, from.b, from.a, to.r, to.g, to.b, to.a, vertical ? 1 : 0, size);
    return Cached(key, [=] {
        // The colour varies along one axis only, so two texels are enough across it.
        int w = vertical ? 2 : size, h = vertical ? size : 2;
        Sprite s;
        s.texture = Paint(w, h, "ui/gradient", [=](float x, float y) {
            // Taking off the half texel makes the first and last pixels exactly `from` and `to`:
            // at size 64 the last centre is 63.5, and 63 / 63 = 1. The minimum size of 2 keeps the
            // divisor above zero.
            float t = vertical ? (y - 0.5f) / (size - 1) : (x - 0.5f) / (size - 1);
            return Color::Lerp(from, to, t);
        });
        return s;
    });
}

Sprite Sprites::Triangle(int size) {
    size = std::clamp(size, 4, 1024);
    return Cached("triangle/" + std::to_string(size), [size] {
        float f = static_cast<float>(size);
        // Row 0 is the top, so an apex at y = 0 points up on screen.
        Vector2 apex{f * 0.5f, 0}, left{0, f}, right{f, f};
        Sprite s;
        s.texture = Paint(size, size, "ui/triangle", [=](float x, float y) {
            return WhiteAlpha(Supersample(
                x, y, [&](float px, float py) { return InTriangle(px, py, apex, left, right); }));
        });
        return s;
    });
}

Sprite Sprites::Arrow(int size) {
    size = std::clamp(size, 8, 1024);
    return Cached("arrow/" + std::to_string(size), [size] {
        float f = static_cast<float>(size);
        Vector2 tip{f, f * 0.5f}, top{f * 0.5f, f * 0.1f}, bottom{f * 0.5f, f * 0.9f};
        Sprite s;
        s.texture = Paint(size, size, "ui/arrow", [=](float x, float y) {
            return WhiteAlpha(Supersample(x, y, [&](float px, float py) {
                // The shaft runs to 0.55 of the width while the head starts at 0.5; the overlap
                // leaves no seam between them.
                bool shaft = px >= 0 && px <= f * 0.55f && py >= f * 0.38f && py <= f * 0.62f;
                return shaft || InTriangle(px, py, tip, top, bottom);
            }));
        });
        return s;
    });
}

size_t Sprites::cacheSize() {
    return Cache().size();
}
// Sprites already handed out keep their textures alive. A later request paints a new texture, so
// the new sprite compares unequal to an old one of the same shape.
void Sprites::ClearCache() {
    Cache().clear();
}

// --- Image --------------------------------------------------------------------------------------

void Image::SetNativeSize() {
    if (!sprite) return;
    Rect p = sprite.pixelRect();
    // A scale of zero or less is treated as 1. A 200 by 100 sprite at 2 pixels per unit becomes
    // 100 by 50 units; pixelsPerUnitMultiplier plays no part here.
    float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1.f;
    rectTransform()->sizeDelta = {p.width / ppu, p.height / ppu};
}

// Works in degrees anticlockwise from the right. Half a clockwise fill from the top starts at 90
// and sweeps 180, passing corners at distances 45 and 135: the outline is (0, 1), (1, 1), (1, -1),
// (0, -1), the right half.
std::vector<Vector2> Image::RadialFillOutline(float amount, int origin, bool clockwise) {
    std::vector<Vector2> out;
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return out;
    static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};
    // The double remainder brings any origin into 0..3, negative ones included: -1 becomes 3, the
    // left.
    float start = kStart[((origin % 4) + 4) % 4];
    float sweep = amount * 360.f;
    float dir = clockwise ? -1.f : 1.f;  // y is up: clockwise turns the angle down
    auto onSquare = [](float deg) {
        float a = deg * Mathf::Deg2Rad;
        Vector2 d{std::cos(a), std::sin(a)};
        // Dividing by the larger component pushes the point out along its ray to the square's
        // border: 30 degrees gives about (1, 0.58).
        float m = std::max(std::fabs(d.x), std::fabs(d.y));
        return d / m;
    };
    out.push_back(onSquare(start));
    std::vector<float> along;
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
        float d =
            clockwise ? Mathf::Repeat(start - corner, 360.f) : Mathf::Repeat(corner - start, 360.f);
        // A corner the sweep ends on is left to the final point, which would otherwise repeat it:
        // an amount of 0.125 sweeps 45 degrees and stops exactly there.
        if (d > 1e-4f && d < sweep - 1e-4f) along.push_back(d);
    }
    // The corners were visited in a fixed order, not in the order met from this start; unsorted,
    // the fan would fold over itself.
    std::sort(along.begin(), along.end());
    for (float d : along) {
        Vector2 p = onSquare(start + dir * d);
        // Corners exactly, not almost: the fill must reach the image's edges.
        p = {p.x > 0 ? 1.f : -1.f, p.y > 0 ? 1.f : -1.f};
        out.push_back(p);
    }
    out.push_back(onSquare(start + dir * sweep));
    return out;
}

namespace {

/// A round sprite over `r`: a sixteen-sided polygon round its disc (an annulus for a ring),
/// with the texture where the square would have put it, so what shows is drawn the same.
void AddRound(UIMesh& mesh, const UIRect& r, Vector2 uvMin, Vector2 uvMax, const Color& color,
              const Sprite& sprite) {
    constexpr int kSides = 16;
    // The disc's radius in texels, which turns the texel and a half of margin into a share of the
    // radius.
    const float texels = static_cast<float>(std::max(sprite.texture->width(), 1)) * 0.5f;
    // The polygon's sides touch a circle a texel and a half outside the disc (its soft edge
    // and what filtering draws from it); its corners stay inside the square.
    const float outer = (1.f + 1.5f / texels) / std::cos(3.14159265f / kSides);
    const float inner = sprite.hollow;
    const Vector2 c = r.center();
    auto vertex = [&](Vector2 unit) {
        // For a 128 texel sprite `outer` is about 1.04, so the corners nearest the axes would
        // reach 1.02. Position and uv both come from the clamped point, so the picture is trimmed
        // there and not distorted.
        unit = {std::clamp(unit.x, -1.f, 1.f), std::clamp(unit.y, -1.f, 1.f)};
        UIVertex v;
        v.position = {c.x + unit.x * r.width * 0.5f, c.y + unit.y * r.height * 0.5f};
        v.uv = {uvMin.x + (unit.x + 1) * 0.5f * (uvMax.x - uvMin.x),
                uvMin.y + (unit.y + 1) * 0.5f * (uvMax.y - uvMin.y)};
        v.color = color;
        return v;
    };
    auto at = [](float k, float radius) {
        const float a = 6.2831853f * k / kSides;
        return Vector2{radius * std::cos(a), radius * std::sin(a)};
    };
    const UIVertex centre = vertex({0, 0});
    for (int k = 0; k < kSides; ++k) {
        // Outer corners half a step round, so the sides touch the circle where the square's
        // edges do.
        const UIVertex o0 = vertex(at(k + 0.5f, outer)), o1 = vertex(at(k + 1.5f, outer));
        // A solid disc is a fan of 16 triangles; a ring takes two per side, 32 in all.
        if (inner <= 0.f) {
            mesh.AddTriangle(centre, o0, o1);
            continue;
        }
        // The hole's polygon lies inside the hole's circle.
        const UIVertex i0 = vertex(at(k + 0.5f, inner)), i1 = vertex(at(k + 1.5f, inner));
        mesh.AddTriangle(i0, o0, o1);
        mesh.AddTriangle(i0, o1, i1);
    }
}

}  // namespace

void Image::PopulateMesh(UIMesh& mesh, float) {
    UIRect r = currentRect();
    // Besides having nothing to show, an empty rectangle would bring a zero height into the aspect
    // division below.
    if (r.width <= 0 || r.height <= 0) return;
    Rect uv = sprite ? sprite.uvRect() : Rect{0, 0, 1, 1};
    // Our rectangles have y up and textures have v down: the top edge samples uv.y.
    float u0 = uv.x, u1 = uv.x + uv.width, vTop = uv.y, vBottom = uv.y + uv.height;
    mesh.SetTexture(sprite ? sprite.texture : nullptr);

    // Sliced images are left out, since their middle is meant to stretch.
    if (preserveAspect && sprite && type != ImageType::Sliced) {
        Rect p = sprite.pixelRect();
        if (p.width > 0 && p.height > 0) {
            float aspect = p.width / p.height;
            Vector2 piv = rectTransform()->pivot;
            // The spare room is shared out by the pivot. A square sprite in a 200 by 100 rectangle
            // becomes 100 wide and moves right by 50 with a pivot of 0.5, or stays at the left
            // edge with 0.
            if (r.width / r.height > aspect) {
                float w = r.height * aspect;
                r.x += (r.width - w) * piv.x;
                r.width = w;
            } else {
                float h = r.width / aspect;
                r.y += (r.height - h) * piv.y;
                r.height = h;
            }
        }
    }

    if (type == ImageType::Sliced && sprite && sprite.hasBorder()) {
        // The lower bound keeps the border divisions finite. A border of 8 pixels with a scale of
        // 1 and a multiplier of 2 is 4 units wide.
        float ppu = std::max(1e-4f, sprite.pixelsPerUnit * pixelsPerUnitMultiplier);
        float bl = sprite.borderLeft / ppu, br = sprite.borderRight / ppu;
        float bb = sprite.borderBottom / ppu, bt = sprite.borderTop / ppu;
        // Borders shrink together when the image is smaller than they are.
        if (bl + br > r.width && bl + br > 0) {
            // Two borders of 8 in a width of 12 are scaled by 0.75 to 6 each, leaving no middle.
            // Only the geometry shrinks; the texture coordinates keep the full borders, so corners
            // are squeezed, not cut.
            float k = r.width / (bl + br);
            bl *= k;
            br *= k;
        }
        if (bb + bt > r.height && bb + bt > 0) {
            float k = r.height / (bb + bt);
            bb *= k;
            bt *= k;
        }
        Rect pr = sprite.pixelRect();
        float tw = static_cast<float>(sprite.texture->width()),
              th = static_cast<float>(sprite.texture->height());
        float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
        // Built from the borders in texture pixels, not the scaled ones. A rounded rectangle of
        // radius 8 gives 0, 8/18, 10/18, 1.
        float us[4] = {u0, (pr.x + sprite.borderLeft) / tw,
                       (pr.x + pr.width - sprite.borderRight) / tw, u1};
        // Runs from bottom to top to match `ys`, so v decreases along the array.
        float vs[4] = {vBottom, (pr.y + pr.height - sprite.borderBottom) / th,
                       (pr.y + sprite.borderTop) / th, vTop};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                // Skips cells without area, such as those of a zero border or a middle the borders
                // have used up.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                             {us[i + 1], vs[j + 1]}, color);
            }
        return;
    }

    // A sliced image whose sprite has no border also ends up here and is stretched whole.
    if (type != ImageType::Filled) {
        // AddRound takes the disc to fill the whole texture, so a sprite with its own
        // sub-rectangle gets the plain quad.
        if (sprite && sprite.round && sprite.rect.width <= 0 && sprite.rect.height <= 0)
            AddRound(mesh, r, {u0, vBottom}, {u1, vTop}, color, sprite);
        else
            mesh.AddQuad(r.min(), r.max(), {u0, vBottom}, {u1, vTop}, color);
        return;
    }

    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
        // Cutting position and u by the same share uncovers the picture without squeezing it: 0.25
        // of a 200 wide image draws 50 units with a quarter of the u range.
        float w = r.width * amount, du = (u1 - u0) * amount;
        if (fillOrigin == OriginHorizontal::Right)
            mesh.AddQuad({r.xMax() - w, r.yMin()}, r.max(), {u1 - du, vBottom}, {u1, vTop}, color);
        else
            mesh.AddQuad(r.min(), {r.xMin() + w, r.yMax()}, {u0, vBottom}, {u0 + du, vTop}, color);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        // vBottom is the larger v, so `dv` is positive: it is added to vTop when filling from the
        // top and taken from vBottom when filling from the bottom.
        float h = r.height * amount, dv = (vBottom - vTop) * amount;
        if (fillOrigin == OriginVertical::Top)
            mesh.AddQuad({r.xMin(), r.yMax() - h}, r.max(), {u0, vTop + dv}, {u1, vTop}, color);
        else
            mesh.AddQuad(r.min(), {r.xMax(), r.yMin() + h}, {u0, vBottom}, {u1, vBottom - dv},
                         color);
        return;
    }
    std::vector<Vector2> outline = RadialFillOutline(amount, fillOrigin, fillClockwise);
    Vector2 c = r.center();
    // Scales the unit square to the rectangle, so its corners land on the real corners whatever
    // the proportions; in a rectangle that isn't square the fill's angles stretch with it.
    auto vertex = [&](Vector2 unit) {
        UIVertex v;
        v.position = {c.x + unit.x * r.width * 0.5f, c.y + unit.y * r.height * 0.5f};
        v.uv = {u0 + (unit.x + 1) * 0.5f * (u1 - u0),
                vBottom + (unit.y + 1) * 0.5f * (vTop - vBottom)};
        v.color = color;
        return v;
    };
    UIVertex centre = vertex({0, 0});
    // Consecutive outline points form one triangle each with the centre; a full fill ends where it
    // began, which closes the fan.
    for (size_t i = 0; i + 1 < outline.size(); ++i)
        mesh.AddTriangle(centre, vertex(outline[i]), vertex(outline[i + 1]));
}

void RawImage::PopulateMesh(UIMesh& mesh, float) {
    UIRect r = currentRect();
    mesh.SetTexture(texture);
    // The lower-left corner takes uvRect.y + uvRect.height because v runs down; changing uvRect.x
    // or y moves the picture within a fixed rectangle.
    mesh.AddQuad(r.min(), r.max(), {uvRect.x, uvRect.y + uvRect.height},
                 {uvRect.x + uvRect.width, uvRect.y}, color);
}

}  // namespace engine
