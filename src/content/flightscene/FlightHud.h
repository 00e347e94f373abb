#pragma once
// The flight HUD and the two result screens, built in code and wired to the scene's managers.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "flight/FlightLinks.h"
#include "flight/GroundAeroplane.h"

namespace engine {
class GameObject;
class Slider;
class RectTransform;
}  // namespace engine

namespace contrail {

class GamePlayManager;
class MissionCompleteManager;
class MissionFailedManager;
class CameraFollow;

/// Builds the HUD canvas (switched off; the scene switches it on before the managers wake).
/// `rig` gets the HUD's click blocker for its intro swing.
engine::GameObject* BuildFlightHud(GamePlayManager& gpm, MissionCompleteManager& complete,
                                   MissionFailedManager& failed, CameraFollow* rig = nullptr);

/// The on-screen stick: drag inside the pad to steer.
class StickPad : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    engine::RectTransform* knob = nullptr;
    float radius = 120.f;  // canvas units the knob travels
    bool held = false;
    engine::Vector2 value;  // x bank, y stick forward (nose down)

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    void Track(const engine::PointerEventData& e);
};

/// Writes the control axes from the on-screen widgets and, on a desktop, the keyboard: arrows
/// steer, W and S set the throttle, B brakes, G moves the gear, C changes the view and Escape
/// pauses.
class FlightControls : public engine::Behaviour {
public:
    engine::Ref<StickPad> stick;
    engine::Slider* throttle = nullptr;
    engine::Ref<GamePlayManager> manager;
    bool keyboard = true;
    /// An autopilot has the controls.
    bool autopilot = false;

    void Update() override;

private:
    float lastThrottle_ = -1.f;
};

/// The HUD's side of the aircraft's partners: the brake widget and the info line.
class HudLinks : public engine::Behaviour, public IBrakeWidget, public IFlightInfo {
public:
    engine::Ref<engine::GameObject> brakeWidget;
    engine::Ref<GamePlayManager> manager;

    void showBrakeWidget(bool on) override;
    void setInfoText(const std::string& text) override;
    void showInfoPanel() override;
};

}  // namespace contrail
