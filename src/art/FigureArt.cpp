/*
 * Builds two human figures from simple shapes: a wing walker and a parachutist under a canopy.
 * Both start from the same `Person`, whose joints are empty objects with the visible shapes hung
 * beneath them, and are then posed by turning the arm joints. The arms are found by name, so
 * `Person` has to run before the posing.
 */
#include "art/FigureArt.h"

#include <cmath>

#include "art/ArtCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"

namespace contrail::art {

using namespace engine;

namespace {

GameObject* Part(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, const Vector3& at) {
    GameObject* go = MeshObject(name, std::move(mesh), VertexColourMaterial(), parent);
    go->transform()->setLocalPosition(at);
    return go;
}

// An empty joint: turning it swings whatever is parented to it about this point.
GameObject* Pivot(const char* name, Transform* parent, const Vector3& at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(at);
    return go;
}

/// Legs, body, head and arms in a flight suit of `suit`, feet at the origin of `root`.
void Person(Transform* root, const Color& suit, const Color& helmet) {
    const Color skin = Color::FromHex(0xE8B894);
    const Color boots = Color::FromHex(0x2B2B2B);
    for (float side : {-1.f, 1.f}) {
        Part("Leg", root, Shapes::Box({0.18f, 0.82f, 0.2f}, suit), {side * 0.12f, 0.5f, 0.f});
        Part("Boot", root, Shapes::Box({0.2f, 0.1f, 0.3f}, boots), {side * 0.12f, 0.05f, 0.04f});
    }
    // The hip joint. Torso, head and arms hang from it and move with it, while the legs belong to
    // the root and stay put.
    GameObject* body = Pivot("Body", root, {0.f, 0.9f, 0.f});
    Part("Torso", body->transform(), Shapes::Box({0.46f, 0.6f, 0.26f}, suit), {0.f, 0.3f, 0.f});
    GameObject* head = Pivot("Head", body->transform(), {0.f, 0.72f, 0.f});
    Part("Face", head->transform(), Shapes::Sphere(0.13f, 1, skin), {0.f, 0.f, 0.f});
    Part("Helmet", head->transform(), Shapes::Sphere(0.145f, 1, helmet), {0.f, 0.04f, -0.02f});
    for (float side : {-1.f, 1.f}) {
        // The joint is at the shoulder and the sleeve and hand lie below it, so a turn swings the
        // whole arm.
        GameObject* arm = Pivot(side < 0 ? "LeftArm" : "RightArm", body->transform(), {side * 0.29f, 0.56f, 0.f});
        Part("Sleeve", arm->transform(), Shapes::Box({0.13f, 0.6f, 0.14f}, suit), {0.f, -0.28f, 0.f});
        Part("Hand", arm->transform(), Shapes::Sphere(0.07f, 1, skin), {0.f, -0.62f, 0.f});
    }
}

}  // namespace

GameObject* BuildWingWalker(Transform* parent) {
    GameObject* root = GameObject::Create("WingWalkerFigure", parent);
    Person(root->transform(), Color::FromHex(0xE23B2E), Color::FromHex(0xF5F5F0));
    // Arms out for balance.
    if (Transform* l = root->transform()->FindDeep("LeftArm")) l->setLocalRotation(Quaternion::Euler(0.f, 0.f, -70.f));
    // The arms hang straight down at rest, so 70 degrees brings them to 20 degrees below level.
    // The sides need opposite signs to both swing outwards.
    if (Transform* r = root->transform()->FindDeep("RightArm")) r->setLocalRotation(Quaternion::Euler(0.f, 0.f, 70.f));
    return root;
}

GameObject* BuildParachutist(Transform* parent) {
    GameObject* root = GameObject::Create("PlayerWithParachute", parent);
    // Child of the root, a little above the helmet, so turning the body or head does not move it.
    Pivot("CameraTarget", root->transform(), {0.f, 2.f, 0.f});
    Person(root->transform(), Color::FromHex(0x4B5D3A), Color::FromHex(0x2F3A45));
    // Arms up to the risers.
    if (Transform* l = root->transform()->FindDeep("LeftArm")) l->setLocalRotation(Quaternion::Euler(0.f, 0.f, -160.f));
    // 160 degrees from hanging leaves the arms 20 degrees off straight up.
    if (Transform* r = root->transform()->FindDeep("RightArm")) r->setLocalRotation(Quaternion::Euler(0.f, 0.f, 160.f));
    GameObject* canopy = Pivot("Canopy", root->transform(), {0.f, 6.5f, 0.f});
    // A dome of alternating panels, flattened, and the lines down to the harness.
    MeshBuilder dome;
    const Color a = Color::FromHex(0xF28C28), b = Color::FromHex(0xF5F5F0);
    const int panels = 12;
    for (int i = 0; i < panels; ++i) {
        dome.color = i % 2 ? a : b;
        // Each panel covers 30 degrees, and the last one ends on the full circle where the first
        // began.
        const float t0 = 6.2831853f * static_cast<float>(i) / panels, t1 = 6.2831853f * static_cast<float>(i + 1) / panels;
        const Vector3 top{0.f, 1.3f, 0.f};
        const Vector3 p0{3.4f * std::cos(t0), 0.f, 3.4f * std::sin(t0)}, p1{3.4f * std::cos(t1), 0.f, 3.4f * std::sin(t1)};
        const Vector3 m0{2.5f * std::cos(t0), 1.0f, 2.5f * std::sin(t0)}, m1{2.5f * std::cos(t1), 1.0f, 2.5f * std::sin(t1)};
        // Each triangle is added in both windings, so the canopy shows from above and from below.
        dome.AddTriangle(top, m1, m0);
        dome.AddTriangle(top, m0, m1);
        dome.AddTriangle(m0, m1, p1);
        dome.AddTriangle(m0, p1, p0);
        dome.AddTriangle(m0, p1, m1);
        dome.AddTriangle(m0, p0, p1);
    }
    MeshObject("Dome", dome.Build("Canopy"), VertexColourMaterial(), canopy->transform());
    const Color line = Color::FromHex(0xDDDDDD);
    for (int i = 0; i < 4; ++i) {
        // The half step puts the lines at 45, 135, 225 and 315 degrees.
        const float t = 6.2831853f * (static_cast<float>(i) + 0.5f) / 4.f;
        GameObject* l = Part("Line", canopy->transform(), Shapes::Box({0.03f, 5.2f, 0.03f}, line),
                             {1.55f * std::cos(t), -2.6f, 1.55f * std::sin(t)});
        // Tilts the line about its middle so its top leans outwards: it runs from about 2.9 m off
        // the axis near the rim down to about 0.2 m above the shoulders.
        l->transform()->setLocalRotation(Quaternion::Euler(std::sin(t) * 31.f, 0.f, -std::cos(t) * 31.f));
    }
    return root;
}

}  // namespace contrail::art
