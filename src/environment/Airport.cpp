/*
 * Switches an airport between two looks by swapping its renderers' shared materials by index and
 * turning the night lights on or off.
 */
#include "environment/Airport.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"

namespace contrail {

using namespace engine;

void SwapMaterials(const std::vector<Ref<MeshRenderer>>& renderers,
                   const std::vector<std::shared_ptr<Material>>& materials) {
    // Five renderers with three materials change only the first three. An empty material slot also
    // leaves its renderer with whatever it wore before.
    const size_t n = std::min(renderers.size(), materials.size());
    for (size_t i = 0; i < n; ++i)
        if (MeshRenderer* r = renderers[i].get(); r && materials[i]) r->setSharedMaterial(materials[i]);
}

void Airport::setDay() {
    SwapMaterials(EnviromentRenderers, dayEnviromentMaterials);
    for (const auto& l : NightLights)
        if (GameObject* g = l.get()) g->SetActive(false);
}

void Airport::setNight() {
    SwapMaterials(EnviromentRenderers, NightEnviromentMaterials);
    for (const auto& l : NightLights)
        if (GameObject* g = l.get()) g->SetActive(true);
}

}  // namespace contrail
