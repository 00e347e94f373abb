// The world is what the wheels meet: the start airport's runway must be level and its final
// approach clear, the hills must stay well below the circuits the autopilot (and a player) flies, and the
// sea lies within reach of the airfield.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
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

namespace {

// How many of the sea's triangles lie over the point (x, z) of the water object's plane.
int SeaLayersAt(const Mesh& sea, float x, float z) {
    int n = 0;
    for (size_t k = 0; k + 2 < sea.indices.size(); k += 3) {
        const Vector3 &a = sea.vertices[sea.indices[k]], &b = sea.vertices[sea.indices[k + 1]],
                      &c = sea.vertices[sea.indices[k + 2]];
        auto side = [x, z](const Vector3& p, const Vector3& q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
        const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) ++n;
    }
    return n;
}

}  // namespace

// The sea is left out only under ground that stands above it everywhere, and nowhere else:
// a gap over water would show the sky through the sea.
TEST(SeaSurface, HasHolesOnlyUnderGroundThatStandsAboveTheWater) {
    world::Layout l;
    l.seaSize = {40000.f, 40000.f};
    l.terrainOrigin = {-8000.f, -8000.f};
    l.terrainSize = 16000.f;
    l.terrainResolution = 129;  // tiles of 16 cells: 2 km
    l.seabed = 14.f;
    l.seaLevel = 36.f;
    l.islands = {{{1000.f, 1000.f}, 3500.f, 80.f}};  // dry ground over x, z in about -1.4..3.4 km
    HeightField f;
    f.samplesX = f.samplesZ = l.terrainResolution;
    f.cellSize = l.terrainSize / static_cast<float>(l.terrainResolution - 1);
    f.origin = {l.terrainOrigin.x, 0.f, l.terrainOrigin.y};
    for (int j = 0; j < f.samplesZ; ++j)
        for (int i = 0; i < f.samplesX; ++i)
            f.heights.push_back(l.TerrainHeight(f.origin.x + i * f.cellSize, f.origin.z + j * f.cellSize));
    const auto sea = world::SeaMesh(l, f);
    ASSERT_TRUE(sea);

    int holes = 0;
    for (float z = -19500.f; z < 19500.f; z += 250.f)
        for (float x = -19500.f; x < 19500.f; x += 250.f) {
            // Offsets keep the probes off the grid lines, where two triangles meet.
            const float px = x + 37.f, pz = z + 53.f;
            const int layers = SeaLayersAt(*sea, px, pz);
            EXPECT_LE(layers, 1) << px << ", " << pz;
            if (layers == 1) continue;
            ++holes;
            // A hole: inside the ground, in a 2 km tile whose every sample is above the water.
            ASSERT_GE(px, l.terrainOrigin.x);
            ASSERT_GE(pz, l.terrainOrigin.y);
            const int ti = static_cast<int>((px - l.terrainOrigin.x) / 2000.f);
            const int tj = static_cast<int>((pz - l.terrainOrigin.y) / 2000.f);
            for (float sz = 0.f; sz <= 2000.f; sz += 125.f)
                for (float sx = 0.f; sx <= 2000.f; sx += 125.f)
                    ASSERT_GT(l.TerrainHeight(l.terrainOrigin.x + ti * 2000.f + sx, l.terrainOrigin.y + tj * 2000.f + sz),
                              l.seaLevel)
                        << "a hole over water at " << px << ", " << pz;
        }
    // The tile around the island's centre (0..2 km) is dry: it has its hole.
    EXPECT_EQ(SeaLayersAt(*sea, 1037.f, 1053.f), 0);
    EXPECT_GT(holes, 0);
    // Every triangle lies flat on the water's plane and faces up.
    for (const Vector3& v : sea->vertices) EXPECT_EQ(v.y, 0.f);
    for (const Vector3& n : sea->normals) EXPECT_GT(n.y, 0.99f);
}
