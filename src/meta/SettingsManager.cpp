/*
 * Ties the settings page's widgets to the stored preferences and to the systems that act on them.
 * setDefaultValue fills the widgets from storage without notifying, while the change handlers go
 * the other way: they store the value, then pass it to the audio, the graphics, the window or the
 * event hub. The showing_ flag keeps a refill from being taken for a player's change. The volume
 * and full-screen functions work on stored values, and ApplyStoredSettings puts those into force
 * without needing the widgets.
 */
#include "meta/SettingsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "events/Events.h"
#include "meta/GraphicsLevel.h"
#include "progress/DirectPrefs.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressKeys.h"
#include "services/BKMusic.h"
#include "services/Vibration.h"

namespace contrail {

using namespace engine;

namespace {

// Brings a stored or dragged value into 0 to 1: 1.4 becomes 1 and -0.2 becomes 0. NaN and infinity
// give full volume, as std::clamp would let NaN through.
float Volume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f; }

// Null without an engine, without a window system or while the window is hidden; callers then work
// with the stored setting alone.
Window* GameWindow() {
    Engine* e = Engine::current();
    Window* w = e ? e->GetSystem<Window>() : nullptr;
    return w && !w->hidden() ? w : nullptr;
}

}  // namespace

// ---- the two-option switches ----

bool SettingsManager::IsShowing(const GameObject* option) {
    // An option without a CanvasGroup has never been dimmed by Show, so it counts as showing.
    if (!option) return false;
    auto* g = option->GetComponent<CanvasGroup>();
    return !g || g->alpha >= 1.f;
}

// Hiding only lowers the alpha; the object stays active. The CanvasGroup is added the first time
// it is needed.
void SettingsManager::Show(GameObject* option, bool showing) {
    if (!option) return;
    auto* g = option->GetComponent<CanvasGroup>();
    if (!g) g = option->AddComponent<CanvasGroup>();
    g->alpha = showing ? 1.f : kHiddenAlpha;
}

void SettingsManager::ShowSwitch(std::array<Ref<GameObject>, 2>& sw, bool second) {
    Show(sw[0].get(), !second);
    Show(sw[1].get(), second);
}

void SettingsManager::setState(GameObject* target) { Show(target, true); }

// ---- the panel ----

void SettingsManager::OnEnable() { setDefaultValue(); }

void SettingsManager::setDefaultValue() {
    // While this is set, the graphics, sound and music handlers return at once, so filling the
    // page stores nothing and raises no events.
    showing_ = true;
    ShowSwitch(m_ControlScheme, PlayerPrefsHelper::getJoystickState() != 0);
    ShowSwitch(m_Vibration, PlayerPrefsHelper::VibrationState(0));
    const bool sound = PlayerPrefsHelper::getSound();
    const bool music = PlayerPrefsHelper::getMusic();
    if (soundToggleOn) soundToggleOn->SetIsOnWithoutNotify(sound);
    if (soundToggleOff) soundToggleOff->SetIsOnWithoutNotify(!sound);
    if (musicToggleOn) musicToggleOn->SetIsOnWithoutNotify(music);
    if (musicToggleOff) musicToggleOff->SetIsOnWithoutNotify(!music);
    const int quality = PlayerPrefsHelper::getGraphicQuality();
    // A stored level outside the known range leaves the three toggles as they are and applies
    // nothing.
    if (quality >= GraphicsLevel::kLow && quality <= GraphicsLevel::kUltraHigh) {
        if (m_GraphicsLow) m_GraphicsLow->SetIsOnWithoutNotify(quality == GraphicsLevel::kLow);
        if (m_GraphicsHigh) m_GraphicsHigh->SetIsOnWithoutNotify(quality == GraphicsLevel::kHigh);
        if (m_GraphicsUltraHigh)
            m_GraphicsUltraHigh->SetIsOnWithoutNotify(quality == GraphicsLevel::kUltraHigh);
        changeGraphics();
    }
    ShowVolumes();
    // The stored choice stands in only when there is no window to ask; otherwise the window's real
    // state wins.
    shownFullScreen_ = FullScreen();
    if (Window* w = GameWindow()) shownFullScreen_ = w->fullscreen();
    if (fullScreenToggle) fullScreenToggle->SetIsOnWithoutNotify(shownFullScreen_);
    showing_ = false;
}

void SettingsManager::ShowVolumes() {
    if (masterSlider) masterSlider->SetValueWithoutNotify(MasterVolume());
    if (musicSlider) musicSlider->SetValueWithoutNotify(MusicVolume());
    if (soundSlider) soundSlider->SetValueWithoutNotify(SoundVolume());
}

void SettingsManager::Update() {
    // F11 and Alt+Enter switch full screen behind the page's back: show what the window does.
    Window* w = GameWindow();
    // Comparing with the last shown state means the toggle is written only on a change. The stored
    // choice is not touched here.
    if (!w || !fullScreenToggle || w->fullscreen() == shownFullScreen_) return;
    shownFullScreen_ = w->fullscreen();
    fullScreenToggle->SetIsOnWithoutNotify(shownFullScreen_);
}

// Must run before CheckType, whose Toggle reads this state to tell which option the player wants.
void SettingsManager::CheckState(bool state) { checkState = state; }

void SettingsManager::CheckType(int type) {
    checkType = type;
    Toggle(type);
}

// Moves a switch to its second option when checkState is true and to its first when it is false,
// storing 1 or 0. With the first showing and checkState true, the second lights up, the first dims
// and 1 is stored.
void SettingsManager::Toggle(int type) {
    auto& sw = type == kControlSchemeSwitch ? m_ControlScheme : m_Vibration;
    // The line above picks the vibration pair for any other type, so unknown types have to leave
    // before the pair is used.
    if (type != kControlSchemeSwitch && type != kVibrationSwitch) return;
    GameObject* first = sw[0].get();
    GameObject* second = sw[1].get();
    if (IsShowing(first) && checkState) {
        Show(second, true);
        Show(first, false);
        if (type == kControlSchemeSwitch) {
            PlayerPrefsHelper::setJoystickState(1);
        } else {
            PlayerPrefsHelper::setVibrationState(1);
            vibration::Pulse(0.6f, 0.2f);  // so the player feels what was switched on
        }
    } else if (IsShowing(second) && !checkState) {
        Show(first, true);
        Show(second, false);
        if (type == kControlSchemeSwitch)
            PlayerPrefsHelper::setJoystickState(0);
        else
            PlayerPrefsHelper::setVibrationState(0);
    } else {
        // Leaving here also skips the save and the control scheme callback, so a repeated click
        // has no effect.
        return;  // the option already showing
    }
    PlayerPrefs::Save();
    if (type == kControlSchemeSwitch && onControlSchemeChanged) onControlSchemeChanged();
}

void SettingsManager::GraphicSettingChange(engine::Toggle* toggle) {
    if (showing_ || !toggle) return;
    const int quality = toggle == m_GraphicsLow.get()    ? GraphicsLevel::kLow
                        : toggle == m_GraphicsHigh.get() ? GraphicsLevel::kHigh
                                                         : GraphicsLevel::kUltraHigh;
    // The toggle its group switched off stores nothing; the one switched on does.
    if (toggle->isOn()) {
        PlayerPrefsHelper::setGraphicQuality(quality);
        PlayerPrefs::Save();
    }
    // Applies the level from storage, not the one worked out above, so the call from the toggle
    // switched off cannot bring in its own level.
    changeGraphics();
}

void SettingsManager::SoundOnOff(engine::Toggle* toggle) {
    if (showing_ || !toggle) return;
    // Stores the toggle's own state, so it has to be the toggle whose "on" means sound on. Saving
    // comes before the event, so listeners that read the setting find the new value.
    PlayerPrefsHelper::setSound(toggle->isOn());
    PlayerPrefs::Save();
    if (Events* hub = Events::_Instance) hub->soundStateChange.Raise();
}

void SettingsManager::MusicOnOff(engine::Toggle* toggle) {
    if (showing_ || !toggle) return;
    PlayerPrefsHelper::setMusic(toggle->isOn());
    PlayerPrefs::Save();
    // The music player is told before the event goes out, so listeners run after it has switched.
    if (BKMusic* m = BKMusic::instance) m->SetIsOpen(toggle->isOn());
    if (Events* hub = Events::_Instance) hub->musicStateChange.Raise();
}

void SettingsManager::Back() {
    // A callback replaces the default: when one is set, m_SettingsPanel is not switched off here.
    if (back) {
        back();
        return;
    }
    if (m_SettingsPanel) m_SettingsPanel->SetActive(false);
}

void SettingsManager::changeGraphics() {
    const int quality = PlayerPrefsHelper::getGraphicQuality();
    if (quality < GraphicsLevel::kLow || quality > GraphicsLevel::kUltraHigh) return;
    GraphicsLevel::Apply(quality);
}

// ---- volumes and the window ----

float SettingsManager::MasterVolume() {
    return Volume(PlayerPrefs::GetFloat(keys::GameMasterValue, 1.f));
}

void SettingsManager::SetMasterVolume(float v) {
    v = Volume(v);
    PlayerPrefs::SetFloat(keys::GameMasterValue, v);
    PlayerPrefs::Save();
    AudioSource::SetBusVolume(AudioBus::Master, v);
}

float SettingsManager::MusicVolume() { return Volume(DirectPrefs::GetMusicVolume()); }

void SettingsManager::SetMusicVolume(float v) {
    v = Volume(v);
    // A live BKMusic takes the change itself; without one the value goes straight to the
    // preferences. The bus is set either way.
    if (BKMusic* m = BKMusic::instance)
        m->ChangeMusicValue(v);
    else
        DirectPrefs::SetMusicVolume(v);
    AudioSource::SetBusVolume(AudioBus::Music, v);
}

float SettingsManager::SoundVolume() { return Volume(DirectPrefs::GetSoundVolume()); }

void SettingsManager::SetSoundVolume(float v) {
    v = Volume(v);
    if (BKMusic* m = BKMusic::instance)
        m->ChangeSoundValue(v);
    else
        DirectPrefs::SetSoundVolume(v);
    AudioSource::SetBusVolume(AudioBus::Effects, v);
}

bool SettingsManager::FullScreen() { return PlayerPrefs::GetInt(keys::FullScreen) == 1; }

void SettingsManager::SetFullScreen(bool on) {
    // Stored even when there is no window to switch, so ApplyStoredSettings can act on it later.
    PlayerPrefs::SetInt(keys::FullScreen, on ? 1 : 0);
    PlayerPrefs::Save();
    if (Window* w = GameWindow()) w->SetFullscreen(on);
}

void SettingsManager::ApplyStoredSettings() {
    AudioSource::SetBusVolume(AudioBus::Master, MasterVolume());
    AudioSource::SetBusVolume(AudioBus::Music, MusicVolume());
    AudioSource::SetBusVolume(AudioBus::Effects, SoundVolume());
    // Only ever switches full screen on: a stored "off" leaves the window as it is, and a window
    // already full screen is not switched again.
    if (FullScreen())
        if (Window* w = GameWindow(); w && !w->fullscreen()) w->SetFullscreen(true);
}

}  // namespace contrail
