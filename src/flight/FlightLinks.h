#pragma once
// Partners of the aircraft's controls that live elsewhere in the flight scene: the camera rig,
// the speed meter, the sound manager, the radar map, the flight HUD, the crash handler and the
// language setting. The controls find them through these small interfaces when the flight
// starts, and carry on quietly when one is missing (a bare test scene, an early prototype).
#include <string>

#include "engine/core/GameObject.h"

namespace contrail {

/// Timed effects of the chase camera.
class ICameraEffects {
public:
    virtual ~ICameraEffects() = default;
    virtual void setActiveMotionBlur(float seconds) = 0;
    virtual void set2xSpeedEffect(float seconds, bool value) = 0;
    virtual void set2xSpeedEffectOff(float seconds, bool value) = 0;
    virtual void setIs2xEffect(bool value) = 0;
    virtual void setIs2xEffectOff(bool value) = 0;
};

/// The speed read-out's colour: white in the air, green or red on the ground.
class ISpeedMeterColour {
public:
    virtual ~ISpeedMeterColour() = default;
    virtual void setWhiteColor() = 0;
    virtual void setGreenColor() = 0;
    virtual void setRedColor() = 0;
};

/// The low-health alarm.
class IDangerSound {
public:
    virtual ~IDangerSound() = default;
    virtual void PlayDangerSound() = 0;
    virtual void StopDangerSound() = 0;
};

/// The radar map's warning flag.
class IMapDanger {
public:
    virtual ~IMapDanger() = default;
    virtual void setDanger(bool on) = 0;
};

/// The flight HUD's info line and its panel.
class IFlightInfo {
public:
    virtual ~IFlightInfo() = default;
    virtual void setInfoText(const std::string& text) = 0;
    virtual void showInfoPanel() = 0;
};

/// The HUD's brake widget, shown while the aircraft is on the ground.
class IBrakeWidget {
public:
    virtual ~IBrakeWidget() = default;
    virtual void showBrakeWidget(bool on) = 0;
};

/// The aircraft's crash handler.
class ICrashHandler {
public:
    virtual ~ICrashHandler() = default;
    virtual void Explosion() = 0;
};

/// The interface language.
class ILanguageSource {
public:
    virtual ~ILanguageSource() = default;
    virtual bool isChinese() const = 0;
};

/// First component of the loaded scenes that offers interface T, or null.
template <class T>
T* FindLink() {
    return engine::FindObjectOfType<T>();
}

/// The Chinese text when the interface language is Chinese, else the English one. Without a
/// language source the game speaks English.
inline const char* Bilingual(const char* zh, const char* en) {
    auto* lang = FindLink<ILanguageSource>();
    return lang && lang->isChinese() ? zh : en;
}

}  // namespace contrail
