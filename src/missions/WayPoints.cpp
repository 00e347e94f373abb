/*
 * Treats a list of waypoints as a closed loop measured by distance, and moves a target along it
 * for an object to follow. WayPoints caches positions and running distances in Awake, then answers
 * a distance with a position and a direction. WayPointTracker keeps `progressDistance`, its place
 * on the loop, and asks the circuit for points from there in FixedUpdate. Waypoints moved after
 * Awake need CachePositionsAndDistances again before the cached route follows them.
 */
#include "missions/WayPoints.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace contrail {

using namespace engine;

void WayPoints::Awake() {
    waypointList.circuit = this;
    CachePositionsAndDistances();
}

void WayPoints::CachePositionsAndDistances() {
    const auto& items = waypointList.items;
    numPoints = static_cast<int>(items.size());
    Length = 0.f;
    points.clear();
    distances.clear();
    if (numPoints < 2) return;
    const int n = numPoints;
    // One extra entry closes the loop: it repeats the first waypoint and holds the lap length. A
    // square with sides of 100 gives the distances 0, 100, 200, 300 and 400.
    points.resize(static_cast<size_t>(n) + 1);
    distances.resize(static_cast<size_t>(n) + 1);
    float sum = 0.f;
    for (int i = 0; i <= n; ++i) {
        Transform* a = items[static_cast<size_t>(i % n)].get();
        Transform* b = items[static_cast<size_t>((i + 1) % n)].get();
        if (!a || !b) continue;
        points[static_cast<size_t>(i)] = a->position();
        distances[static_cast<size_t>(i)] = sum;
        sum += (a->position() - b->position()).magnitude();
    }
}

Vector3 WayPoints::GetRoutePosition(float dist) {
    const int n = numPoints;
    if (n < 2 || distances.size() < static_cast<size_t>(n) + 1) return points.empty() ? Vector3{} : points[0];
    if (Length == 0.f) Length = distances[static_cast<size_t>(n)];
    if (Length <= 0.f) return points[0];
    // Wraps the distance into one lap, negative values included: with a lap of 400, 450 becomes 50
    // and -50 becomes 350.
    dist = dist - std::floor(dist / Length) * Length;
    if (dist >= Length) dist = 0.f;
    int point = 0;
    while (point < n && distances[static_cast<size_t>(point)] < dist) ++point;
    // On that square 250 stops at point 3, between 200 and 300, with t = 0.5. Distance 0 stops at
    // point 0, whose predecessor wraps round to 3: t = (0 - 300) / (0 - 300) = 1, which is the
    // first waypoint itself.
    const int p1 = (point - 1 + n) % n;
    const int p2 = point;
    const float d1 = distances[static_cast<size_t>(p1)], d2 = distances[static_cast<size_t>(p2)];
    const float t = d2 == d1 ? 0.f : Mathf::Clamp01((dist - d1) / (d2 - d1));
    if (smoothRoute) {
        const int p0 = (point - 2 + n) % n;
        const int p3 = (point + 1) % n;
        const Vector3 P0 = points[static_cast<size_t>(p0)], P1 = points[static_cast<size_t>(p1)],
                      P2 = points[static_cast<size_t>(p2 % n)], P3 = points[static_cast<size_t>(p3)];
        const float t2 = t * t, t3 = t2 * t;
        // A Catmull-Rom spline: it passes through P1 at t = 0 and P2 at t = 1, while P0 and P3
        // shape the bend.
        return (P1 * 2.f + (P2 - P0) * t + (P0 * 2.f - P1 * 5.f + P2 * 4.f - P3) * t2 +
                (P1 * 3.f - P0 - P2 * 3.f + P3) * t3) *
               0.5f;
    }
    return Vector3::Lerp(points[static_cast<size_t>(p1)], points[static_cast<size_t>(point)], t);
}

RoutePoint WayPoints::GetRoutePoint(float dist) {
    RoutePoint r;
    r.position = GetRoutePosition(dist);
    // The direction is the chord to a point 0.1 further on; the wrap in GetRoutePosition lets it
    // run across the end of a lap.
    r.direction = (GetRoutePosition(dist + 0.1f) - r.position).normalized();
    return r;
}

void WayPointTracker::Start() {
    if (!target) {
        GameObject* t = GameObject::Create(gameObject()->name() + " Waypoint Target");
        target = t->transform();
        // Remembered so that OnDestroy removes a target made here but leaves one that was assigned
        // from outside.
        ownsTarget_ = true;
    }
    lastPosition = transform()->position();
    Reset();
}

void WayPointTracker::OnDestroy() {
    if (ownsTarget_)
        if (Transform* t = target.get()) Object::Destroy(t->gameObject());
}

void WayPointTracker::Reset() {
    progressDistance = 0.f;
    progressNum = 0;
    if (progressStyle == ProgressStyle::PointToPoint)
        if (WayPoints* c = circuit.get(); c && target && !c->Waypoints().empty())
            if (Transform* w = c->Waypoints()[0].get()) target->SetPositionAndRotation(w->position(), w->rotation());
}

void WayPointTracker::FixedUpdate() {
    WayPoints* c = circuit.get();
    Transform* t = target.get();
    if (!c || !t || c->numPoints < 2) return;
    const float dt = Time::deltaTime();
    const Vector3 pos = transform()->position();
    if (progressStyle == ProgressStyle::SmoothAlongRoute) {
        // Eases towards the measured speed by the fraction `dt`, 2% a step at 0.02 s; the check
        // avoids a division by zero.
        if (dt > 0.f) speed = Mathf::Lerp(speed, (lastPosition - pos).magnitude() / dt, dt);
        t->setPosition(c->GetRoutePoint(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed).position);
        const Vector3 dir =
            c->GetRoutePoint(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed).direction;
        if (dir.sqrMagnitude() > 0.f) t->setRotation(Quaternion::LookRotation(dir));
        progressPoint = c->GetRoutePoint(progressDistance);
        const Vector3 d = progressPoint.position - pos;
        // A negative dot product means the object has passed the progress point, so progress gains
        // half the gap. It is never moved back here.
        if (Vector3::Dot(d, progressPoint.direction) < 0.f) progressDistance += d.magnitude() * 0.5f;
    } else {
        if ((t->position() - pos).magnitude() < pointToPointThreshold) progressNum = (progressNum + 1) % c->numPoints;
        if (Transform* w = c->Waypoints()[static_cast<size_t>(progressNum)].get())
            t->SetPositionAndRotation(w->position(), w->rotation());
        progressPoint = c->GetRoutePoint(progressDistance);
        const Vector3 d = progressPoint.position - pos;
        if (Vector3::Dot(d, progressPoint.direction) < 0.f) progressDistance += d.magnitude();
    }
    lastPosition = pos;
}

}  // namespace contrail
