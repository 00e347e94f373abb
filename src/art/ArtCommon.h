#pragma once
// Shared bits of the art made in code: the palette and a helper that puts a mesh on an object.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace contrail::art {

/// The game's bright, flat palette: readable from a chase camera over land and sea.
namespace Palette {
inline engine::Color White() { return engine::Color::FromHex(0xF5F5F0); }
inline engine::Color Red() { return engine::Color::FromHex(0xE23B2E); }
inline engine::Color Orange() { return engine::Color::FromHex(0xF28C28); }
inline engine::Color Yellow() { return engine::Color::FromHex(0xFFD23F); }
inline engine::Color Blue() { return engine::Color::FromHex(0x2F6FDE); }
inline engine::Color Navy() { return engine::Color::FromHex(0x1D3557); }
inline engine::Color Grey() { return engine::Color::FromHex(0x8D99AE); }
inline engine::Color DarkGrey() { return engine::Color::FromHex(0x3D4452); }
inline engine::Color Black() { return engine::Color::FromHex(0x1B1B1E); }
inline engine::Color Glass() { return engine::Color::FromHex(0x79C7E3); }
inline engine::Color Tyre() { return engine::Color::FromHex(0x26262B); }
inline engine::Color Asphalt() { return engine::Color::FromHex(0x4A4E57); }
inline engine::Color Gold() { return engine::Color::FromHex(0xFFC83D); }
}  // namespace Palette

/// A child object showing `mesh` with `material` (a plain white-tinted one when null).
engine::GameObject* MeshObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material = nullptr,
                               engine::Transform* parent = nullptr);

/// One material for all vertex-coloured art: the colours live in the meshes, so most of the
/// world shares it and draws without state changes.
std::shared_ptr<engine::Material> VertexColourMaterial();

}  // namespace contrail::art
