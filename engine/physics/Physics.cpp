/*
 * Holds the process-wide physics settings and forwards scene queries to the world of the active
 * scene. Each query first brings that world in line with the transforms, then turns its trigger
 * option into a plain yes or no from the global setting. Without an active world, queries report
 * no hit or an empty list. Settings live in file-level variables without locking and are shared by
 * all worlds.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr Vector3 kDefaultGravity{0, -9.81f, 0};
Vector3 g_gravity = kDefaultGravity;
bool g_queriesHitTriggers = true;
uint32_t g_layerMatrix[32];
bool g_layerMatrixReady = false;

// Each layer starts with all 32 bits set, meaning it meets every other layer. The fill runs on
// first use and again after ResetSettings clears the flag.
void ensureLayerMatrix() {
    if (g_layerMatrixReady) return;
    std::fill(std::begin(g_layerMatrix), std::end(g_layerMatrix), ~0u);
    g_layerMatrixReady = true;
}

// Syncing here lets a query see an object that was moved a moment ago, without waiting for the
// next step.
PhysicsWorld* activeWorld() {
    PhysicsWorld* w = PhysicsWorld::Active();
    if (w) w->SyncTransforms();
    return w;
}
}  // namespace

Vector3 Physics::gravity() { return g_gravity; }
void Physics::setGravity(const Vector3& g) { g_gravity = g; }
bool Physics::queriesHitTriggers() { return g_queriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool on) { g_queriesHitTriggers = on; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    ensureLayerMatrix();
    if (ignore) {
        // Both rows are written to keep the matrix symmetric, because pair checks read only one of
        // them. Ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
        g_layerMatrix[a] &= ~(1u << b);
        g_layerMatrix[b] &= ~(1u << a);
    } else {
        g_layerMatrix[a] |= 1u << b;
        g_layerMatrix[b] |= 1u << a;
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // Layers outside 0 to 31 have no row and count as not ignored, which agrees with the full mask
    // LayerCollisionMask returns for them.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (LayerCollisionMask(a) & (1u << b)) == 0;
}

uint32_t Physics::LayerCollisionMask(int layer) {
    if (layer < 0 || layer > 31) return ~0u;
    ensureLayerMatrix();
    return g_layerMatrix[layer];
}

void Physics::ResetSettings() {
    g_gravity = kDefaultGravity;
    g_queriesHitTriggers = true;
    // The matrix is refilled at its next use rather than here.
    g_layerMatrixReady = false;
}

// An explicit Collide or Ignore wins over the global setting; only UseGlobal consults it.
bool Physics::ResolveTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && g_queriesHitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    return w && w->Raycast(origin, direction, maxDistance, nullptr, layerMask, ResolveTriggers(triggers));
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    return w && w->Raycast(origin, direction, maxDistance, &hit, layerMask, ResolveTriggers(triggers));
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    if (PhysicsWorld* w = activeWorld())
        w->RaycastAll(origin, direction, maxDistance, layerMask, ResolveTriggers(triggers), out);
    return out;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 d = end - start;
    // The world normalises the direction, so the segment's length has to be passed as the
    // distance. From (0,0,0) to (0,3,4) the ray is 5 long. Equal end points give a zero direction,
    // which the world rejects as no hit.
    return Raycast(start, d, d.magnitude(), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    Vector3 d = end - start;
    return Raycast(start, d, hit, d.magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = activeWorld();
    return w && w->SphereCast(origin, radius, direction, maxDistance, &hit, layerMask, ResolveTriggers(triggers));
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (PhysicsWorld* w = activeWorld()) w->OverlapSphere(center, radius, layerMask, ResolveTriggers(triggers), out);
    return out;
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Builds the full overlap list just to see whether it is empty, so it costs as much as
    // OverlapSphere.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

// The returned world is not needed; the sync inside activeWorld is the effect wanted.
void Physics::SyncTransforms() { activeWorld(); }

}  // namespace engine
