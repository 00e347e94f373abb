#pragma once
// The gear, brake and throttle widgets of the cockpit. Releasing the gear or brake widget
// flips its state and tells the aircraft through the event hub.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animator;
}

namespace contrail {

class GamePlayUITouchManager : public engine::Behaviour, public engine::IPointerUpHandler {
public:
    enum class Kind { Gear, Brake, Throttle };
    Kind kind = Kind::Gear;

    bool isGearOn = true;
    bool isBrakeOn = false;
    /// Set by a mission when the engine fails; the throttle widget then shows it.
    static bool airplaneExploded;

    /// The widget's animator ("isGearOn", "isBrake", "isExploded"); found on this object
    /// when not set.
    engine::Ref<engine::Animator> animator;

    void OnEnable() override;
    void Update() override;
    /// The pointer was released over the widget.
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerUp();
    void GearChange();
    void BreakChange();

private:
    void SetFlag(const char* name, bool value);
};

}  // namespace contrail
