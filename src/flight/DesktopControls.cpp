#include "flight/DesktopControls.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/InputController.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/ui/Joystick.h"
#include "events/Events.h"
#include "flight/FlightAxes.h"

namespace contrail {

using namespace engine;

namespace {

Events* Hub() { return Events::_Instance; }

void RaiseRoll(bool down) {
    if (Events* h = Hub()) (down ? h->_rollDown : h->_rollUp).Raise();
}
void RaiseFlip(bool down) {
    if (Events* h = Hub()) (down ? h->_flipDown : h->_flipUp).Raise();
}
void RaiseFire(bool down) {
    if (Events* h = Hub(); h && down) h->_shootBullet.Raise();
}

}  // namespace

void DesktopControls::Awake() {
    if (loadBindingsOnAwake) bindings = LoadBindings();
}

bool DesktopControls::Held(DesktopAction a) const {
    const Binding& b = bindings[a];
    for (const auto& k : b.keys)
        if (Input::GetKey(k)) return true;
    for (const auto& btn : b.buttons)
        if (Gamepad::GetButton(btn, pad)) return true;
    return false;
}

bool DesktopControls::Pressed(DesktopAction a) const {
    const Binding& b = bindings[a];
    for (const auto& k : b.keys)
        if (Input::GetKeyDown(k)) return true;
    for (const auto& btn : b.buttons)
        if (Gamepad::GetButtonDown(btn, pad)) return true;
    return false;
}

void DesktopControls::Update() {
    tilt_.feel = bindings.feel;
    throttle_.feel = bindings.feel;
    // A paused game holds the controls where they are; only the buttons still answer.
    const float dt = Time::deltaTime();
    Steer(dt);
    Throttle(dt);
    Buttons();
}

void DesktopControls::Steer(float dt) {
    using A = DesktopAction;
    Vector2 keys{(Held(A::BankRight) ? 1.f : 0.f) - (Held(A::BankLeft) ? 1.f : 0.f),
                 (Held(A::PitchDown) ? 1.f : 0.f) - (Held(A::PitchUp) ? 1.f : 0.f)};
    Vector2 pad = Gamepad::leftStick(this->pad);
    if (bindings.feel.invertPitch) {
        keys.y = -keys.y;
        pad.y = -pad.y;
    }
    seen_ = {};
    const bool sees = See(seen_);
    tilt_.Step(keys, pad, dt, sees ? &seen_ : nullptr);

    // The device is always "in the hand": the tilt scheme reads it when it is showing.
    Input::Feed::Acceleration(tilt_.acceleration());

    if (!stickScheme) {
        wroteStick_ = false;
        return;
    }
    const Joystick* s = stick.get();
    const bool mouseHolds = s && s->value() != Vector2{};
    const Vector2 d = tilt_.deflection();
    if (mouseHolds) {
        wroteStick_ = false;
        return;
    }
    // Write while deflected, and once more when back at the centre, so the axes rest at zero
    // without fighting other writers of the same axes the rest of the time.
    if (d != Vector2{} || wroteStick_) {
        Input::SetAxis(axes::Horizontal, d.x);
        Input::SetAxis(axes::Pitch, d.y);
        wroteStick_ = d != Vector2{};
    }
}

bool DesktopControls::See(SeenAttitude& out) {
    if (!aircraft) aircraft = FindObjectOfType<InputController>();
    InputController* input = aircraft.get();
    AeroplaneCustomeController* plane = input ? input->aeroplane() : nullptr;
    if (!plane || !plane->isInAir || !plane->m_Rigidbody) return false;
    // During a swipe roll the aircraft turns itself over: a hand that levelled it against what
    // it sees would pull the roll into a loop once it is upside down.
    if (input->leftRightMoving) return false;
    out.bank = plane->RollAngle() * Mathf::Rad2Deg;
    out.pitch = plane->PitchAngle() * Mathf::Rad2Deg;
    // The body's spin about its own nose is the bank's rate, about the horizontal wing line
    // the nose's; both in the flight model's senses (right wing down, nose down).
    const Vector3 w = plane->m_Rigidbody->angularVelocity();
    Transform* t = plane->transform();
    Vector3 level = t->forward();
    level.y = 0.f;
    const Vector3 right = level.sqrMagnitude() > 1e-6f ? Vector3::Cross(Vector3::up(), level.normalized())
                                                       : t->right();
    out.bankRate = -Vector3::Dot(w, t->forward()) * Mathf::Rad2Deg;
    // With the controls reversed a key to the right rolls the aircraft left: the hand eases
    // off against the swing its own key makes, so it watches the bank the way its keys act.
    if (input->rollMultipier < 0.f) {
        out.bank = -out.bank;
        out.bankRate = -out.bankRate;
    }
    out.pitchRate = Vector3::Dot(w, right) * Mathf::Rad2Deg;
    out.fullBank = input->maxRollAngle;
    out.fullPitchDown = input->maxPitchAnglePositive;
    out.fullPitchUp = input->maxPitchAngleNegative;
    return true;
}

void DesktopControls::Throttle(float dt) {
    using A = DesktopAction;
    const int direction = (Held(A::ThrottleUp) ? 1 : 0) - (Held(A::ThrottleDown) ? 1 : 0);
    const float wheel = Input::mouseScrollDelta().y;
    const float raise = Gamepad::rightTrigger(pad), lower = Gamepad::leftTrigger(pad);
    // Leave the axis alone when nothing here moves it: the lever and missions write it too.
    if (direction == 0 && wheel == 0.f && ThrottleRamp::TriggerValue(raise) == 0.f &&
        ThrottleRamp::TriggerValue(lower) == 0.f) {
        throttle_.Step(0.f, 0, 0.f, 0.f, 0.f, 0.f);  // forget the hold
        return;
    }
    if (Time::timeScale() <= 0.f || leverCovered) return;  // frozen with the game, or out of reach
    const float now = Mathf::Clamp01(Input::GetAxis(axes::Throttle));
    Input::SetAxis(axes::Throttle, throttle_.Step(now, direction, wheel, raise, lower, dt));
}

void DesktopControls::Hold(DesktopAction a, const std::function<void(bool)>& handler,
                           void (*fallback)(bool)) {
    const bool now = Held(a);
    bool& before = held_[static_cast<size_t>(a)];
    if (now == before) return;
    before = now;
    if (handler)
        handler(now);
    else
        fallback(now);
}

void DesktopControls::Buttons() {
    using A = DesktopAction;
    if (Pressed(A::Pause) && cockpit.pause) cockpit.pause();
    if (Pressed(A::Camera) && cockpit.camera) cockpit.camera();
    if (Pressed(A::Scheme) && cockpit.scheme) cockpit.scheme();
    // The cockpit is frozen while the game is.
    if (Time::timeScale() <= 0.f) return;

    if (Pressed(A::Brake)) {
        if (cockpit.brake) {
            cockpit.brake();
        } else {
            brake_ = !brake_;
            if (Events* h = Hub()) h->_breakDelegate.Raise(brake_);
        }
    }
    if (Pressed(A::Gear)) {
        if (cockpit.gear) {
            cockpit.gear();
        } else {
            gear_ = !gear_;
            if (Events* h = Hub()) h->_gearDelegate.Raise(gear_);
        }
    }
    if (Pressed(A::Speed2x)) {
        if (cockpit.speed2x)
            cockpit.speed2x();
        else if (Events* h = Hub())
            h->_speed2xDelegate.Raise();
    }
    if (Pressed(A::Missile)) {
        if (cockpit.missile)
            cockpit.missile();
        else if (Events* h = Hub())
            h->_shootMissle.Raise();
    }
    Hold(A::Roll, cockpit.roll, RaiseRoll);
    Hold(A::Flip, cockpit.flip, RaiseFlip);
    Hold(A::Fire, cockpit.fire, RaiseFire);
}

void DesktopControls::OnDisable() {
    // Let go of everything held, so nothing stays pressed behind a disabled component.
    using A = DesktopAction;
    for (A a : {A::Roll, A::Flip, A::Fire}) {
        bool& h = held_[static_cast<size_t>(a)];
        if (!h) continue;
        h = false;
        const auto& handler = a == A::Roll ? cockpit.roll : a == A::Flip ? cockpit.flip : cockpit.fire;
        if (handler)
            handler(false);
        else
            (a == A::Roll ? RaiseRoll : a == A::Flip ? RaiseFlip : RaiseFire)(false);
    }
    tilt_.Reset();
    Input::Feed::Acceleration({});
}

}  // namespace contrail
