/*
 * Gives each constructed mesh an id, answers sub-mesh lookups, lets go of the vertex and index
 * arrays, and derives normals and bounds from them. Both derivations read the arrays, so they have
 * to run before ReleaseData. RecalculateNormals also bumps the revision, while RecalculateBounds
 * does not.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh() : id_(g_nextMeshId++) {}

Mesh::SubMesh Mesh::GetSubMesh(int i) const {
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(indexCount())};
    if (i < 0 || i >= static_cast<int>(subMeshes.size())) return {};
    return subMeshes[static_cast<size_t>(i)];
}

void Mesh::ReleaseData() {
    // A second call would find the arrays empty and overwrite the saved counts with zero.
    if (released_) return;
    releasedVertices_ = static_cast<int>(vertices.size());
    releasedIndices_ = static_cast<int>(indices.size());
    released_ = true;
    // Swapped with empties, so the memory really goes (clear() would keep it).
    std::vector<Vector3>().swap(vertices);
    std::vector<Vector3>().swap(normals);
    std::vector<Color>().swap(colors);
    std::vector<Vector2>().swap(uv);
    std::vector<uint32_t>().swap(indices);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{});
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The cross product's length is twice the triangle's area, so at a shared vertex larger
        // faces weigh more.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        n = n.normalized();
        // A vertex in no valid triangle, or whose faces cancel out, still gets a unit normal.
        if (n.sqrMagnitude() == 0) n = Vector3::up();
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const auto& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

}  // namespace engine
