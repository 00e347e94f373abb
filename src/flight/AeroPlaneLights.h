#pragma once
// Navigation lights and night materials. At night the lights come on and blink (dark for one
// period, lit for two), and the body, cockpit and shadow take their night materials.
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

class AeroPlaneLights : public engine::Behaviour {
public:
    float topBottomLightBlinkTime = 0.5f;
    float backLightBlinkTime = 0.7f;
    engine::Ref<engine::GameObject> LightObjects;
    engine::Ref<engine::GameObject> topLight;
    engine::Ref<engine::GameObject> bottomLight;
    engine::Ref<engine::GameObject> backLight;

    /// The blob shadow under the aircraft.
    engine::Ref<engine::MeshRenderer> shadowProjector;
    std::shared_ptr<engine::Material> nightShadowMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> BodyRandere;
    /// For each body renderer, the slot that takes the night material.
    std::vector<int> indexBodyMaterial;
    std::shared_ptr<engine::Material> BodyNightMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> AirplaneMeshRandere;
    std::shared_ptr<engine::Material> AirplaneNightMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> AirplaneIntriorRandere;
    std::vector<int> indexIntriorMaterial;
    std::shared_ptr<engine::Material> AirplaneIntriorNightMaterial;

    float topBottomTimer = 0.f;
    float backTimer = 0.f;
    bool isNightEffectOn = false;

    void Update() override;
    void NightEffectOn();
    void NightEffectOff();

    /// One blink step: the timer grows by dt; the light is lit from one period to three,
    /// where the timer starts over. Returns whether the light shows.
    static bool Blink(float& timer, float period, float dt);
};

}  // namespace contrail
