#pragma once
// The flight HUD and the two result screens, built in code and wired to the scene's managers.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "flight/FlightLinks.h"
#include "flight/GroundAeroplane.h"

#include <vector>

namespace engine {
class GameObject;
class Joystick;
class RectTransform;
}  // namespace engine

namespace contrail {

class GamePlayManager;
class MissionCompleteManager;
class MissionFailedManager;
class CameraFollow;
class DesktopControls;
class TilltController;

/// Builds the HUD canvas (switched off; the scene switches it on before the managers wake).
/// `rig` gets the HUD's click blocker for its intro swing; `desktop` (when a player flies on a
/// desktop) presses the HUD's buttons from the keyboard and the gamepad.
engine::GameObject* BuildFlightHud(GamePlayManager& gpm, MissionCompleteManager& complete,
                                   MissionFailedManager& failed, CameraFollow* rig = nullptr,
                                   DesktopControls* desktop = nullptr, bool autopilot = false);

/// Keeps the player's controls in step with the flight: the desktop's keys and pad press the
/// HUD's own cockpit buttons, the scheme in the store decides whether they push the stick or
/// tilt the phone, and Return accepts the briefing. With an autopilot flying, the stick and the
/// tilt stay out of its way.
class FlightControls : public engine::Behaviour {
public:
    engine::Ref<GamePlayManager> manager;
    engine::Ref<DesktopControls> desktop;
    engine::Ref<engine::Joystick> stick;
    std::vector<engine::Ref<TilltController>> tilt;
    /// An autopilot has the controls.
    bool autopilot = false;

    void Start() override;
    void Update() override;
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
