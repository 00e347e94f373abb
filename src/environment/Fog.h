#pragma once
// A volume that travels with its target at the offset it had when the flight began: the mist
// and the rain around the camera.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace contrail {

class Fog : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;

    void Start() override;
    void Update() override;
    const engine::Vector3& followOffset() const { return offset_; }

private:
    engine::Vector3 offset_{};
    bool started_ = false;
};

}  // namespace contrail
