#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// One seedable stream for game code, so a headless run with a seed replays exactly.
struct Random {
    static void InitState(uint64_t seed);
    /// Uniform in [min, max] (both ends included).
    static float Range(float min, float max);
    /// Uniform in [min, max) for integers; returns min when max <= min.
    static int Range(int min, int max);
    /// Uniform in [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();
};

}  // namespace engine
