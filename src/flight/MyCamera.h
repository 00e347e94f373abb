#pragma once
// The camera that renders the flight right now: the chase camera or the cockpit camera. The
// HUD's world-space widgets and the direction pointers project through it.
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace contrail {

struct MyCamera {
    /// Reads as null once that camera is gone.
    static inline engine::Ref<engine::Camera> current;
};

}  // namespace contrail
