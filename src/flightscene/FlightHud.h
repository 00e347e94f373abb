#pragma once
// The flight HUD and the two result screens, built in code and wired to the scene's managers.
#include <initializer_list>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "flight/FlightLinks.h"
#include "flight/GroundAeroplane.h"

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

/// The keyboard's and the gamepad's finger: presses an on-screen widget the way a tap does,
/// through the widget's own pointer handlers, and only where a finger could touch it. A widget
/// that is hidden, switched off, or covered at its centre (by a briefing, a result screen, the
/// pause panel, the intro's click blocker) is out of reach, so a key never does what the
/// screen would not let a finger do.
class KeyFinger {
public:
    /// The widget shows and its centre is not covered by anything above it.
    static bool Reaches(engine::GameObject* widget);
    /// Down, up and click on the widget, as a tap; false (and nothing done) when out of reach.
    static bool Tap(engine::GameObject* widget);
    /// Puts the finger down on a held widget (the gun, roll, flip); false when out of reach.
    static bool Press(engine::GameObject* widget);
    /// Lifts the finger from a widget pressed with Press, wherever the screen has got to.
    static void Release(engine::GameObject* widget);
    /// Taps the first of `widgets` that is in reach; false when none is.
    static bool TapFirst(std::initializer_list<engine::GameObject*> widgets);
};

/// On a card's button that Return answers while the card shows, as it answers the screens'
/// main buttons (a lesson's GOT IT).
class ReturnPresses : public engine::Behaviour {};

/// The line of desktop keys along the bottom of a landscape HUD (hidden on a tall screen,
/// where it would cover the cockpit).
engine::GameObject* BuildKeysHint(engine::Transform* hud);

/// Keeps the player's controls in step with the flight: the desktop's keys and pad press the
/// HUD's own cockpit buttons, the scheme in the store decides whether they push the stick or
/// tilt the phone, and Return presses the main button of the screen that is up (the briefing,
/// the pause panel, the result screens). With an autopilot flying, the stick and the tilt stay
/// out of its way and the keys press nothing.
class FlightControls : public engine::Behaviour {
public:
    engine::Ref<GamePlayManager> manager;
    engine::Ref<DesktopControls> desktop;
    engine::Ref<engine::Joystick> stick;
    engine::Ref<CameraFollow> camera;
    std::vector<engine::Ref<TilltController>> tilt;
    /// An autopilot has the controls.
    bool autopilot = false;

    // The widgets the keys press, filled by BuildFlightHud.
    engine::Ref<engine::GameObject> speed2xButton, cameraButton, shootButton, rollButton,
        flipButton, briefingAccept, completeNext, levelUpNext, failedRetry, keysHint;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// Return's answer: presses the main button of the screen that is up. False when no
    /// screen is up (or its button is out of reach).
    bool Confirm();
    /// The pause key: accepts the briefing, resumes from the pause panel, or pauses.
    bool PauseKey();
    /// The camera key: the next view of the camera list (chase, cockpit, free, fly-by).
    bool NextView();

private:
    /// A held widget: pressed when the key goes down in reach, released with the key.
    void Hold(engine::Ref<engine::GameObject>& pressed, engine::GameObject* widget, bool down);

    engine::Ref<engine::GameObject> rollHeld_, flipHeld_, shootHeld_;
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
