#pragma once
// A short-lived effect (a burst, a wreck's fire) that goes back to its pool after `lifetime`.
#include "engine/core/Behaviour.h"

namespace contrail {

class PooledEffect : public engine::Behaviour {
public:
    float lifetime = 2.f;
    void OnEnable() override { age_ = 0.f; }
    void Update() override;

private:
    float age_ = 0.f;
};

}  // namespace contrail
