#pragma once
// Builders for the low-poly art the game makes in code. Everything is flat shaded: every
// triangle gets its own three vertices, so faces read crisply from a chase camera.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {

/// A ring of a loft: an ellipse around `center` in the plane z = center.z.
struct LoftRing {
    Vector3 center;
    float halfWidth = 1;
    float halfHeight = 1;
};

/// Samples of height on a regular grid, row by row along +z; sample (i, j) sits at
/// origin + (i * cellSize, height, j * cellSize).
struct HeightField {
    int samplesX = 0, samplesZ = 0;
    float cellSize = 1;
    Vector3 origin;
    std::vector<float> heights;
    float At(int i, int j) const;
    /// Bilinear height at a world x, z (clamped to the field's edge).
    float Sample(float x, float z) const;
    /// Slope at a world x, z: 0 flat, 1 vertical.
    float Slope(float x, float z) const;
    float width() const { return (samplesX - 1) * cellSize; }
    float depth() const { return (samplesZ - 1) * cellSize; }
};

/// Collects triangles. `color` and `transform` apply to everything added after they are set.
class MeshBuilder {
public:
    Color color = Color::white();
    Matrix4x4 transform;

    /// One face; a, b, c clockwise when seen from the front.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& ca,
                     const Color& cb, const Color& cc, Vector2 ua = {}, Vector2 ub = {},
                     Vector2 uc = {});
    /// One face seen from outside a solid: the winding is fixed so the face turns away from
    /// `inside`.
    void AddTriangleFacingAway(const Vector3& a, const Vector3& b, const Vector3& c,
                               const Vector3& inside);
    /// a, b, c, d clockwise from the front.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                 Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});

    void AddBox(const Vector3& center, const Vector3& size);
    /// Any convex six-faced solid from its corners: 0-3 the near (-z) face, 4-7 the far one,
    /// each face going round the same way. Wings, fins and control surfaces.
    void AddHexahedron(const Vector3 (&corners)[8]);
    /// Along the y axis, `center` at the middle of its height.
    void AddCylinder(const Vector3& center, float radiusBottom, float radiusTop, float height,
                     int segments, bool caps = true);
    void AddCone(const Vector3& baseCenter, float radius, float height, int segments);
    void AddSphere(const Vector3& center, float radius, int rings, int segments);
    /// Rounder for its triangle count than a UV sphere: 20 faces times 4^subdivisions.
    void AddIcosphere(const Vector3& center, float radius, int subdivisions, float squashY = 1.f);
    /// A flat grid facing up, `cellsX` by `cellsZ` quads.
    void AddPlane(const Vector3& center, float width, float depth, int cellsX = 1, int cellsZ = 1,
                  float uvPerUnit = 0.f);
    /// Ring around the z axis (a gate to fly through along z).
    void AddTorus(const Vector3& center, float radius, float tubeRadius, int segments, int sides,
                  const Color* alternate = nullptr);
    /// A star in the xy plane, `points` tips, extruded along z, faces gently domed.
    void AddStar(const Vector3& center, float outerRadius, float innerRadius, float thickness,
                 int points = 5, float dome = 0.f);
    /// Extrudes a polygon in the xy plane from z = -depth/2 to depth/2. The polygon must be
    /// star-shaped around its centroid (convex shapes, stars, letters without holes).
    void AddExtrusion(const std::vector<Vector2>& outline, float depth);
    /// A skin through rings along z (fuselages, nacelles, floats).
    void AddLoft(const std::vector<LoftRing>& rings, int segments, bool capStart = true,
                 bool capEnd = true);
    /// Cells [i0, i1) x [j0, j1) of a height field, coloured by `colorAt(faceCentre, slope)`.
    /// `step` > 1 skips samples for a coarser copy of the same ground (distant detail levels);
    /// `skirt` > 0 hangs walls that deep from the patch's edges, hiding the cracks where a
    /// coarse patch meets a fine one.
    void AddHeightField(const HeightField& field, int i0, int j0, int i1, int j1,
                        const std::function<Color(const Vector3& faceCentre, float slope)>& colorAt,
                        int step = 1, float skirt = 0.f);
    /// The same, coloured by height and slope alone.
    void AddHeightField(const HeightField& field, int i0, int j0, int i1, int j1,
                        const std::function<Color(float height, float slope)>& colorAt);
    /// Copies another mesh's triangles through the current transform.
    void Append(const Mesh& mesh);

    int triangleCount() const { return static_cast<int>(positions_.size() / 3); }
    bool empty() const { return positions_.empty(); }
    void Clear();
    std::shared_ptr<Mesh> Build(std::string name = {}) const;

private:
    std::vector<Vector3> positions_;
    std::vector<Color> colors_;
    std::vector<Vector2> uvs_;
};

/// One-call shapes in a single colour.
namespace Shapes {
std::shared_ptr<Mesh> Box(const Vector3& size, const Color& c = Color::white());
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, const Color& c = Color::white());
std::shared_ptr<Mesh> Cone(float radius, float height, int segments, const Color& c = Color::white());
std::shared_ptr<Mesh> Sphere(float radius, int subdivisions, const Color& c = Color::white());
std::shared_ptr<Mesh> Plane(float width, float depth, int cellsX, int cellsZ,
                            const Color& c = Color::white(), float uvPerUnit = 0.f);
std::shared_ptr<Mesh> Torus(float radius, float tubeRadius, int segments, int sides,
                            const Color& c = Color::white());
std::shared_ptr<Mesh> Star(float outerRadius, float innerRadius, float thickness,
                           const Color& c = Color::white(), int points = 5);
}  // namespace Shapes

/// The usual land palette: sand at the water, grass, then rock and snow; steep ground is rock.
Color DefaultTerrainColor(float height, float slope, float seaLevel, float snowLine);

}  // namespace engine
