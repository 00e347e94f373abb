/*
 * Builds the solid things of an airfield: a runway with markings painted pixel by pixel into
 * textures, a hangar and a control tower. The runway surface is two end quads, each with its own
 * numbered texture, and between them, if there is room, one quad whose small texture repeats. Both
 * textures get their grain first and the markings over it, since the grain writes every pixel. The
 * quads lie over a plain slab that gives the runway its sides.
 */
#include "art/RunwayArt.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace contrail::art {

using namespace engine;

namespace {

constexpr int kTexWidth = 64;       // pixels across the runway
constexpr int kEndLength = 256;     // pixels along the painted end
constexpr float kEndMetres = 240.f; // metres that the painted end covers
// Same scale as the painted end: 64 pixels over 60 m and 256 over 240 m both make 0.9375 m a
// pixel. Change one pair alone and the dashes no longer match in length.
constexpr int kMiddleLength = 64;
constexpr float kMiddleMetres = 60.f;

const Color kAsphalt = Color::FromHex(0x4B4F58);
const Color kPaint = Color::FromHex(0xF2F2EE);

void FillRect(Texture2D& t, int x0, int y0, int w, int h, const Color& c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) t.SetPixel(x, y, c);
}

/// Asphalt with a little grain, so the surface does not look like plastic up close.
void Asphalt(Texture2D& t) {
    uint32_t rng = 12345;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            rng = rng * 1664525u + 1013904223u;
            // Uses the top byte of the state, as the low bits of such a generator repeat after few
            // steps, and maps 0 to 255 onto -0.03 to +0.03.
            float n = static_cast<float>((rng >> 24) & 0xff) / 255.f * 0.06f - 0.03f;
            t.SetPixel(x, y, {kAsphalt.r + n, kAsphalt.g + n, kAsphalt.b + n, 1});
        }
}

void EdgeLines(Texture2D& t) {
    FillRect(t, 1, 0, 2, t.height(), kPaint);
    FillRect(t, t.width() - 3, 0, 2, t.height(), kPaint);
}

// Blocky digits five cells wide and seven tall, as painted on real runways.
const char* kDigits[10][7] = {
    {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {"#####", "....#", "....#", "#####", "#....", "#....", "#####"},
    {"#####", "....#", "....#", ".####", "....#", "....#", "#####"},
    {"#...#", "#...#", "#...#", "#####", "....#", "....#", "....#"},
    {"#####", "#....", "#....", "#####", "....#", "....#", "#####"},
    {"#####", "#....", "#....", "#####", "#...#", "#...#", "#####"},
    {"#####", "....#", "...#.", "..#..", "..#..", "..#..", "..#.."},
    {"#####", "#...#", "#...#", "#####", "#...#", "#...#", "#####"},
    {"#####", "#...#", "#...#", "#####", "....#", "....#", "#####"},
};

// Each '#' becomes a block of cellW by cellH pixels, growing right and down from x0, y0. d indexes
// the table unchecked, so it must be 0 to 9.
void Digit(Texture2D& t, int d, int x0, int y0, int cellW, int cellH) {
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            if (kDigits[d][row][col] == '#') FillRect(t, x0 + col * cellW, y0 + row * cellH, cellW, cellH, kPaint);
}

}  // namespace

std::shared_ptr<Texture2D> RunwayEndTexture(int number) {
    auto t = Texture2D::Create(kTexWidth, kEndLength, "RunwayEnd");
    Asphalt(*t);
    EdgeLines(*t);
    const int H = kEndLength;
    // Threshold bars ("piano keys") right at the threshold, the bottom rows.
    for (int i = 0; i < 8; ++i) {
        // The extra 2 pixels from the fifth bar on open a gap in the middle: the fourth covers
        // columns 27 to 30, the fifth 36 to 39.
        int x = 6 + i * 7 + (i >= 4 ? 2 : 0);
        FillRect(*t, x, H - 34, 4, 30, kPaint);
    }
    // The runway number above them, reading from the threshold.
    number = ((number % 36) + 36) % 36;
    // The line above wraps the number into 0 to 35, so 37 becomes 1 and -1 becomes 35. Both digits
    // are always painted, so 9 reads 09.
    if (number == 0) number = 36;
    int tens = number / 10, ones = number % 10;
    // Counted back from the threshold: 34 rows for the bars, 10 of gap and 42 of digits put top at
    // 170.
    const int cw = 3, chh = 6, top = H - 34 - 10 - 7 * chh;
    Digit(*t, tens, kTexWidth / 2 - 5 * cw - 3, top, cw, chh);
    Digit(*t, ones, kTexWidth / 2 + 3, top, cw, chh);
    // Touchdown zone bars further in, then the start of the centre line.
    FillRect(*t, 12, top - 40, 4, 26, kPaint);
    FillRect(*t, 18, top - 40, 4, 26, kPaint);
    FillRect(*t, kTexWidth - 16, top - 40, 4, 26, kPaint);
    FillRect(*t, kTexWidth - 22, top - 40, 4, 26, kPaint);
    // Dashes of 32 rows every 64 match the middle texture. They cover rows 88 to 119 and 24 to 55;
    // the clamp keeps a dash from running past row 0 if the layout moves.
    for (int y = top - 50; y > 0; y -= 64) {
        int y0 = std::max(y - 32, 0);
        FillRect(*t, kTexWidth / 2 - 1, y0, 2, y - y0, kPaint);
    }
    t->mipmaps = true;
    t->MarkChanged();
    return t;
}

std::shared_ptr<Texture2D> RunwayMiddleTexture() {
    auto t = Texture2D::Create(kTexWidth, kMiddleLength, "RunwayMiddle");
    Asphalt(*t);
    EdgeLines(*t);
    FillRect(*t, kTexWidth / 2 - 1, 0, 2, kMiddleLength / 2, kPaint);
    t->repeat = true;
    t->mipmaps = true;
    t->MarkChanged();
    return t;
}

GameObject* BuildRunway(const RunwayStyle& st, Transform* parent) {
    GameObject* root = GameObject::Create("Runway", parent);
    const float hl = st.length * 0.5f, hw = st.width * 0.5f;
    // Below 480 m each painted end is squeezed into half the length, so the two never overlap: at
    // 400 m each takes 200 m and no middle is built.
    const float endLen = std::min(kEndMetres, st.length * 0.5f);

    // The slab's sides and the shoulders in one untextured mesh.
    MeshBuilder slab;
    slab.color = Palette::Asphalt();
    slab.AddBox({0, -st.thickness * 0.5f - 0.02f, 0}, {st.width, st.thickness, st.length});
    slab.color = Color::FromHex(0xB9A77F);
    for (float side : {-1.f, 1.f})
        slab.AddPlane({side * (hw + st.shoulder * 0.5f), -0.05f, 0}, st.shoulder, st.length + 2 * st.shoulder, 1, 4);
    // The side strips already run on past both ends and fill the corners, so these are only as
    // wide as the runway.
    slab.AddPlane({0, -0.05f, -hl - st.shoulder * 0.5f}, st.width, st.shoulder, 1, 1);
    slab.AddPlane({0, -0.05f, hl + st.shoulder * 0.5f}, st.width, st.shoulder, 1, 1);
    MeshObject("RunwaySlab", slab.Build("RunwaySlab"), nullptr, root->transform());

    // The painted surface: two ends and a repeating middle, a hair above the slab.
    auto endMat = [&](int number) {
        auto m = Material::Create(Color::white(), "RunwayEnd");
        m->mainTexture = RunwayEndTexture(number);
        return m;
    };
    {
        MeshBuilder b;
        b.AddQuad({-hw, 0, -hl}, {-hw, 0, -hl + endLen}, {hw, 0, -hl + endLen}, {hw, 0, -hl}, {0, 0}, {1, 1});
        MeshObject("RunwayStart", b.Build("RunwayStart"), endMat(st.numberStart), root->transform());
    }
    {
        // Turned half round, so its number reads for a pilot landing towards -z.
        MeshBuilder b;
        b.AddQuad({-hw, 0, hl - endLen}, {-hw, 0, hl}, {hw, 0, hl}, {hw, 0, hl - endLen}, {1, 1}, {0, 0});
        MeshObject("RunwayEnd", b.Build("RunwayEnd"), endMat(st.numberEnd), root->transform());
    }
    float midLen = st.length - 2 * endLen;
    if (midLen > 0.5f) {
        MeshBuilder b;
        // v counts tiles of 60 m: a 2000 m runway leaves 1520 m here, about 25.3 repeats, which
        // needs the texture to repeat.
        b.AddQuad({-hw, 0, -hl + endLen}, {-hw, 0, hl - endLen}, {hw, 0, hl - endLen}, {hw, 0, -hl + endLen},
                  {0, 0}, {1, midLen / kMiddleMetres});
        auto m = Material::Create(Color::white(), "RunwayMiddle");
        m->mainTexture = RunwayMiddleTexture();
        MeshObject("RunwayMiddle", b.Build("RunwayMiddle"), m, root->transform());
    }
    return root;
}

GameObject* BuildHangar(const Vector3& size, const Color& walls, const Color& roof, Transform* parent) {
    MeshBuilder b;
    const float w = size.x, h = size.y, d = size.z;
    b.color = walls;
    b.AddBox({0, h * 0.5f, 0}, {w, h, d});
    // Pitched roof: a prism along z.
    b.color = roof;
    const float rh = h * 0.35f, ov = 0.6f;
    Vector3 l0{-w * 0.5f - ov, h, -d * 0.5f - ov}, r0{w * 0.5f + ov, h, -d * 0.5f - ov}, t0{0, h + rh, -d * 0.5f - ov};
    Vector3 l1{-w * 0.5f - ov, h, d * 0.5f + ov}, r1{w * 0.5f + ov, h, d * 0.5f + ov}, t1{0, h + rh, d * 0.5f + ov};
    // A point within the prism, which tells every roof triangle which side to face away from.
    Vector3 inside{0, h + rh * 0.3f, 0};
    b.AddTriangleFacingAway(l0, t0, r0, inside);
    b.AddTriangleFacingAway(l1, t1, r1, inside);
    b.AddTriangleFacingAway(l0, l1, t1, inside);
    b.AddTriangleFacingAway(l0, t1, t0, inside);
    b.AddTriangleFacingAway(r0, t0, t1, inside);
    b.AddTriangleFacingAway(r0, t1, r1, inside);
    b.color = Palette::DarkGrey();
    // The door's face stands 10 cm in front of the wall, so the two do not flicker.
    b.AddBox({0, h * 0.4f, -d * 0.5f - 0.05f}, {w * 0.8f, h * 0.8f, 0.1f});
    return MeshObject("Hangar", b.Build("Hangar"), nullptr, parent);
}

// Only the shaft scales, to 0.9 of height; the cab, roof and mast keep their size above it. At 18
// m the shaft ends at 16.2 m and the mast tip is at 21.4 m.
GameObject* BuildControlTower(float height, Transform* parent) {
    MeshBuilder b;
    b.color = Palette::White();
    b.AddCylinder({0, height * 0.45f, 0}, 2.2f, 1.8f, height * 0.9f, 8);
    b.color = Palette::Glass();
    b.AddCylinder({0, height * 0.9f + 1.4f, 0}, 3.2f, 3.6f, 2.8f, 8);
    b.color = Palette::DarkGrey();
    b.AddCylinder({0, height * 0.9f + 3.0f, 0}, 3.9f, 3.9f, 0.5f, 8);
    b.color = Palette::Red();
    b.AddCylinder({0, height * 0.9f + 4.2f, 0}, 0.15f, 0.15f, 2.0f, 4);
    return MeshObject("ControlTower", b.Build("ControlTower"), nullptr, parent);
}

}  // namespace contrail::art
