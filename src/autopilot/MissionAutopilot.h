#pragma once
// The autopilot's mission mode: it reads the running mission's layout and flies it as a player
// would: the take-off (or straight on from an air start), the checkpoints in order with the stars
// on the way, the approach with the gear down, the landing and the stop in the zone. It also
// answers the mission's hints the way a player taps them away.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace contrail {

class Autopilot;
class AeroplaneCustomeController;
struct MissionLayout;

class MissionAutopilot : public engine::Behaviour {
public:
    engine::Ref<Autopilot> pilot;
    /// Real seconds a hint stays up before the autopilot taps it away.
    float hintReadTime = 1.5f;

    /// Sets `pilot` up to fly mission `missionNo` from its layout. False when the mission has
    /// no layout to fly (the caller then flies its own circuit).
    static bool Configure(Autopilot& pilot, const AeroplaneCustomeController& plane, int missionNo);
    /// The same from a layout, for tests.
    static bool Configure(Autopilot& pilot, const AeroplaneCustomeController& plane,
                          const MissionLayout& layout, float cruiseSpeed, float approachSpeed);

    void Update() override;

private:
    float hintShown_ = 0.f;
    float swipeCooldown_ = 0.f;
    bool raceBrake_ = false;
};

}  // namespace contrail
