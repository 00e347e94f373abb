#pragma once
// The radar map's camera: hangs 200 m above the aircraft.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace contrail {

class MinimapCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float height = 200.f;

    void Update() override;
};

}  // namespace contrail
