#pragma once
// The menu's start-up work: the first-run set-up, the top bar, and the aircraft that fly over
// the title page only.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace contrail {

class MenuManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> startAircraft;
    engine::Ref<engine::GameObject> privacyPolicy;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace contrail
