#pragma once
// The courses of the navigation missions that need more than rings and zones: the speed traps
// of mission 27, the stunt gates of 26, the yacht of 10, the carrier of 11, the air show's
// smoke course of 29. Each mission's layout carries its own part ("speedTraps", "stuntGates",
// "yacht", "carrier", "airShow").
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace contrail {

class FreeModeSpeedTrapPoint;

struct SpeedTrapLayout {
    engine::Vector3 at;  // world
    float heading = 0.f;
    float minimumSpeed = 300.f;  // km/h
};
/// The "speedTraps" of a mission document's layout, in the world.
std::vector<SpeedTrapLayout> ParseSpeedTraps(const std::string& jsonText);
/// Builds the traps under "SpeedTraps" of `missionObject`.
std::vector<FreeModeSpeedTrapPoint*> BuildSpeedTraps(engine::GameObject& missionObject,
                                                     const std::vector<SpeedTrapLayout>& traps);

}  // namespace contrail
