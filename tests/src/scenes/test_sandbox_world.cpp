/*
 * Checks the sandbox island by sampling its height field at points worked out from the layout. The
 * fixture turns the layout into a terrain description and that into heights, so the members must
 * keep their order. The tests then walk the runway line, the circuit's legs and a point out to
 * sea.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "art/TerrainArt.h"
#include "scenes/Sandbox.h"

using namespace contrail;
using namespace engine;

namespace {

// The island is what the wheels meet: the runway and its approach must be level, and the
// hills must stay well below the circuit the sandbox's autopilot (and a player) flies.
class SandboxWorld : public ::testing::Test {
protected:
    const SandboxData& data = SandboxLayout();
    const art::TerrainDesc desc = SandboxTerrain(data);
    const HeightField heights = art::MakeTerrainHeights(desc);
};

TEST_F(SandboxWorld, RunwayAndFinalApproachLieOnLevelGround) {
    const SandboxRunway& rw = data.runway;
    // Negative distances lie before the threshold, so the walk starts 40% of the final leg out and
    // ends at the runway's far end.
    for (float along = -data.circuit.finalLength * 0.4f; along <= rw.length; along += 50.f) {
        const Vector3 p = rw.threshold() + rw.direction * along;
        EXPECT_NEAR(heights.Sample(p.x, p.z), data.groundTop, 0.01f) << along << " m along the runway";
    }
}

TEST_F(SandboxWorld, HillsStayWellBelowEveryLegOfTheCircuit) {
    const SandboxRunway& rw = data.runway;
    const Vector3 right = Vector3::Cross(Vector3::up(), rw.direction);
    std::vector<Vector3> points;
    // Route points are relative to the runway: x to its right, z along it, y above the sea. Taking
    // off the centre's own height leaves seaLevel + p.y on a level runway.
    for (const Vector3& p : data.circuit.route)
        points.push_back(rw.centre + right * p.x + rw.direction * p.z + Vector3{0, data.seaLevel + p.y - rw.centre.y, 0});
    for (size_t i = 0; i + 1 < points.size(); ++i)
        for (float t = 0; t <= 1.f; t += 0.02f) {
            const Vector3 p = Vector3::Lerp(points[i], points[i + 1], t);
            EXPECT_LT(heights.Sample(p.x, p.z), p.y - 60.f) << "leg " << i << " at " << t;
        }
}

TEST_F(SandboxWorld, SeaIsCloseOnTheLeftOfTheTakeOffRun) {
    const SandboxRunway& rw = data.runway;
    const Vector3 left = Vector3::Cross(rw.direction, Vector3::up());
    const Vector3 p = rw.centre + left * 1200.f;
    EXPECT_LT(heights.Sample(p.x, p.z), data.seaLevel) << "no sea within 1.2 km of the runway";
}

}  // namespace
