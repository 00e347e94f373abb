#pragma once
// Spray on the sea: a low pass over the water throws up spray behind the aircraft and beads
// the lens with drops; a crash into the sea sends up one big splash.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
class WaterDropEffect;
}  // namespace engine

namespace contrail {

class AeroplaneCustomeController;

class WaterSplash : public engine::Behaviour {
public:
    /// The crash splash.
    engine::Ref<engine::ParticleSystem> waterCrashParticle;
    /// The spray; this object's own particle system when left empty.
    engine::Ref<engine::ParticleSystem> spray;
    engine::Ref<engine::Transform> waterEffectPoint;
    engine::Ref<AeroplaneCustomeController> aeroplane;
    engine::Ref<engine::GameObject> water;
    engine::Ref<engine::WaterDropEffect> waterDrop;

    /// World heights that sit on the sea of our scenes (sea level 36).
    float sprayHeight = 35.99f;
    float crashHeight = 34.63f;
    float followSpeed = 100.f;
    float crashTime = 2.f;
    /// A loss higher than this above the sea makes no splash.
    float crashSplashHeight = 10.f;

    float phase = 0.f;
    float crashTimer = 0.f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    void WaterCrash();
    /// The shared rhythm of the spray: each read moves it on by 0.8 × dt, wrapping past 1.
    float Phase(float dt);

private:
    void FindPartners();
    engine::ParticleSystem* Spray();
    void SetSpray(bool on);
    void SetCrash(bool on);
    void ReportLens();
    float lastHeight_ = 1e9f;
    int searchCooldown_ = 0;
    bool subscribed_ = false;
    int reportedLens_ = 0;
};

}  // namespace contrail
