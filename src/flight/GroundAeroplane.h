#pragma once
// The ground sensor: a trigger volume under the aircraft that tells the flight model whether
// the wheels are on "Ground" or "RunWay", and wrecks a land plane that touches the sea.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}

namespace contrail {

class AeroplaneCustomeController;
class IBrakeWidget;

class GroundAeroplane : public engine::Behaviour {
public:
    std::string waterTagName = "Water";
    bool LandOnGround = false;
    bool LandOnRunway = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // The same reactions by surface tag; `surfaceId` tells touched surfaces apart, so that
    // rolling from the runway onto the grass beside it never counts as leaving the ground.
    void EnterSurface(const std::string& tag, uint64_t surfaceId = 0);
    void StaySurface(const std::string& tag);
    void ExitSurface(const std::string& tag, uint64_t surfaceId = 0);
    int surfacesTouched() const { return static_cast<int>(touching.size()); }

private:
    bool RunwayOnly() const;
    void Explode();
    AeroplaneCustomeController* Plane();
    AeroplaneCustomeController* plane = nullptr;
    IBrakeWidget* brakeWidget = nullptr;
    std::vector<uint64_t> touching;
    bool exploded = false;
};

}  // namespace contrail
