#pragma once
// A free-fall bomb of the bombing run. It noses along its fall with its fins spinning; a hard
// enough impact sets off the blast, which pushes every body around it, and the bomb is gone.
// The target area counts the hit by the bomb's "PlayerBomb" tag.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace contrail {

class Bomb : public engine::Behaviour {
public:
    bool isRealBlastEffect = true;
    engine::Ref<engine::GameObject> blastPartical;
    float minmmumExplosionForce = 5.f;
    float radius = 40.f;
    float explosionForce = 10.f;
    engine::Rigidbody* rb = nullptr;
    engine::Ref<engine::Transform> rotatedObject;
    bool isExploded = false;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// The impact: what a collision at `impactSpeed` does (public for tests).
    void Impact(float impactSpeed);
};

}  // namespace contrail
