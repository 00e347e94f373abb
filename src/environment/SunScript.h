#pragma once
// Keeps the sun's disc and glow at a fixed offset from what it follows, so it never comes
// nearer however far the aircraft flies.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class LightSprites;
class Transform;
}

namespace contrail {

class SunScript : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    /// The sun sits at target − offset; the weather sets x.
    engine::Vector3 offset{-25.f, -3000.f, -9000.f};
    /// The colour of the sun's flare; the weather sets it.
    engine::Color flareColor = engine::Color::white();

    void FixedUpdate() override;
    void Update() override;

private:
    engine::Ref<engine::LightSprites> glow_;
    uint64_t glowFoundAt_ = 0;
};

}  // namespace contrail
