#pragma once
// A parachute that opens: it grows from nothing to full size in about two seconds.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace contrail {

class Parachute : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> parachute;
    float scalValue = 0.01f;

    void Update() override;
};

}  // namespace contrail
