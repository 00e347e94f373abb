/*
 * Draws its values from one shared 64-bit Mersenne Twister, so a result depends on the seed and on
 * the draws made before it. The sphere and circle samplers redraw until a point fits, so they use
 * a varying number of draws.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937_64& rng() {
    static std::mt19937_64 r(1);
    return r;
}
}  // namespace

void Random::InitState(uint64_t seed) { rng().seed(seed); }

float Random::value() {
    // 24 random bits give every float in [0, 1] on an even grid, both ends included.
    return static_cast<float>(rng()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(rng());
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (v.sqrMagnitude() <= 1.f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        float m = v.magnitude();
        // A point almost at the centre is redrawn, because dividing by a near-zero length gives no
        // usable direction.
        if (m > 1e-3f) return v / m;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (v.sqrMagnitude() <= 1.f) return v;
    }
}

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.f, 360.f), Range(0.f, 360.f), Range(0.f, 360.f));
}

}  // namespace engine
