#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
struct ColliderProxy;

/// A shape in the physics world. A collider belongs to the nearest enabled Rigidbody on its own
/// object or above it in the hierarchy and moves with it; a collider with no body above it is
/// static (it can still be moved through its transform, which costs a little per move).
///
/// Trigger colliders do not push anything; they report OnTriggerEnter/Stay/Exit when they overlap
/// another collider and at least one of the two belongs to a rigidbody (kinematic ones count).
/// A collider that is disabled or destroyed while inside a trigger or touching another collider
/// ends that contact silently: no exit hook is called for it.
///
/// Sizes are in the collider's own object space and follow the object's lossy scale.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    const PhysicMaterial& material() const { return material_; }
    void setMaterial(const PhysicMaterial& m);

    /// The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const { return attached_; }

    /// World-space box around the collider.
    virtual Bounds bounds() const = 0;
    /// The point on the collider nearest to `position` (world); `position` itself when inside.
    virtual Vector3 ClosestPoint(const Vector3& position) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    enum class Kind { Box, Sphere, Capsule, Mesh, Terrain, Wheel };
    explicit Collider(Kind kind) : kind_(kind) {}
    /// Size or shape parameters changed: the world rebuilds the shape before the next step.
    void MarkShapeDirty();
    /// World-space point of a position given in this collider's object space.
    Vector3 WorldPoint(const Vector3& local) const;
    Kind kind() const { return kind_; }
    PhysicsWorld* world() const { return world_; }

private:
    friend class PhysicsWorld;
    friend class ContactEvents;
    const Kind kind_;
    bool isTrigger_ = false;
    PhysicMaterial material_;

    // Bookkeeping of the world the collider is registered with.
    PhysicsWorld* world_ = nullptr;
    Rigidbody* attached_ = nullptr;
    ColliderProxy* proxy_ = nullptr;
    uint64_t syncedVersion_ = 0;
    uint64_t ownerCheckedAt_ = 0;        // hierarchy version at which `attached_` was found
    uint64_t localPoseVersion_ = ~0ull;  // versionBelow(body) when its place on the body was taken
    int slot_ = -1;
    bool shapeDirty_ = true;
    bool queued_ = false;
};

/// A box: `size` edge lengths around `center`.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& s);

    Bounds bounds() const override;
    Vector3 ClosestPoint(const Vector3& position) const override;

private:
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
};

/// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    /// Radius after the object's scale.
    float worldRadius() const;

    Bounds bounds() const override;
    Vector3 ClosestPoint(const Vector3& position) const override;

private:
    Vector3 center_{};
    float radius_ = 0.5f;
};

/// A capsule: `height` is the full length tip to tip along `direction` (0 = x, 1 = y, 2 = z).
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Kind::Capsule) {}
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);

    /// Radius and tip-to-tip height after the object's scale.
    float worldRadius() const;
    float worldHeight() const;
    /// World end points of the capsule's inner segment (centres of the two caps).
    void WorldSegment(Vector3& a, Vector3& b) const;

    Bounds bounds() const override;
    Vector3 ClosestPoint(const Vector3& position) const override;

private:
    Vector3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

/// A triangle mesh. Static and kinematic objects collide with the triangles themselves; a mesh on
/// a moving (dynamic) body, or one marked convex, collides as the convex hull of its vertices.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Kind::Mesh) {}
    /// Three indices per triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    bool convex() const { return convex_; }
    void setConvex(bool on);

    Bounds bounds() const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    bool convex_ = false;
};

/// A height field: a grid of `resolutionX` by `resolutionZ` heights (metres, relative to the
/// object) spread over `size.x` by `size.z` metres from the object's origin towards +x and +z.
/// Heights are stored row by row: heights[z * resolutionX + x].
class TerrainCollider : public Collider {
public:
    TerrainCollider() : Collider(Kind::Terrain) {}
    void SetHeights(int resolutionX, int resolutionZ, std::vector<float> heights);
    /// Only x and z are used; y is ignored.
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& s);
    int resolutionX() const { return resX_; }
    int resolutionZ() const { return resZ_; }
    const std::vector<float>& heights() const { return heights_; }
    float minHeight() const { return minH_; }
    float maxHeight() const { return maxH_; }
    /// Height of the surface (object space, bilinear between samples) at local x, z.
    float SampleLocalHeight(float x, float z) const;

    Bounds bounds() const override;

private:
    std::vector<float> heights_;
    int resX_ = 0, resZ_ = 0;
    float minH_ = 0, maxH_ = 0;
    Vector3 size_{100, 0, 100};
};

}  // namespace engine
