#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
// Bounds is the engine's one axis-aligned box type; physics owns its definition.
#include "engine/physics/PhysicsTypes.h"

namespace engine {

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
    std::vector<Vector2> uv;    // empty: zero; (0, 0) is a Texture2D's first pixel (top left)
    std::vector<uint32_t> indices;  // three per triangle; a mesh without them draws nothing

    struct SubMesh {
        uint32_t start = 0;  // first index
        uint32_t count = 0;  // index count
    };
    /// Empty: one sub-mesh spanning all indices.
    std::vector<SubMesh> subMeshes;

    int vertexCount() const { return released_ ? releasedVertices_ : static_cast<int>(vertices.size()); }
    int indexCount() const { return released_ ? releasedIndices_ : static_cast<int>(indices.size()); }
    int triangleCount() const { return indexCount() / 3; }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int i) const;

    /// The renderer keeps its own copy of a mesh it has drawn. With this set, it empties the
    /// arrays above once it has that copy: for meshes nothing reads or edits after they are
    /// built (most art), which then live once, in the driver. Counts, sub-meshes and bounds
    /// stay. Where nothing is drawn (headless runs) the arrays stay as they are.
    bool releaseAfterUpload = false;
    /// Empties the arrays, keeping the counts, sub-meshes and bounds.
    void ReleaseData();
    /// The arrays were emptied by ReleaseData: the mesh can be drawn from the renderer's copy
    /// but not read, edited or uploaded again.
    bool released() const { return released_; }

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
    bool released_ = false;
    int releasedVertices_ = 0, releasedIndices_ = 0;
    uint64_t revision_ = 1;
    uint64_t id_;
};

}  // namespace engine
