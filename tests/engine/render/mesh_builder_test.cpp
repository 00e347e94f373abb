// Mesh builders: closed solids whose faces all turn outwards, unit normals, the counts each
// shape promises, and height fields that follow their samples.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

/// Twice the signed volume enclosed (divergence theorem over the triangles): positive when
/// the faces wind clockwise seen from outside, which is how our renderer culls.
double SignedVolume(const Mesh& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3& a = m.vertices[m.indices[t]];
        const Vector3& b = m.vertices[m.indices[t + 1]];
        const Vector3& c = m.vertices[m.indices[t + 2]];
        v += Vector3::Dot(a, Vector3::Cross(b, c));
    }
    return v / 6.0;
}

/// Every edge of a closed surface is shared by exactly two faces, running opposite ways.
bool IsClosed(const Mesh& m) {
    auto key = [](const Vector3& p) {
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    std::map<std::pair<decltype(key(Vector3{})), decltype(key(Vector3{}))>, int> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            auto a = key(m.vertices[m.indices[t + e]]), b = key(m.vertices[m.indices[t + (e + 1) % 3]]);
            edges[{a, b}]++;
        }
    for (const auto& [edge, n] : edges) {
        auto rev = edges.find({edge.second, edge.first});
        if (rev == edges.end() || rev->second != n) return false;
    }
    return true;
}

struct SolidCase {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    double volume;     // expected enclosed volume
    double tolerance;  // relative
    int triangles;     // -1: not checked
};

TEST(MeshBuilder, SolidsAreClosedWithOutwardFacesAndTheirVolume) {
    const float pi = Mathf::PI;
    const SolidCase cases[] = {
        {"box", [](MeshBuilder& b) { b.AddBox({1, 2, 3}, {2, 3, 4}); }, 24.0, 1e-4, 12},
        {"cylinder", [](MeshBuilder& b) { b.AddCylinder({0, 0, 0}, 1, 1, 2, 64); }, 2 * pi, 0.01, 64 * 4},
        {"cone", [](MeshBuilder& b) { b.AddCone({0, 0, 0}, 1, 3, 64); }, pi, 0.01, 64 * 2},
        {"icosphere", [](MeshBuilder& b) { b.AddIcosphere({0, 0, 0}, 1, 3); }, 4.0 / 3.0 * pi, 0.02, 20 * 64},
        {"uv sphere", [](MeshBuilder& b) { b.AddSphere({0, 0, 0}, 1, 24, 48); }, 4.0 / 3.0 * pi, 0.02, -1},
        {"torus", [](MeshBuilder& b) { b.AddTorus({0, 0, 0}, 3, 0.5f, 64, 32); },
         2 * pi * pi * 3 * 0.25, 0.02, 64 * 32 * 2},
        {"star", [](MeshBuilder& b) { b.AddStar({0, 0, 0}, 2, 1, 0.5f, 5, 0.f); },
         // Ten triangles of the star outline, each (1/2) * 2 * 1 * sin(36°), times the depth.
         10 * 0.5 * 2 * 1 * std::sin(pi / 5) * 0.5, 1e-3, 5 * 2 * 4},
        {"extrusion", [](MeshBuilder& b) { b.AddExtrusion({{0, 0}, {0, 2}, {3, 2}, {3, 0}}, 1.f); }, 6.0, 1e-4, 16},
        {"loft", [](MeshBuilder& b) {
             b.AddLoft({{{0, 0, 0}, 1, 1}, {{0, 0, 2}, 1, 1}}, 4);
         },
         // Four segments on an ellipse of radius 1: a square of diagonal 2, area 2, length 2.
         4.0, 1e-4, 4 * 2 + 2 * 4},
    };
    for (const auto& c : cases) {
        MeshBuilder b;
        c.build(b);
        auto m = b.Build(c.name);
        EXPECT_TRUE(IsClosed(*m)) << c.name;
        double v = SignedVolume(*m);
        EXPECT_GT(v, 0) << c.name << " has faces turned inwards";
        EXPECT_NEAR(v, c.volume, c.volume * c.tolerance) << c.name;
        if (c.triangles >= 0) {
            EXPECT_EQ(m->triangleCount(), c.triangles) << c.name;
        }
        ASSERT_EQ(m->normals.size(), m->vertices.size()) << c.name;
        for (const auto& n : m->normals) ASSERT_NEAR(n.magnitude(), 1.f, 1e-4f) << c.name;
    }
}

TEST(MeshBuilder, FlatShadingGivesEachFaceItsOwnVerticesAndNormal) {
    auto m = Shapes::Box({2, 2, 2});
    EXPECT_EQ(m->vertexCount(), 36);
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        const Vector3& n = m->normals[m->indices[t]];
        EXPECT_EQ(n, m->normals[m->indices[t + 1]]);
        EXPECT_EQ(n, m->normals[m->indices[t + 2]]);
        // A box's faces point along one axis, away from its centre.
        Vector3 centre = (m->vertices[m->indices[t]] + m->vertices[m->indices[t + 1]] + m->vertices[m->indices[t + 2]]) / 3.f;
        EXPECT_GT(Vector3::Dot(n, centre), 0.f);
        EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1.f, 1e-5f);
    }
    EXPECT_EQ(m->bounds().center, Vector3::zero());
    EXPECT_EQ(m->bounds().extents, Vector3::one());
}

TEST(MeshBuilder, MirroringTransformKeepsFacesOutward) {
    MeshBuilder b;
    b.transform = Matrix4x4::Scale({-1, 1, 1});  // the left wing from the right one
    b.AddBox({3, 0, 0}, {2, 1, 1});
    auto m = b.Build();
    EXPECT_GT(SignedVolume(*m), 0);
    EXPECT_NEAR(m->bounds().center.x, -3.f, 1e-5f);
}

TEST(MeshBuilder, PlaneFacesUpWithGridCounts) {
    auto m = Shapes::Plane(10, 20, 4, 8);
    EXPECT_EQ(m->triangleCount(), 4 * 8 * 2);
    for (const auto& n : m->normals) EXPECT_NEAR(n.y, 1.f, 1e-5f);
    EXPECT_NEAR(m->bounds().size().x, 10.f, 1e-4f);
    EXPECT_NEAR(m->bounds().size().z, 20.f, 1e-4f);
}

TEST(MeshBuilder, HeightFieldFollowsItsSamplesAndColoursBySlope) {
    HeightField f;
    f.samplesX = 5;
    f.samplesZ = 5;
    f.cellSize = 10;
    f.origin = {100, 5, 200};
    f.heights.resize(25);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) f.heights[static_cast<size_t>(j) * 5 + i] = i < 2 ? 0.f : 40.f * (i - 1);
    EXPECT_FLOAT_EQ(f.Sample(100, 200), 5.f);
    EXPECT_FLOAT_EQ(f.Sample(115, 210), 5.f + 20.f);  // half way between 0 and 40
    EXPECT_FLOAT_EQ(f.Sample(-1e6f, 200), 5.f) << "outside the field: its edge";
    EXPECT_LT(f.Slope(100, 220), 0.01f);
    EXPECT_GT(f.Slope(135, 220), 0.5f);

    const Color flat = Color::green(), steep = Color::grey();
    MeshBuilder b;
    b.AddHeightField(f, 0, 0, 4, 4, [&](float, float slope) { return slope > 0.3f ? steep : flat; });
    auto m = b.Build();
    EXPECT_EQ(m->triangleCount(), 4 * 4 * 2);
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        const Vector3& n = m->normals[m->indices[t]];
        EXPECT_GT(n.y, 0.f) << "ground faces turn up";
        EXPECT_EQ(m->colors[m->indices[t]], n.y > 0.9f ? flat : steep);
    }
    EXPECT_NEAR(m->bounds().max().y, 5.f + 120.f, 1e-3f);

    // A coarse copy with skirts: a quarter of the faces on top, walls hanging from the edges.
    MeshBuilder coarse;
    coarse.AddHeightField(f, 0, 0, 4, 4, std::function<Color(const Vector3&, float)>{}, 2, 10.f);
    auto c = coarse.Build();
    EXPECT_EQ(c->triangleCount(), 2 * 2 * 2 + 4 * 2 * 2);
    EXPECT_NEAR(c->bounds().min().y, 5.f - 10.f, 1e-3f);
}

TEST(MeshBuilder, AppendCopiesTrianglesThroughTheTransform) {
    auto box = Shapes::Box({1, 1, 1}, Color::red());
    MeshBuilder b;
    b.transform = Matrix4x4::Translate({10, 0, 0});
    b.Append(*box);
    auto m = b.Build();
    EXPECT_EQ(m->triangleCount(), 12);
    EXPECT_NEAR(m->bounds().center.x, 10.f, 1e-5f);
    EXPECT_EQ(m->colors.front(), Color::red());
}

TEST(MeshBuilder, DegenerateInputMakesNoFaces) {
    MeshBuilder b;
    b.AddTriangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2});  // collinear
    b.AddExtrusion({{0, 0}, {1, 1}}, 1.f);          // not a polygon
    b.AddLoft({{{0, 0, 0}, 1, 1}}, 6);               // one ring
    EXPECT_TRUE(b.empty());
}

}  // namespace
