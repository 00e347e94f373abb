// The world is what the wheels meet: the start airport's runway must be level and its final
// approach clear, the hills must stay well below the circuits the autopilot (and a player) flies, and the
// sea lies within reach of the airfield.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flightscene/WorldLayout.h"

using namespace contrail;
using namespace engine;

namespace {

class WorldLayout : public ::testing::Test {
protected:
    const world::Layout& w = world::Get();
    const world::Airport* a = w.FindAirport(w.startAirport);
};

TEST_F(WorldLayout, TheRunwayIsLevelAndItsFinalApproachClearOfTheGround) {
    ASSERT_NE(a, nullptr);
    // Under the asphalt the strip lies a metre down, no more: the wheels meet the runway.
    for (float along = 0.f; along <= a->length; along += 50.f) {
        const Vector3 p = a->threshold() + a->direction() * along;
        EXPECT_NEAR(w.TerrainHeight(p.x, p.z), a->elevation - 0.5f, 0.6f) << along << " m along the runway";
    }
    // The autopilot's final approach (3.5 degrees down to 350 m past the threshold, from 3 km
    // out) has the ground well below it.
    const float slope = std::tan(3.5f * 3.14159265f / 180.f);
    for (float before = 0.f; before <= 3000.f; before += 50.f) {
        const Vector3 p = a->threshold() - a->direction() * before;
        const float glide = a->elevation + (before + 350.f) * slope;
        EXPECT_LT(w.TerrainHeight(p.x, p.z), glide - 10.f) << before << " m before the threshold";
    }
}

TEST_F(WorldLayout, HillsStayWellBelowEveryLegOfBothCircuits) {
    ASSERT_NE(a, nullptr);
    ASSERT_FALSE(w.circuitRoute.empty());
    const Vector3 right = Vector3::Cross(Vector3::up(), a->direction());
    for (const auto* route : {&w.route, &w.circuitRoute}) {
        std::vector<Vector3> points;
        for (const Vector3& p : *route) {
            Vector3 at = a->surfaceCentre() + right * p.x + a->direction() * p.z;
            at.y = w.seaLevel + p.y;
            points.push_back(at);
        }
        for (size_t i = 0; i + 1 < points.size(); ++i)
            for (float t = 0; t <= 1.f; t += 0.02f) {
                const Vector3 p = Vector3::Lerp(points[i], points[i + 1], t);
                EXPECT_LT(w.TerrainHeight(p.x, p.z), p.y - 40.f) << (route == &w.route ? "the missions' circuit" : "the circuit alone") << ", leg " << i
                    << " at " << t;
            }
    }
}

TEST_F(WorldLayout, TheSeaIsWithinReachOfTheStartAirport) {
    ASSERT_NE(a, nullptr);
    // Somewhere within 6 km of the runway the ground dips under the sea, for the seaplane and
    // for a low pass over the water.
    bool sea = false;
    for (float r = 500.f; r <= 6000.f && !sea; r += 250.f)
        for (int k = 0; k < 16 && !sea; ++k) {
            const float b = static_cast<float>(k) * 3.14159265f / 8.f;
            const Vector3 c = a->surfaceCentre();
            sea = w.TerrainHeight(c.x + r * std::sin(b), c.z + r * std::cos(b)) < w.seaLevel;
        }
    EXPECT_TRUE(sea) << "no sea within 6 km of the start airport";
}

}  // namespace
