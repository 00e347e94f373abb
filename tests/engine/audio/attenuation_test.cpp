// The fall-off and doppler formulas the output side applies to every source.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"

using namespace engine;

namespace {

struct FallOff {
    AudioRolloffMode mode;
    float minDistance, maxDistance, distance, expected;
};

class DistanceAttenuationTest : public ::testing::TestWithParam<FallOff> {};

TEST_P(DistanceAttenuationTest, MatchesTheRolloffCurve) {
    const FallOff& c = GetParam();
    EXPECT_NEAR(AudioSource::DistanceAttenuation(c.mode, c.minDistance, c.maxDistance, c.distance),
                c.expected, 1e-6f);
}

constexpr auto Log = AudioRolloffMode::Logarithmic;
constexpr auto Lin = AudioRolloffMode::Linear;

INSTANTIATE_TEST_SUITE_P(
    Curves, DistanceAttenuationTest,
    ::testing::Values(
        // Inverse distance: full inside the minimum, min/d beyond, flat past the maximum.
        FallOff{Log, 1, 500, 0.5f, 1.f}, FallOff{Log, 1, 500, 1, 1.f},
        FallOff{Log, 1, 500, 2, 0.5f}, FallOff{Log, 1, 500, 10, 0.1f},
        FallOff{Log, 1, 500, 500, 0.002f}, FallOff{Log, 1, 500, 5000, 0.002f},
        // The aircraft's engine: 50 to 1000 m.
        FallOff{Log, 50, 1000, 100, 0.5f}, FallOff{Log, 50, 1000, 2000, 0.05f},
        // Straight line from the minimum to silence at the maximum.
        FallOff{Lin, 10, 100, 5, 1.f}, FallOff{Lin, 10, 100, 55, 0.5f},
        FallOff{Lin, 10, 100, 77.5f, 0.25f}, FallOff{Lin, 10, 100, 100, 0.f},
        FallOff{Lin, 10, 100, 200, 0.f},
        // Degenerate settings neither divide by zero nor go negative.
        FallOff{Lin, 10, 10, 11, 0.f}, FallOff{Lin, 10, 5, 11, 0.f}, FallOff{Log, 0, 100, 0, 1.f},
        FallOff{Log, 0, 100, 1, 0.001f}));

struct Motion {
    Vector3 sourcePos, sourceVel, listenerPos, listenerVel;
    float level, expected;
};

class DopplerTest : public ::testing::TestWithParam<Motion> {};

TEST_P(DopplerTest, ShiftsPitchByRelativeMotion) {
    const Motion& m = GetParam();
    EXPECT_NEAR(
        AudioSource::DopplerFactor(m.sourcePos, m.sourceVel, m.listenerPos, m.listenerVel, m.level),
        m.expected, 1e-4f);
}

constexpr float c = 343.f;
INSTANTIATE_TEST_SUITE_P(
    Motions, DopplerTest,
    ::testing::Values(
        // Source 100 m ahead on z coming at a tenth of the speed of sound: c / (c - v).
        Motion{{0, 0, 100}, {0, 0, -c / 10}, {}, {}, 1.f, 1.f / 0.9f},
        // Going away: c / (c + v).
        Motion{{0, 0, 100}, {0, 0, c / 10}, {}, {}, 1.f, 1.f / 1.1f},
        // Listener flying at the source: (c + v) / c.
        Motion{{0, 0, 100}, {}, {}, {0, 0, c / 10}, 1.f, 1.1f},
        // Both moving together: no shift.
        Motion{{0, 0, 100}, {0, 0, 50}, {}, {0, 0, 50}, 1.f, 1.f},
        // Crossing sideways: no shift at the closest point.
        Motion{{0, 0, 100}, {80, 0, 0}, {}, {}, 1.f, 1.f},
        // The level scales the speeds.
        Motion{{0, 0, 100}, {0, 0, -c / 10}, {}, {}, 2.f, 1.f / 0.8f},
        Motion{{0, 0, 100}, {0, 0, -c / 10}, {}, {}, 0.f, 1.f},
        // Faster than sound is capped instead of blowing up.
        Motion{{0, 0, 100}, {0, 0, -2 * c}, {}, {}, 1.f, 4.f},
        // On top of the listener there is no direction to shift along.
        Motion{{1, 2, 3}, {0, 0, -100}, {1, 2, 3}, {}, 1.f, 1.f}));

}  // namespace
