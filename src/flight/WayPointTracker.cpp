/*
 * Keeps a target ahead of the aircraft on its circuit. Start makes the target if needed and resets
 * progress; then each physics step measures the aircraft's position, places the target by the
 * chosen style and moves progressDistance on when the aircraft has passed its route point.
 */
#include "flight/WayPointTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace contrail {

using namespace engine;

void WayPointTracker::Start() {
    if (!target) target = GameObject::Create(gameObject()->name() + " Waypoint Target")->transform();
    Reset();
    // Set here so that the first step does not measure speed from a stale position.
    lastPosition = transform()->position();
    started_ = true;
}

void WayPointTracker::Reset() {
    progressDistance = 0.f;
    progressNum = 0;
    if (progressStyle == ProgressStyle::PointToPoint) {
        WayPoints* c = circuit.get();
        Transform* t = target.get();
        if (c && t && !c->Waypoints().empty())
            if (const Transform* first = c->Waypoints().front().get())
                t->SetPositionAndRotation(first->position(), first->rotation());
    }
}

void WayPointTracker::FixedUpdate() {
    if (!started_) return;
    Step(Time::deltaTime());
}

void WayPointTracker::Step(float step) {
    WayPoints* c = circuit.get();
    Transform* t = target.get();
    if (!c || !t) return;
    const Vector3 here = transform()->position();
    if (progressStyle == ProgressStyle::SmoothAlongRoute) {
        // Smooths the speed by the step itself: 1 unit in 0.02 s is 50 a second, and from rest
        // speed rises to 1. The guard avoids dividing by zero.
        if (step > 0.f) speed = Mathf::Lerp(speed, (lastPosition - here).magnitude() / step, step);
        // At speed 50 the default lead is 5 + 0.1 × 50 = 10, while the heading below is taken 20
        // ahead, so the target turns before a bend.
        t->setPosition(c->GetRoutePoint(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed).position);
        const RoutePoint look = c->GetRoutePoint(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed);
        if (look.direction.sqrMagnitude() > 0.f) t->setRotation(Quaternion::LookRotation(look.direction));
        progressPoint = c->GetRoutePoint(progressDistance);
        const Vector3 d = progressPoint.position - here;
        // A negative dot means the route point lies behind the aircraft. Half the gap is added, so
        // 8 behind moves progress on by 4; progress does not run backwards.
        if (Vector3::Dot(d, progressPoint.direction) < 0.f) progressDistance += d.magnitude() * 0.5f;
    } else {
        const auto& items = c->Waypoints();
        const int n = static_cast<int>(items.size());
        if (n > 0 && (t->position() - here).magnitude() < pointToPointThreshold) {
            // Wraps to the first waypoint: with four, 3 is followed by 0.
            progressNum = (progressNum + 1) % n;
        }
        if (n > 0)
            if (const Transform* wp = items[static_cast<size_t>(progressNum)].get())
                t->SetPositionAndRotation(wp->position(), wp->rotation());
        // In this style the distance feeds progressPoint and does not place the target.
        progressPoint = c->GetRoutePoint(progressDistance);
        const Vector3 d = progressPoint.position - here;
        if (Vector3::Dot(d, progressPoint.direction) < 0.f) progressDistance += d.magnitude();
    }
    lastPosition = here;
}

}  // namespace contrail
