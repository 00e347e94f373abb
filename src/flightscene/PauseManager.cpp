/*
 * Switches the flight between tilt and joystick and shows which option is selected. The opacity of
 * the two option objects doubles as the record of the current scheme: CheckState notes the wanted
 * one, and CheckType(5) compares it with what is opaque, then swaps, saves and applies. CheckState
 * therefore has to come before CheckType. Graphics options go through setState, which leaves the
 * fading of the others to the next Update.
 */
#include "flightscene/PauseManager.h"

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "flightscene/GamePlayManager.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using namespace engine;

bool PauseManager::IsOpaque(const GameObject* option) {
    if (!option) return false;
    auto* g = option->GetComponent<CanvasGroup>();
    // An option without a CanvasGroup has never been faded, so it counts as opaque.
    return !g || g->alpha >= 1.f;
}

void PauseManager::SetOpaque(GameObject* option, bool opaque) {
    if (!option) return;
    auto* g = option->GetComponent<CanvasGroup>();
    if (!g) g = option->AddComponent<CanvasGroup>();
    g->alpha = opaque ? 1.f : kFaded;
}

void PauseManager::OnEnable() {
    // Any saved value other than 1 selects tilt.
    const bool joystick = PlayerPrefs::GetInt(keys::JoystickState) == 1;
    SetOpaque(m_ControlScheme[1], joystick);
    SetOpaque(m_ControlScheme[0], !joystick);
    checkState = joystick;
}

void PauseManager::CheckState(bool state) { checkState = state; }

void PauseManager::CheckType(int type) {
    checkType = type;
    if (type != 5) return;
    GameObject* tilt = m_ControlScheme[0];
    GameObject* stick = m_ControlScheme[1];
    bool changed = false;
    // With tilt opaque and the joystick wanted, stick goes to 1, tilt to 0.35 and a 1 is saved.
    // Asking for the scheme already shown matches neither branch, so nothing is written or
    // applied.
    if (IsOpaque(tilt) && checkState) {
        SetOpaque(stick, true);
        SetOpaque(tilt, false);
        checkState = true;
        changed = true;
    } else if (IsOpaque(stick) && !checkState) {
        SetOpaque(tilt, true);
        SetOpaque(stick, false);
        checkState = false;
        changed = true;
    }
    if (!changed) return;
    PlayerPrefs::SetInt(keys::JoystickState, checkState ? 1 : 0);
    if (GamePlayManager::_Instance) GamePlayManager::_Instance->SelectControlScheme();
}

void PauseManager::setState(GameObject* target) {
    Target = target;
    SetOpaque(target, true);
    // Despite its name, this is the option that stays opaque. A second call before the next Update
    // replaces the first; with null, all of m_Graphics fades.
    pendingFade_ = target;
    fadeNextFrame_ = true;
}

void PauseManager::Update() {
    if (!fadeNextFrame_) return;
    fadeNextFrame_ = false;
    for (auto& g : m_Graphics)
        if (g && g.get() != pendingFade_.get()) SetOpaque(g, false);
}

void PauseManager::Back() {
    if (m_SettingsPanel) m_SettingsPanel->SetActive(false);
}

}  // namespace contrail
