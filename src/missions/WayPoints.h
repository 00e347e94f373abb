#pragma once
// A closed route through placed waypoints, smoothed as a Catmull-Rom curve, with the distance
// along it cached once at creation. Scripted aircraft (enemies, rivals, the menu's aircraft)
// fly it through a `WayPointTracker`.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace contrail {

class WayPoints;

struct WaypointList {
    WayPoints* circuit = nullptr;
    std::vector<engine::Ref<engine::Transform>> items;
};

struct RoutePoint {
    engine::Vector3 position;
    engine::Vector3 direction;
};

class WayPoints : public engine::Behaviour {
public:
    WaypointList waypointList;
    bool smoothRoute = true;
    int numPoints = 0;
    std::vector<engine::Vector3> points;
    std::vector<float> distances;
    float Length = 0.f;
    float editorVisualisationSubsteps = 100.f;

    void Awake() override;
    /// Caches the waypoints' positions and the running distances (at creation; again when a
    /// builder fills the list after that).
    void CachePositionsAndDistances();

    const std::vector<engine::Ref<engine::Transform>>& Waypoints() const { return waypointList.items; }
    RoutePoint GetRoutePoint(float dist);
    engine::Vector3 GetRoutePosition(float dist);
};

/// Moves a target object ahead of its aircraft along a circuit; the aircraft steers at it.
class WayPointTracker : public engine::Behaviour {
public:
    enum class ProgressStyle { SmoothAlongRoute = 0, PointToPoint = 1 };

    engine::Ref<WayPoints> circuit;
    float lookAheadForTargetOffset = 5.f;
    float lookAheadForTargetFactor = 0.1f;
    float lookAheadForSpeedOffset = 10.f;
    float lookAheadForSpeedFactor = 0.2f;
    ProgressStyle progressStyle = ProgressStyle::SmoothAlongRoute;
    float pointToPointThreshold = 4.f;
    engine::Ref<engine::Transform> target;
    float progressDistance = 0.f;
    int progressNum = 0;
    engine::Vector3 lastPosition;
    float speed = 0.f;
    RoutePoint progressPoint;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Reset();

private:
    bool ownsTarget_ = false;
};

}  // namespace contrail
