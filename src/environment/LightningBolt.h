#pragma once
// A lightning bolt between two points: a jagged, forking ribbon that changes its shape every
// frame while it shows, drawn additively so it glows against any sky.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
}

namespace contrail {

class LightningBolt : public engine::Behaviour {
public:
    engine::Vector3 StartPosition;
    engine::Vector3 EndPosition;
    /// Points along the main channel.
    int segments = 18;
    /// Sideways wander, as a share of the bolt's length.
    float chaos = 0.09f;
    engine::Ref<engine::LineRenderer> channel;
    /// A wide, faint ribbon along the channel: the glow round the hot core.
    engine::Ref<engine::LineRenderer> glow;
    engine::Ref<engine::LineRenderer> branch;

    void Update() override;
    /// Lays the channel out now (the renderer also does it every frame it shows).
    void Trigger();

private:
    unsigned seed_ = 0x51a3u;
    float Rand();
};

}  // namespace contrail
