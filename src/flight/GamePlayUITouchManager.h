#pragma once
// The gear, brake and throttle widgets of the cockpit. Releasing the gear or brake widget
// flips its state and tells the aircraft through the event hub.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace contrail {

class GamePlayUITouchManager : public engine::Behaviour {
public:
    enum class Kind { Gear, Brake, Throttle };
    Kind kind = Kind::Gear;

    bool isGearOn = true;
    bool isBrakeOn = false;
    /// Set by a mission when the engine fails; the throttle widget then shows it.
    static bool airplaneExploded;

    /// Where the widget's animator listens ("isGearOn", "isBrake", "isExploded").
    std::function<void(const std::string&, bool)> setAnimatorBool;

    void OnEnable() override;
    void Update() override;
    /// The pointer was released over the widget.
    void OnPointerUp();
    void GearChange();
    void BreakChange();
};

}  // namespace contrail
