#pragma once
// The read-out of the scene's reference point (the runway's distance-measuring beacon): distance
// to the camera in nautical miles and kilometres, and the free camera's slew speed.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace contrail {

/// The free-flying camera's controller, as the read-out sees it.
class ISlewCamera {
public:
    virtual ~ISlewCamera() = default;
    virtual float slewSpeed() const = 0;
};

class ReferenceDistance : public engine::Behaviour {
public:
    engine::Ref<engine::Text> speedCanvasText;
    engine::Ref<engine::Text> distanceCanvasText;
    ISlewCamera* lookAround = nullptr;

    void Start() override;
    void Update() override;

    static std::string DistanceText(float metres);
    static std::string SpeedText(float speed);
};

}  // namespace contrail
