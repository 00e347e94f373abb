#pragma once
// A closed route through placed waypoints: a Catmull-Rom curve (or straight legs) whose cached
// running distances let a follower ask for the point at any distance along the loop. Rival
// racers, enemy circuits and the menu's aircraft fly these.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace contrail {

class WayPoints;

/// A place on the route and the way the route runs there (unit length).
struct RoutePoint {
    engine::Vector3 position;
    engine::Vector3 direction;
};

struct WaypointList {
    WayPoints* circuit = nullptr;
    std::vector<engine::Ref<engine::Transform>> items;
};

class WayPoints : public engine::Behaviour {
public:
    WaypointList waypointList;
    bool smoothRoute = true;
    int numPoints = 0;
    /// n + 1 cached positions; the last repeats waypoint 0 so the loop closes.
    std::vector<engine::Vector3> points;
    /// Distance along the route at each cached point; the last is the whole loop.
    std::vector<float> distances;
    float Length = 0.f;
    /// How finely an editor would draw the route; nothing here draws it.
    float editorVisualisationSubsteps = 100.f;

    void Awake() override;
    /// Caches the waypoint positions and running distances. Runs once when the circuit wakes
    /// with its waypoints; a circuit filled later caches on first use.
    void CachePositionsAndDistances();

    engine::Vector3 GetRoutePosition(float dist);
    RoutePoint GetRoutePoint(float dist);
    const std::vector<engine::Ref<engine::Transform>>& Waypoints() const { return waypointList.items; }

    /// The Catmull-Rom point between p1 (t = 0) and p2 (t = 1).
    static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                      const engine::Vector3& p2, const engine::Vector3& p3, float t);

private:
    bool cached_ = false;
};

}  // namespace contrail
