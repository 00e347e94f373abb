#include "missions/InstructorGamePlay.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/CameraFollow.h"
#include "flight/FadeEffect.h"
#include "events/Events.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/MissionCompleteManager.h"
#include "flightscene/MissionSpecs.h"
#include "missions/MissionScript.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/AdShow.h"
#include "services/SoundManager.h"

namespace contrail {

using namespace engine;

InstructorGamePlay* InstructorGamePlay::instance = nullptr;

namespace {


// An unset or dead reference is skipped, so a scene may leave out any of the panels.
void ShowObj(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}

/// Appends the next whole character (a UTF-8 sequence) of `target` to `shown`.
void AppendNext(std::string& shown, const std::string& target) {
    // `shown` must be a prefix of `target`, because its byte length is used as the position of the
    // next character.
    size_t i = shown.size();
    if (i >= target.size()) return;
    size_t n = 1;
    const unsigned char c = static_cast<unsigned char>(target[i]);
    // The lead byte gives the length: the apostrophe in "Let’s" is E2 80 99, so 0xE2 selects 3
    // bytes and the text never shows half a character.
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    // append stops at the end of `target`, so a sequence cut short there cannot read past it.
    shown.append(target, i, n);
}

}  // namespace

// The numbers are values of currentStatus. Steps 2 and 9 have no line and fall to the empty
// default.
std::string InstructorGamePlay::StepText(int step) {
    switch (step) {
        case 0:
            return AdShow::AdFanYi("在本课程中，您将学习如何起飞、操纵飞行和平稳着陆！",
                                   "In this session you will learn how to take off, manoeuvre the flight and land it smoothly!");
        case 5:
            return AdShow::AdFanYi("准备好飞行员了吗？\n让我们学习如何驾驶这个婴儿吧！",
                                   "Ready Pilot?\nLet\u2019s learn how to fly this baby!");
        case 6:
            return AdShow::AdFanYi("干得好飞行员 \n你快到目的地了，准备降落你的飞机。",
                                   "Good Job Pilot \nYou are nearing your destination, get ready to land your plane.");
        case 7:
            return AdShow::AdFanYi("你的速度在<color=green>绿区</color>，是时候停下飞机了。",
                                   "Your speed is in the <color=green>Green zone</color>, it is the right time to stop the plane.");
        case 8:
            return AdShow::AdFanYi(
                "出色的着陆\n你已经完成了你的训练，你现在是队长了！ 现在去征服任务飞行员！ 有一个很好的飞行！",
                "Excellent Landing \n You have completed your training and you are now Captain! Go conquer the missions now Pilot! Have a good flight!");
        case 20:
            return AdShow::AdFanYi(
                "不好了！ 你的飞机失事了！ ——你无法完成你的训练。 没关系，让我们重新开始，这次我知道你会做到的！ 祝你好运！",
                "Oh No! You crashed your flight! \u2014 You couldn\u2019t complete your training. Never mind, lets start again and this time I know you\u2019ll do it! Good Luck!");
        default:
            return {};
    }
}

void InstructorGamePlay::Awake() { instance = this; }

void InstructorGamePlay::OnDestroy() {
    // Awake overwrites `instance` without asking, so an older object destroyed later must not
    // clear the newer one's entry.
    if (instance == this) instance = nullptr;
}

void InstructorGamePlay::OnEnable() {
    if (Events* hub = Events::_Instance) hub->_breakDelegate.Subscribe(this, &InstructorGamePlay::OnBreak);
}

void InstructorGamePlay::OnDisable() {
    if (Events* hub = Events::_Instance) hub->_breakDelegate.Unsubscribe(this, &InstructorGamePlay::OnBreak);
}

MissionScript* InstructorGamePlay::Lesson() const { return GetComponent<MissionScript>(); }

void InstructorGamePlay::HideHud() {
    MissionScript* lesson = Lesson();
    if (!lesson || !lesson->HideTrainingHud()) return;
    hudHidden_ = true;
}

void InstructorGamePlay::Start() {
    HideHud();
    ShowObj(ThrottelUpTutorial, false);
    ShowObj(ControleChoisePrompt, false);
    currentStatus = 0;
    const bool stick = PlayerPrefsHelper::getJoystickState() == 1;
    ShowObj(joystickOn, stick);
    ShowObj(accelrometerOn, !stick);
}

void InstructorGamePlay::Update() {
    // The opening sweep of the camera first; then the first line, once.
    if (!startShown_) {
        const MissionScript* lesson = Lesson();
        const auto* rig = lesson ? dynamic_cast<const CameraFollow*>(lesson->CameraRig()) : nullptr;
        // Without a lesson or a CameraFollow rig there is nothing to wait for and the first line
        // starts at once; otherwise it waits until the rig reports true. startShown_ keeps this
        // from running again.
        if (!rig || rig->isLevelStartEffect()) {
            startShown_ = true;
            isStartTutorial = true;
            ShowTutorial(0.f);
        }
    }
    // The landing placement: in the dark of the fade the aircraft is moved to the approach.
    if (isSetAeroplaneOnLandingPostion) {
        FadeEffect* fade = _fadeEffect.get();
        // With no fade the phase counts as 3, so the aircraft is moved in this same frame and the
        // request ends below.
        const float phase = fade ? fade->phase : 3.f;
        if (phase > 2.f) {
            GamePlayManager* gpm = GamePlayManager::_Instance;
            AeroplaneCustomeController* plane = gpm ? gpm->_aeroplaneRef.get() : nullptr;
            if (plane && landingTransform) {
                Transform* t = plane->transform();
                t->SetPositionAndRotation(landingTransform->position(), landingTransform->rotation());
                if (Rigidbody* rb = plane->m_Rigidbody) {
                    // The speed is read before the velocity is replaced: the aircraft keeps its
                    // pace but flies along the approach, and clearing the spin stops an earlier
                    // turn from carrying over.
                    const float speed = rb->velocity().magnitude();
                    rb->setVelocity(landingTransform->forward() * speed);
                    rb->setAngularVelocity(Vector3::zero());
                }
            }
            ShowObj(intructionObject, false);
        }
        // Between phase 2 and 3 the request stays set, so the placement repeats every frame: at
        // 2.4 the aircraft is held on the approach, at 3.0 it is placed a last time and released.
        if (!fade || phase >= 3.f || !fade->isFading()) isSetAeroplaneOnLandingPostion = false;
    }
}

bool InstructorGamePlay::waitingForTap() const {
    const auto up = [](const Ref<GameObject>& g) { return g && g->activeSelf(); };
    return up(intructionObject) || up(informationObject) || up(speedObject);
}

void InstructorGamePlay::ShowTutorial(float time) { showRoutine_ = StartCoroutine(ShowRoutine(time)); }

void InstructorGamePlay::StopPendingTutorial() {
    if (showRoutine_) StopCoroutine(showRoutine_);
    showRoutine_ = 0;
}

void InstructorGamePlay::Next(float time) { StartCoroutine(NextRoutine(time)); }

// Show reads currentStatus after the wait, not when ShowTutorial was called, so a status changed
// during the delay decides which line appears.
Coroutine InstructorGamePlay::ShowRoutine(float time) {
    if (time > 0.f) co_await WaitForSeconds(time);
    showRoutine_ = 0;
    Show();
}

Coroutine InstructorGamePlay::NextRoutine(float time) {
    if (time > 0.f) co_await WaitForSeconds(time);
    Leave();
}

// The time scale is global. Each step that slows the game relies on its case in Leave to set it
// back to 1.
void InstructorGamePlay::Slow() { Time::setTimeScale(0.1f); }

void InstructorGamePlay::Write(const std::string& text) {
    ShowObj(intructionObject, true);
    // Two writers on the same text field would overwrite each other's progress, so an unfinished
    // line is dropped first.
    if (writer_) StopCoroutine(writer_);
    writer_ = StartCoroutine(Typewriter(text));
}

// The target is taken by value because the coroutine outlives the temporary string that StepText
// returned to the caller. Each pass adds at least one byte, so the loop ends, and an empty target
// ends at once.
Coroutine InstructorGamePlay::Typewriter(std::string target) {
    isWriting = true;
    std::string shown;
    hud::SetText(_descriptionText, shown);
    while (shown != target) {
        co_await WaitForSeconds(0.001f);
        AppendNext(shown, target);
        hud::SetText(_descriptionText, shown);
    }
    isWriting = false;
    writer_ = 0;
}

void InstructorGamePlay::Show() {
    switch (currentStatus) {
        case 0:
            Write(StepText(0));
            Slow();
            break;
        case 2:
            // Step 2 shows no panel: it selects the stick, applies it and moves on to step 5
            // without a tap.
            PlayerPrefsHelper::setJoystickState(1);
            if (MissionScript* lesson = Lesson()) lesson->ApplyControlScheme();
            Next(0.f);
            break;
        case 5:
            Write(StepText(5));
            Slow();
            AdShow::AdCom();
            break;
        case 6:
            Write(StepText(6));
            Slow();
            break;
        case 7:
            // This line goes up whole on its own panel instead of through Write, so it does not
            // set isWriting and can be tapped away without waiting for typing.
            hud::SetText(_descriptionSpeedText, StepText(7));
            Slow();
            ShowObj(speedObject, true);
            break;
        case 8:
            Write(StepText(8));
            // Recorded as the closing line appears, not when it is tapped away.
            PlayerPrefsHelper::setMenuTutorialVisit(true);
            Slow();
            break;
        case 20:
            Write(StepText(20));
            Slow();
            break;
        default:
            break;
    }
}

void InstructorGamePlay::Leave() {
    MissionScript* lesson = Lesson();
    switch (currentStatus) {
        case 0:
            currentStatus = 2;
            ShowObj(intructionObject, false);
            Time::setTimeScale(1.f);
            ShowTutorial(0.f);
            break;
        case 2:
            ShowObj(informationObject, false);
            currentStatus = 5;
            ShowTutorial(0.f);
            break;
        case 5:
            // The status moves to 6 while no instructor panel is up: the player flies at full
            // speed until ShowTutorial is called for step 6.
            currentStatus = 6;
            if (lesson) lesson->ShowThrottle(true);
            ShowObj(ThrottelUpTutorial, true);
            ShowObj(intructionObject, false);
            ShowObj(informationObject, false);
            Time::setTimeScale(1.f);
            break;
        case 6:
            currentStatus = 7;
            if (lesson) lesson->ShowThrottle(true);
            ShowObj(intructionObject, false);
            Time::setTimeScale(1.f);
            StartLandingPlacement();
            break;
        case 7:
            currentStatus = 8;
            // The brake prompt is needed only if the brake is not already on; isBreakOn follows
            // the hub's brake event.
            if (!isBreakOn) ShowObj(breakOn, true);
            ShowObj(speedObject, false);
            Time::setTimeScale(1.f);
            break;
        case 8:
            ShowObj(intructionObject, false);
            Time::setTimeScale(1.f);
            // Show, Leave and OnPointerClick have no case for 9, so the lesson rests here and
            // further taps do nothing.
            currentStatus = 9;
            if (MissionCompleteManager* m = MissionCompleteManager::_instance) {
                m->MISSION_COMPLETE(true, true, true, 0);
                if (MissionSpecs* running = MissionSpecs::Running()) running->isMissionFailed = true;
            }
            ShowObj(resetButton, false);
            break;
        case 20:
            ShowObj(intructionObject, false);
            Time::setTimeScale(1.f);
            // Back to 7, not 0: after a crash only the landing is flown again, from the same
            // placement that step 6 leads to.
            currentStatus = 7;
            StartLandingPlacement();
            break;
        default:
            break;
    }
}

void InstructorGamePlay::StartLandingPlacement() {
    if (FadeEffect* fade = _fadeEffect.get()) fade->setFade();
    isSetAeroplaneOnLandingPostion = true;
}

void InstructorGamePlay::OnPointerClick() {
    // Only a step that shows something takes a tap.
    if (currentStatus != 0 && currentStatus != 5 && currentStatus != 6 && currentStatus != 7 &&
        currentStatus != 8 && currentStatus != 20)
        return;
    // The status alone is not enough: 6, 7 and 8 are already set while the player is still flying.
    // Without this check a stray tap in status 6 would start the landing placement early.
    if (!waitingForTap()) return;
    // A tap during typing is refused, not used to complete the text, so a line cannot be skipped
    // before it is fully shown.
    if (isWriting) {
        if (SoundManager::_Instance) SoundManager::_Instance->playDenySound();
        return;
    }
    Next(0.f);
    if (SoundManager::_Instance) SoundManager::_Instance->playClickSound();
}

void InstructorGamePlay::ControleSelect(int no) {
    // The button number and the stored value run opposite ways: button 0 stores 1 for the stick,
    // any other stores 0 for the accelerometer, matching the test in Start.
    PlayerPrefsHelper::setJoystickState(no == 0 ? 1 : 0);
    const bool stick = no == 0;
    ShowObj(joystickOn, stick);
    ShowObj(accelrometerOn, !stick);
    if (MissionScript* lesson = Lesson()) lesson->ApplyControlScheme();
}

void InstructorGamePlay::ControleChoise(int) { ShowTutorial(0.f); }

void InstructorGamePlay::CalibrationChoise() {
    // The status is set before the delayed call, so the line shown half a game second later is
    // that of step 5. The time scale goes back to 1 first, so that wait runs at normal speed.
    currentStatus = 5;
    Time::setTimeScale(1.f);
    ShowTutorial(0.5f);
}

}  // namespace contrail
