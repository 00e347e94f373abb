#pragma once
// The settings, in the menu's settings page and in the flight's settings pop-up: control
// scheme, sound, music, graphics quality and vibration, and at a desktop the three volumes,
// full screen and the key bindings. Every choice is stored at once and takes effect at once;
// sound and music changes are announced on the flight's hub so that playing sounds follow.
#include <array>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Toggle;
class Text;
}  // namespace engine

namespace contrail {

class SettingsManager : public engine::Behaviour {
public:
    /// The switch numbers of CheckType.
    static constexpr int kVibrationSwitch = 4, kControlSchemeSwitch = 5;

    engine::Ref<engine::GameObject> m_SettingsPanel;
    engine::Ref<engine::Toggle> m_GraphicsLow, m_GraphicsHigh, m_GraphicsUltraHigh;
    engine::Ref<engine::Toggle> soundToggleOn, soundToggleOff, musicToggleOn, musicToggleOff;
    /// Two options each, whose opacity shows the current choice: the control scheme's tilt
    /// and on-screen stick, vibration's off and on.
    std::array<engine::Ref<engine::GameObject>, 2> m_ControlScheme;
    std::array<engine::Ref<engine::GameObject>, 2> m_Vibration;
    /// Which option was tapped last: false the first, true the second.
    bool checkState = false;
    int checkType = 0;

    // Desktop extras; any may be missing.
    engine::Ref<engine::Slider> masterSlider, musicSlider, soundSlider;
    engine::Ref<engine::Toggle> fullScreenToggle;
    /// What Back does (the menu's back, or closing a pop-up); hides m_SettingsPanel when unset.
    std::function<void()> back;

    /// Switches the flight's controls at once when the scheme changes during a flight; the
    /// flight scene sets it.
    static inline std::function<void()> onControlSchemeChanged;

    void OnEnable() override;
    void Update() override;

    /// Shows the stored state on every widget and applies the stored graphics level.
    void setDefaultValue();
    void CheckState(bool state);
    void CheckType(int type);
    void GraphicSettingChange(engine::Toggle* toggle);
    void SoundOnOff(engine::Toggle* toggle);
    void MusicOnOff(engine::Toggle* toggle);
    /// Shows `target` fully opaque.
    void setState(engine::GameObject* target);
    void Back();
    /// Runs a two-option switch (kControlSchemeSwitch or kVibrationSwitch) after a tap.
    void Toggle(int type);

    /// Applies the stored graphics level to the drawing.
    static void changeGraphics();

    // The volumes, 0 to 1: stored (flushed) and handed to the mix at once.
    static float MasterVolume();
    static void SetMasterVolume(float v);
    static float MusicVolume();
    static void SetMusicVolume(float v);
    static float SoundVolume();
    static void SetSoundVolume(float v);
    /// Full screen, stored and applied to the window when there is one.
    static bool FullScreen();
    static void SetFullScreen(bool on);
    /// The stored volumes to the mix, and the stored full screen to the window: once at start.
    static void ApplyStoredSettings();

    /// An option of a two-option switch is showing when it is opaque.
    static bool IsShowing(const engine::GameObject* option);
    static void Show(engine::GameObject* option, bool showing);
    /// Opacity of an option that is not the current one: readable, clearly not chosen.
    static constexpr float kHiddenAlpha = 0.3f;

private:
    void ShowSwitch(std::array<engine::Ref<engine::GameObject>, 2>& sw, bool second);
    void ShowVolumes();
    bool showing_ = false;  // widgets are being set from the store: their events store nothing
    bool shownFullScreen_ = false;
};

}  // namespace contrail
