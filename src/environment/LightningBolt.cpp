/*
 * Redraws a jagged bolt on each update. Trigger scatters points around the straight line between
 * the ends, gives the same points to channel and glow, and grows the branch from one of them.
 */
#include "environment/LightningBolt.h"

#include <cmath>
#include <vector>

#include "engine/render/LineRenderer.h"

namespace contrail {

using namespace engine;

// A linear congruential step that relies on unsigned wrap-around. It drops the low 8 bits, the
// least random ones, and maps the next 24 to -1..1.
float LightningBolt::Rand() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>((seed_ >> 8) & 0xffffff) / static_cast<float>(0xffffff) * 2.f - 1.f;
}

void LightningBolt::Update() { Trigger(); }

void LightningBolt::Trigger() {
    const Vector3 a = StartPosition, b = EndPosition;
    const Vector3 along = b - a;
    const float length = along.magnitude();
    // Too short to have a direction; the lines keep their last shape.
    if (length < 1e-3f) return;
    // Two directions across the bolt to wander in.
    Vector3 side = Vector3::Cross(along, Vector3::up());
    // A vertical bolt is parallel to up, which makes the cross product zero.
    if (side.sqrMagnitude() < 1e-6f) side = Vector3::right();
    side = side.normalized();
    const Vector3 side2 = Vector3::Cross(along, side).normalized();
    const int n = segments < 2 ? 2 : segments;
    std::vector<Vector3> pts;
    pts.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // Pinned at both ends, widest in the middle.
        const float reach = length * chaos * (1.f - std::fabs(2.f * t - 1.f));
        // With length 100 and chaos 0.09 the reach is 9 halfway, 4.5 at a quarter and 0 at the
        // ends.
        pts.push_back(a + along * t + side * (Rand() * reach) + side2 * (Rand() * reach));
    }
    if (LineRenderer* c = channel.get()) c->SetPositions(pts);
    if (LineRenderer* g = glow.get()) g->SetPositions(pts);
    if (LineRenderer* f = branch.get()) {
        // A short fork from a third of the way down, falling off to one side.
        const size_t from = pts.size() / 3;
        std::vector<Vector3> fork{pts[from]};
        Vector3 p = pts[from];
        // The side is drawn once, so the whole fork leans one way.
        const Vector3 step = along / static_cast<float>(n) + side * (length * 0.03f * (Rand() > 0 ? 1.f : -1.f));
        // With 18 segments the fork starts at point 6 and takes 6 steps.
        for (int i = 0; i < n / 3; ++i) {
            p = p + step + side2 * (Rand() * length * 0.02f);
            fork.push_back(p);
        }
        f->SetPositions(fork);
    }
}

}  // namespace contrail
