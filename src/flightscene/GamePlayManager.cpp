/*
 * Runs one flight's interface: it picks the aircraft and mission, switches the control sets, fills
 * the gauges and turns button presses into events on the shared hub. Awake reads the stored
 * choices and catalogue data, and setAeroplaneController later connects the actual aircraft to the
 * camera and the controls. From then on Update copies health, speed and altitude to the display
 * each frame. Briefing, pause and exit methods share the time scale, the master volume and
 * isPause, so what one of them changes another has to restore.
 */
#include "flightscene/GamePlayManager.h"

#include <cmath>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/InputController.h"
#include "flight/SpeedMeter.h"
#include "flight/FlightLinks.h"
#include "progress/Catalogues.h"
#include "events/Events.h"
#include "flightscene/FlightReport.h"
#include "flightscene/FlightSceneLinks.h"
#include "services/FlightServices.h"
#include "flightscene/GameManager.h"
#include "garage/AircraftLocks.h"
#include "meta/GraphicsLevel.h"
#include "flightscene/Hud.h"
#include "flightscene/MissionCompleteManager.h"
#include "flightscene/PausePanel.h"
#include "panels/UIManager.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressKeys.h"
#include "flight/FlightAxes.h"

namespace contrail {

using namespace engine;

GamePlayManager* GamePlayManager::_Instance = nullptr;

// The order matters: a direct start writes its choices before they are read back, and the
// catalogue data must be in place before the camera is framed and SelectControlScheme runs.
void GamePlayManager::Awake() {
    _Instance = this;
    IFlightScene::current = this;
    ApplyGraphicsLevel();
    // A direct start only replaces the stored aircraft and mission, then goes through the same
    // selection as a flight from the menu.
    if (isDirectStartUp) {
        PlayerPrefsHelper::setAeroplane(aeroplaneIndex);
        PlayerPrefsHelper::setCurrentMission(missionIndex);
        PlayerPrefs::SetInt(keys::Index, 3);
        garage::AllowDirectStart(missionIndex, aeroplaneIndex);
    }
    m_MissionNumber = PlayerPrefsHelper::getCurrentMission();
    // An aircraft that is not bought stays in the hangar, whatever the stored choice says.
    currentFlightIndex = garage::FlyableAircraft(PlayerPrefsHelper::getAeroplane(), m_MissionNumber);
    catalogue::AircraftView a = catalogue::Aircraft(currentFlightIndex);
    // An index the catalogue does not know falls back to entry 0, so the prefab, speed factor and
    // camera framing come from a single entry.
    if (!a.found) a = catalogue::Aircraft(0);
    _aeroplaneObject = a.prefab;
    speedMultiplier = a.speedMultiplier;
    // Stands in for the aircraft's own isFighting flag until an InputController can be found.
    armedTemplate_ = a.isFighter;
    // The rig may not be there yet; setAeroplaneController looks for it again.
    if (!_cameraFollowScript) _cameraFollowScript = FindLink<ICameraRig>();
    if (_cameraFollowScript)
        _cameraFollowScript->SetFraming(a.GamePlayCameraDistance, a.GamePlayCameraHeight,
                                        a.isFighter, a.GamePlayCameraAngle, a.minCameraDistance);
    SubscribeHub();
    SelectControlScheme();
    if (GreenBarUIObject) greenBarImage = GreenBarUIObject->GetComponent<Image>();
    flightreport::Begin(m_MissionNumber);
}

void GamePlayManager::ApplyGraphicsLevel() { GraphicsLevel::changeGraphics(); }

void GamePlayManager::Start() {
    if (_aeroplane) _rb = _aeroplane->m_Rigidbody;
    currentScene_ = gameObject()->scene();
    hud::Show(pausePrompt, false);
    // With a briefing pending, the volume is left alone here and DescriptionAccept raises it.
    if (!briefingPending) flightservices::SetMasterVolume(1.f);
    missionTimerValue = 0.f;
    hud::Show(bulletSelect, false);
    // Kept apart from the button's own state, so the three-second wait also holds for a key press
    // and in a scene without a pause button.
    pauseInteractable_ = false;
    hud::SetInteractable(pauseBtn, false);
    Invoke(
        [this] {
            pauseInteractable_ = true;
            hud::SetInteractable(pauseBtn, true);
        },
        3.f);
}

void GamePlayManager::OnDestroy() {
    UnsubscribeHub();
    // Cleared only while it still points here, since the next flight's manager may already have
    // taken its place.
    if (_Instance == this) _Instance = nullptr;
    if (IFlightScene::current == this) IFlightScene::current = nullptr;
}

// The flag prevents double subscription, which would run every handler twice. Without a hub it
// stays false, so a later call can still subscribe.
void GamePlayManager::SubscribeHub() {
    Events* hub = Events::_Instance;
    if (!hub || subscribed_) return;
    subscribed_ = true;
    hub->_actionButtonOn.Subscribe(this, &GamePlayManager::ActionButtonOn);
    hub->_actionButtonOff.Subscribe(this, &GamePlayManager::ActionButtonOff);
    hub->_missileTargeted.Subscribe(this, &GamePlayManager::MissileLock);
}

// Undoes SubscribeHub with the same three handlers. It must run before this object goes, or the
// hub would keep calling into it.
void GamePlayManager::UnsubscribeHub() {
    Events* hub = Events::_Instance;
    if (!hub || !subscribed_) return;
    subscribed_ = false;
    hub->_actionButtonOn.Unsubscribe(this, &GamePlayManager::ActionButtonOn);
    hub->_actionButtonOff.Unsubscribe(this, &GamePlayManager::ActionButtonOff);
    hub->_missileTargeted.Unsubscribe(this, &GamePlayManager::MissileLock);
}

// Goes through the Ref and not the plain pointer, so an aircraft that was destroyed gives null.
// The search also takes in inactive children.
InputController* GamePlayManager::inputController() const {
    AeroplaneCustomeController* a = _aeroplaneRef.get();
    return a ? a->gameObject()->GetComponentInChildren<InputController>(true) : nullptr;
}

// Runs from Awake, again when the aircraft arrives, and when the scheme is changed in the
// settings, so it must work with no aircraft present. It can switch the fighter controls on but
// not off; setAeroplaneController does that for an unarmed aircraft.
void GamePlayManager::SelectControlScheme() {
    const bool joystick = PlayerPrefs::GetInt(keys::JoystickState) == 1;
    InputController* in = inputController();
    const bool armed = in ? in->isFighting : armedTemplate_;
    if (armed) hud::Show(FighterUIObject, true);
    if (joystick) {
        hud::Show(Joystick, true);
        hud::Show(Joystick3D, true);
        hud::Show(Tilt, false);
    } else {
        hud::Show(Tilt, true);
        hud::Show(Joystick, false);
        hud::Show(Joystick3D, false);
        // The armed set has a stick of its own, which must go too when tilt is chosen.
        if (armed) hud::Show(Fighter_Joystick, false);
    }
}

// Hands over the spawned aircraft. A null controller updates the references and stops there,
// leaving camera and controls as they were.
void GamePlayManager::setAeroplaneController(AeroplaneCustomeController* controller) {
    missionComplete = false;
    _aeroplane = controller;
    _aeroplaneRef = controller;
    if (!controller) return;
    _rb = controller->m_Rigidbody;
    InputController* in = inputController();
    if (!_cameraFollowScript) _cameraFollowScript = FindLink<ICameraRig>();
    if (_cameraFollowScript)
        _cameraFollowScript->SetAircraft(controller->gameObject(), controller->InteriorCamera.get(),
                                         controller, in, controller->MaxEnginePower());
    hud::Show(GearUIObject, in && in->isGear);
    hud::Show(FighterUIObject, in && in->isFighting);
    // Comes after the fighter controls are set, because the tilt scheme hides a part of them
    // again.
    SelectControlScheme();
}

void GamePlayManager::setInfoDisplay(bool on) {
    infoDisplay_ = on;
    hud::SetBool(infoTextAnimator, "infoDisplay", on);
}

void GamePlayManager::infoButton() {
    // Restarting the timer gives each new message its full five seconds, even if an older one is
    // still showing.
    timer = 0.f;
    setInfoDisplay(true);
}

void GamePlayManager::ShowWarning(const std::string& text) {
    hud::SetText(infoText, text);
    infoButton();
}

void GamePlayManager::LoaderBarFillAmount(float v) {
    hud::SetFill(HealthImageBar, v);
    // The figure beside the bar says the same in per cent.
    const float clamped = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    // Adding 0.5 before the cast rounds to the nearest whole number: 0.456 becomes 46%. The text
    // uses the clamped value, while the bar is given v as it came.
    hud::SetText(healthPercentage, std::to_string(static_cast<int>(clamped * 100.f + 0.5f)) + "%");
}
void GamePlayManager::TopLoaderBarFillAmount(float v) { hud::SetFill(greenBarImage, v); }

void GamePlayManager::FuelMeter(float ValueInPer, bool isAnimated) {
    if (FuelUIObjectAnimator) FuelUIObjectAnimator->setEnabled(isAnimated);
    const float angle = FuelNeedleAngle(ValueInPer);
    // Both needles, the small and the big one, take the same angle, and either may be missing.
    for (GameObject* needle : {FuelNeedle.get(), FuelNeedleBig.get()})
        if (needle) needle->transform()->setLocalEulerAngles({0.f, 0.f, angle});
}

// The Ref is taken by value, so the coroutine owns its copy through the wait and does not depend
// on the caller's variable.
Coroutine GamePlayManager::PromptFor(Ref<GameObject> prompt, float seconds) {
    hud::Show(prompt, true);
    co_await WaitForSeconds(seconds);
    hud::Show(prompt, false);
}

void GamePlayManager::setWrongCheckpointPrompt(float t) {
    StartCoroutine(PromptFor(wrongCheckPointPrompt, t));
}
void GamePlayManager::setWrongAngleCheckpointPrompt(float t) {
    StartCoroutine(PromptFor(wrongAngleCheckPointPrompt, t));
}
void GamePlayManager::setRefuelDonePrompt(float t) { StartCoroutine(PromptFor(RefuelPrompt, t)); }

void GamePlayManager::Update() {
    const float dt = Time::deltaTime();
    // One clock: it runs from the moment the mission's own clocks start (the opening sweep
    // over, the briefing accepted), so it reads what they read.
    if (startTimer) missionTimerValue += dt;
    // Cut down to whole seconds, so 59.9 still reads 59.
    const int clock = static_cast<int>(missionTimerValue);
    // Written out and reported when it turns over, not every frame.
    if (clock != shownClock_) {
        shownClock_ = clock;
        clockText_ = std::to_string(clock);
        RunReport::Set("clock", clockText_);
    }
    hud::SetText(missionTimerTextGamePlay, clockText_);
    // The hull bar follows the aircraft's health, down to nothing once it is a wreck.
    float hull = -1.f;
    // A hull of -1 means no aircraft has been seen yet, and the bar is left alone. hadAircraft_
    // tells that case from a lost aircraft, which empties the bar.
    if (AeroplaneCustomeController* a = _aeroplaneRef.get()) {
        hull = Mathf::Clamp(a->HEALTH, 0.f, 100.f);
        hadAircraft_ = true;
    } else if (hadAircraft_) {
        hull = 0.f;
    }
    // The bar and its text are written only when the value changes; hull runs from 0 to 100 and
    // the bar wants 0 to 1.
    if (hull >= 0.f && hull != shownHull_) {
        shownHull_ = hull;
        LoaderBarFillAmount(hull / 100.f);
    }
    if (AeroplaneCustomeController* a = _aeroplaneRef.get()) {
        const int speed = static_cast<int>(a->ForwardSpeed() * speedMultiplier);
        // The speed goes to the dial if the scene has one, and to the plain text otherwise.
        if (_speedMeter)
            _speedMeter->setSpeed(speed);
        else
            hud::SetText(speedText, std::to_string(speed));
        hud::SetText(altitude, std::to_string(hud::AltitudeReading(a->Altitude())));
    }
    // Sent once per frame for as long as the button is held; ShootBulletDown only sets the flag.
    if (isbulletButtonDown && Events::_Instance) Events::_Instance->_shootBullet.Raise();
    if (infoDisplay_) {
        timer += dt;
        // After infoButton has set the timer to 0, the text hides just past five seconds. Without
        // that reset the timer runs on in cycles of six, and the text hides in the last second of
        // the current one.
        if (std::fmod(timer, 6.f) > 5.f) setInfoDisplay(false);
    }
    if (isExploded) {
        float t = Input::GetAxis(axes::Throttle);
        // Eases the throttle towards -1 after an explosion. From 1 with a frame of 0.02 s the step
        // is 0.03 of the distance of 2, giving 0.94. Capping the step at 1 keeps a very long frame
        // from overshooting.
        Input::SetAxis(axes::Throttle, t + (-1.f - t) * std::fmin(1.f, dt * 1.5f));
    }
}

// Pairs with DescriptionAccept, which undoes the time scale, the pause flag, the lowered volume
// and the silenced aircraft sound. A new effect added here needs its counterpart there.
void GamePlayManager::DescriptionOpen() {
    // The flight and its clocks wait for FLY: an air start would otherwise fly on, and its
    // mission clock run, behind the briefing. Accepting it restores the time scale.
    Time::setTimeScale(0.f);
    hud::Show(descriptionPrompt, true);
    flightservices::PromptSoundOpen();
    if (Events::_Instance) Events::_Instance->aeroplaneSoundOFF.Raise();
    flightservices::SetMasterVolume(0.3f);
    isPause = true;
}

void GamePlayManager::DescriptionAccept() {
    Time::setTimeScale(1.f);
    isPause = false;
    briefingPending = false;
    hud::Show(descriptionPrompt, false);
    // The timer is advanced and not reset, so the info text opens only if it falls in the first
    // 1.5 s of a two-second cycle; from 0 it does.
    timer += Time::deltaTime();
    if (std::fmod(timer, 2.f) < 1.5f) setInfoDisplay(true);
    flightservices::SetMasterVolume(1.f);
    flightservices::PromptSoundClose();
    if (Events::_Instance) Events::_Instance->aeroplaneSoundOn.Raise();
}

// Code that disables the button thereby blocks the key as well; without a button the flag alone
// decides.
bool GamePlayManager::pauseAvailable() const {
    return pauseInteractable_ && (!pauseBtn || pauseBtn->interactable());
}

void GamePlayManager::Pause() {
    // The pause button wakes up three seconds into the flight; a key press obeys it too.
    if (!pauseAvailable()) return;
    // This only opens the panel. The time scale, volume and isPause are not touched here, though
    // Resume restores them.
    UIManager::Instance().ShowPanel<PausePanel>();
}

void GamePlayManager::Resume() {
    Time::setTimeScale(1.f);
    hud::Show(pausePrompt, false);
    flightservices::SetMasterVolume(1.f);
    flightservices::PromptSoundClose();
    if (Events::_Instance) Events::_Instance->aeroplaneSoundOn.Raise();
    isPause = false;
}

// Restarts the flight by reloading its scene. LoadScene expects a scene number and not a build
// position, but 3 maps to itself, so a flight at position 3 comes back to 3. The same 3 serves
// when no scene is known.
void GamePlayManager::chongkai() {
    Time::setTimeScale(1.f);
    int position = currentScene_ ? currentScene_->buildIndex() : 3;
    if (GameManager* gm = GameManager::Ensure()) gm->LoadScene(position);
    hud::Show(pausePrompt, false);
    flightservices::SetMasterVolume(1.f);
    isPause = false;
}

// The result screens leave the game frozen; every way back to the menu thaws it.
void GamePlayManager::Home() {
    // Thawed before the load starts, because the time scale is global and would otherwise carry
    // over into the menu.
    Time::setTimeScale(1.f);
    GameManager* gm = GameManager::Ensure();
    gm->mainMenuOpenCounter = 0;
    gm->LoadScene(1);
    PlayerPrefs::SetInt(keys::IsLevelSelect, 0);
    flightservices::Placement("106");
}

// Both the flag and the counter live on the GameManager, which survives the load, so setGrade can
// still read in the menu whether the player asked for the next mission.
void GamePlayManager::NextButton(bool isNext) {
    Time::setTimeScale(1.f);
    PlayerPrefs::SetInt(keys::IsLevelSelect, 1);
    GameManager* gm = GameManager::Ensure();
    gm->mainMenuOpenCounter += 1;
    gm->isNextButton = isNext;
    gm->LoadScene(1);
    flightservices::Placement("105");
}

// Like NextButton, but leaves the stored level-select flag and isNextButton as they were.
void GamePlayManager::Levels() {
    Time::setTimeScale(1.f);
    GameManager* gm = GameManager::Ensure();
    gm->mainMenuOpenCounter += 1;
    gm->LoadScene(1);
    flightservices::Placement("105");
}

void GamePlayManager::openMenu() {
    Time::setTimeScale(1.f);
    // The stored index only ever rises here: with 4 stored, mission 7 makes it 7, while a stored 9
    // stays. Without a completion manager it is not touched.
    if (MissionCompleteManager* mc = MissionCompleteManager::_instance)
        if (PlayerPrefs::GetInt(keys::Index) < mc->missionNumber)
            PlayerPrefs::SetInt(keys::Index, mc->missionNumber);
    GameManager::Ensure()->LoadScene(1);
}

void GamePlayManager::Break(bool toggle) {
    flightservices::Placement("108");
    isBreak = toggle;
    if (Events::_Instance) Events::_Instance->_breakDelegate.Raise(toggle);
}

void GamePlayManager::Gear(bool toggle) {
    flightservices::Placement("108");
    if (Events::_Instance) Events::_Instance->_gearDelegate.Raise(toggle);
    isGearOn = !isGearOn;
}

void GamePlayManager::ShootMissle() {
    if (Events::_Instance) Events::_Instance->_shootMissle.Raise();
}
// Records the button state only; Update raises the shot event from it.
void GamePlayManager::ShootBulletDown(bool pressed) { isbulletButtonDown = pressed; }
void GamePlayManager::FlipDown() {
    if (Events::_Instance) Events::_Instance->_flipDown.Raise();
}
void GamePlayManager::FlipUp() {
    if (Events::_Instance) Events::_Instance->_flipUp.Raise();
}
void GamePlayManager::rollDown() {
    if (Events::_Instance) Events::_Instance->_rollDown.Raise();
}
void GamePlayManager::rollUp() {
    if (Events::_Instance) Events::_Instance->_rollUp.Raise();
}
void GamePlayManager::AirShowRed() {
    if (Events::_Instance) Events::_Instance->_redButton.Raise();
}
void GamePlayManager::AirShowGreen() {
    if (Events::_Instance) Events::_Instance->_greemButton.Raise();
}
void GamePlayManager::ActionButtonPressed() {
    if (Events::_Instance) Events::_Instance->_actionButtonPress.Raise();
}

void GamePlayManager::CameraButton() {
    flightservices::Placement("108");
    if (cameraListAnimator) {
        // With an animator, its current state decides between opening and closing and the flag
        // just follows. Without one, the flag itself is the state.
        const bool open = cameraListAnimator->IsInState("CameraListOpen");
        cameraListAnimator->Play(open ? "CameraListClose" : "CameraListOpen");
        cameraListOpen_ = !open;
    } else {
        cameraListOpen_ = !cameraListOpen_;
        hud::Show(cameraList, cameraListOpen_);
    }
}

void GamePlayManager::AdShow108Onclick() { flightservices::Placement("108"); }
void GamePlayManager::OnSideBar() { hud::Show(SideBar, true); }

void GamePlayManager::ActionButtonOn(std::shared_ptr<Texture2D> sprite) {
    if (ActionButton) {
        // A null picture keeps the one already on the button, which is shown all the same.
        if (auto* img = ActionButton->GetComponent<Image>(); img && sprite) {
            img->sprite.texture = sprite;
            // The rectangle is reset to the whole texture, or the new picture would be cropped to
            // the size of the last one.
            img->sprite.rect = {0, 0, static_cast<float>(sprite->width()),
                                static_cast<float>(sprite->height())};
        }
    }
    hud::Show(ActionButton, true);
}

// The picture is not used; the parameter is there to match the signature of the hub event.
void GamePlayManager::ActionButtonOff(std::shared_ptr<Texture2D>) { hud::Show(ActionButton, false); }

// The hub needs a plain void handler, so the timed part runs in a coroutine of its own.
void GamePlayManager::MissileLock() { StartCoroutine(MissileLockRoutine()); }

Coroutine GamePlayManager::MissileLockRoutine() {
    hud::Show(missileLockUI, true);
    co_await WaitForSeconds(1.f);
    hud::Show(missileLockUI, false);
}

}  // namespace contrail
