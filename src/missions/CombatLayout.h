#pragma once
// The combat part of a mission's layout (data/missions/NN.json, "combat"): the enemy circuits,
// how many enemies fly them and of which kind, ground targets and missile sites, time goals.
// Positions are in the frame of an airport, as in the course layout: x to the right of its
// runway, y above the sea, z along the runway.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace contrail {

struct CombatLayout {
    bool found = false;
    int kind = 0;
    int noOfEnemy = 0;
    std::vector<std::vector<engine::Vector3>> circuits;  // world
    std::vector<engine::Vector3> targets;                // world, on the ground
    std::vector<engine::Vector3> sites;                  // world, on the ground
    std::vector<engine::Vector3> stars;                  // world
    engine::Vector3 targetArea;                          // world, centre of the targets
    engine::Vector3 targetAreaSize{600.f, 300.f, 600.f};
    int timeGoal = 0;      // seconds
    float enemySpeed = 0;  // 0: the template's
    /// The ejection's timer goal (the second star of the ejection mission).
    float prefectEjectTimer = 1.f;
    /// The autopilot's cruise speed while it hunts.
    float cruiseSpeed = 80.f;
};

CombatLayout ParseCombatLayout(const std::string& jsonText);
/// data/missions/NN.json of mission `slot`, read once.
const CombatLayout& CombatLayoutOf(int slot);

class Autopilot;
class AeroplaneCustomeController;
/// The autopilot's fight: gives `plane` the fighting hands over `pilot`, hunting around the
/// centre of the circuits. False when `layout` has no fight.
bool PlanCombatFlight(Autopilot& pilot, AeroplaneCustomeController& plane, const CombatLayout& layout);

}  // namespace contrail
