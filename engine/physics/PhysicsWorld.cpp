/*
 * Runs the engine's bodies and colliders through a Bullet dynamics world and hands the results
 * back. Registration builds little: it files pointers in slot arrays and marks work as dirty;
 * SyncTransforms later builds shapes, collision objects and bodies and carries moved transforms
 * into Bullet. FixedStep syncs, pushes velocities, steps Bullet once, writes poses back and turns
 * contact manifolds into touch events. Queries test the Bullet world as the last sync or step left
 * it, refreshing the bounding boxes first when aabbsStale is set. A tag behind the objects' user
 * pointer leads from Bullet back to the engine's colliders and bodies.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// What hangs off every Bullet collision object: who it belongs to and how it may pair up.

namespace {
// Single bits, so that the categories of a pair can be OR-ed and tested at once: a dynamic body on
// static ground gives 2 | 1 = 3, which holds the kDynamic bit, while a kinematic body on static
// ground gives 4 | 1 = 5, which does not.
enum Category : uint8_t { kStatic = 1, kDynamic = 2, kKinematic = 4, kTrigger = 8 };

// Contacts closer than this count as touching (Bullet keeps points up to a few centimetres apart).
constexpr float kContactOffset = 0.01f;
// Sleep once slower than these for two seconds (m/s and rad/s).
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Rays longer than this lose precision in the broadphase; nothing in a scene is that far.
constexpr float kMaxRay = 1e6f;
}  // namespace

// Bullet holds its address as the object's user pointer, so it must not move while the object
// lives; the proxies around it are heap-allocated for that. A collider's own object fills
// `collider`, and `body` as well when it rides on one. A body's object fills `body` and `children`
// and leaves `collider` null, which is how colliderAt and mayPair tell the two apart.
struct ProxyTag {
    uint8_t category = kStatic;
    Rigidbody* body = nullptr;      // the body this object moves with
    Collider* collider = nullptr;   // set for a collider's own object
    const std::vector<Collider*>* children = nullptr;  // body objects: compound child -> collider
};

// Owns what Bullet merely borrows: the shape, the scaled vertex and index copies, the terrain
// heights and, for static colliders and triggers, the collision object. Bullet keeps plain
// pointers into these, so the shape goes before its arrays are refilled, and the object leaves the
// world before the proxy is freed. A solid on a body has no object of its own in the world; it
// lends its shape to the body.
struct ColliderProxy {
    ProxyTag tag;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::vector<float> heights;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers
    bool objectInWorld = false;
    bool hullOfMesh = false;   // a mesh built as its convex hull
    // Compared with the transform's current scale by SyncTransforms and RebuildBody; a difference
    // means the shape has to be built again.
    Vector3 builtScale{1, 1, 1};
    Vector3 shapeOffset;        // shape origin in the collider's object space
    // Decides the part's share of the body's mass and its pull on the centre of mass. A mesh
    // counts with its bounding box, and a terrain stays at 0 and so takes no share.
    float volume = 0.f;
    // Inertia for a mass of 1, scaled by the part's share of the mass in RebuildBody. Stays zero
    // for shapes that are not convex.
    btVector3 unitInertia{0, 0, 0};
    // Pose relative to the body's object (attached colliders only).
    Vector3 localPosition;
    Quaternion localRotation;
};

// `children` is copied from the body's solids in the order in which the compound's child shapes
// are added, so a child index reported by Bullet finds its collider. The compound borrows the
// colliders' shapes: once one of them is replaced or removed, the body has to stay out of the
// world until RebuildBody has run.
struct BodyProxy {
    ProxyTag tag;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> children;
    bool inWorld = false;
};

namespace {
inline btVector3 bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion bt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 vec(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quaternion quat(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
inline btTransform pose(const Vector3& p, const Quaternion& q) { return btTransform(bt(q), bt(p)); }
inline Vector3 absv(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline float maxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// The cast relies on user pointers being set to a ProxyTag and nothing else. An object without a
// tag, such as the one used for overlap queries, gives null, which the filters treat as no match.
inline const ProxyTag* tagOf(const btCollisionObject* o) {
    return o ? static_cast<const ProxyTag*>(o->getUserPointer()) : nullptr;
}

// The collider behind a contact or hit on `o`; `index` is the compound child when there is one.
Collider* colliderAt(const btCollisionObject* o, int index) {
    // A collider's own object answers for itself whatever `index` says, since there it may be a
    // triangle number. A body with one part ignores it too, because that part can be its bare
    // shape with no compound around it. From two parts on the index decides: with three children,
    // 2 gives the last one, while 3 or -1 gives null.
    const ProxyTag* t = tagOf(o);
    if (!t) return nullptr;
    if (t->collider) return t->collider;
    if (!t->children || t->children->empty()) return nullptr;
    if (t->children->size() == 1) return t->children->front();
    if (index >= 0 && static_cast<size_t>(index) < t->children->size())
        return (*t->children)[static_cast<size_t>(index)];
    return nullptr;
}

int layerOf(const Collider* c) { return c->gameObject()->layer(); }
// Layers outside 0 to 31 have no bit and pass whatever the mask is; testing for them first also
// keeps the shift in range. With mask 5 (binary 101), layer 2 passes and layer 1 does not.
bool inMask(int layerMask, int layer) {
    return layer < 0 || layer > 31 || (static_cast<uint32_t>(layerMask) & (1u << layer)) != 0;
}

bool detects(const ProxyTag& t);
bool mayPair(const ProxyTag& a, const ProxyTag& b);

// Decides which objects may ever touch, before Bullet spends time on them.
struct PairFilter final : btOverlapFilterCallback {
    // Once set on the pair cache, this replaces Bullet's own group and mask test, so mayPair alone
    // decides. Bullet asks when two boxes begin to overlap, not step after step; a change to
    // layers or detection does not by itself reach a pair that is already cached.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ProxyTag* a = tagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ProxyTag* b = tagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && mayPair(*a, *b);
    }
};

// Triggers that stay where they are sleep, so that Bullet leaves their boxes (and its pair
// search) alone step after step; an overlap with one still counts while the body in it rests.
struct Dispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    // The base class turns down a pair whose two objects are both inactive. With a sleeping
    // trigger and a resting body that would end an overlap that still exists, so trigger pairs
    // skip the activity test and keep just the objects' own ignore checks.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const ProxyTag* ta = tagOf(a);
        const ProxyTag* tb = tagOf(b);
        if (ta && tb && ((ta->category | tb->category) & kTrigger))
            return a->checkCollideWith(b) && b->checkCollideWith(a);
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// Two touching colliders use the mean of their friction and bounciness.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    // Bullet calls this as a contact point is added, for objects that carry
    // CF_CUSTOM_MATERIAL_CALLBACK, after filling in its own combined values, and what is written
    // here replaces them. Friction 0.6 against 0.4 gives 0.5, where Bullet's product would give
    // 0.24. The lookup goes through the child index, so the parts of one body can differ in
    // material; a side without a collider counts as the default material.
    const Collider* c0 = colliderAt(w0->getCollisionObject(), index0);
    const Collider* c1 = colliderAt(w1->getCollisionObject(), index1);
    PhysicMaterial def;
    const PhysicMaterial& m0 = c0 ? c0->material() : def;
    const PhysicMaterial& m1 = c1 ? c1->material() : def;
    cp.m_combinedFriction = 0.5f * (m0.dynamicFriction + m1.dynamicFriction);
    cp.m_combinedRestitution = 0.5f * (m0.bounciness + m1.bounciness);
    return true;
}

// Ray and sweep callbacks share one filter: triggers on request, a body to skip, layers.
template <class Base>
struct Filtered : Base {
    using Base::Base;
    int layerMask = Physics::AllLayers;
    bool hitTriggers = true;
    const Rigidbody* ignore = nullptr;
    // Needed beside Bullet's hit object, because the object of a body can stand for several
    // colliders.
    Collider* hitCollider = nullptr;
    int hitTriangle = -1;

    // Runs per object, before its shape is tested, and stands in for Bullet's group test. Layers
    // cannot be judged here: the parts of one body may lie on different layers, so Accept checks
    // them once the part is known.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ProxyTag* t = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!t) return false;
        if (!hitTriggers && (t->category & kTrigger)) return false;
        if (ignore && t->body == ignore) return false;
        return true;
    }
    // Picks the collider of a hit and says whether it counts.
    Collider* Accept(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
        // For a compound, Bullet reports the child index in m_triangleIndex; for a mesh or terrain
        // it is the triangle. The tag tells which is meant: an object with its own collider passes
        // the number on as hitTriangle, while a hit on a body uses it to find the part and reports
        // -1. Null means the hit does not count, and the caller must leave its result as it was.
        const ProxyTag* t = tagOf(o);
        int index = info ? info->m_triangleIndex : -1;
        Collider* c = colliderAt(o, t && t->collider ? -1 : index);
        if (!c || !inMask(layerMask, layerOf(c))) return nullptr;
        hitTriangle = t && t->collider ? index : -1;
        return c;
    }
};

// Exact rays against boxes and spheres. Bullet's general convex ray cast drifts by centimetres
// on shapes hundreds of metres across, and the ground and runways are such shapes.
bool analyticRay(const btCollisionObject* o, const btVector3& from, const btVector3& to, btScalar& fraction,
                 btVector3& normal, bool& handled) {
    // `handled` says whether the shape was a box or sphere at all, the return value whether it was
    // hit. A miss on a box gives handled = true and false, and the object must not go on to
    // Bullet. The ray is moved into the object's space, where the box is axis-aligned; rotation
    // and translation leave the fraction along the ray unchanged. Boxes and spheres inside a
    // compound are not seen here.
    const btCollisionShape* shape = o->getCollisionShape();
    handled = false;
    if (!shape) return false;
    const btTransform& t = o->getWorldTransform();
    btVector3 p0 = t.invXform(from), p1 = t.invXform(to), d = p1 - p0;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        handled = true;
        btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            // Parallel to this pair of faces: dividing would blow up, and the ray either lies
            // between them, so that this axis sets no limit, or misses the box.
            if (std::fabs(d[i]) < 1e-12f) {
                if (p0[i] < -h[i] || p0[i] > h[i]) return false;
                continue;
            }
            // Fractions at which the ray crosses the two faces of this axis. With half extent 1
            // and a ray from x = -3 to x = 1, d is 4, a = 2/4 = 0.5 and b = 4/4 = 1, so it enters
            // halfway along. The box is hit where the latest entry comes before the earliest exit.
            btScalar a = (-h[i] - p0[i]) / d[i], b = (h[i] - p0[i]) / d[i];
            if (a > b) std::swap(a, b);
            if (a > enter) {
                enter = a;
                axis = i;
            }
            exit = std::min(exit, b);
        }
        if (axis < 0 || enter > exit || enter > 1) return false;
        // A ray that starts inside the box does not hit it.
        if (axis < 0 || enter <= 0) return false;
        btVector3 n(0, 0, 0);
        // The face last entered is the one that was hit, and its normal faces back along the ray:
        // a ray travelling towards +x gets -1 on x.
        n[axis] = d[axis] > 0 ? -1 : 1;
        fraction = enter;
        normal = t.getBasis() * n;
        return true;
    }
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        handled = true;
        btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
        // Solves a·t² + 2b·t + c = 0, with the halved middle term that takes the 2 and 4 out of
        // the usual formula. Radius 1 and a ray from x = -3 to x = 1: a = 16, b = -12, c = 8, disc
        // = 144 - 128 = 16, and the nearer root is (12 - 4) / 16 = 0.5, the point x = -1.
        btScalar a = d.length2(), b = p0.dot(d), c = p0.length2() - r * r;
        if (a <= 0 || c <= 0) return false;  // no length, or starting inside
        btScalar disc = b * b - a * c;
        if (disc < 0) return false;
        btScalar tHit = (-b - std::sqrt(disc)) / a;
        if (tHit < 0 || tHit > 1) return false;
        fraction = tHit;
        normal = t.getBasis() * (p0 + d * tHit).normalized();
        return true;
    }
    return false;
}

struct RayCallback final : Filtered<btCollisionWorld::ClosestRayResultCallback> {
    using Filtered::Filtered;
    // Does the exact test inside the filter, the one place Bullet visits before it casts against
    // an object. Boxes and spheres are settled here and answered with false, hit or miss, so that
    // Bullet's approximate cast does not run on them too; other shapes return true and come back
    // through addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!Filtered::needsCollision(proxy)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        btScalar f;
        btVector3 n;
        bool handled;
        if (analyticRay(o, m_rayFromWorld, m_rayToWorld, f, n, handled)) {
            // The const_cast is there because Bullet declares the filter const. The strict
            // comparison lets the first of two equally near hits stand, which makes the order of
            // objects matter.
            if (f < m_closestHitFraction) const_cast<RayCallback*>(this)->Take(o, f, n);
        }
        return !handled;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = Accept(r.m_collisionObject, r.m_localShapeInfo);
        // Returning the old fraction leaves the ray at its length, so a collider on an excluded
        // layer does not hide what lies behind it.
        if (!c) return m_closestHitFraction;
        hitCollider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }

private:
    void Take(const btCollisionObject* o, btScalar f, const btVector3& n) {
        Collider* c = Accept(o, nullptr);
        if (!c) return;
        hitCollider = c;
        // Lowering the fraction shortens the ray for the objects still to come. m_collisionObject
        // has to be set as well, since hasHit() looks at nothing else.
        m_closestHitFraction = f;
        m_collisionObject = o;
        m_hitNormalWorld = n;
        m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, f);
    }
};

struct AllRayCallback final : Filtered<btCollisionWorld::RayResultCallback> {
    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
        int triangle;
    };
    // The base class does not keep the ray's ends, so the caller must set them before the test:
    // needsCollision reads them for the exact boxes and spheres.
    btVector3 from, to;
    std::vector<Hit> hits;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!Filtered::needsCollision(proxy)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        btScalar f;
        btVector3 n;
        bool handled;
        if (analyticRay(o, from, to, f, n, handled)) {
            // The hit is recorded without lowering the closest fraction, so objects further along
            // are still reported.
            auto* self = const_cast<AllRayCallback*>(this);
            if (Collider* c = self->Accept(o, nullptr)) self->hits.push_back({c, static_cast<float>(f), n, -1});
        }
        return !handled;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = Accept(r.m_collisionObject, r.m_localShapeInfo);
        if (!c) return 1.f;
        // Depending on the shape, the normal arrives in world space or in the object's; the stored
        // one is in world space.
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({c, static_cast<float>(r.m_hitFraction), n, hitTriangle});
        m_collisionObject = r.m_collisionObject;
        return 1.f;  // keep going: every hit counts
    }
};

// Keeps the closest hit of a moving shape. There is no exact path for boxes and spheres here: what
// passes the shared filter goes through Bullet's own sweep, and Accept then sorts out parts and
// layers.
struct SweepCallback final : Filtered<btCollisionWorld::ClosestConvexResultCallback> {
    using Filtered::Filtered;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Collider* c = Accept(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        hitCollider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    // Has to be set before the test; it is how addSingleResult knows which side of a contact is
    // the query itself.
    const btCollisionObject* self = nullptr;
    int layerMask = Physics::AllLayers;
    bool hitTriggers = true;
    std::vector<Collider*>* out = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ProxyTag* t = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return t && (hitTriggers || !(t->category & kTrigger));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are close but still apart; a positive distance is a gap
        // and does not count as an overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the two objects in either order, so the side that is not the query
        // has to be found, along with the index that belongs to it.
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = colliderAt(other, selfFirst ? index1 : index0);
        // A mesh can report many contact points and a body several parts; the search keeps each
        // collider in the result once. Returning 0 has no effect on the test.
        if (c && inMask(layerMask, layerOf(c)) && std::find(out->begin(), out->end(), c) == out->end())
            out->push_back(c);
        return 0;
    }
};

bool detects(const ProxyTag& t) {
    if (t.body && !t.body->detectCollisions()) return false;
    return true;
}

bool mayPair(const ProxyTag& a, const ProxyTag& b) {
    // Parts and triggers of one body leave each other alone. The null check matters: two objects
    // without a body would otherwise look like the same body.
    if (a.body && a.body == b.body) return false;
    if (!detects(a) || !detects(b)) return false;
    const GameObject* ga = a.collider ? a.collider->gameObject() : a.body->gameObject();
    const GameObject* gb = b.collider ? b.collider->gameObject() : b.body->gameObject();
    int la = ga->layer(), lb = gb->layer();
    // Reads one side's mask and tests the other side's bit. As the order within a pair is not
    // fixed, the answer is the same both ways just when the layer masks are symmetric. Without a
    // bit in the mask, that is outside 0 to 31, this test is skipped.
    if (lb >= 0 && lb < 32 && !(Physics::LayerCollisionMask(la) & (1u << lb))) return false;
    // A trigger needs a body on at least one side, of whatever kind, so a kinematic body sets it
    // off too. Solids need a dynamic side: static and kinematic objects pass through one another
    // and cost no contact work.
    if ((a.category | b.category) & kTrigger) return a.body || b.body;
    return ((a.category | b.category) & kDynamic) != 0;
}

void eraseValue(std::vector<Collider*>& v, const Collider* c) {
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

// Equal within a millionth of a unit, as 1e-12 is the square of that distance.
bool nearlyEqual(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-12f; }
bool nearlyEqual(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative describe the same turn, so the sign of the dot product is
    // dropped before it is compared with 1.
    return std::fabs(std::fabs(Quaternion::Dot(a, b)) - 1.f) < 1e-7f;
}
}  // namespace

// ---------------------------------------------------------------------------------------------

// Bullet's own pools start with room for 4096 contact manifolds and as many pair algorithms,
// several megabytes written through at once. Our scenes have a few dozen touching pairs at a
// time (an aircraft, its wheels, triggers and a few targets); past the pools Bullet takes
// memory from the heap as it needs it.
namespace {
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
}  // namespace

// Members are built in this order and destroyed in reverse: the dispatcher needs the
// configuration, and the world needs dispatcher, broadphase and solver. The proxies come after the
// world and so die before it, while Bullet would still point at their objects; ~PhysicsWorld
// therefore empties the lists first.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{PoolSizes()};
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btEmptyShape emptyShape;

    std::vector<Rigidbody*> bodies;
    // Behind pointers, so that a proxy keeps its address when the vector grows or slots are
    // swapped; Bullet and the components point straight at it.
    std::vector<std::unique_ptr<BodyProxy>> bodyProxies;  // same slots as bodies
    std::vector<Collider*> colliders;                     // every registered collider, wheels too
    std::vector<std::unique_ptr<ColliderProxy>> colliderProxies;
    std::vector<Collider*> queue;        // colliders waiting for their shape or object
    std::vector<Rigidbody*> dirtyBodies;  // bodies waiting for a rebuild
    // Set when poses may have changed while the broadphase boxes have not followed. EnsureAabbs
    // clears it before a query.
    bool aabbsStale = false;

    // Kept for OverlapSphere, which resizes and moves them for a call; the object is not added to
    // the world.
    btSphereShape querySphere{1.f};
    btCollisionObject queryObject;

    // The broadphase's leaves near a body's wheel rays (BeginWheelRays), in the order its own
    // ray walk meets them; valid while wheelRaysOpen.
    std::vector<const btDbvtNode*> wheelLeaves;
    std::vector<const btDbvtNode*> walk;
    btVector3 wheelLo{0, 0, 0}, wheelHi{0, 0, 0};
    bool wheelRaysOpen = false;

    Impl() {
        world.setGravity(btVector3(0, 0, 0));  // gravity is ours, applied with the other forces
        world.setForceUpdateAllAabbs(false);    // static colliders update their boxes when moved
        // With this callback in place the groups and masks given when objects are added no longer
        // decide which pairs form.
        world.getPairCache()->setOverlapFilterCallback(&filter);
        queryObject.setCollisionShape(&querySphere);
        // A global of Bullet's, shared by the worlds in the process; each Impl sets the same
        // function, so a second scene changes nothing.
        gContactAddedCallback = combineMaterials;
    }
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {}

// Colliders go first, so that RemoveBody finds no parts left on its body to register again in a
// world that is being torn down. Taking the last entry avoids moving slots.
PhysicsWorld::~PhysicsWorld() {
    // Whatever is still registered (objects kept alive elsewhere) lets go of the world first.
    while (!impl_->colliders.empty()) RemoveCollider(impl_->colliders.back());
    while (!impl_->bodies.empty()) RemoveBody(impl_->bodies.back());
    events_.Clear();
}

// Starts at the collider's own object and climbs, so the nearest body wins. Bodies that are not
// registered with a world are passed over; AddBody and RemoveBody rely on that and set or clear
// world_ before owners are looked up.
Rigidbody* PhysicsWorld::FindOwner(const Collider* c) {
    for (Transform* t = c->transform(); t; t = t->parent())
        for (auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_) return rb;
    return nullptr;
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) { return scene.GetOrAddExtension<PhysicsWorld>(); }

// Unlike Of, this does not create a world: null means there is no active scene or that it has no
// physics yet.
PhysicsWorld* PhysicsWorld::Active() {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->GetExtension<PhysicsWorld>() : nullptr;
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }

void PhysicsWorld::OnSceneUnload() {
    // Objects kept across the load (moved to another scene) carry their physics with them.
    std::vector<Collider*> colliders;
    // Gathered before anything is removed, because removal reorders the lists being walked.
    // Colliders leave before bodies, so RemoveBody does not put them back into this world; bodies
    // arrive before colliders, so each AddCollider can find its owner already registered.
    std::vector<Rigidbody*> bodies;
    for (Collider* c : impl_->colliders)
        if (c->gameObject()->scene() != &scene_) colliders.push_back(c);
    for (Rigidbody* rb : impl_->bodies)
        if (rb->gameObject()->scene() != &scene_) bodies.push_back(rb);
    for (Collider* c : colliders) RemoveCollider(c);
    for (Rigidbody* rb : bodies) RemoveBody(rb);
    for (Rigidbody* rb : bodies) Of(*rb->gameObject()->scene()).AddBody(rb);
    for (Collider* c : colliders) Of(*c->gameObject()->scene()).AddCollider(c);
}

// ---------------------------------------------------------------------------------------------
// Registration. Cheap: the Bullet side is built lazily before the next step or query.

namespace {
// The flag lets callers use this freely: a second call does nothing. Bullet also drops the pairs
// and contacts it has cached for the object, which must happen before its shape changes or goes.
void takeOutOfWorld(btDiscreteDynamicsWorld& w, BodyProxy& bp) {
    if (!bp.inWorld) return;
    w.removeRigidBody(bp.body.get());
    bp.inWorld = false;
}
void takeOutOfWorld(btDiscreteDynamicsWorld& w, ColliderProxy& cp) {
    if (!cp.objectInWorld) return;
    w.removeCollisionObject(cp.object.get());
    cp.objectInWorld = false;
}
}  // namespace

// Creates the Bullet body with an empty shape and leaves it out of the world; the next
// SyncTransforms gives it shape, mass and pose through RebuildBody. world_ is set early because
// both MarkBodyDirty and FindOwner need it. A body that already has a world is left alone.
void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->world_) return;
    Impl& m = *impl_;
    rb->world_ = this;
    rb->slot_ = static_cast<int>(m.bodies.size());
    m.bodies.push_back(rb);
    auto bp = std::make_unique<BodyProxy>();
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, &m.emptyShape, btVector3(1, 1, 1));
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    bp->body = std::make_unique<btRigidBody>(info);
    bp->tag.body = rb;
    bp->tag.category = rb->isKinematic_ ? kKinematic : kDynamic;
    // Points at the proxy's own list, which is empty until RebuildBody fills it; colliderAt
    // answers null until then.
    bp->tag.children = &bp->children;
    bp->body->setUserPointer(&bp->tag);
    rb->proxy_ = bp.get();
    m.bodyProxies.push_back(std::move(bp));
    rb->syncedVersion_ = 0;
    // Cleared before marking: a flag left over from earlier would make MarkBodyDirty return
    // without queueing the body.
    rb->dirty_ = false;
    MarkBodyDirty(rb);

    // Colliders below that now belong to this body leave their old owner (or static life).
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>())
        if (c->world_ == this && c->attached_ != rb && FindOwner(c) == rb) {
            // Going out and back in repeats the owner search and files the collider under its new
            // body. The check on FindOwner leaves alone those that sit below a nearer body.
            RemoveCollider(c);
            AddCollider(c);
        }
}

// Hands its colliders to the next body up, or to static life, and then frees its slot. proxy_ has
// to stay valid until they are gone, since RemoveCollider still reaches through it to the Bullet
// body; with world_ already null, MarkBodyDirty refuses to queue the departing body.
void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (rb->world_ != this) return;
    Impl& m = *impl_;
    takeOutOfWorld(m.world, *rb->proxy_);
    rb->world_ = nullptr;  // from here on its colliders look further up for an owner
    // A copy, because RemoveCollider erases from the very lists being read.
    std::vector<Collider*> kids = rb->solids_;
    kids.insert(kids.end(), rb->triggers_.begin(), rb->triggers_.end());
    kids.insert(kids.end(), rb->wheels_.begin(), rb->wheels_.end());
    for (Collider* c : kids) {
        RemoveCollider(c);
        AddCollider(c);
    }
    m.dirtyBodies.erase(std::remove(m.dirtyBodies.begin(), m.dirtyBodies.end(), rb), m.dirtyBodies.end());
    size_t slot = static_cast<size_t>(rb->slot_);
    // The last entry fills the gap, so both arrays stay dense and in step and removal needs no
    // shifting. With slots 0 to 4 and slot 1 leaving, the body from slot 4 moves to 1 and its
    // slot_ follows.
    if (slot + 1 != m.bodies.size()) {
        m.bodies[slot] = m.bodies.back();
        m.bodyProxies[slot] = std::move(m.bodyProxies.back());
        m.bodies[slot]->slot_ = static_cast<int>(slot);
    }
    m.bodies.pop_back();
    m.bodyProxies.pop_back();
    rb->proxy_ = nullptr;
    rb->slot_ = -1;
    rb->dirty_ = false;
    rb->solids_.clear();
    rb->triggers_.clear();
    rb->wheels_.clear();
    rb->sleeping_ = false;
}

// Files the collider in a slot, finds its body and queues the building; nothing reaches Bullet
// yet. On a body it joins one of three lists: wheels, triggers that ride along, or solids that
// make up the body's shape. A collider that already has a world is ignored.
void PhysicsWorld::AddCollider(Collider* c) {
    if (c->world_) return;
    Impl& m = *impl_;
    c->world_ = this;
    c->slot_ = static_cast<int>(m.colliders.size());
    m.colliders.push_back(c);
    auto cp = std::make_unique<ColliderProxy>();
    cp->tag.collider = c;
    c->proxy_ = cp.get();
    m.colliderProxies.push_back(std::move(cp));
    c->shapeDirty_ = true;
    // Zero here and the all-ones value below are chosen to differ from real versions, so that the
    // next sync looks at the collider again.
    c->syncedVersion_ = 0;

    Rigidbody* owner = FindOwner(c);
    c->attached_ = owner;
    c->ownerCheckedAt_ = Transform::hierarchyVersion();
    c->localPoseVersion_ = ~0ull;
    if (owner) {
        if (c->kind_ == Collider::Kind::Wheel)
            owner->wheels_.push_back(static_cast<WheelCollider*>(c));
        else if (c->isTrigger_)
            owner->triggers_.push_back(c);
        else {
            owner->solids_.push_back(c);
            takeOutOfWorld(m.world, *owner->proxy_);  // its shape is about to change
            MarkBodyDirty(owner);
        }
    }
    // Wheels have no shape to build, but they keep a slot and a proxy so that changes of owner are
    // noticed.
    if (c->kind_ != Collider::Kind::Wheel) MarkColliderDirty(c);
}

// Undoes AddCollider and cuts the pointers held elsewhere before the proxy, and with it the shape
// and object, is freed: the body's lists, Bullet's world, the touch events and the build queue.
void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->world_ != this) return;
    Impl& m = *impl_;
    if (Rigidbody* rb = c->attached_) {
        if (c->kind_ == Collider::Kind::Wheel)
            rb->wheels_.erase(std::remove(rb->wheels_.begin(), rb->wheels_.end(), c), rb->wheels_.end());
        else if (std::find(rb->solids_.begin(), rb->solids_.end(), c) != rb->solids_.end()) {
            // Goes by the list that holds the collider rather than by isTrigger_, so it comes out
            // of the right one even if that setting has changed since it was filed.
            eraseValue(rb->solids_, c);
            // The body's compound still points at this collider's shape: out it goes until rebuilt.
            takeOutOfWorld(m.world, *rb->proxy_);
            MarkBodyDirty(rb);
        } else
            eraseValue(rb->triggers_, c);
    }
    takeOutOfWorld(m.world, *c->proxy_);
    events_.Forget(c);
    if (c->queued_) {
        eraseValue(m.queue, c);
        c->queued_ = false;
    }
    size_t slot = static_cast<size_t>(c->slot_);
    if (slot + 1 != m.colliders.size()) {
        m.colliders[slot] = m.colliders.back();
        m.colliderProxies[slot] = std::move(m.colliderProxies.back());
        m.colliders[slot]->slot_ = static_cast<int>(slot);
    }
    m.colliders.pop_back();
    m.colliderProxies.pop_back();
    c->proxy_ = nullptr;
    c->attached_ = nullptr;
    c->world_ = nullptr;
    c->slot_ = -1;
}

// The flag keeps a body from being queued twice. It is cleared just before RebuildBody, and bodies
// of another world, or of none, are refused.
void PhysicsWorld::MarkBodyDirty(Rigidbody* rb) {
    if (rb->world_ != this || rb->dirty_) return;
    rb->dirty_ = true;
    impl_->dirtyBodies.push_back(rb);
}

// One place in the queue per collider, however many of its settings change between syncs. Wheels
// are turned away because they have no Bullet shape.
void PhysicsWorld::MarkColliderDirty(Collider* c) {
    if (c->world_ != this || c->queued_ || c->kind_ == Collider::Kind::Wheel) return;
    c->queued_ = true;
    impl_->queue.push_back(c);
}

// Does nothing for a body that is not in the world, or for a kinematic one, which is kept from
// falling asleep anyway. The argument forces activation even where Bullet would skip it.
void PhysicsWorld::WakeBody(Rigidbody* rb) {
    if (rb->proxy_ && rb->proxy_->inWorld && !rb->isKinematic_) rb->proxy_->body->activate(true);
}

// Works on Bullet's copy of the velocities. FixedStep also zeroes the component's own before
// calling this, since those are what it writes to Bullet once the body is awake.
void PhysicsWorld::SleepBody(Rigidbody* rb) {
    if (!rb->proxy_ || !rb->proxy_->inWorld || rb->isKinematic_) return;
    btRigidBody& b = *rb->proxy_->body;
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

// ---------------------------------------------------------------------------------------------
// Building shapes, objects and bodies.

namespace {
// Fills `cp.shape` for the collider at the given object scale.
void buildShape(Collider& c, ColliderProxy& cp, const Vector3& scale, bool needConvex) {
    // The caller must have taken the objects that use the old shape out of the world, since it is
    // freed right here. The shape goes before the mesh it reads from. Scale is built into the new
    // shape, because the poses given to Bullet hold just a position and a rotation; a collider of
    // unknown type ends up with an empty shape.
    cp.shape.reset();
    cp.mesh.reset();
    cp.hullOfMesh = false;
    cp.builtScale = scale;
    cp.shapeOffset = {};
    cp.volume = 0.f;
    Vector3 s = absv(scale);
    constexpr float tiny = 1e-3f;
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        // Sizes are at least a millimetre to each side, so a flat or zero-sized box still has
        // faces and a volume. Size 2 × 1 × 4 at scale 1 gives half extents 1, 0.5 and 2 and a
        // volume of 8.
        Vector3 h = Vector3::Max(absv(Vector3::Scale(box->size(), s)) * 0.5f, {tiny, tiny, tiny});
        cp.shape = std::make_unique<btBoxShape>(bt(h));
        cp.volume = 8.f * h.x * h.y * h.z;
        cp.shapeOffset = box->center();
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
        // A sphere cannot be stretched, so the largest axis of the scale wins: radius 0.5 at scale
        // (1, 2, 1) becomes 1.
        float r = std::max(tiny, std::fabs(sphere->radius()) * maxAbs(s));
        cp.shape = std::make_unique<btSphereShape>(r);
        cp.volume = 4.f / 3.f * Mathf::PI * r * r * r;
        cp.shapeOffset = sphere->center();
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(&c)) {
        int axis = std::clamp(cap->direction(), 0, 2);
        float r = std::max(tiny, cap->worldRadius());
        // Bullet wants the length between the centres of the two caps, not the full height. Height
        // 2 with radius 0.5 leaves 1; height 0.8 with the same radius would leave -0.2 and is held
        // at 0, which makes a sphere.
        float cyl = std::max(0.f, cap->worldHeight() - 2.f * r);
        if (axis == 0)
            cp.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
        else if (axis == 2)
            cp.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
        else
            cp.shape = std::make_unique<btCapsuleShape>(r, cyl);
        cp.volume = Mathf::PI * r * r * cyl + 4.f / 3.f * Mathf::PI * r * r * r;
        cp.shapeOffset = cap->center();
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
        const auto& verts = mesh->vertices();
        const auto& idx = mesh->indices();
        cp.meshVertices.clear();
        Bounds box;
        for (size_t i = 0; i < verts.size(); ++i) {
            // Uses the signed scale, unlike the other shapes, so that a mirrored object gets a
            // mirrored mesh.
            Vector3 v = Vector3::Scale(verts[i], scale);
            cp.meshVertices.insert(cp.meshVertices.end(), {v.x, v.y, v.z});
            if (i == 0)
                box = Bounds(v, {});
            else
                box.Encapsulate(v);
        }
        Vector3 sz = box.size();
        // The volume of the bounding box, not of the mesh itself; a thin or flat mesh is given at
        // least a millimetre along an axis, so the product is not zero.
        cp.volume = std::max(sz.x, tiny) * std::max(sz.y, tiny) * std::max(sz.z, tiny);
        size_t triCount = idx.size() / 3;
        // Only whole triangles are checked and used: of seven indices the first six count, as two
        // triangles. Bullet reads vertices through these without checking, so a single bad one
        // turns the mesh into an empty shape with a warning.
        bool indicesOk = std::all_of(idx.begin(), idx.begin() + static_cast<long>(triCount * 3), [&](int i) {
            return i >= 0 && static_cast<size_t>(i) < verts.size();
        });
        if (verts.empty()) {
            cp.shape = std::make_unique<btEmptyShape>();
        } else if (mesh->convex() || needConvex) {
            // The hull copies its points, so it does not lean on meshVertices afterwards;
            // optimizeConvexHull then drops the points inside it, which would cost time in every
            // test and change nothing.
            auto hull = std::make_unique<btConvexHullShape>(cp.meshVertices.data(), static_cast<int>(verts.size()),
                                                            static_cast<int>(3 * sizeof(float)));
            hull->optimizeConvexHull();
            cp.shape = std::move(hull);
            cp.hullOfMesh = !mesh->convex();
        } else if (triCount == 0 || !indicesOk) {
            if (!indicesOk) Log::Warning("MeshCollider '" + c.name() + "': triangle index out of range");
            cp.shape = std::make_unique<btEmptyShape>();
        } else {
            // The vertex array and the tree built on it refer to this copy and to meshVertices by
            // pointer, so both must stay as they are while the shape lives.
            cp.meshIndices.assign(idx.begin(), idx.begin() + static_cast<long>(triCount * 3));
            cp.mesh = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(triCount), cp.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(verts.size()), cp.meshVertices.data(), static_cast<int>(3 * sizeof(float)));
            cp.shape = std::make_unique<btBvhTriangleMeshShape>(cp.mesh.get(), true, true);
        }
    } else if (auto* terrain = dynamic_cast<TerrainCollider*>(&c)) {
        int rx = terrain->resolutionX(), rz = terrain->resolutionZ();
        if (rx < 2 || rz < 2) {
            cp.shape = std::make_unique<btEmptyShape>();
        } else {
            // Bullet reads the heights in place instead of copying them, so the proxy keeps its
            // own set.
            cp.heights = terrain->heights();
            float lo = terrain->minHeight(), hi = terrain->maxHeight();
            // A perfectly flat terrain would have a box of no height; it is given one millimetre.
            if (hi - lo < 1e-3f) hi = lo + 1e-3f;
            auto hf = std::make_unique<btHeightfieldTerrainShape>(rx, rz, cp.heights.data(), lo, hi, 1, false);
            Vector3 size = terrain->size();
            // Bullet's grid has a spacing of 1, so the scaling is the size of a cell: 1000 m over
            // 101 samples is 100 cells of 10 m. Heights are in metres already and take the
            // object's scale alone.
            hf->setLocalScaling(btVector3(size.x / static_cast<float>(rx - 1) * s.x, s.y,
                                          size.z / static_cast<float>(rz - 1) * s.z));
            cp.shape = std::move(hf);
            // Bullet centres a height field on its box; our grid starts at the object's origin.
            cp.shapeOffset = {size.x * 0.5f, (lo + hi) * 0.5f, size.z * 0.5f};
        }
    }
    if (!cp.shape) cp.shape = std::make_unique<btEmptyShape>();
    cp.unitInertia = btVector3(0, 0, 0);
    // Asked of convex shapes alone; the others keep the zero set above and add to a body's inertia
    // just through their distance from its centre.
    if (cp.shape->isConvex()) cp.shape->calculateLocalInertia(1.f, cp.unitInertia);
}

// World pose of a collider's shape.
void colliderPose(const Collider& c, const ColliderProxy& cp, Vector3& pos, Quaternion& rot) {
    // The offset goes through the transform as a point, so a collider whose centre is off its
    // origin swings around with the object.
    pos = c.transform()->TransformPoint(cp.shapeOffset);
    rot = c.transform()->rotation();
}

// Stores where the part sits in the body's turned frame, in world units: the body's scale is not
// divided out. A body at x = 10 with a part at x = 12 and no rotation gives 2, whatever the body's
// scale.
void localPoseInBody(const Collider& c, ColliderProxy& cp, const Rigidbody& rb) {
    Vector3 p;
    Quaternion r;
    colliderPose(c, cp, p, r);
    Quaternion inv = Quaternion::Inverse(rb.transform()->rotation());
    cp.localPosition = inv * (p - rb.transform()->position());
    cp.localRotation = (inv * r).normalized();
}

// Diagonal of the inertia tensor of a shape of `mass` at `offset` turned by `rot`, about the origin.
Vector3 shiftedInertia(const btVector3& unitInertia, float mass, const Quaternion& rot, const Vector3& offset) {
    // Turns the diagonal inertia into the body's axes as R·D·Rᵀ and then applies the parallel axis
    // rule. A mass of 2 at offset (3, 0, 0) has d2 = 9 and adds 2 · (9 - 9) = 0 about x and 2 · 9
    // = 18 about y and z. The off-diagonal terms are dropped, as Bullet takes three values along
    // the body's own axes.
    btMatrix3x3 R(bt(rot));
    btMatrix3x3 I = R.scaled(unitInertia * mass) * R.transpose();
    float d2 = offset.sqrMagnitude();
    return {static_cast<float>(I[0][0]) + mass * (d2 - offset.x * offset.x),
            static_cast<float>(I[1][1]) + mass * (d2 - offset.y * offset.y),
            static_cast<float>(I[2][2]) + mass * (d2 - offset.z * offset.z)};
}
}  // namespace

// Brings Bullet in line with the components in a fixed order: build what is queued, carry moved
// transforms across, build again what those moves upset, then place the triggers that ride on
// bodies. Bodies are handled before colliders, and version numbers let whatever has not moved be
// skipped at the price of a comparison.
void PhysicsWorld::SyncTransforms() {
    Impl& m = *impl_;
    auto structure = [&] {
        // Colliders come before bodies in a round, because a body's shape is put together from
        // theirs. The limit of four stops an endless loop should building keep marking new work;
        // what is left waits for the next call.
        for (int guard = 0; guard < 4 && (!m.queue.empty() || !m.dirtyBodies.empty()); ++guard) {
            // Index loop: building a collider may mark its body dirty but never queues more colliders.
            for (size_t i = 0; i < m.queue.size(); ++i) {
                Collider* c = m.queue[i];
                c->queued_ = false;
                ColliderProxy& cp = *c->proxy_;
                Vector3 scale = c->transform()->lossyScale();
                bool attachedSolid = c->attached_ && !c->isTrigger_;
                // Both the collider's own object and its body leave the world before the old shape
                // is freed, as either may be using it.
                if (c->shapeDirty_ || !cp.shape || !nearlyEqual(scale, cp.builtScale)) {
                    takeOutOfWorld(m.world, cp);
                    // Bullet cannot move a triangle mesh as a dynamic body, so a mesh on one is
                    // built as its hull. On a kinematic body or as a trigger it keeps its
                    // triangles.
                    bool needConvex = attachedSolid && !c->attached_->isKinematic_;
                    buildShape(*c, cp, scale, needConvex);
                    c->shapeDirty_ = false;
                    if (attachedSolid) {
                        takeOutOfWorld(m.world, *c->attached_->proxy_);
                        MarkBodyDirty(c->attached_);
                    }
                }
                cp.tag.collider = c;
                cp.tag.body = c->attached_;
                // A solid on a body collides through the body's shape; an object of its own would
                // put it in the world twice.
                if (attachedSolid) {
                    takeOutOfWorld(m.world, cp);
                    continue;
                }
                // A collider object of its own: static, or a trigger that rides along with a body.
                bool trigger = c->isTrigger_;
                cp.tag.category = trigger ? kTrigger : kStatic;
                if (!cp.object) cp.object = std::make_unique<btCollisionObject>();
                btCollisionObject& o = *cp.object;
                // Bullet may hold cached contacts for the old shape, so the object is taken out
                // before the new one is set and is added back below.
                if (o.getCollisionShape() != cp.shape.get()) {
                    takeOutOfWorld(m.world, cp);
                    o.setCollisionShape(cp.shape.get());
                }
                o.setUserPointer(&cp.tag);
                if (trigger) {
                    o.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
                    // One riding on a body moves every step; one of its own moves only when
                    // its transform does, and then its box is updated by hand.
                    o.forceActivationState(c->attached_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
                } else {
                    // The callback flag makes Bullet ask combineMaterials about contacts; the
                    // friction and restitution set below go into Bullet's own mix, which that
                    // function then overwrites.
                    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                        btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
                    o.forceActivationState(ISLAND_SLEEPING);
                }
                o.setFriction(c->material_.dynamicFriction);
                o.setRestitution(c->material_.bounciness);
                Vector3 p;
                Quaternion r;
                if (c->attached_) {
                    localPoseInBody(*c, cp, *c->attached_);
                    p = c->attached_->transform()->TransformPoint({}) +
                        c->attached_->transform()->rotation() * cp.localPosition;
                    r = c->attached_->transform()->rotation() * cp.localRotation;
                } else {
                    colliderPose(*c, cp, p, r);
                }
                o.setWorldTransform(pose(p, r));
                o.setInterpolationWorldTransform(o.getWorldTransform());
                if (!cp.objectInWorld) {
                    m.world.addCollisionObject(&o, trigger ? btBroadphaseProxy::SensorTrigger
                                                           : btBroadphaseProxy::StaticFilter,
                                               btBroadphaseProxy::AllFilter);
                    cp.objectInWorld = true;
                } else {
                    // A sleeping object is left out when Bullet refreshes boxes by itself, so one
                    // that stays in the world needs its box updated here.
                    m.world.updateSingleAabb(&o);
                }
                // Marks this pose as seen, so the loop over moved colliders further down does not
                // do the work again.
                c->syncedVersion_ = c->transform()->worldVersion();
            }
            m.queue.clear();
            for (size_t i = 0; i < m.dirtyBodies.size(); ++i) {
                Rigidbody* rb = m.dirtyBodies[i];
                rb->dirty_ = false;
                RebuildBody(rb);
            }
            m.dirtyBodies.clear();
        }
    };
    structure();

    // Transforms moved by hand since the last step.
    for (size_t i = 0; i < m.bodies.size(); ++i) {
        Rigidbody* rb = m.bodies[i];
        BodyProxy& bp = *m.bodyProxies[i];
        // Bodies out of the world are passed over; RebuildBody reads their pose when it puts them
        // back.
        if (!bp.inWorld) continue;
        uint64_t v = rb->transform()->worldVersion();
        if (v == rb->syncedVersion_) continue;
        rb->syncedVersion_ = v;
        // A Bullet body turns about its own origin, so that origin is put at the centre of mass:
        // with the object at (5, 0, 0), no rotation and a centre of mass of (0, 1, 0), Bullet gets
        // (5, 1, 0). The way back is at the end of FixedStep.
        btTransform t = pose(rb->transform()->position() + rb->transform()->rotation() * rb->centerOfMass_,
                             rb->transform()->rotation());
        btRigidBody& b = *bp.body;
        b.setWorldTransform(t);
        // For a kinematic body the interpolation pose is left at the old place on purpose:
        // FixedStep takes the difference between the two as the body's velocity, so moving its
        // transform pushes what it touches.
        if (!rb->isKinematic_) {
            // A teleport: the body keeps its velocity but does not sweep through the gap.
            b.setInterpolationWorldTransform(t);
            b.updateInertiaTensor();
            b.activate(true);
            rb->sleeping_ = false;
        }
        m.world.updateSingleAabb(&b);
        m.aabbsStale = true;
    }
    for (size_t i = 0; i < m.colliders.size(); ++i) {
        Collider* c = m.colliders[i];
        uint64_t v = c->transform()->worldVersion();
        if (v == c->syncedVersion_) continue;
        c->syncedVersion_ = v;
        ColliderProxy& cp = *m.colliderProxies[i];
        // Bodies come and go through AddBody and RemoveBody, which move their colliders; only a
        // change of parent somewhere can give a collider another owner unseen.
        if (c->ownerCheckedAt_ != Transform::hierarchyVersion()) {
            c->ownerCheckedAt_ = Transform::hierarchyVersion();
            // The owner search climbs the hierarchy, so it runs only after a parent has changed
            // somewhere, and then once per moved collider.
            if (FindOwner(c) != c->attached_) {
                // Re-parented under another body (or away from one).
                RemoveCollider(c);
                AddCollider(c);
                // Re-adding puts it at the end, where it is met again; if it was last, it returns
                // to this very slot. At slot 0 the unsigned index wraps round, and the loop's
                // increment brings it back to 0.
                --i;  // the slot now holds another collider
                continue;
            }
        }
        if (c->kind_ == Collider::Kind::Wheel) continue;  // wheels read their pose every step
        // Scale is part of the shape, so a change of it means building anew; the second
        // structure() call below does that before this function returns.
        if (!cp.shape || !nearlyEqual(c->transform()->lossyScale(), cp.builtScale)) {
            c->shapeDirty_ = true;
            MarkColliderDirty(c);
            continue;
        }
        if (Rigidbody* rb = c->attached_) {
            // Moved with its body only (the usual case, every step): its place on the body stands.
            const uint64_t below = c->transform()->versionBelow(rb->transform());
            if (below == c->localPoseVersion_) continue;
            c->localPoseVersion_ = below;
            Vector3 oldP = cp.localPosition;
            Quaternion oldR = cp.localRotation;
            localPoseInBody(*c, cp, *rb);
            // A trigger has no part in the body's shape, so its new local pose is enough:
            // UpdateRidingTriggers moves the object at the end. For solids, a change too small to
            // matter is ignored here.
            if (!c->isTrigger_ && (!nearlyEqual(oldP, cp.localPosition) || !nearlyEqual(oldR, cp.localRotation))) {
                BodyProxy& bp = *rb->proxy_;
                auto at = std::find(bp.children.begin(), bp.children.end(), c);
                if (bp.compound && rb->customCenterOfMass_ && bp.inWorld && at != bp.children.end()) {
                    // A part moving on a body whose balance is set (gear, flaps): shift it in place.
                    int index = static_cast<int>(at - bp.children.begin());
                    // Cheaper than a rebuild, and the body keeps its contacts and stays in the
                    // world. It needs a fixed centre of mass, because the child poses are measured
                    // from it; otherwise moving one part would shift the others. The last argument
                    // refreshes the compound's own bounds.
                    bp.compound->updateChildTransform(
                        index, pose(cp.localPosition - rb->centerOfMass_, cp.localRotation), true);
                    m.world.updateSingleAabb(bp.body.get());
                } else {
                    // Otherwise the body's shape and mass are rebuilt around the part's new place.
                    takeOutOfWorld(m.world, bp);
                    MarkBodyDirty(rb);
                }
            }
        } else if (cp.objectInWorld) {
            // A static collider moved by hand: new pose and new box, with no velocity for what it
            // touches.
            Vector3 p;
            Quaternion r;
            colliderPose(*c, cp, p, r);
            cp.object->setWorldTransform(pose(p, r));
            m.world.updateSingleAabb(cp.object.get());
        }
    }
    // Handles what the two loops queued: changed scales, new owners and bodies whose parts have
    // moved.
    structure();
    UpdateRidingTriggers(true);
}

// Places the triggers from their body's transform and the stored local pose, so they follow
// without a look at their own transforms. Pass true when queries may come next and need the boxes;
// false will do right before a step, which refreshes the boxes of active objects itself.
void PhysicsWorld::UpdateRidingTriggers(bool updateAabbs) {
    Impl& m = *impl_;
    for (Rigidbody* rb : m.bodies) {
        if (rb->triggers_.empty()) continue;
        Vector3 p = rb->transform()->position();
        Quaternion r = rb->transform()->rotation();
        for (Collider* c : rb->triggers_) {
            ColliderProxy& cp = *c->proxy_;
            if (!cp.objectInWorld) continue;
            btTransform t = pose(p + r * cp.localPosition, r * cp.localRotation);
            cp.object->setWorldTransform(t);
            if (updateAabbs) m.world.updateSingleAabb(cp.object.get());
        }
    }
}

// Puts the body together afresh from its solids: shapes and their places, centre of mass, inertia,
// Bullet shape, mass and flags, then pose and velocities, and last its return to the world. The
// order matters, since child poses are measured from the centre of mass and addRigidBody sorts the
// body by the flags it finds.
void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    Impl& m = *impl_;
    BodyProxy& bp = *rb->proxy_;
    btRigidBody& b = *bp.body;
    takeOutOfWorld(m.world, bp);

    // Every part's shape, up to date, and where it sits on the body.
    float totalVolume = 0.f;
    Vector3 weighted;
    for (Collider* c : rb->solids_) {
        ColliderProxy& cp = *c->proxy_;
        Vector3 scale = c->transform()->lossyScale();
        bool needConvex = !rb->isKinematic_;
        bool isHull = cp.shape && cp.shape->isConvex();
        // A mesh that is not marked convex depends on the kind of body: a hull for a dynamic one,
        // triangles for a kinematic one. When the body switches between the two, the shape on hand
        // is of the other sort and is built again.
        bool wrongKind = dynamic_cast<MeshCollider*>(c) && !static_cast<MeshCollider*>(c)->convex() &&
                         (needConvex != isHull);
        if (c->shapeDirty_ || !cp.shape || !nearlyEqual(scale, cp.builtScale) || wrongKind) {
            buildShape(*c, cp, scale, needConvex);
            c->shapeDirty_ = false;
        }
        if (!rb->isKinematic_ && !cp.shape->isConvex() && cp.shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
            // Only convex shapes can move freely; a terrain on a moving body does not collide.
            Log::Warning("collider '" + c->name() + "' cannot move with a dynamic body; use a convex shape");
        }
        localPoseInBody(*c, cp, *rb);
        totalVolume += cp.volume;
        // The centre of mass is the mean of the parts' places weighted by volume, as if all were
        // equally dense: volumes 1 and 3 at x = 0 and x = 4 put it at 12 / 4 = 3. A centre set by
        // the user is left alone.
        weighted += cp.localPosition * cp.volume;
        c->syncedVersion_ = c->transform()->worldVersion();
    }
    if (!rb->customCenterOfMass_)
        rb->centerOfMass_ = totalVolume > 0 ? weighted / totalVolume : Vector3{};
    const Vector3 com = rb->centerOfMass_;
    if (!rb->customInertia_) {
        Vector3 inertia;
        for (Collider* c : rb->solids_) {
            ColliderProxy& cp = *c->proxy_;
            // The mass is split by volume: 1 and 3 on a body of 100 kg give 25 and 75. With no
            // volume at all the shares are 0 and the floor below takes over.
            float share = totalVolume > 0 ? rb->mass_ * cp.volume / totalVolume : 0.f;
            inertia += shiftedInertia(cp.unitInertia, share, cp.localRotation, cp.localPosition - com);
        }
        if (rb->solids_.empty()) inertia = Vector3::one() * (0.4f * rb->mass_);  // a unit ball
        // Bullet reads an inertia of 0 about an axis as infinite, and the body could not turn
        // about it; a tiny value keeps it turnable. For 1000 kg the floor is 0.001.
        float floor = 1e-6f * rb->mass_;
        rb->inertia_ = Vector3::Max(inertia, {floor, floor, floor});
    }

    // One part centred on the mass needs no compound around it.
    bp.children = rb->solids_;
    bp.compound.reset();
    btCollisionShape* shape = &m.emptyShape;
    // The bare shape saves a layer in collision tests and lets analyticRay see a box or sphere
    // directly. It works just when the part's frame is the body's: centred on the mass and not
    // turned.
    if (rb->solids_.size() == 1 && nearlyEqual(rb->solids_[0]->proxy_->localPosition, com) &&
        nearlyEqual(rb->solids_[0]->proxy_->localRotation, Quaternion::identity())) {
        shape = rb->solids_[0]->proxy_->shape.get();
    } else if (!rb->solids_.empty()) {
        // From nine parts on the compound keeps a tree over its children; with fewer, testing them
        // one by one will do.
        bp.compound = std::make_unique<btCompoundShape>(rb->solids_.size() > 8);
        for (Collider* c : rb->solids_) {
            ColliderProxy& cp = *c->proxy_;
            // Measured from the centre of mass, which is the origin of the Bullet body.
            bp.compound->addChildShape(pose(cp.localPosition - com, cp.localRotation), cp.shape.get());
        }
        shape = bp.compound.get();
    }
    b.setCollisionShape(shape);

    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rb->isKinematic_) {
        // A mass of zero makes Bullet set the static flag, so the flags have to be written after
        // this call or the body would count as static.
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Kinematic bodies must stay awake: Bullet skips sleeping ones when it works out their
        // velocity and refreshes their boxes.
        b.forceActivationState(DISABLE_DEACTIVATION);
        bp.tag.category = kKinematic;
    } else {
        b.setMassProps(rb->mass_, bt(rb->inertia_));
        b.setCollisionFlags(flags);
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
        bp.tag.category = kDynamic;
    }
    b.setFlags(0);  // no gyroscopic terms: spinning parts stay as the game spins them
    b.setDamping(0, 0);
    b.setSleepingThresholds(kSleepLinear, kSleepAngular);
    // A factor of 0 cancels what the solver and Bullet's integration do along that world axis; 1
    // leaves it free.
    auto axisFree = [&](RigidbodyConstraints f) { return HasFlag(rb->constraints_, f) ? 0.f : 1.f; };
    b.setLinearFactor(btVector3(axisFree(RigidbodyConstraints::FreezePositionX),
                                axisFree(RigidbodyConstraints::FreezePositionY),
                                axisFree(RigidbodyConstraints::FreezePositionZ)));
    b.setAngularFactor(btVector3(axisFree(RigidbodyConstraints::FreezeRotationX),
                                 axisFree(RigidbodyConstraints::FreezeRotationY),
                                 axisFree(RigidbodyConstraints::FreezeRotationZ)));
    if (!rb->solids_.empty()) {
        // One value for the whole body, taken from its first part; at a contact combineMaterials
        // replaces it with that of the part that was hit.
        const PhysicMaterial& mat = rb->solids_[0]->material_;
        b.setFriction(mat.dynamicFriction);
        b.setRestitution(mat.bounciness);
    }
    if (rb->detection_ == CollisionDetectionMode::Continuous && !rb->solids_.empty()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = hi - lo;
        // Bullet sweeps once the body moves further in a step than the threshold, using a sphere
        // small enough to fit inside. With a thinnest side of 0.2 m that is 0.1 m per step and a
        // radius of 0.08 m; at a step of 0.02 s it starts at 5 m/s. A threshold of 0 turns the
        // sweep off.
        float smallest = static_cast<float>(std::min({ext.x(), ext.y(), ext.z()}));
        b.setCcdMotionThreshold(0.5f * smallest);
        b.setCcdSweptSphereRadius(0.4f * smallest);
    } else {
        b.setCcdMotionThreshold(0);
        b.setCcdSweptSphereRadius(0);
    }

    btTransform t = pose(rb->transform()->position() + rb->transform()->rotation() * com, rb->transform()->rotation());
    // Both poses are set alike, so the rebuild itself is not taken for a movement. The velocities
    // come from the component, which lets a moving body carry on as before.
    b.setWorldTransform(t);
    b.setInterpolationWorldTransform(t);
    b.setLinearVelocity(rb->isKinematic_ ? btVector3(0, 0, 0) : bt(rb->velocity_));
    b.setAngularVelocity(rb->isKinematic_ ? btVector3(0, 0, 0) : bt(rb->angularVelocity_));
    b.setInterpolationLinearVelocity(b.getLinearVelocity());
    b.setInterpolationAngularVelocity(b.getAngularVelocity());
    b.clearForces();
    b.updateInertiaTensor();
    m.world.addRigidBody(&b, rb->isKinematic_ ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter,
                         btBroadphaseProxy::AllFilter);
    b.setGravity(btVector3(0, 0, 0));
    bp.inWorld = true;
    rb->sleeping_ = false;
    // The pose was just read from the transform, so the next sync need not treat it as moved by
    // hand.
    rb->syncedVersion_ = rb->transform()->worldVersion();
    m.aabbsStale = true;

    // Triggers riding on the body keep their place on it.
    for (Collider* c : rb->triggers_)
        if (c->proxy_) localPoseInBody(*c, *c->proxy_, *rb);
}

// ---------------------------------------------------------------------------------------------
// The step.

void PhysicsWorld::FixedStep(float dt) {
    // One step from start to finish: sync, place scripted moves, apply forces and wheels, let
    // Bullet solve, copy poses back and report touches. Events come last, so hooks see transforms
    // and velocities as the step left them. A step of no length is ignored before it can divide by
    // dt.
    if (dt <= 0) return;
    Impl& m = *impl_;
    SyncTransforms();

    // Scripted moves of kinematic bodies, and their speed for the contacts they make.
    for (size_t i = 0; i < m.bodies.size(); ++i) {
        Rigidbody* rb = m.bodies[i];
        BodyProxy& bp = *m.bodyProxies[i];
        if (!bp.inWorld) continue;
        btRigidBody& b = *bp.body;
        if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
            // Position and rotation can be asked for separately; the missing half is filled in
            // from the transform, and the request is used up here.
            Vector3 p = rb->hasMovePosition_ ? rb->movePosition_ : rb->transform()->position();
            Quaternion q = rb->hasMoveRotation_ ? rb->moveRotation_.normalized() : rb->transform()->rotation();
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
            btTransform t = pose(p + q * rb->centerOfMass_, q);
            b.setWorldTransform(t);
            if (!rb->isKinematic_) {
                // A dynamic body has no path to follow: it is simply put there.
                b.setInterpolationWorldTransform(t);
                b.updateInertiaTensor();
                b.activate(true);
                // Written at once so that wheels and riding triggers see the new place in this
                // step; the version is noted so the next sync does not take it for another
                // teleport.
                rb->transform()->SetPositionAndRotation(p, q);
                rb->syncedVersion_ = rb->transform()->worldVersion();
            } else {
                // Its transform is left at the old pose until the step is over; this flag tells
                // the loop after the step to copy the new one back.
                rb->movedByScript_ = true;
            }
        }
    }

    const Vector3 g = Physics::gravity();
    bool anyWheels = false;
    for (size_t i = 0; i < m.bodies.size(); ++i) {
        Rigidbody* rb = m.bodies[i];
        BodyProxy& bp = *m.bodyProxies[i];
        rb->simulatedThisStep_ = false;
        if (!bp.inWorld) continue;
        btRigidBody& b = *bp.body;
        if (rb->isKinematic_) {
            btVector3 lin, ang;
            // Bullet last stored the interpolation pose in the step before, so the difference to
            // the current pose is this step's movement: 0.1 m in 0.02 s gives 5 m/s. A body that
            // did not move gets zero.
            btTransformUtil::calculateVelocity(b.getInterpolationWorldTransform(), b.getWorldTransform(), dt, lin, ang);
            rb->velocity_ = rb->preStepVelocity_ = vec(lin);
            rb->angularVelocity_ = vec(ang);
            rb->IntegrateForces(0.f, {});  // forces on a kinematic body are dropped
            continue;
        }
        // A request to sleep also throws away forces gathered so far, which could otherwise wake
        // the body again a few lines below.
        if (rb->sleepRequested_) {
            rb->sleepRequested_ = false;
            rb->IntegrateForces(0.f, {});
            rb->velocity_ = rb->angularVelocity_ = {};
            SleepBody(rb);
        }
        bool driven = false;
        for (WheelCollider* w : rb->wheels_) driven |= w->motorTorque() != 0.f;
        if (!b.isActive()) {
            // A sleeping body is skipped before forces are applied, or gravity would build up
            // speed in it. Pending input or a wheel with motor torque wakes it.
            if (!rb->HasPendingInput() && !driven) {
                rb->sleeping_ = true;
                rb->preStepVelocity_ = {};
                continue;
            }
            b.activate(true);
        }
        rb->sleeping_ = false;
        rb->simulatedThisStep_ = true;
        const btMatrix3x3& inv = b.getInvInertiaTensorWorld();
        // Taken fresh, because it changes as the body turns. Rows follow one another: row 1,
        // column 2 is element 5.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) rb->invInertiaWorld_[r * 3 + c] = static_cast<float>(inv[r][c]);
        rb->IntegrateForces(dt, g);
        if (!rb->wheels_.empty()) {
            // Done at most once here, ahead of the first body with wheels: the step left the boxes
            // behind the bodies, and a ray is first tested against boxes.
            if (!anyWheels && m.aabbsStale) {
                m.world.updateAabbs();
                m.aabbsStale = false;
            }
            anyWheels = true;
            WheelCollider::SimulateBody(*rb, dt, g);
        }
        rb->ApplyDampingAndLimits(dt);
        // The velocity before contacts are solved; once Bullet has stepped, velocity_ holds what
        // the collision left over.
        rb->preStepVelocity_ = rb->velocity_;
        b.setLinearVelocity(bt(rb->velocity_));
        b.setAngularVelocity(bt(rb->angularVelocity_));
    }
    // A dynamic body may have been put elsewhere by a scripted move since the sync, and its
    // triggers must be there before Bullet looks for overlaps.
    UpdateRidingTriggers(false);

    // With zero substeps Bullet takes one step of exactly dt, without saving up time or
    // interpolating poses; the caller alone sets the pace.
    m.world.stepSimulation(dt, 0, dt);
    // Bullet refreshed the boxes before it moved the bodies, so they now lag by a step. The first
    // query that needs them pays for the update.
    m.aabbsStale = true;
    ++steps_;

    // Poses back into the transforms.
    for (size_t i = 0; i < m.bodies.size(); ++i) {
        Rigidbody* rb = m.bodies[i];
        BodyProxy& bp = *m.bodyProxies[i];
        if (!bp.inWorld) continue;
        const btRigidBody& b = *bp.body;
        if (rb->isKinematic_) {
            // For kinematic bodies the transform leads and Bullet follows, so there is nothing to
            // copy back unless a scripted move went to Bullet first.
            if (!rb->movedByScript_) continue;
            rb->movedByScript_ = false;
        } else {
            if (!rb->simulatedThisStep_) continue;
            rb->velocity_ = vec(b.getLinearVelocity());
            rb->angularVelocity_ = vec(b.getAngularVelocity());
            rb->sleeping_ = !b.isActive();
        }
        const btTransform& t = b.getWorldTransform();
        Quaternion q = quat(t.getRotation());
        // The reverse of the pose given to Bullet: origin (5, 1, 0) less a centre of mass of (0,
        // 1, 0) is the object at (5, 0, 0) again.
        rb->transform()->SetPositionAndRotation(vec(t.getOrigin()) - q * rb->centerOfMass_, q);
        rb->syncedVersion_ = rb->transform()->worldVersion();
        // Moving the body changed the versions of what hangs below it; noting them here spares the
        // next sync a look at these colliders. Wheels are included because they hold slots too.
        for (Collider* c : rb->solids_) c->syncedVersion_ = c->transform()->worldVersion();
        for (Collider* c : rb->triggers_) c->syncedVersion_ = c->transform()->worldVersion();
        for (Collider* c : rb->wheels_) c->syncedVersion_ = c->transform()->worldVersion();
    }

    // Touching pairs into enter / stay / exit.
    auto& touches = events_.touches();
    int manifolds = m.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* pm = m.dispatcher.getManifoldByIndexInternal(i);
        int n = pm->getNumContacts();
        if (n == 0) continue;
        const ProxyTag* t0 = tagOf(pm->getBody0());
        const ProxyTag* t1 = tagOf(pm->getBody1());
        if (!t0 || !t1) continue;
        bool trigger = ((t0->category | t1->category) & kTrigger) != 0;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = pm->getContactPoint(j);
            float d = static_cast<float>(pt.getDistance());
            // Triggers need a real overlap, while solids may be up to a centimetre apart, since
            // the solver holds resting bodies slightly off each other. A gap of 0.005 m counts for
            // two solids and not for a trigger.
            if (trigger ? d > 0.f : d > kContactOffset) continue;
            Collider* a = colliderAt(pm->getBody0(), pt.m_index0);
            Collider* b = colliderAt(pm->getBody1(), pt.m_index1);
            if (!a || !b) continue;
            ContactEvents::Touch touch;
            touch.a = a;
            touch.b = b;
            // Midway between the two surfaces, so that neither side's penetration shifts the
            // reported point.
            touch.point = vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            touch.normalOnB = vec(pt.m_normalWorldOnB);
            touch.separation = d;
            touch.impulse = static_cast<float>(pt.getAppliedImpulse());
            touch.trigger = trigger;
            touches.push_back(touch);
        }
        // Bullet keeps old points of a pair while the solver holds the bodies apart; through a
        // trigger nothing does, and stale points would outlive the overlap. Start afresh.
        if (trigger) pm->clearManifold();
    }
    events_.Process();
}

// ---------------------------------------------------------------------------------------------
// Queries.

void PhysicsWorld::EnsureAabbs() {
    // The queries below call this before they touch the broadphase. It refreshes boxes and nothing
    // more: transforms changed by hand and colliders still queued reach Bullet through
    // SyncTransforms.
    if (!impl_->aabbsStale) return;
    impl_->world.updateAabbs();
    impl_->aabbsStale = false;
}

namespace {
void fillHit(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal, float distance,
             int triangle) {
    hit.point = vec(point);
    // A zero normal is passed on as it is, because dividing by its length would give NaN.
    hit.normal = vec(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
    hit.triangleIndex = triangle;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                           int layerMask, bool hitTriggers) {
    float len = direction.magnitude();
    // The direction need not be of unit length, but one too short to normalise finds nothing.
    // Written as a negation, the distance test also turns NaN away.
    if (len < 1e-12f || !(maxDistance > 0)) return false;
    EnsureAabbs();
    float dist = std::min(maxDistance, kMaxRay);
    btVector3 from = bt(origin), to = bt(origin + direction / len * dist);
    RayCallback cb(from, to);
    cb.layerMask = layerMask;
    cb.hitTriggers = hitTriggers;
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hitCollider) return false;
    // The fraction refers to the shortened ray, hence dist and not maxDistance: an endless ray is
    // cut to 1e6, and a fraction of 0.00002 means 20 m. `hit` may be null when a yes or no is
    // enough.
    if (hit) fillHit(*hit, cb.hitCollider, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                     static_cast<float>(cb.m_closestHitFraction) * dist, cb.hitTriangle);
    return true;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                              bool hitTriggers, std::vector<RaycastHit>& out) {
    out.clear();
    float len = direction.magnitude();
    if (len < 1e-12f || !(maxDistance > 0)) return;
    EnsureAabbs();
    float dist = std::min(maxDistance, kMaxRay);
    btVector3 from = bt(origin), to = bt(origin + direction / len * dist);
    AllRayCallback cb;
    cb.from = from;
    cb.to = to;
    cb.layerMask = layerMask;
    cb.hitTriggers = hitTriggers;
    impl_->world.rayTest(from, to, cb);
    // One hit per collider, the nearest.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    // As the hits are sorted, the first one seen of a collider is its nearest, and `out` ends up
    // ordered from near to far. Hits on A at 0.2, B at 0.3 and A again at 0.5 give A, B.
    for (const auto& h : cb.hits) {
        bool seen = std::any_of(out.begin(), out.end(), [&](const RaycastHit& r) { return r.collider == h.collider; });
        if (seen) continue;
        RaycastHit r;
        fillHit(r, h.collider, from.lerp(to, h.fraction), h.normal, h.fraction * dist, h.triangle);
        out.push_back(r);
    }
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              RaycastHit* hit, int layerMask, bool hitTriggers) {
    float len = direction.magnitude();
    if (len < 1e-12f || !(maxDistance > 0) || !(radius > 0)) return false;
    EnsureAabbs();
    float dist = std::min(maxDistance, kMaxRay);
    btSphereShape sphere(radius);
    btVector3 from = bt(origin), to = bt(origin + direction / len * dist);
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    SweepCallback cb(from, to);
    cb.layerMask = layerMask;
    cb.hitTriggers = hitTriggers;
    impl_->world.convexSweepTest(&sphere, a, b, cb);
    if (!cb.hasHit() || !cb.hitCollider) return false;
    // The distance is how far the centre of the sphere travels before it touches, not the distance
    // to the contact point.
    if (hit) fillHit(*hit, cb.hitCollider, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                     static_cast<float>(cb.m_closestHitFraction) * dist, cb.hitTriangle);
    return true;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                                 std::vector<Collider*>& out) {
    out.clear();
    if (!(radius > 0)) return;
    EnsureAabbs();
    Impl& m = *impl_;
    // Sphere and object belong to the Impl and are changed for the call, so two overlap queries
    // must not run at the same time. The colliders come out in the order Bullet meets them, not by
    // distance.
    m.querySphere.setUnscaledRadius(radius);
    m.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
    OverlapCallback cb;
    cb.self = &m.queryObject;
    cb.layerMask = layerMask;
    cb.hitTriggers = hitTriggers;
    cb.out = &out;
    m.world.contactTest(&m.queryObject, cb);
}

void PhysicsWorld::BeginWheelRays(const Vector3& lo, const Vector3& hi) {
    Impl& m = *impl_;
    // Must come before the walk, as refreshing boxes rearranges the tree and would make the
    // gathered nodes worthless.
    EnsureAabbs();
    // A wheel's ray is a metre or two long, but every node of the broadphase near the root spans
    // the terrain or the sea, so each ray would walk nearly the whole tree. Walk it once for all
    // of a body's wheels, keeping the leaves whose boxes come near any of them (with room to
    // spare for rounding); each ray then tests just those, exactly as the walk would have.
    constexpr btScalar kRoom = 0.5f;
    // Kept for CastWheelRay, which uses the gathered leaves just for rays that lie wholly within
    // this box.
    m.wheelLo = bt(lo) - btVector3(kRoom, kRoom, kRoom);
    m.wheelHi = bt(hi) + btVector3(kRoom, kRoom, kRoom);
    const btDbvtVolume near = btDbvtVolume::FromMM(m.wheelLo, m.wheelHi);
    m.wheelLeaves.clear();
    // Both trees, the moving objects' first, each depth first taking the second child first: the
    // order in which the broadphase's own ray walk meets its leaves.
    for (const btDbvt& tree : m.broadphase.m_sets) {
        if (!tree.m_root) continue;
        m.walk.clear();
        m.walk.push_back(tree.m_root);
        while (!m.walk.empty()) {
            const btDbvtNode* node = m.walk.back();
            m.walk.pop_back();
            if (!Intersect(node->volume, near)) continue;
            if (node->isinternal()) {
                // The walk takes from the end, so the child pushed last is visited first. The
                // order matters: of two hits at the same distance the first one stands, and both
                // ways of casting should pick the same.
                m.walk.push_back(node->childs[0]);
                m.walk.push_back(node->childs[1]);
            } else {
                m.wheelLeaves.push_back(node);
            }
        }
    }
    m.wheelRaysOpen = true;
}

void PhysicsWorld::EndWheelRays() { impl_->wheelRaysOpen = false; }

// The nearest solid below a wheel, with triggers and the body itself left out. Direction must be
// of unit length, since it is not normalised here and the distance is the fraction times `length`.
bool PhysicsWorld::CastWheelRay(const Vector3& origin, const Vector3& direction, float length, const Rigidbody* self,
                                WheelRay& out) {
    if (!(length > 0)) return false;
    Impl& m = *impl_;
    // Boxes brought up to date here would change the tree the leaves were gathered from.
    if (m.aabbsStale) m.wheelRaysOpen = false;
    EnsureAabbs();
    btVector3 from = bt(origin), to = bt(origin + direction * length);
    RayCallback cb(from, to);
    cb.hitTriggers = false;
    cb.ignore = self;
    const auto inside = [&m](const btVector3& p) {
        return p.x() >= m.wheelLo.x() && p.y() >= m.wheelLo.y() && p.z() >= m.wheelLo.z() &&
               p.x() <= m.wheelHi.x() && p.y() <= m.wheelHi.y() && p.z() <= m.wheelHi.z();
    };
    // The box is convex, so a ray with both ends inside lies inside throughout and cannot meet a
    // leaf that was not gathered.
    if (m.wheelRaysOpen && inside(from) && inside(to)) {
        // What the world's ray test does, over the gathered leaves: the same box test per leaf
        // (a leaf passes only inside parents that pass), then the same exact test per object.
        btVector3 dir = to - from;
        dir.normalize();
        // A large number stands in for the reciprocal of zero, so an axis along which the ray does
        // not move needs no case of its own in the box test.
        const btVector3 inverse(dir[0] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[0],
                                dir[1] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[1],
                                dir[2] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[2]);
        unsigned int signs[3] = {inverse[0] < 0.0, inverse[1] < 0.0, inverse[2] < 0.0};
        const btScalar lambdaMax = dir.dot(to - from);
        const btVector3 zero(0, 0, 0);
        btTransform fromPose, toPose;
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        for (const btDbvtNode* leaf : m.wheelLeaves) {
            const btVector3 bounds[2] = {leaf->volume.Mins() - zero, leaf->volume.Maxs() - zero};
            btScalar tmin = 1.f;
            if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0.f, lambdaMax)) continue;
            // A hit at the very start cannot be beaten, so the remaining leaves are passed over.
            if (cb.m_closestHitFraction == btScalar(0.f)) continue;
            auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // The filter settles boxes and spheres by itself and answers false for them; for other
            // shapes Bullet's test for a single object follows and reports through the same
            // callback.
            if (cb.needsCollision(o->getBroadphaseHandle()))
                btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        }
    } else {
        m.world.rayTest(from, to, cb);
    }
    if (!cb.hasHit() || !cb.hitCollider) return false;
    // Once hitCollider is set, the result no longer depends on which of the two paths found it.
    out.distance = static_cast<float>(cb.m_closestHitFraction) * length;
    out.point = vec(cb.m_hitPointWorld);
    out.normal = vec(cb.m_hitNormalWorld.normalized());
    out.collider = cb.hitCollider;
    out.body = cb.hitCollider->attachedRigidbody();
    return true;
}

}  // namespace engine
