/*
 * Holds the one shared set of ambient, fog and sky values and works out how much of a surface's
 * colour survives fog at a distance. Reset assigns the same values as the definitions here, so a
 * changed default must be edited in both places.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

namespace engine {

Color RenderSettings::ambientLight{0.45f, 0.48f, 0.55f, 1};
float RenderSettings::ambientIntensity = 1.f;
bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0.f;
float RenderSettings::fogEndDistance = 300.f;
Skybox RenderSettings::skybox{};

float RenderSettings::FogFactor(float d) {
    if (!fog) return 1.f;
    d = std::fabs(d);
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            // An empty or reversed range becomes a hard edge at the end distance, which avoids
            // dividing by zero.
            if (span <= 0) return d < fogEndDistance ? 1.f : 0.f;
            return Mathf::Clamp01((fogEndDistance - d) / span);
        }
        case FogMode::Exponential: return Mathf::Clamp01(std::exp(-fogDensity * d));
        case FogMode::ExponentialSquared: {
            // At density 0.01 and distance 100, k is 1 and about 0.37 of the colour remains.
            float k = fogDensity * d;
            return Mathf::Clamp01(std::exp(-k * k));
        }
    }
    return 1.f;
}

void RenderSettings::Reset() {
    ambientLight = {0.45f, 0.48f, 0.55f, 1};
    ambientIntensity = 1.f;
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogDensity = 0.01f;
    fogStartDistance = 0.f;
    fogEndDistance = 300.f;
    skybox = Skybox{};
}

}  // namespace engine
