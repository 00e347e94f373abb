#pragma once
// A boat that sinks for its mission: a straight slide from where it floats to `DrownPostion`
// over `drownTime` seconds, after which it counts as drowned.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace contrail {

class BoatDrowning : public engine::Behaviour {
public:
    /// Where the boat ends up, in its parent's space.
    engine::Vector3 DrownPostion{0.f, -8.f, 0.f};
    float drownTime = 10.f;
    bool isDrowned = false;

    void Start() override;
    void Update() override;
    float elapsed() const { return elapsed_; }

private:
    engine::Vector3 start_{};
    float elapsed_ = 0.f;
};

}  // namespace contrail
