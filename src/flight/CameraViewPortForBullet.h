#pragma once
// The gun's view volume in front of the camera, narrower than the missile's.
#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}

namespace contrail {

class CameraViewPortForBullet : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace contrail
