#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// A sky made of three colours blended by the height of the view direction: the zenith, the
/// horizon and below the horizon. Cheap to draw, and weather swaps whole skies.
struct Skybox {
    Color top{0.20f, 0.45f, 0.85f, 1};
    Color horizon{0.72f, 0.85f, 0.97f, 1};
    Color bottom{0.55f, 0.65f, 0.75f, 1};
    /// Sharpness of the blend near the horizon: 1 is a plain gradient, larger hugs the horizon.
    float horizonExponent = 2.f;
};

/// Scene-wide look: ambient light, fog and sky. One set for the whole game, as in the editor;
/// scenes set it when they build and the weather changes it during a flight.
struct RenderSettings {
    static Color ambientLight;
    /// Scale of the ambient light.
    static float ambientIntensity;
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    static float fogDensity;
    static float fogStartDistance;
    static float fogEndDistance;
    static Skybox skybox;

    /// Fraction of a surface's own colour left after fog at `distance` (1 = no fog).
    static float FogFactor(float distance);
    /// Back to the defaults (tests, scene changes that want a clean sky).
    static void Reset();
};

}  // namespace engine
