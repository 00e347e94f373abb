#include "art/Text3D.h"

#include "art/ArtCommon.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Texture2D.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Font.h"

namespace contrail::art {

using namespace engine;

void Text3D::SetText(const std::string& value) {
    if (value == text && (built_ || !Engine::presenting())) return;
    text = value;
    built_ = false;
    setEnabled(true);
}

void Text3D::LateUpdate() {
    if (built_ || !Engine::presenting()) return;
    Build();
    // Nothing more to do every frame until the text changes.
    setEnabled(false);
}

void Text3D::Build() {
    built_ = true;
    if (GameObject* old = quad_.get()) Object::Destroy(old);
    quad_ = nullptr;
    width_ = 0.f;
    std::shared_ptr<Texture2D> letters = Font::Render(text, pixelSize, true, false);
    if (!letters || letters->height() <= 0) return;
    const float w = height * static_cast<float>(letters->width()) / static_cast<float>(letters->height());
    width_ = w;
    GameObject* root = GameObject::Create("Lettering", transform());

    // The board, a little larger than the line and just behind it.
    MeshBuilder back;
    back.color = board;
    back.AddBox({0.f, 0.f, 0.6f}, {w + height * 0.6f, height * 1.3f, 0.8f});
    MeshObject("Board", back.Build("sign board"), VertexColourMaterial(), root->transform());

    MeshBuilder face;
    face.color = Color::white();
    const float x = w * 0.5f, y = height * 0.5f;
    // Clockwise seen from -z: bottom left, top left, top right, bottom right.
    face.AddQuad({-x, -y, 0.f}, {-x, y, 0.f}, {x, y, 0.f}, {x, -y, 0.f});
    auto material = Material::Create(color, "sign lettering");
    material->mainTexture = letters;
    material->transparent = true;
    material->unlit = true;
    MeshObject("Letters", face.Build("sign lettering"), material, root->transform());
    quad_ = root;
}

}  // namespace contrail::art
