#pragma once
// The sea's surface: two texture layers drifting in opposite directions, and a grey veil on
// the top layer while the camera is low over the water.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
}

namespace contrail {

class WaterSet : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> waterPlane1;
    engine::Ref<engine::MeshRenderer> waterPlane2;
    float scrollSpeed = 0.01f;
    /// Camera height at or below which the top layer shows its veil.
    float minHeight = 60.f;

    void Update() override;
};

}  // namespace contrail
