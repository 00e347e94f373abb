#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Axis-aligned box, used for culling.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.f; }
    void Encapsulate(const Vector3& p);
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
};

/// Triangles with per-vertex position, normal, colour and uv. Our art is flat shaded, so
/// builders give every face its own vertices. Index ranges (sub-meshes) pick material slots.
/// The renderer uploads a mesh when its `revision` changes; code that edits the arrays calls
/// MarkChanged.
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;  // empty: white
    std::vector<Vector2> uv;    // empty: zero
    std::vector<uint32_t> indices;

    struct SubMesh {
        uint32_t start = 0;  // first index
        uint32_t count = 0;  // index count
    };
    /// Empty: one sub-mesh spanning all indices.
    std::vector<SubMesh> subMeshes;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int i) const;

    /// Face normals from the clockwise winding of each triangle (front faces are clockwise
    /// seen from outside, in our left-handed world).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    void MarkChanged() { ++revision_; }
    uint64_t revision() const { return revision_; }
    uint64_t id() const { return id_; }

    Mesh();
    static std::shared_ptr<Mesh> Create() { return std::make_shared<Mesh>(); }

private:
    Bounds bounds_;
    uint64_t revision_ = 1;
    uint64_t id_;
};

}  // namespace engine
