/*
 * Registers colliders with their scene's physics world and answers geometric queries about them in
 * world space. Enabling adds a collider to the world, while disabling or destroying it removes it.
 * The setters store a new value and call MarkShapeDirty, which queues the change with the world
 * instead of rebuilding the shape on the spot. Bounds and closest points are computed from the
 * current transform on every call, so they follow a moved object without waiting for the world to
 * update.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
Vector3 absv(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float maxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// World box around a box of half size `half` centred at `c` and turned by `r`.
Bounds orientedBounds(const Vector3& c, const Quaternion& r, const Vector3& half) {
    // Turns each half edge into world space and adds up the absolute components, which gives the
    // half extents of the enclosing box. Half (1, 2, 3) turned 90 degrees about y gives (3, 2, 1);
    // doubling makes it the full size that Bounds takes.
    Vector3 ex = absv(r * Vector3{half.x, 0, 0}), ey = absv(r * Vector3{0, half.y, 0}),
            ez = absv(r * Vector3{0, 0, half.z});
    return Bounds(c, (ex + ey + ez) * 2.f);
}

Vector3 closestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A capsule as short as its own diameter has a == b; t then stays 0 and the division by zero
    // is avoided.
    float t = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0.f;
    return a + ab * t;
}
}  // namespace

Collider::~Collider() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnEnable() {
    if (Scene* s = gameObject()->scene()) PhysicsWorld::Of(*s).AddCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::setIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    // Solid parts and triggers live differently on a body: re-register.
    if (PhysicsWorld* w = world_) {
        // isTrigger_ already holds the new value here, so AddCollider registers the collider in
        // its new role.
        w->RemoveCollider(this);
        w->AddCollider(this);
    }
}

void Collider::setMaterial(const PhysicMaterial& m) {
    material_ = m;
    MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
    // Set even without a world, so that a change made while unregistered is not lost.
    shapeDirty_ = true;
    if (world_) world_->MarkColliderDirty(this);
}

Vector3 Collider::WorldPoint(const Vector3& local) const { return transform()->TransformPoint(local); }

// Answers for the world box. The mesh and terrain colliders don't override this, so they report a
// point on or in their box, not on their surface.
Vector3 Collider::ClosestPoint(const Vector3& position) const { return bounds().ClosestPoint(position); }

// --- Box ---

void BoxCollider::setCenter(const Vector3& c) {
    if (c == center_) return;
    center_ = c;
    MarkShapeDirty();
}

void BoxCollider::setSize(const Vector3& s) {
    if (s == size_) return;
    size_ = s;
    MarkShapeDirty();
}

Bounds BoxCollider::bounds() const {
    Vector3 half = absv(Vector3::Scale(size_, transform()->lossyScale())) * 0.5f;
    return orientedBounds(WorldPoint(center_), transform()->rotation(), half);
}

Vector3 BoxCollider::ClosestPoint(const Vector3& p) const {
    Vector3 c = WorldPoint(center_);
    Quaternion r = transform()->rotation();
    // Half must not be negative, or the clamp below would have its limits swapped; absv ensures
    // this under mirrored scales.
    Vector3 half = absv(Vector3::Scale(size_, transform()->lossyScale())) * 0.5f;
    Vector3 local = Quaternion::Inverse(r) * (p - c);
    // Clamps in the box's own frame: with half (1, 2, 3), local (5, 1, -4) becomes (1, 1, -3), and
    // a point inside stays put.
    local = Vector3::Max(-half, Vector3::Min(half, local));
    return c + r * local;
}

// --- Sphere ---

void SphereCollider::setCenter(const Vector3& c) {
    if (c == center_) return;
    center_ = c;
    MarkShapeDirty();
}

void SphereCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    MarkShapeDirty();
}

float SphereCollider::worldRadius() const { return std::fabs(radius_) * maxAbs(transform()->lossyScale()); }

Bounds SphereCollider::bounds() const {
    float r = worldRadius();
    return Bounds(WorldPoint(center_), Vector3::one() * (2.f * r));
}

Vector3 SphereCollider::ClosestPoint(const Vector3& p) const {
    Vector3 c = WorldPoint(center_);
    Vector3 d = p - c;
    float r = worldRadius();
    float len = d.magnitude();
    // Also covers len == 0, since r is never negative, so the division below is never by zero.
    if (len <= r) return p;
    return c + d * (r / len);
}

// --- Capsule ---

void CapsuleCollider::setCenter(const Vector3& c) {
    if (c == center_) return;
    center_ = c;
    MarkShapeDirty();
}
void CapsuleCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    MarkShapeDirty();
}
void CapsuleCollider::setHeight(float h) {
    if (h == height_) return;
    height_ = h;
    MarkShapeDirty();
}
void CapsuleCollider::setDirection(int axis) {
    axis = std::clamp(axis, 0, 2);
    if (axis == direction_) return;
    direction_ = axis;
    MarkShapeDirty();
}

float CapsuleCollider::worldRadius() const {
    Vector3 s = absv(transform()->lossyScale());
    // Only the two scales perpendicular to the axis widen the capsule: direction 1, radius 0.5 and
    // scale (2, 5, 3) give 1.5.
    float across = direction_ == 0 ? std::max(s.y, s.z) : direction_ == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    return std::fabs(radius_) * across;
}

float CapsuleCollider::worldHeight() const {
    Vector3 s = absv(transform()->lossyScale());
    float along = s[std::clamp(direction_, 0, 2)];
    // Never shorter than the two caps together, which keeps the half length in WorldSegment from
    // going negative.
    return std::max(std::fabs(height_) * along, 2.f * worldRadius());
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b) const {
    Vector3 axis;
    axis[std::clamp(direction_, 0, 2)] = 1.f;
    Vector3 c = WorldPoint(center_);
    Vector3 dir = transform()->rotation() * axis;
    // Leaves out the caps: height 10 and radius 1.5 put the ends 3.5 either side of the centre. A
    // capsule at minimum height gets 0 and acts as a sphere.
    float half = 0.5f * worldHeight() - worldRadius();
    a = c - dir * half;
    b = c + dir * half;
}

Bounds CapsuleCollider::bounds() const {
    Vector3 a, b;
    WorldSegment(a, b);
    float r = worldRadius();
    Vector3 lo = Vector3::Min(a, b) - Vector3::one() * r, hi = Vector3::Max(a, b) + Vector3::one() * r;
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& p) const {
    Vector3 a, b;
    WorldSegment(a, b);
    Vector3 q = closestOnSegment(a, b, p);
    Vector3 d = p - q;
    float r = worldRadius();
    float len = d.magnitude();
    if (len <= r) return p;
    return q + d * (r / len);
}

// --- Mesh ---

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    MarkShapeDirty();
}

void MeshCollider::setConvex(bool on) {
    if (on == convex_) return;
    convex_ = on;
    MarkShapeDirty();
}

Bounds MeshCollider::bounds() const {
    if (vertices_.empty()) return Bounds(transform()->position(), {});
    // Starts at the first vertex, so the object's origin is not drawn into the box.
    Bounds b(WorldPoint(vertices_[0]), {});
    for (size_t i = 1; i < vertices_.size(); ++i) b.Encapsulate(WorldPoint(vertices_[i]));
    return b;
}

// --- Terrain ---

void TerrainCollider::SetHeights(int resolutionX, int resolutionZ, std::vector<float> heights) {
    resX_ = std::max(0, resolutionX);
    resZ_ = std::max(0, resolutionZ);
    // Pads missing heights with 0 and drops surplus ones, so heights_ holds exactly resX_ * resZ_
    // values, as the indexing in SampleLocalHeight requires.
    heights.resize(static_cast<size_t>(resX_) * static_cast<size_t>(resZ_), 0.f);
    heights_ = std::move(heights);
    minH_ = maxH_ = 0;
    if (!heights_.empty()) {
        auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
        minH_ = *lo;
        maxH_ = *hi;
    }
    MarkShapeDirty();
}

void TerrainCollider::setSize(const Vector3& s) {
    if (s == size_) return;
    size_ = s;
    MarkShapeDirty();
}

float TerrainCollider::SampleLocalHeight(float x, float z) const {
    // Interpolation needs at least one full cell, and the divisions below need a positive size.
    if (resX_ < 2 || resZ_ < 2 || size_.x <= 0 || size_.z <= 0) return 0.f;
    float gx = Mathf::Clamp(x / size_.x, 0.f, 1.f) * static_cast<float>(resX_ - 1);
    float gz = Mathf::Clamp(z / size_.z, 0.f, 1.f) * static_cast<float>(resZ_ - 1);
    // Capping at the last cell keeps the x0 + 1 and z0 + 1 samples in range. With resX_ 5 and
    // size_.x 100, x = 30 gives gx 1.2, cell 1 and fx 0.2; x = 100 gives gx 4, cell 3 and fx 1.
    int x0 = std::min(static_cast<int>(gx), resX_ - 2), z0 = std::min(static_cast<int>(gz), resZ_ - 2);
    float fx = gx - static_cast<float>(x0), fz = gz - static_cast<float>(z0);
    auto h = [&](int ix, int iz) { return heights_[static_cast<size_t>(iz * resX_ + ix)]; };
    float a = Mathf::LerpUnclamped(h(x0, z0), h(x0 + 1, z0), fx);
    float b = Mathf::LerpUnclamped(h(x0, z0 + 1), h(x0 + 1, z0 + 1), fx);
    return Mathf::LerpUnclamped(a, b, fz);
}

Bounds TerrainCollider::bounds() const {
    // The bits of i pick the corner's x, y and z, so i = 5 is (size_.x, minH_, size_.z). All eight
    // are transformed because under rotation any of them can be the outermost.
    Bounds b(WorldPoint({0, minH_, 0}), {});
    for (int i = 1; i < 8; ++i)
        b.Encapsulate(WorldPoint({(i & 1) ? size_.x : 0.f, (i & 2) ? maxH_ : minH_, (i & 4) ? size_.z : 0.f}));
    return b;
}

}  // namespace engine
