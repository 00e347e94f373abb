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
class CarrierDeck;
class MissionSpecs;
class StopPoint;
class BoatDrowning;
class RacePoints;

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

/// The "carrier" of a layout: the ship under `missionObject` with its stop zone on the deck
/// wired to `script` (returned in `zone`); null without one.
CarrierDeck* BuildCarrierCourse(engine::GameObject& missionObject, MissionSpecs& script, const std::string& jsonText,
                                StopPoint** zone);

/// The "stuntGates" of a layout, in order, each knowing the one before it, wired to `script`.
std::vector<RacePoints*> BuildStuntGates(engine::GameObject& missionObject, MissionSpecs& script,
                                         const std::string& jsonText);
/// The "yacht" of a layout, sinking from the start of the flight; null without one.
BoatDrowning* BuildYachtCourse(engine::GameObject& missionObject, const std::string& jsonText);

}  // namespace contrail
