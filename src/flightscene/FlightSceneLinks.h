#pragma once
// Partners of the flight scene's managers that other folders build: the chase camera, the free
// flight and the menu's grade pages. The managers reach them through these small interfaces and
// carry on quietly when one is missing, so a bare test scene still flies, wins and loses.
#include "engine/core/GameObject.h"

namespace contrail {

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

/// The free flight's side of a failure.
class IFreeFlight {
public:
    virtual ~IFreeFlight() = default;
    virtual bool isFreeModeMissionOpen() const = 0;
    virtual engine::GameObject* crashFailePrompt() const = 0;
    virtual engine::GameObject* LowFuelFaildPrompt() const = 0;
};

/// An objective pointer of the scene (the arrow towards a target).
class IObjectivePointer {
public:
    virtual ~IObjectivePointer() = default;
    virtual void setShowHealth(bool on) = 0;
};

/// The main menu's grade pages, opened when the player comes back from a flight.
class IGradePages {
public:
    virtual ~IGradePages() = default;
    virtual void OpenGradePage(int grade) = 0;
};

}  // namespace contrail
