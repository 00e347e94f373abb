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

class AeroplaneCustomeController;
class InputController;

/// The chase camera as the flight managers drive it.
class ICameraRig {
public:
    virtual ~ICameraRig() = default;
    /// Framing taken from the aircraft catalogue when the flight starts.
    virtual void SetFraming(float distance, float height, bool isFighter, float angle,
                            float minDistance) = 0;
    /// The player's aircraft has been created.
    virtual void SetAircraft(engine::GameObject* target, engine::GameObject* interiorCamera,
                             AeroplaneCustomeController* controller, InputController* input,
                             float maxEnginePower) = 0;
    /// Skip the intro swing (air starts).
    virtual void SetLevelStartEffect(bool done) = 0;
    /// The slow drifting shot of a won mission.
    virtual void MissionCompleteCamera() = 0;
    /// The shot of the wreck (or of the aircraft) after a lost mission.
    virtual void AeroplaneDestroyCamera(engine::GameObject* target) = 0;
    /// A view picked from the HUD's camera list.
    virtual void CameraButtonClick(int type) { (void)type; }
};

/// The flight scene as the aircraft's parts see it. Its manager registers itself as `current`
/// while it lives; scenes without one (tests, the art preview) leave it null.
class IFlightScene {
public:
    virtual ~IFlightScene() = default;
    virtual bool isPaused() const = 0;
    /// The opening sweep is over: the mission's clock may run.
    virtual void startClock() = 0;
    virtual AeroplaneCustomeController* playerAircraft() const = 0;
    /// HUD parts the chase camera fades in and shows: the whole HUD, the 3D yoke of the stick
    /// scheme and the fighter's sight.
    virtual engine::GameObject* hudRoot() const = 0;
    virtual engine::GameObject* yoke3D() const = 0;
    virtual engine::GameObject* crossHair() const = 0;

    static IFlightScene* current;
};

/// Told when the player's aircraft is destroyed: the failed screen (unless the mission handles
/// the loss itself) and the running mission, which ends.
class IAircraftLoss {
public:
    virtual ~IAircraftLoss() = default;
    virtual void AircraftLost(engine::GameObject* wreck, bool missionHandlesLoss) = 0;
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
