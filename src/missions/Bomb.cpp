/*
 * Turns the bomb along its fall until a collision of at least minmmumExplosionForce sets it off.
 * isExploded then stops Update and any further impact, so several contacts give one blast.
 */
#include "missions/Bomb.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace contrail {

using namespace engine;

void Bomb::Awake() { rb = GetComponent<Rigidbody>(); }

void Bomb::Update() {
    if (isExploded) return;
    // Below 0.01 units per second the velocity gives no usable direction, so the last rotation
    // stays.
    if (rb && rb->velocity().sqrMagnitude() > 1e-4f)
        transform()->setRotation(Quaternion::LookRotation(rb->velocity().normalized(), Vector3::up()));
    if (Transform* spin = rotatedObject.get()) spin->Rotate(Vector3{0.f, 0.f, 480.f * Time::deltaTime()});
}

void Bomb::OnCollisionEnter(const Collision& collision) { Impact(collision.relativeVelocity.magnitude()); }

void Bomb::Impact(float impactSpeed) {
    if (isExploded || impactSpeed < minmmumExplosionForce) return;
    isExploded = true;
    const Vector3 at = transform()->position();
    if (GameObject* blast = blastPartical.get()) {
        // Detached first, or the blast would be destroyed together with the bomb; it gets five
        // seconds of its own instead.
        blast->transform()->SetParent(nullptr, true);
        blast->transform()->setPosition(at);
        blast->SetActive(true);
        Object::Destroy(blast, 5.f);
    }
    if (isRealBlastEffect) {
        for (Collider* c : Physics::OverlapSphere(at, radius)) {
            Rigidbody* body = c ? c->attachedRigidbody() : nullptr;
            // The bomb's own body is left out, and the last argument grows with the force: 5 for
            // the default 10.
            if (body && body != rb) body->AddExplosionForce(explosionForce, at, radius, explosionForce * 0.5f);
        }
    }
    Object::Destroy(gameObject());
}

}  // namespace contrail
