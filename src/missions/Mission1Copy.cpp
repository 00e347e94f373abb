/*
 * Leads the player through a training flight in two parts, the take-off with its turns and then
 * the landing. Track is a chain of steps opened by flags: isTakeOff opens the climb, bankLesson_
 * the turns, and both turns plus double speed set isFirstTaskComplete. The landing steps also need
 * the instructor's currentStatus to agree. Track sets up the current part when it meets a new
 * aircraft, and EndedUpdate brings the lesson back after a crash.
 */
#include "missions/Mission1Copy.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneExplossion.h"
#include "flight/InputController.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "missions/InstructorGamePlay.h"
#include "progress/PlayerPrefsHelper.h"
#include "flight/FlightAxes.h"

namespace contrail {

using namespace engine;

namespace {

// A card that is not set is skipped, so the steps need no null tests of their own.
void Set(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}

bool Up(const Ref<GameObject>& g) { return g && g->activeSelf(); }

}  // namespace

// The result is null when the chosen card is missing, so the bank lesson tests it before switching
// it on.
GameObject* Mission1Copy::Scheme(const Ref<GameObject>& tilt, const Ref<GameObject>& joystick) const {
    return PlayerPrefsHelper::getJoystickState() == 1 ? joystick.get() : tilt.get();
}

bool Mission1Copy::gearIsDown() const {
    // A fixed undercarriage has nothing to raise: it counts as stowed for the lesson.
    if (!_inputController || !_inputController->isGear) return false;
    return isGear;
}

void Mission1Copy::MissionEnable() { Set(_instruction, true); }

void Mission1Copy::OnGear(bool down) {
    isGear = down;
    if (down) Set(gearDown, false);
    else Set(gearUp, false);
}

void Mission1Copy::OnBreak(bool on) {
    isBreak = on;
    if (on) Set(breakOn, false);
}

void Mission1Copy::OnSpeed2x() {
    // Stays set until TakeOffValues clears it, so double speed used before the turns are done
    // counts too.
    isSpeed2xCall = true;
    isSpeed2X = true;
    Set(speed2XOn, false);
}

// Rewinds the chain that Track walks; a flag left set would skip its step on the next attempt. The
// gear flag and the gear switch are set together so that they agree.
void Mission1Copy::TakeOffValues() {
    if (Image* img = breakUIImage.get()) img->raycastTarget = false;
    isTakeOff = false;
    isTakeOffinstruction = false;
    isFirstTaskComplete = false;
    bankLesson_ = false;
    turnLeft = turnRight = false;
    isSpeed2xCall = isSpeed2X = false;
    goodJobShown_ = false;
    timeTakeOFFMissionComplete = 10.f;
    isGear = true;
    SetGearSwitch(true);
    for (const Ref<GameObject>* g : {&speed2XOn, &takeOffTutorial, &takeOffTutorialJoystick, &tiltLeft,
                                     &tiltLeftJoystick, &tiltRight, &tiltRightJoystick, &gearUp})
        Set(*g, false);
    ReleaseBrakeSwitch();
}

void Mission1Copy::LandingValues() {
    if (InstructorGamePlay* in = InstructorGamePlay::instance) in->StopPendingTutorial();
    ShowGearButton(_inputController && _inputController->isGear);
    if (Image* img = breakUIImage.get()) img->raycastTarget = false;
    Set(followPathTutorial, false);
    Set(speedTutorial, false);
    landingTimer = 5.f;
    Time::setTimeScale(1.f);
    setInAir();
    isBreak = false;
    Set(breakOn, false);
    InstructorGamePlay* in = InstructorGamePlay::instance;
    if (in && in->landingTransform && m_aeroplane) {
        m_aeroplane->transform()->SetPositionAndRotation(in->landingTransform->position(),
                                                         in->landingTransform->rotation());
        // Placing the aircraft gives it no speed, so it is set moving at 50 along the landing
        // direction.
        if (_controller && _controller->m_Rigidbody)
            _controller->m_Rigidbody->setVelocity(in->landingTransform->forward() * 50.f);
    }
    ReleaseBrakeSwitch();
    if (_inputController) _inputController->ApplyBreak(false);
}

// Runs beside Track, which goes on waiting for double speed; the card and buttons for it come only
// after the four seconds.
Coroutine Mission1Copy::GoodJobRoutine() {
    Set(goodJobObject, true);
    co_await WaitForSeconds(4.f);
    Set(speed2XOn, true);
    ShowSpeedButtons(true);
    Set(goodJobObject, false);
}

void Mission1Copy::Track() {
    if (!_controller || !m_aeroplane) return;
    // 1. A new aircraft (the first, or one rebuilt after a crash) takes the phase's start.
    if (startedFor_.get() != m_aeroplane.get()) {
        // Stored at once so that the set-up runs a single time for each aircraft. damage_ is
        // looked up again because the old one belonged to the aircraft before.
        startedFor_ = m_aeroplane.get();
        damage_ = m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true);
        if (!isFirstTaskComplete) TakeOffValues();
        else if (!isSecondTaskComplete) LandingValues();
    }
    // The training handles its crashes itself.
    if (!damage_) damage_ = m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true);
    if (AeroplaneExplossion* d = damage_.get()) d->isJanKiBaji = true;

    const float throttle = Input::GetAxis(axes::Throttle);
    const float pitch = Input::GetAxis(axes::Pitch);
    // 2. Power up.
    if (throttle >= 0.6f) {
        Set(ThrottelUp, false);
        ShowFlightData(true);
    }
    // 3. The take-off: the game slows while the card says how to lift the nose.
    if (!isTakeOff && static_cast<int>(_controller->ForwardSpeed()) >= 10 && !_controller->isInAir) {
        // Repeats on the ground from a forward speed of 10, where the cast turns 9.9 into 9, until
        // the pitch axis drops below -0.07. isTakeOff then closes the step.
        isTakeOffinstruction = true;
        ShowHint(Scheme(takeOffTutorial, takeOffTutorialJoystick), 0.1f, true);
        if (pitch < -0.07f) {
            isTakeOff = true;
            // A paused game keeps its own time scale.
            if (!isPause()) Time::setTimeScale(1.f);
        }
    }
    // 4. Climb away, raise the gear, then the bank lesson.
    if (isTakeOff && !bankLesson_) {
        Set(takeOffTutorial, false);
        Set(takeOffTutorialJoystick, false);
        if (_controller->Altitude() > takeOffHeight) {
            const bool down = gearIsDown();
            // Ten seconds above takeOffHeight, with a stop for the gear. The first six run either
            // way; once the timer is at 4 or less and the gear is still down, it holds and the
            // card stays up. Raising the gear lets the rest run out. With the gear already up, or
            // fixed, the ten seconds run straight through.
            if (timeTakeOFFMissionComplete > 4.f || !down) timeTakeOFFMissionComplete -= Time::deltaTime();
            Set(gearUp, timeTakeOFFMissionComplete <= 4.f && down);
            if (timeTakeOFFMissionComplete <= 0.f) {
                Set(gearUp, false);
                if (GameObject* left = Scheme(tiltLeft, tiltLeftJoystick)) left->SetActive(true);
                bankLesson_ = true;
            }
        }
    }
    // 5. Left, then right; then double speed.
    if (bankLesson_ && !isFirstTaskComplete) {
        const float b = bank::Signed(bank::ZAngle(m_aeroplane->transform()));
        // A left bank is positive here and counts only while its card is up. The else keeps the
        // right turn for a later frame, once turnLeft is set.
        if (!turnLeft && (Up(tiltLeft) || Up(tiltLeftJoystick)) && b > rollangle) {
            turnLeft = true;
            Set(tiltLeft, false);
            Set(tiltLeftJoystick, false);
            if (GameObject* right = Scheme(tiltRight, tiltRightJoystick)) right->SetActive(true);
        } else if (turnLeft && !turnRight && b < -rollangle) {
            turnRight = true;
            Set(tiltRight, false);
            Set(tiltRightJoystick, false);
        }
        if (turnLeft && turnRight) {
            // Both turns are done, but the part closes only with double speed. If that was used
            // earlier the praise is skipped; otherwise the routine starts once and this test is
            // repeated until the call comes.
            if (isSpeed2xCall) {
                isFirstTaskComplete = true;
                if (InstructorGamePlay* in = InstructorGamePlay::instance) in->ShowTutorial(10.f);
            } else if (!goodJobShown_) {
                goodJobShown_ = true;
                StartCoroutine(GoodJobRoutine());
            }
        }
    }
    // 6. The approach and the landing.
    InstructorGamePlay* in = InstructorGamePlay::instance;
    // EndedUpdate sets the status to 20 after a crash, which keeps the landing cards back until
    // the instructor has moved on.
    const bool landingPart = isFirstTaskComplete && !isSecondTaskComplete && in && in->currentStatus >= 7 &&
                             in->currentStatus != 20;
    if (landingPart && airport) {
        const float d = Vector3::Distance(m_aeroplane->transform()->position(), airport->position());
        const bool air = _controller->isInAir;
        if (d < 1000.f) {
            Set(gearDown, _inputController && _inputController->isGear && !isGear);
            // Counts from 5 only within 1000 of the airport, so the path card appears after about
            // four seconds there. The clamp at 0 holds the timer in the card's range, and the card
            // stays until the aircraft is within 400.
            landingTimer = std::max(0.f, landingTimer - Time::deltaTime());
            if (d >= 400.f) Set(followPathTutorial, landingTimer >= 0.f && landingTimer <= 1.f);
        }
        if (d < 400.f) {
            Set(followPathTutorial, false);
            if (!throttleDownTold_) {
                throttleDownTold_ = true;
                Set(throttleDown, true);
                Warning("Throttle Down", "减速");
            }
        }
        Set(speedTutorial, d < 200.f && air);
        // The brake card is hidden in the air and at or above the braking speed. The first frame
        // on the ground below that speed calls the next tutorial line, once.
        if (air || _controller->ForwardSpeed() >= _controller->minimumSpeedForBreak) {
            Set(breakOn, false);
        } else if (!belowBrakeTold_) {
            belowBrakeTold_ = true;
            in->ShowTutorial(0.f);
        }
        // The last line waits until the player has read the one before it.
        const Rigidbody* rb = _controller->m_Rigidbody;
        const float speed = rb ? rb->velocity().magnitude() : _controller->ForwardSpeed();
        if (!air && speed <= 0.5f && !standingTold_ && belowBrakeTold_ && in->currentStatus == 8) {
            standingTold_ = true;
            // Closes the landing part in Track and also stops EndedUpdate from restarting the
            // lesson.
            isSecondTaskComplete = true;
            in->ShowTutorial(0.f);
        }
    }
    // 7. Throttle closed.
    if (throttle <= 0.f) Set(throttleDown, false);
}

void Mission1Copy::EndedUpdate() {
    if (isSecondTaskComplete) return;
    if (reported_) return;
    // After a crash: a moment to see it, then the lesson again.
    missionReStartTime -= Time::deltaTime();
    if (missionReStartTime > 0.f) return;
    if (isFirstTaskComplete) {
        if (InstructorGamePlay* in = InstructorGamePlay::instance) {
            in->currentStatus = 20;
            in->ShowTutorial(0.f);
        }
        // Wound back for the next crash. The told flags are cleared with it, or the throttle,
        // brake and standstill prompts would not come a second time.
        missionReStartTime = 3.f;
        isMissionFailed = false;
        belowBrakeTold_ = throttleDownTold_ = standingTold_ = false;
        Set(_instruction, true);
        OnEnableParent();
        LandingValues();
    } else {
        // Only the failure is lifted here; TakeOffValues follows from Track when it meets the new
        // aircraft.
        isMissionFailed = false;
        OnEnableParent();
    }
}

}  // namespace contrail
