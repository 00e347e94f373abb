#pragma once
// The two races' courses built into the flight scene: the race points in order (each knows the
// one before it), and the rival racers on the runway, each with its own circuit through the
// points in its own lane so that the rivals do not fly through one another or the player.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace contrail {

class MissionSpecs;
class RaceCheckedPoint;
class EnemyRacePoints;
class AeroplaneRaceAIController;

struct RaceLayout {
    struct Rival {
        engine::Vector3 start;      // world, on the runway
        float heading = 0.f;        // degrees
        float speed = 60.f;         // race speed, m/s
        float takeOffSpeed = 42.f;  // until the first waypoint
        float startingStopTime = 6.6f;
        float rotationSpeed = 1.f;
        engine::Vector2 lane;       // metres right of and above each point's centre
        engine::Color colour = engine::Color::FromHex(0xE23B2E);
    };
    std::vector<engine::Vector3> points;  // world, in order; the last is the finish
    engine::Vector3 pointSize{110.f, 110.f, 40.f};
    /// The rivals' first waypoint: where they have lifted off and start racing.
    engine::Vector3 liftOff;
    std::vector<Rival> rivals;
    /// The harder race's points (out of turn loses the race).
    bool enemyPoints = false;
    /// A rival counts as reaching a waypoint this close to it.
    float reachRadius = 45.f;
};

struct RaceCourse {
    std::vector<engine::Transform*> points;
    std::vector<RaceCheckedPoint*> checked;
    std::vector<EnemyRacePoints*> enemy;
    std::vector<AeroplaneRaceAIController*> rivals;
};

/// The "race" of a mission document's "layout", in the world; no points when it has none.
RaceLayout ParseRaceLayout(const std::string& jsonText);
/// The race of slot `slot`'s data file.
RaceLayout ReadRaceLayout(int slot);

/// Builds the course under `missionObject` ("RacePoints/RacePoint 1", "Rivals/Rival 1", their
/// circuits under "Circuits"), every point wired to `script`. The rivals' controllers start
/// switched off: the race switches them on when the flight begins.
RaceCourse BuildRaceCourse(engine::GameObject& missionObject, MissionSpecs& script, const RaceLayout& layout);

/// A rival's circuit waypoints: the lift-off point, then every race point moved into its lane
/// (right is taken across the leg that arrives at the point).
std::vector<engine::Vector3> RivalWaypoints(const RaceLayout& layout, const RaceLayout::Rival& rival);

}  // namespace contrail
