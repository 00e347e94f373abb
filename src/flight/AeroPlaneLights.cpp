/*
 * Switches the aircraft to its night look and runs its blinking lights. NightEffectOn shows the
 * lights, swaps in the night materials and sets the flag that lets Update advance the blink
 * timers.
 */
#include "flight/AeroPlaneLights.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace contrail {

using namespace engine;

namespace {
// Skips the call when the state already matches, because Update asks every frame while a blink
// changes only rarely.
void Show(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
// Renderers and slots pair up by index; extras in the longer list are ignored, and a negative slot
// leaves its renderer alone.
void SlotSwap(const std::vector<Ref<MeshRenderer>>& renderers, const std::vector<int>& slots,
              const std::shared_ptr<Material>& night) {
    if (!night) return;
    for (size_t i = 0; i < renderers.size() && i < slots.size(); ++i)
        if (MeshRenderer* r = renderers[i].get())
            if (slots[i] >= 0) r->setMaterial(slots[i], night);
}
}  // namespace

// With a period of 0.5 the light is dark until 0.5 s, lit until 1.5 s, then dark again as the
// timer restarts from zero.
bool AeroPlaneLights::Blink(float& timer, float period, float dt) {
    timer += dt;
    if (timer >= 3.f * period) {
        timer = 0.f;
        return false;
    }
    return timer >= period;
}

void AeroPlaneLights::NightEffectOn() {
    isNightEffectOn = true;
    Show(LightObjects.get(), true);
    if (MeshRenderer* s = shadowProjector.get())
        if (nightShadowMaterial) s->setSharedMaterial(nightShadowMaterial);
    SlotSwap(BodyRandere, indexBodyMaterial, BodyNightMaterial);
    if (AirplaneNightMaterial)
        for (auto& r : AirplaneMeshRandere)
            if (MeshRenderer* m = r.get()) m->setSharedMaterial(AirplaneNightMaterial);
    SlotSwap(AirplaneIntriorRandere, indexIntriorMaterial, AirplaneIntriorNightMaterial);
}

void AeroPlaneLights::NightEffectOff() {
    isNightEffectOn = false;
    Show(LightObjects.get(), false);
}

void AeroPlaneLights::Update() {
    if (!isNightEffectOn) return;
    const float dt = Time::deltaTime();
    // One timer drives both lights, so top and bottom flash together.
    const bool topLit = Blink(topBottomTimer, topBottomLightBlinkTime, dt);
    Show(topLight.get(), topLit);
    Show(bottomLight.get(), topLit);
    Show(backLight.get(), Blink(backTimer, backLightBlinkTime, dt));
}

}  // namespace contrail
