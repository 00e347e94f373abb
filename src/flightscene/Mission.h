#pragma once
// A small marker for a mission object with its description and spawn point. It tells its own
// object when the mission starts (its first frame) and on every frame after; nothing in the
// mission scripts depends on it.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace contrail {

class Mission : public engine::Behaviour {
public:
    std::string description;
    engine::Ref<engine::Transform> PlayerSpawnPoint;
    /// What the object hears as "OnStart" and "OnUpdate".
    std::function<void()> OnStart, OnUpdate;

    void Start() override {
        if (OnStart) OnStart();
    }
    void Update() override {
        if (OnUpdate) OnUpdate();
    }
};

}  // namespace contrail
