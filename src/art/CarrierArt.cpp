#include "art/CarrierArt.h"

#include "art/ArtCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"

namespace contrail::art {

using namespace engine;

GameObject* BuildCarrier(const CarrierStyle& st, Transform* parent) {
    GameObject* root = GameObject::Create("Carrier", parent);
    const float L = st.length, W = st.width, H = st.deckHeight;

    // Hull: a box narrowing to a bow, from well below the waterline to under the deck.
    MeshBuilder hull;
    hull.color = Color::FromHex(0x5E6670);
    const float hw = W * 0.36f;
    const Vector3 c[8] = {
        {-hw, -8.f, 0.f},      {hw, -8.f, 0.f},      {hw, -8.f, L * 0.9f},      {-hw, -8.f, L * 0.9f},
        {-W * 0.5f, H - 1.f, -4.f}, {W * 0.5f, H - 1.f, -4.f}, {W * 0.32f, H - 1.f, L}, {-W * 0.42f, H - 1.f, L},
    };
    hull.AddHexahedron(c);
    hull.color = Color::FromHex(0x8C2F2A);  // boot topping at the waterline
    hull.AddBox({0.f, 0.4f, L * 0.45f}, {hw * 2.f + 0.6f, 1.2f, L * 0.86f});
    MeshObject("Hull", hull.Build("carrier hull"), VertexColourMaterial(), root->transform());

    // Deck: dark grey with the landing area's white edge lines and yellow centre line, and the
    // painted stern numbers' stand-in, a white stripe across the ramp.
    MeshBuilder deck;
    deck.color = Color::FromHex(0x3B4047);
    deck.AddBox({0.f, H - 0.5f, L * 0.5f - 2.f}, {W, 1.f, L + 4.f});
    deck.color = Color::FromHex(0xF2F2EE);
    for (float side : {-1.f, 1.f}) deck.AddBox({side * (W * 0.5f - 3.f), H + 0.01f, L * 0.5f}, {0.8f, 0.02f, L - 10.f});
    deck.AddBox({0.f, H + 0.01f, 6.f}, {W - 8.f, 0.02f, 2.f});
    deck.color = Color::FromHex(0xF5C518);
    for (float z = 20.f; z < L - 20.f; z += 30.f) deck.AddBox({0.f, H + 0.01f, z}, {0.7f, 0.02f, 14.f});
    // Arresting-wire marks where the wheels should meet the deck.
    deck.color = Color::FromHex(0xC9CDD2);
    for (int k = 0; k < 4; ++k) deck.AddBox({0.f, H + 0.02f, 50.f + 14.f * static_cast<float>(k)}, {W * 0.6f, 0.04f, 0.4f});
    MeshObject("Deck", deck.Build("carrier deck"), VertexColourMaterial(), root->transform());

    // The island, starboard and forward of the landing area.
    MeshBuilder island;
    island.color = Color::FromHex(0x6E7781);
    island.AddBox({W * 0.5f - 7.f, H + 9.f, L * 0.62f}, {10.f, 18.f, 44.f});
    island.AddBox({W * 0.5f - 7.f, H + 21.f, L * 0.6f}, {7.f, 8.f, 24.f});
    island.color = Color::FromHex(0x202830);
    island.AddBox({W * 0.5f - 7.f, H + 15.f, L * 0.62f}, {10.4f, 1.6f, 44.4f});  // bridge windows
    island.color = Color::FromHex(0x9AA3AE);
    island.AddCylinder({W * 0.5f - 7.f, H + 30.f, L * 0.6f}, 0.6f, 0.3f, 14.f, 8);
    MeshObject("Island", island.Build("carrier island"), VertexColourMaterial(), root->transform());

    // Edge and centre-line lights, lit by themselves so the deck can be found at night.
    MeshBuilder lights;
    lights.color = Color::white();
    for (float z = 6.f; z < L; z += 24.f)
        for (float side : {-1.f, 1.f}) lights.AddBox({side * (W * 0.5f - 1.f), H + 0.3f, z}, {0.8f, 0.5f, 0.8f});
    for (float z = 4.f; z < L * 0.5f; z += 16.f) lights.AddBox({0.f, H + 0.15f, z}, {0.6f, 0.2f, 0.6f});
    auto lamp = Material::Create(Color::FromHex(0xFFE7A3), "carrier lights");
    lamp->unlit = true;
    lamp->emission = Color::FromHex(0xFFD27A);
    MeshObject("DeckLights", lights.Build("carrier lights"), lamp, root->transform());
    return root;
}

}  // namespace contrail::art

namespace contrail::art {

using namespace engine;

GameObject* BuildYacht(Transform* parent) {
    GameObject* root = GameObject::Create("Yacht", parent);
    MeshBuilder hull;
    hull.color = Color::FromHex(0xF5F5F0);
    const Vector3 c[8] = {
        {-2.2f, -1.5f, -11.f}, {2.2f, -1.5f, -11.f}, {0.6f, -1.5f, 11.f}, {-0.6f, -1.5f, 11.f},
        {-3.f, 1.6f, -12.f},   {3.f, 1.6f, -12.f},   {0.8f, 2.2f, 13.f},  {-0.8f, 2.2f, 13.f},
    };
    hull.AddHexahedron(c);
    hull.color = Color::FromHex(0x1D3557);
    hull.AddBox({0.f, 0.9f, -1.f}, {5.9f, 0.4f, 22.f});
    hull.color = Color::FromHex(0xE8EEF5);
    hull.AddBox({0.f, 3.f, -3.f}, {4.4f, 2.6f, 10.f});
    hull.color = Color::FromHex(0x202830);
    hull.AddBox({0.f, 3.4f, -3.f}, {4.5f, 0.9f, 9.f});
    hull.color = Color::FromHex(0xC9CDD2);
    hull.AddCylinder({0.f, 7.5f, -1.f}, 0.15f, 0.1f, 7.f, 6);
    MeshObject("Hull", hull.Build("yacht"), VertexColourMaterial(), root->transform());
    auto lamp = Material::Create(Color::FromHex(0xFF4D4D), "distress light");
    lamp->unlit = true;
    lamp->emission = Color::FromHex(0xFF2020);
    GameObject* light = MeshObject("DistressLight", Shapes::Sphere(0.6f, 1), lamp, root->transform());
    light->transform()->setLocalPosition({0.f, 11.2f, -1.f});
    return root;
}

}  // namespace contrail::art
