/*
 * Answers where a closed route runs at a given distance. Waking caches the waypoint positions with
 * the running length up to them; a position query fills the cache if that has not happened, wraps
 * the distance into one loop, finds the leg holding it and blends along that leg. The direction
 * query is built from two position queries, so it rests on the same cache.
 */
#include "flight/WayPoints.h"

#include "engine/core/Transform.h"

namespace contrail {

using namespace engine;

void WayPoints::Awake() {
    waypointList.circuit = this;
    CachePositionsAndDistances();
}

void WayPoints::CachePositionsAndDistances() {
    const int n = static_cast<int>(waypointList.items.size());
    numPoints = n;
    // Leaving before cached_ is set means the next position query tries again.
    if (n < 2) return;  // following such a circuit is a scene error
    points.assign(static_cast<size_t>(n) + 1, Vector3::zero());
    distances.assign(static_cast<size_t>(n) + 1, 0.f);
    float accumulate = 0.f;
    for (int i = 0; i <= n; ++i) {
        const Transform* a = waypointList.items[static_cast<size_t>(i % n)].get();
        const Transform* b = waypointList.items[static_cast<size_t>((i + 1) % n)].get();
        if (a && b) {
            points[static_cast<size_t>(i)] = a->position();
            distances[static_cast<size_t>(i)] = accumulate;
            accumulate += (a->position() - b->position()).magnitude();
        }
    }
    // Zero marks the loop length as not yet read; GetRoutePosition takes it from the last distance
    // on demand.
    Length = 0.f;
    cached_ = true;
}

// The factor 0.5 cancels the doubled weights: t = 0 leaves p1, t = 1 leaves p2. Evenly spaced
// values 0, 1, 2, 3 at t = 0.5 give 1.5.
Vector3 WayPoints::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}

Vector3 WayPoints::GetRoutePosition(float dist) {
    if (!cached_) CachePositionsAndDistances();
    const int n = numPoints;
    if (n < 2 || points.size() < static_cast<size_t>(n) + 1) return transform()->position();
    if (Length == 0.f) Length = distances[static_cast<size_t>(n)];
    if (Length <= 0.f) return points[0];
    dist = Mathf::Repeat(dist, Length);
    // Finds the leg's end point. With distances 0, 10, 20, 30, 40, a request for 45 wraps to 5,
    // stops at point 1, and t is 0.5 from point 0. A distance of 0 stops at point 0, so the leg
    // starts at point n - 1 and t comes out as 1.
    int point = 0;
    while (point < n && distances[static_cast<size_t>(point)] < dist) ++point;
    const int p1n = (point - 1 + n) % n;
    const float t = Mathf::InverseLerp(distances[static_cast<size_t>(p1n)], distances[static_cast<size_t>(point)], dist);
    if (smoothRoute) {
        const int p0n = (point - 2 + n) % n;
        const int p3n = (point + 1) % n;
        const int p2n = point % n;
        return CatmullRom(points[static_cast<size_t>(p0n)], points[static_cast<size_t>(p1n)],
                          points[static_cast<size_t>(p2n)], points[static_cast<size_t>(p3n)], t);
    }
    return Vector3::Lerp(points[static_cast<size_t>(p1n)], points[static_cast<size_t>(point)], t);
}

RoutePoint WayPoints::GetRoutePoint(float dist) {
    const Vector3 p1 = GetRoutePosition(dist);
    const Vector3 p2 = GetRoutePosition(dist + 0.1f);
    return {p1, (p2 - p1).normalized()};
}

}  // namespace contrail
