// Image geometry: simple, sliced and filled images, and the procedural sprites.
#include "UIFixture.h"

namespace uitest {
namespace {

// Builds meshes for a 200 by 100 image and checks them by vertex count, extent, area and texture
// coordinates. SetUp makes the image and sets it to Filled; a test then changes its fields and
// calls Mesh, which builds a new mesh from the current settings without running a frame. Of
// reduces a mesh to its bounding box. The last test stands outside the fixture and reads pixels of
// the generated sprites.
class ImageGeometry : public UIFixture {
protected:
    struct Extent {
        // Starts inside out, so the first vertex sets all four sides. A mesh without vertices
        // keeps x0 above x1 and cannot pass for a real extent.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    };
    static Extent Of(const UIMesh& m) {
        Extent e;
        for (auto& p : m.parts())
            for (auto& v : p.vertices) {
                e.x0 = std::min(e.x0, v.position.x);
                e.y0 = std::min(e.y0, v.position.y);
                e.x1 = std::max(e.x1, v.position.x);
                e.y1 = std::max(e.y1, v.position.y);
            }
        return e;
    }
    Image* img = nullptr;
    void SetUp() override {
        UIFixture::SetUp();
        img = Widget<Image>("fill", {}, {200, 100});  // rect -100..100 x -50..50
        img->type = ImageType::Filled;
    }
    UIMesh Mesh() {
        UIMesh m;
        img->PopulateMesh(m, 1);
        return m;
    }
};

// Triangles share no vertices, so the vertex count is three times the number of triangles.
struct RadialCase {
    float amount;
    int origin;
    bool clockwise;
    size_t vertices;
    float x0, y0, x1, y1;  // extent of the filled part in the 200x100 rectangle
};

// The fill is a fan from the centre whose rim bends at each corner it passes. A quarter from the
// bottom runs from (0, -50) over the corner (-100, -50) to (-100, 0): two triangles, 6 vertices.
// An eighth reaches the corner even on this wide rectangle, where a true 45 degrees would meet the
// top edge at x 50.
TEST_F(ImageGeometry, RadialFillCoversTheSweptSectorOnly) {
    const RadialCase cases[] = {
        // A quarter from the bottom, clockwise (y up): the lower-left quarter.
        {0.25f, Origin360::Bottom, true, 6, -100, -50, 0, 0},
        // The same anticlockwise: the lower-right quarter.
        {0.25f, Origin360::Bottom, false, 6, 0, -50, 100, 0},
        // An eighth from the top reaches exactly the upper-right corner.
        {0.125f, Origin360::Top, true, 3, 0, 0, 100, 50},
        {0.5f, Origin360::Left, true, 9, -100, 0, 100, 50},
        {0.75f, Origin360::Right, true, 12, -100, -50, 100, 50},  // three corners passed
        // Full: five triangles from the start point round all four corners.
        {1.f, Origin360::Bottom, true, 15, -100, -50, 100, 50},
    };
    for (const auto& c : cases) {
        // Names the failing case, as all cases share the same checks.
        SCOPED_TRACE("amount " + std::to_string(c.amount) + " origin " + std::to_string(c.origin));
        img->fillMethod = FillMethod::Radial360;
        img->fillAmount = c.amount;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        UIMesh m = Mesh();
        EXPECT_EQ(m.vertexCount(), c.vertices);
        Extent e = Of(m);
        EXPECT_NEAR(e.x0, c.x0, 1e-3f);
        EXPECT_NEAR(e.y0, c.y0, 1e-3f);
        EXPECT_NEAR(e.x1, c.x1, 1e-3f);
        EXPECT_NEAR(e.y1, c.y1, 1e-3f);
    }
}

TEST_F(ImageGeometry, RadialFillOfNothingDrawsNothing) {
    img->fillMethod = FillMethod::Radial360;
    img->fillAmount = 0;
    EXPECT_EQ(Mesh().vertexCount(), 0u);
    img->fillAmount = -3;  // out of range is clamped, not drawn backwards
    EXPECT_EQ(Mesh().vertexCount(), 0u);
}

TEST_F(ImageGeometry, RadialFillAreaGrowsWithTheAmount) {
    // Adds up half the cross product of two edges for each triangle. The absolute value makes the
    // winding direction irrelevant.
    auto area = [](const UIMesh& m) {
        float a = 0;
        for (auto& p : m.parts())
            for (size_t i = 0; i + 2 < p.vertices.size(); i += 3) {
                Vector2 u = p.vertices[i + 1].position - p.vertices[i].position;
                Vector2 v = p.vertices[i + 2].position - p.vertices[i].position;
                a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
            }
        return a;
    };
    img->fillMethod = FillMethod::Radial360;
    float last = 0;
    // The amounts must rise, since each area is compared with the one before.
    for (float amount : {0.1f, 0.3f, 0.5f, 0.8f, 1.f}) {
        img->fillAmount = amount;
        float a = area(Mesh());
        EXPECT_GT(a, last);
        last = a;
    }
    // A full fill has to cover all 20000 units; gaps would give less and overlapping triangles
    // more.
    EXPECT_NEAR(last, 200.f * 100.f, 0.5f);
}

struct LinearCase {
    FillMethod method;
    int origin;
    float amount;
    float x0, y0, x1, y1;
};

// The filled part keeps its origin's edge. A quarter of 200 from the right is 50 wide, so x runs
// 50..100, and a tenth of 100 from the top leaves y 40..50.
TEST_F(ImageGeometry, LinearFillsShrinkTowardsTheirOrigin) {
    const LinearCase cases[] = {
        {FillMethod::Horizontal, OriginHorizontal::Left, 0.25f, -100, -50, -50, 50},
        {FillMethod::Horizontal, OriginHorizontal::Right, 0.25f, 50, -50, 100, 50},
        {FillMethod::Vertical, OriginVertical::Bottom, 0.5f, -100, -50, 100, 0},
        {FillMethod::Vertical, OriginVertical::Top, 0.1f, -100, 40, 100, 50},
    };
    for (const auto& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        UIMesh m = Mesh();
        // One quad of two triangles. The test stops here on any other count, as the extents would
        // then mean little.
        ASSERT_EQ(m.vertexCount(), 6u);
        Extent e = Of(m);
        EXPECT_NEAR(e.x0, c.x0, 1e-3f);
        EXPECT_NEAR(e.y0, c.y0, 1e-3f);
        EXPECT_NEAR(e.x1, c.x1, 1e-3f);
        EXPECT_NEAR(e.y1, c.y1, 1e-3f);
    }
}

TEST_F(ImageGeometry, HorizontalFillCropsTheTextureAsWellAsTheQuad) {
    img->sprite = Sprites::Circle(64);
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0.5f;
    float uMax = 0;
    UIMesh m = Mesh();
    for (auto& v : m.parts()[0].vertices) uMax = std::max(uMax, v.uv.x);
    // Half the width must show half the texture. If u still reached 1, the whole circle would be
    // squeezed into the half quad.
    EXPECT_NEAR(uMax, 0.5f, 1e-4f);
}

TEST_F(ImageGeometry, SlicedImagesKeepTheirCornersAtAnySize) {
    img->type = ImageType::Sliced;
    img->sprite = Sprites::RoundedRect(10);
    UIMesh m = Mesh();
    // Three by three cells, each a quad of 6 vertices.
    EXPECT_EQ(m.vertexCount(), 9u * 6u);
    // The lower-left corner cell is exactly the border size.
    const auto& v = m.parts()[0].vertices;
    bool found = false;
    // Each run of six vertices is one cell, so its bounds can be taken on their own.
    for (size_t i = 0; i < v.size(); i += 6) {
        Vector2 mn{1e9f, 1e9f}, mx{-1e9f, -1e9f};
        for (size_t k = i; k < i + 6; ++k) {
            mn = {std::min(mn.x, v[k].position.x), std::min(mn.y, v[k].position.y)};
            mx = {std::max(mx.x, v[k].position.x), std::max(mx.y, v[k].position.y)};
        }
        // Only the lower-left cell has its minimum in the rectangle's own corner.
        if (mn.x == -100 && mn.y == -50) {
            found = true;
            EXPECT_FLOAT_EQ(mx.x - mn.x, 10);
            EXPECT_FLOAT_EQ(mx.y - mn.y, 10);
        }
    }
    // Without this the size checks could be skipped unnoticed when no cell matches.
    EXPECT_TRUE(found);
    img->fillCenter = false;
    // Only the middle cell is dropped; the eight around it stay.
    EXPECT_EQ(Mesh().vertexCount(), 8u * 6u);
}

// A square sprite in a 200 by 100 rectangle is limited by the height, so it becomes 100 by 100 and
// stays centred, with x from -50 to 50.
TEST_F(ImageGeometry, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    img->type = ImageType::Simple;
    img->sprite = Sprites::Circle(64);
    img->preserveAspect = true;
    Extent e = Of(Mesh());
    EXPECT_NEAR(e.x1 - e.x0, 100, 1e-3f);
    EXPECT_NEAR(e.y1 - e.y0, 100, 1e-3f);
    EXPECT_NEAR(e.x0, -50, 1e-3f);
}

// A round sprite is drawn as a polygon round what shows of it: every texel that is not clear
// is inside the drawn area (so the picture is the same), and the clear corners and a ring's
// hole are left out (so the renderer does not blend them for nothing).
TEST_F(ImageGeometry, RoundSpritesDrawOnlyWhatShows) {
    struct Case {
        const char* name;
        Sprite sprite;
        float maxShare;  // of the square's area
    };
    const Case cases[] = {{"circle", Sprites::Circle(128), 0.84f}, {"ring", Sprites::Ring(128, 12), 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->type = ImageType::Simple;
        img->sprite = c.sprite;
        img->rectTransform()->sizeDelta = {128, 128};  // one texel a unit: rect -64..64
        const UIMesh m = Mesh();
        float area = 0;
        auto inside = [&](Vector2 p) {
            for (auto& part : m.parts())
                for (size_t i = 0; i + 2 < part.vertices.size(); i += 3) {
                    Vector2 a = part.vertices[i].position, b = part.vertices[i + 1].position,
                            d = part.vertices[i + 2].position;
                    auto side = [](Vector2 o, Vector2 q, Vector2 r) {
                        return (q.x - o.x) * (r.y - o.y) - (q.y - o.y) * (r.x - o.x);
                    };
                    float s1 = side(a, b, p), s2 = side(b, d, p), s3 = side(d, a, p);
                    if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
                }
            return false;
        };
        for (auto& part : m.parts())
            for (size_t i = 0; i + 2 < part.vertices.size(); i += 3) {
                Vector2 u = part.vertices[i + 1].position - part.vertices[i].position;
                Vector2 v = part.vertices[i + 2].position - part.vertices[i].position;
                area += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
            }
        EXPECT_LT(area, c.maxShare * 128.f * 128.f);
        const Extent e = Of(m);
        EXPECT_GE(e.x0, -64.f - 1e-3f);
        EXPECT_LE(e.x1, 64.f + 1e-3f);
        // Every texel with any cover lies in the drawn area.
        const auto& tex = c.sprite.texture;
        for (int y = 0; y < tex->height(); ++y)
            for (int x = 0; x < tex->width(); ++x) {
                if (tex->GetPixel(x, y).a <= 0.f) continue;
                // Texel centres, in the rect's units (y up, textures run down).
                Vector2 p{x + 0.5f - 64.f, 64.f - (y + 0.5f)};
                EXPECT_TRUE(inside(p)) << "texel " << x << "," << y << " is not drawn";
                if (!inside(p)) return;
            }
    }
}

TEST(ProceduralSprites, AreWhiteShapesGeneratedOnceAndShared) {
    Sprite a = Sprites::Circle(32), b = Sprites::Circle(32);
    // Equal arguments must give the same texture object, not just equal pixels; another size gives
    // another texture.
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_NE(Sprites::Circle(48).texture, a.texture);
    // Inside opaque white, corner transparent.
    Color centre = a.texture->GetPixel(16, 16), corner = a.texture->GetPixel(0, 0);
    EXPECT_EQ(centre, Color::white());
    EXPECT_FLOAT_EQ(corner.a, 0.f);

    Sprite ring = Sprites::Ring(64, 8);
    EXPECT_FLOAT_EQ(ring.texture->GetPixel(32, 32).a, 0.f);  // hole
    // 3 pixels in from the edge, inside the band of 8.
    EXPECT_FLOAT_EQ(ring.texture->GetPixel(32, 3).a, 1.f);   // on the band

    Sprite rr = Sprites::RoundedRect(12);
    EXPECT_FLOAT_EQ(rr.borderLeft, 12);
    EXPECT_FLOAT_EQ(rr.texture->GetPixel(0, 0).a, 0.f);
    // The first pixel past the 12-pixel border in both directions.
    EXPECT_FLOAT_EQ(rr.texture->GetPixel(12, 12).a, 1.f);

    Sprite tri = Sprites::Triangle(32);
    // Pixel rows count from the top, so row 28 of 32 is near the base, while (2, 2) lies outside
    // the slope at the upper left.
    EXPECT_GT(tri.texture->GetPixel(16, 28).a, 0.9f);  // wide base at the bottom
    EXPECT_FLOAT_EQ(tri.texture->GetPixel(2, 2).a, 0.f);

    // The colours run from black in row 0 to white in row 15, the last of 16.
    Sprite g = Sprites::Gradient(Color::black(), Color::white(), true, 16);
    EXPECT_LT(g.texture->GetPixel(0, 0).r, 0.05f);
    EXPECT_GT(g.texture->GetPixel(0, 15).r, 0.95f);

    Sprite arrow = Sprites::Arrow(32);
    EXPECT_GT(arrow.texture->GetPixel(30, 16).a, 0.5f);  // tip on the right
    EXPECT_FLOAT_EQ(arrow.texture->GetPixel(2, 2).a, 0.f);
}

}  // namespace
}  // namespace uitest
