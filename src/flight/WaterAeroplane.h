#pragma once
// The seaplane's sensor: the sea is its runway, land is where it breaks. A trigger volume under
// the hull, like the land plane's ground sensor.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace contrail {

class AeroplaneCustomeController;

class WaterAeroplane : public engine::Behaviour {
public:
    /// Spray shown while the hull is on the water.
    engine::Ref<engine::GameObject> waterSplash;
    std::string waterTagName = "Water";

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // The same reactions by surface tag.
    void EnterSurface(const std::string& tag);
    void StaySurface(const std::string& tag);
    void ExitSurface(const std::string& tag);

private:
    AeroplaneCustomeController* Plane();
    AeroplaneCustomeController* plane_ = nullptr;
};

}  // namespace contrail
