#pragma once
// Partners of the flight scene's managers that other folders build: the chase camera, the free
// flight and the menu's grade pages. The managers reach them through these small interfaces and
// carry on quietly when one is missing, so a bare test scene still flies, wins and loses.
#include "engine/core/GameObject.h"
#include "flight/FlightLinks.h"

namespace contrail {

class AeroplaneCustomeController;
class InputController;

/// The free flight's side of a failure.
class IFreeFlight {
public:
    virtual ~IFreeFlight() = default;
    virtual bool isFreeModeMissionOpen() const = 0;
    virtual engine::GameObject* crashFailePrompt() const = 0;
    virtual engine::GameObject* LowFuelFaildPrompt() const = 0;
    /// The pause panel's way out of a free flight: its summary.
    virtual void EndFreeFlight() {}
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
