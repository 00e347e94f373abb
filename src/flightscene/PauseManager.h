#pragma once
// The control-scheme and graphics switches inside the pause screen. The selected option is
// drawn opaque, the others faded.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace contrail {

class PauseManager : public engine::Behaviour {
public:
    /// Position 0 the tilt option, position 1 the joystick option.
    std::array<engine::Ref<engine::GameObject>, 2> m_ControlScheme;
    std::vector<engine::Ref<engine::GameObject>> m_Graphics;
    engine::Ref<engine::GameObject> m_SettingsPanel;
    engine::Ref<engine::GameObject> Target;
    bool checkGraphics = false;
    bool checkState = false;  // the wanted scheme: true the joystick
    int checkType = 0;

    /// Opacity of an option that is not selected.
    static constexpr float kFaded = 0.35f;

    void OnEnable() override;
    void Update() override;

    void CheckState(bool state);
    void CheckType(int type);
    void setState(engine::GameObject* target);
    void Back();

    static bool IsOpaque(const engine::GameObject* option);
    static void SetOpaque(engine::GameObject* option, bool opaque);

private:
    engine::Ref<engine::GameObject> pendingFade_;
    bool fadeNextFrame_ = false;
};

}  // namespace contrail
