/*
 * Builds the sea, clouds, checkpoint rings and stars, with two behaviours that move the water's
 * texture and turn the stars by frame time. Shapes come from formulas and a small seeded
 * generator, so one seed gives the same clouds again. The generator's state is passed along by
 * reference, which makes the order of draws part of the result: one draw more changes all that
 * follow.
 */
#include "art/SkyArt.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace contrail::art {

using namespace engine;

void TextureScroller::Update() {
    if (!material) return;
    Vector2& o = material->mainTextureOffset;
    // Wrapping into 0 to 1 keeps the offset small, where floats stay precise; on a repeating
    // texture the jump by a whole tile does not show.
    o.x = Mathf::Repeat(o.x + speed.x * Time::deltaTime(), 1.f);
    o.y = Mathf::Repeat(o.y + speed.y * Time::deltaTime(), 1.f);
}

void Spinner::Update() { transform()->Rotate({0, degreesPerSecond * Time::deltaTime(), 0}, Space::World); }

std::shared_ptr<Texture2D> WaterTexture() {
    const int n = 64;
    auto t = Texture2D::Create(n, n, "Water");
    const Color deep = Color::FromHex(0x1E6FA8), light = Color::FromHex(0x3C9AD0),
                crest = Color::FromHex(0x8FD0EE);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Sums of waves whose periods divide the tile, so it repeats without seams.
            float u = 2 * Mathf::PI * x / n, v = 2 * Mathf::PI * y / n;
            float w = std::sin(u * 2 + std::sin(v * 3) * 0.8f) * 0.5f + std::sin(v * 4 + u) * 0.35f +
                      std::sin((u - v) * 5) * 0.15f;
            // The three wave weights add up to 1, so w stays within -1 to 1 and k within 0 to 1.
            // Crests take the top 0.14 of k: at 0.93 the blend is half way.
            float k = w * 0.5f + 0.5f;
            Color c = Color::Lerp(deep, light, k);
            if (k > 0.86f) c = Color::Lerp(c, crest, (k - 0.86f) / 0.14f);
            t->SetPixel(x, y, c);
        }
    t->repeat = true;
    t->mipmaps = true;
    t->MarkChanged();
    return t;
}

GameObject* BuildSea(float size, Transform* parent) {
    MeshBuilder b;
    b.AddPlane({}, size, size, 4, 4, 1.f / 24.f);  // fogged per pixel: big tiles are fine
    auto mat = Material::Create(Color::white(), "Sea");
    mat->mainTexture = WaterTexture();
    GameObject* sea = MeshObject("SeaSurface", b.Build("Sea"), mat, parent);
    auto* scroll = sea->AddComponent<TextureScroller>();
    // The scroller must hold the same material the mesh is drawn with, or the water stands still.
    scroll->material = mat;
    scroll->speed = {0.02f, 0.035f};
    return sea;
}

namespace {
// Gives 0 to 1, both ends possible, from the upper 24 bits, as the lowest ones repeat soonest.
float Rand(unsigned& s) {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) & 0xffffff) / static_cast<float>(0xffffff);
}
}  // namespace

std::shared_ptr<Mesh> CloudMesh(unsigned seed, float size) {
    MeshBuilder b;
    unsigned s = seed * 7919u + 13u;
    // Five to eight puffs, or nine on the rare draw of exactly 1.
    int puffs = 5 + static_cast<int>(Rand(s) * 4);
    float half = size * 0.5f;
    for (int i = 0; i < puffs; ++i) {
        float t = puffs > 1 ? static_cast<float>(i) / (puffs - 1) : 0.5f;
        float x = (t - 0.5f) * size * 0.8f + (Rand(s) - 0.5f) * size * 0.15f;
        float z = (Rand(s) - 0.5f) * size * 0.35f;
        // Big puffs in the middle, small ones at the ends: the classic cumulus outline.
        float r = half * (0.32f + 0.3f * std::sin(t * Mathf::PI)) * (0.8f + Rand(s) * 0.35f);
        b.color = Color::Lerp(Color::white(), Color::FromHex(0xDCE6F2), Rand(s) * 0.6f);
        b.AddIcosphere({x, r * 0.35f, z}, r, 0, 0.7f);
    }
    return b.Build("Cloud");
}

std::shared_ptr<Material> CloudMaterial() {
    // Made on first use and then shared, so a change to it shows on every cloud that wears it.
    static std::shared_ptr<Material> m = [] {
        auto mat = Material::Create(Color::white(), "Cloud");
        mat->emission = Color(0.36f, 0.38f, 0.42f);
        return mat;
    }();
    return m;
}

GameObject* BuildCloudField(const Vector3& centre, float radius, int count, float minY, float maxY,
                            unsigned seed, Transform* parent) {
    GameObject* root = GameObject::Create("Clouds", parent);
    std::vector<std::shared_ptr<Mesh>> variants;
    // Six meshes of size 1 serve the whole field; the scale below gives each cloud its 90 to 250
    // m, and the turn hides the repeats.
    for (unsigned v = 0; v < 6; ++v) variants.push_back(CloudMesh(seed + v, 1.f));
    unsigned s = seed;
    for (int i = 0; i < count; ++i) {
        // The square root spreads clouds evenly over the disc: a draw of 0.25 lands at half the
        // radius, within which lies a quarter of the area. Without it they would crowd the centre.
        float a = Rand(s) * 2 * Mathf::PI, d = std::sqrt(Rand(s)) * radius;
        float size = 90.f + Rand(s) * 160.f;
        GameObject* c = MeshObject("Cloud", variants[static_cast<size_t>(i) % variants.size()],
                                   CloudMaterial(), root->transform());
        c->transform()->setPosition({centre.x + std::cos(a) * d, minY + Rand(s) * (maxY - minY),
                                     centre.z + std::sin(a) * d});
        c->transform()->setEulerAngles({0, Rand(s) * 360.f, 0});
        c->transform()->setLocalScale({size, size * (0.8f + Rand(s) * 0.3f), size});
    }
    return root;
}

GameObject* BuildCheckpointRing(float radius, Transform* parent) {
    MeshBuilder b;
    b.color = Palette::Orange();
    Color alt = Palette::Yellow();
    // The tube grows with the ring: a radius of 9 m gives 0.765 m.
    b.AddTorus({}, radius, radius * 0.085f, 24, 6, &alt);
    auto mat = Material::Create(Color::white(), "Checkpoint");
    mat->emission = Color(0.25f, 0.16f, 0.05f);
    return MeshObject("CheckpointRing", b.Build("CheckpointRing"), mat, parent);
}

GameObject* BuildStar(float size, Transform* parent) {
    MeshBuilder b;
    b.color = Palette::Gold();
    b.AddStar({}, size * 0.5f, size * 0.22f, size * 0.16f, 5, size * 0.09f);
    auto mat = Material::Create(Color::white(), "Star");
    mat->emission = Color(0.3f, 0.22f, 0.02f);
    GameObject* star = MeshObject("Star", b.Build("Star"), mat, parent);
    // One full turn every four seconds.
    star->AddComponent<Spinner>()->degreesPerSecond = 90.f;
    return star;
}

}  // namespace contrail::art
