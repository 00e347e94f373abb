#pragma once
// Desktop testing aid: the C key swaps which of two cameras is on.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace contrail {

class switchCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera1;
    engine::Ref<engine::Camera> camera2;

    void Update() override;
    void Swap();
};

}  // namespace contrail
