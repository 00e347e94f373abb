#pragma once
// One airport's day and night: at night its surfaces take their night materials and its lights
// (runway edges, approach, apron, the town beside it) come on.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace contrail {

class Airport : public engine::Behaviour {
public:
    /// Renderer i takes material i of the day or the night list.
    std::vector<engine::Ref<engine::MeshRenderer>> EnviromentRenderers;
    std::vector<std::shared_ptr<engine::Material>> dayEnviromentMaterials;
    std::vector<std::shared_ptr<engine::Material>> NightEnviromentMaterials;
    std::vector<engine::Ref<engine::GameObject>> NightLights;

    void setDay();
    void setNight();
};

/// Gives renderer i material i of `materials`; renderers or materials beyond the shorter list,
/// and renderers that are gone, are left alone.
void SwapMaterials(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                   const std::vector<std::shared_ptr<engine::Material>>& materials);

}  // namespace contrail
