#pragma once
// Moves a target object ahead of its aircraft along a circuit, so that an aircraft that steers
// at the target flies the route. Smooth style slides the target along the curve at a lead that
// grows with speed; point-to-point style hops it from waypoint to waypoint.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "flight/WayPoints.h"

namespace contrail {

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
    void Reset();

    /// One physics step of `step` seconds (FixedUpdate runs it with the fixed step).
    void Step(float step);

private:
    bool started_ = false;
};

}  // namespace contrail
