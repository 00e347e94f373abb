#pragma once
// The flight scene's manager: it takes the chosen aircraft and mission from the store, selects
// the control scheme, owns the HUD, turns the cockpit buttons into hub events, shows the timed
// prompts and handles pause, restart and the ways back to the menu.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "flight/FlightLinks.h"

namespace engine {
class Text;
class Image;
class Button;
class Toggle;
class Animator;
class Rigidbody;
class Texture2D;
class Scene;
}  // namespace engine

namespace contrail {

class AeroplaneCustomeController;
class InputController;
class ICameraRig;
class Missions;
class SpeedMeter;

class GamePlayManager : public engine::Behaviour, public IFlightScene {
public:
    // The flight scene as the aircraft's parts see it.
    bool isPaused() const override { return isPause; }
    void startClock() override { startTimer = true; }
    AeroplaneCustomeController* playerAircraft() const override { return _aeroplaneRef.get(); }
    engine::GameObject* hudRoot() const override { return m_GameUI.get(); }
    engine::GameObject* yoke3D() const override { return Joystick3D.get(); }
    engine::GameObject* crossHair() const override { return FighterCrossHairUIObject.get(); }

    static GamePlayManager* _Instance;

    // Direct start-up: a test set-up of the scene that picks its own mission and aircraft.
    bool isDirectStartUp = false;
    int missionIndex = 2;
    int aeroplaneIndex = 0;

    // Links.
    ICameraRig* _cameraFollowScript = nullptr;
    engine::Ref<Missions> allMission;
    engine::Ref<SpeedMeter> _speedMeter;

    // Flight state.
    engine::Ref<AeroplaneCustomeController> _aeroplane;
    engine::Ref<AeroplaneCustomeController> _aeroplaneRef;
    /// The flight template of the chosen aircraft (a registered prefab name).
    std::string _aeroplaneObject;
    int currentFlightIndex = 0;
    int m_MissionNumber = 0;
    engine::Rigidbody* _rb = nullptr;
    bool missionComplete = false;
    bool isExploded = false;
    bool isPause = false;
    bool startTimer = false;
    bool isbulletButtonDown = false;
    bool isGearOn = true;
    /// An enemy missile is homing on the aircraft.
    bool isMissileLock = false;
    bool isBreak = false;
    float missionTimerValue = 0.f;
    float timer = 0.f;
    /// The chosen aircraft's speed read-out factor (km/h or knots per m/s).
    float speedMultiplier = 3.6f;
    /// The briefing keeps the volume down until the player accepts it.
    bool briefingPending = false;

    // Texts.
    engine::Ref<engine::Text> infoText, altitude, missionName, descriptionText;
    engine::Ref<engine::Text> objective1, objective2, objective3;
    engine::Ref<engine::Text> missionTimerTextGamePlay, missionTimerTextMissionComplete;
    engine::Ref<engine::Text> TopLeftBar, TopLeftBarInfo, healthText, healthPercentage;
    engine::Ref<engine::Text> timeUIText, emergencyTimerText, RaceCountDown, dropButtonText;
    engine::Ref<engine::Text> m_CheckpointsText, updatedValueText, speedText;
    engine::Ref<engine::GameObject> emergencyTimer;
    /// Panels that mission scripts show: the mission clock, the counter panel, the health bar.
    engine::Ref<engine::GameObject> TimerUIObject, LeftBar, LoaderBarUIObject;

    // Animators.
    engine::Ref<engine::Animator> infoTextAnimator, warningAnimator, FuelUIObjectAnimator;
    engine::Ref<engine::Animator> cameraListAnimator;

    // Bars.
    engine::Ref<engine::Image> HealthImageBar, greenBarImage, RedBarImage;
    engine::Ref<engine::GameObject> GreenBarUIObject;
    engine::Ref<engine::GameObject> FuelNeedle, FuelNeedleBig;

    // Control-scheme objects.
    engine::Ref<engine::GameObject> Tilt, Joystick, Joystick3D, Fighter_Joystick, FighterUIObject;
    engine::Ref<engine::GameObject> FighterCrossHairUIObject, GearUIObject, BreakUIObject;
    /// The weapons' cross-hairs: the missile's rides on the locked enemy, the gun's sits ahead
    /// of the nose until an enemy is in the gun view.
    engine::Ref<engine::GameObject> crossHairMissile, crossHairBullet;
    engine::Ref<engine::Toggle> GearButton;
    engine::Ref<engine::GameObject> ShootButton, MissileSelect, bulletSelect, ThrottleInput;

    // Prompts and panels.
    engine::Ref<engine::GameObject> pausePrompt, descriptionPrompt, wrongCheckPointPrompt;
    engine::Ref<engine::GameObject> wrongAngleCheckPointPrompt, RefuelPrompt, missileLockUI;
    engine::Ref<engine::GameObject> ActionButton, SideBar, cameraList;
    engine::Ref<engine::Button> pauseBtn;
    engine::Ref<engine::GameObject> MissionCompletePrompt, MissionFailedPrompt;
    engine::Ref<engine::GameObject> GamePlayPauseButtons, FreeModePauseButtons;
    engine::Ref<engine::GameObject> MissionFailedPlaneRecommendationImage;
    /// The whole flight HUD (hidden when the result screen comes up).
    engine::Ref<engine::GameObject> m_GameUI;
    /// Parts of the HUD the training hides until their lesson: the flight data, the camera,
    /// double-speed, info, pause and objectives buttons.
    engine::Ref<engine::GameObject> MainHUD_UI, CameraButtonUI, speedButtonUI, InfoButtonUI, PauseButtonUI,
        objectiveButtonUI;
    /// Mission panels: the timing beacon's bar with its pointer and the perfect mark, and the
    /// panel of the special missions.
    engine::Ref<engine::GameObject> SpecialBarUIObject, perfectEject, specialMissions;
    engine::Ref<engine::Image> MultiUseLoaderBar;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Called by the mission runtime and the mission scripts.
    void setAeroplaneController(AeroplaneCustomeController* controller);
    void infoButton();
    void ShowWarning(const std::string& text);
    void LoaderBarFillAmount(float v);
    void TopLoaderBarFillAmount(float v);
    void FuelMeter(float ValueInPer, bool isAnimated);
    /// Needle angle about the view axis for a fuel level in per cent.
    static float FuelNeedleAngle(float valueInPer) { return 100.f - 2.f * valueInPer; }
    void setWrongCheckpointPrompt(float t);
    void setWrongAngleCheckpointPrompt(float t);
    void setRefuelDonePrompt(float t);
    void DescriptionOpen();
    void DescriptionAccept();

    // Pause and the ways out.
    void Pause();
    void Resume();
    void chongkai();
    void Restart() { chongkai(); }
    void Home();
    void NextButton(bool isNext);
    void Levels();
    void openMenu();

    // Cockpit buttons.
    void Break(bool toggle);
    void Gear(bool toggle);
    void ShootMissle();
    void ShootBulletDown(bool pressed);
    void FlipDown();
    void FlipUp();
    void rollDown();
    void rollUp();
    void AirShowRed();
    void AirShowGreen();
    void ActionButtonPressed();
    void CameraButton();
    void AdShow108Onclick();
    void OnSideBar();

    /// Shows and hides the scheme's widgets: "Joystick_State" 1 is the stick, 0 tilt.
    void SelectControlScheme();
    InputController* inputController() const;
    /// True once the pause button may be pressed (3 s after the flight starts).
    bool pauseAvailable() const;
    /// Whether the info line is up ("infoDisplay").
    bool infoDisplay() const { return infoDisplay_; }
    void setInfoDisplay(bool on);

private:
    engine::Coroutine PromptFor(engine::Ref<engine::GameObject> prompt, float seconds);
    engine::Coroutine MissileLockRoutine();
    void ActionButtonOn(std::shared_ptr<engine::Texture2D> sprite);
    void ActionButtonOff(std::shared_ptr<engine::Texture2D> sprite);
    void MissileLock();
    void SubscribeHub();
    void UnsubscribeHub();
    void ApplyGraphicsLevel();

    bool hadAircraft_ = false;
    float shownHull_ = -1.f;
    int shownClock_ = -1;      // the clock's whole seconds last written out
    std::string clockText_;
    bool infoDisplay_ = false;
    bool pauseInteractable_ = false;
    bool subscribed_ = false;
    bool cameraListOpen_ = false;
    bool armedTemplate_ = false;
    engine::Scene* currentScene_ = nullptr;
};

}  // namespace contrail
