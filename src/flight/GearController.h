#pragma once
// Retractable gear: the wheel holder slides up into the fuselage and back. Raising the gear
// while standing or rolling on the ground wrecks the aircraft.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace contrail {

class GearController : public engine::Behaviour {
public:
    bool isGearOn = true;
    bool isGearChanging = false;
    /// The object that carries the wheel colliders; found by name "Wheels" when not set.
    engine::Ref<engine::GameObject> wheelHolder;
    engine::Vector3 extendedPosition{};
    /// The gear's animator ("GearOn"); found on this object or below when not set.
    engine::Ref<engine::Animator> animator;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void GearChanged(bool value);

private:
    void SetGearFlag();
    bool subscribed = false;
};

}  // namespace contrail
