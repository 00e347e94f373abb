#pragma once
// The sandbox's cockpit on screen: a bilingual title, speed and altitude, the tilt indicator or
// the on-screen stick, the throttle lever, brake, gear and double speed, pause and camera. It also gives the
// aircraft's partners (brake widget, speed colour, info line) their screen side, and brings the
// aircraft back after a crash.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "flight/FlightLinks.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Joystick;
class RectTransform;
class Text;
}  // namespace engine

namespace contrail {

class AeroplaneCustomeController;
class CameraFollow;
class DesktopControls;
class GamePlayUITouchManager;
class SpeedMode;
class TilltController;

class SandboxHud : public engine::Behaviour,
                   public IBrakeWidget,
                   public ISpeedMeterColour,
                   public IFlightInfo {
public:
    engine::Ref<AeroplaneCustomeController> plane;
    engine::Ref<CameraFollow> camera;
    engine::Ref<DesktopControls> controls;
    /// Seconds from a crash to the fresh aircraft on the runway.
    float restartDelay = 4.f;

    // Built by BuildSandboxHud.
    engine::Text* speed = nullptr;
    engine::Text* altitude = nullptr;
    engine::Text* throttleText = nullptr;
    engine::Text* info = nullptr;
    engine::Text* schemeText = nullptr;
    engine::Image* throttleFill = nullptr;
    engine::GameObject* infoCard = nullptr;
    engine::GameObject* keysHint = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* stickGroup = nullptr;
    engine::GameObject* tiltGroup = nullptr;
    engine::RectTransform* tiltPhone = nullptr;
    engine::RectTransform* tiltDot = nullptr;
    engine::GameObject* brakeWidget = nullptr;
    engine::Image* brakeLight = nullptr;
    engine::Image* gearLight = nullptr;
    engine::Image* speed2xLight = nullptr;
    engine::Ref<engine::Joystick> stick;
    engine::Ref<GamePlayUITouchManager> brakeButton;
    engine::Ref<GamePlayUITouchManager> gearButton;
    engine::Ref<SpeedMode> speed2xButton;
    engine::Ref<TilltController> rollTilt;
    engine::Ref<TilltController> pitchTilt;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Shows the on-screen stick (true) or the tilt indicator, and says which controls write
    /// the axes. The axes stay the same either way.
    void SetStickScheme(bool on);
    bool stickScheme() const { return stickScheme_; }
    void TogglePause();
    bool paused() const { return paused_; }
    void NextCamera();

    void showBrakeWidget(bool on) override;
    void setWhiteColor() override;
    void setGreenColor() override;
    void setRedColor() override;
    void setInfoText(const std::string& text) override;
    void showInfoPanel() override;

private:
    void ShowInfo(const std::string& text, float seconds);
    void PlaneLost();

    bool stickScheme_ = false;
    bool paused_ = false;
    bool crashed_ = false;
    float crashTimer_ = 0.f;
    float infoTimer_ = 0.f;
    int cameraView_ = 0;
    // What the read-outs show, so text is only laid out again when it changes.
    int shownSpeed_ = -1, shownAltitude_ = -1, shownThrottle_ = -1;
    bool shownBrake_ = false, shownGear_ = true, shownSpeed2x_ = false;
    float shownBank_ = 1e9f, shownPitch_ = 1e9f;
};

/// Builds the HUD canvas for the sandbox and its tilt components. `interactive` false (an
/// autopilot flies) leaves the read-outs and hides the controls.
SandboxHud* BuildSandboxHud(AeroplaneCustomeController* plane, CameraFollow* camera,
                            DesktopControls* controls, bool interactive);

/// The title shown on the HUD, in both languages at once.
inline constexpr const char* kSandboxTitle = "沙盒飞行  Sandbox Flight";

}  // namespace contrail
