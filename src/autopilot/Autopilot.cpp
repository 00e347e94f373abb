#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/Bindings.h"
#include "flight/DesktopControls.h"
#include "flight/InputController.h"
#include "flight/ShortTaskImplement.h"
#include "events/Events.h"
#include "flight/FlightAxes.h"

namespace contrail {

using namespace engine;

namespace {
Vector3 Flat(Vector3 v) {
    v.y = 0.f;
    return v;
}
}  // namespace

float Autopilot::HeadingOf(const Vector3& dir) {
    return std::atan2(dir.x, dir.z) * Mathf::Rad2Deg;
}

float Autopilot::BankFor(float currentHeading, float desiredHeading, float turnRate) const {
    // Easing the bank off while the nose already swings towards the target heading keeps
    // the turn from overshooting.
    const float err = Mathf::DeltaAngle(currentHeading, desiredHeading) - headingDamping * turnRate;
    return Mathf::Clamp(err * bankPerDegree, -maxBank, maxBank);
}

void Autopilot::TakeOff(const Runway& departure) {
    departure_ = departure;
    departure_.direction = Flat(departure.direction).normalized();
    phase_ = Phase::TakeOffRoll;
}

void Autopilot::SetRoute(std::vector<Waypoint> route) {
    route_ = std::move(route);
    waypoint_ = 0;
}

void Autopilot::LandOn(const Runway& runway) {
    landing_ = runway;
    landing_.direction = Flat(runway.direction).normalized();
    hasLanding_ = true;
}

void Autopilot::FlyRoute() {
    phase_ = Phase::Route;
    pitchIntegral_ = 0.f;
}

void Autopilot::HoldBank(float degrees, float seconds) {
    holdBank_ = degrees;
    holdTime_ = seconds;
}

void Autopilot::Start() {
    plane_ = GetComponent<AeroplaneCustomeController>();
    reportedLandings_ = ShortTaskImplement::landingsReported();
    lastY_ = transform()->position().y;
    haveLastY_ = true;
    // Rates start from the attitude the aircraft has now, not from level and north.
    lastHeading_ = HeadingOf(transform()->forward());
    if (plane_) {
        lastRoll_ = plane_->RollAngle() * Mathf::Rad2Deg;
        lastPitch_ = -plane_->PitchAngle() * Mathf::Rad2Deg;
    }
}

void Autopilot::Steer(float bankDegrees, float pitchDegrees, float throttle) {
    // The stick commands angles through the controls' own limits, so read them back here:
    // a full stick is that many degrees of bank or pitch.
    float rollLimit = 80.f, noseUpLimit = 80.f, noseDownLimit = 80.f;
    bool swipeRoll = false;
    if (!controls_) controls_ = GetComponent<InputController>();
    if (const InputController* ic = controls_.get()) {
        rollLimit = std::max(1.f, ic->maxRollAngle);
        noseUpLimit = std::max(1.f, ic->maxPitchAngleNegative);
        noseDownLimit = std::max(1.f, ic->maxPitchAnglePositive);
        swipeRoll = ic->leftRightMoving;
    }
    // The controls hold an angle like a spring with little damping; leading the command by the
    // rate of change keeps the aircraft from swinging past it.
    const float bank = bankDegrees - rollDamping * rollRate_;
    const float pitchUp = pitchDegrees - pitchDamping * pitchRate_;
    if (keysOnly) {
        SteerByKeys(bank, pitchUp, throttle, swipeRoll);
        return;
    }
    const float h = Mathf::Clamp(bank / rollLimit, -1.f, 1.f);
    const float p = pitchUp >= 0.f ? -pitchUp / noseUpLimit : -pitchUp / noseDownLimit;
    Input::SetAxis(axes::Horizontal, h * horizontalSign);
    Input::SetAxis(axes::Pitch, Mathf::Clamp(p, -1.f, 1.f));
    if (!engineOut) Input::SetAxis(axes::Throttle, Mathf::Clamp01(throttle));
}

void Autopilot::SteerByKeys(float bankDegrees, float pitchUpDegrees, float throttle, bool swipeRoll) {
    // A held arrow asks the desktop hand for a steep bank or a nose angle and letting go levels
    // out, so a player holds a key while the aircraft is short of what they want and lets go
    // once it is there: the same here, with a little slack so the fingers do not chatter.
    float bankNow = 0.f, pitchUpNow = 0.f;
    if (plane_) {
        bankNow = plane_->RollAngle() * Mathf::Rad2Deg;
        pitchUpNow = -plane_->PitchAngle() * Mathf::Rad2Deg;
    }
    auto way = [](float error, float slack) { return error > slack ? 1 : (error < -slack ? -1 : 0); };
    using A = DesktopAction;
    // A swipe roll turns the aircraft by itself: hands off the arrows until it has come round,
    // or upside down the nose key pulls the roll into a loop.
    HoldKeys(bankKeys_, swipeRoll ? 0 : way((bankDegrees - bankNow) * horizontalSign, 4.f),
             static_cast<int>(A::BankLeft), static_cast<int>(A::BankRight));
    HoldKeys(pitchKeys_, swipeRoll ? 0 : way(pitchUpDegrees - pitchUpNow, 2.f), static_cast<int>(A::PitchDown),
             static_cast<int>(A::PitchUp));
    HoldKeys(throttleKeys_, engineOut ? 0 : way(Mathf::Clamp01(throttle) - Input::GetAxis(axes::Throttle), 0.04f),
             static_cast<int>(A::ThrottleDown), static_cast<int>(A::ThrottleUp));
}

void Autopilot::HoldKeys(KeyPair& pair, int want, int negativeAction, int positiveAction) {
    pair.since += Time::deltaTime();
    if (want == pair.held || pair.since < keyTapSeconds) return;
    static const DesktopBindings defaults = DefaultBindings();
    if (!desk_) desk_ = FindObjectOfType<DesktopControls>();
    const DesktopControls* desk = desk_.get();
    const DesktopBindings& b = desk ? desk->bindings : defaults;
    auto press = [&](int action, bool down) {
        const Binding& binding = b[static_cast<DesktopAction>(action)];
        if (!binding.keys.empty()) Input::Feed::Key(binding.keys.front(), down);
    };
    if (pair.held < 0) press(negativeAction, false);
    if (pair.held > 0) press(positiveAction, false);
    if (want < 0) press(negativeAction, true);
    if (want > 0) press(positiveAction, true);
    pair.held = want;
    pair.since = 0.f;
}

void Autopilot::OnDisable() {
    using A = DesktopAction;
    for (KeyPair* pair : {&bankKeys_, &pitchKeys_, &throttleKeys_}) pair->since = keyTapSeconds;
    HoldKeys(bankKeys_, 0, static_cast<int>(A::BankLeft), static_cast<int>(A::BankRight));
    HoldKeys(pitchKeys_, 0, static_cast<int>(A::PitchDown), static_cast<int>(A::PitchUp));
    HoldKeys(throttleKeys_, 0, static_cast<int>(A::ThrottleDown), static_cast<int>(A::ThrottleUp));
}

void Autopilot::Brake(bool on) {
    if (on == brakeOn_) return;
    brakeOn_ = on;
    // The same button a player presses.
    if (Events::_Instance) Events::_Instance->_breakDelegate.Raise(on);
}

float Autopilot::PitchForClimbRate(float desiredRate, float dt) {
    const float v = std::max(plane_->ForwardSpeed(), 20.f);
    const float err = desiredRate - climbRate_;
    pitchIntegral_ = Mathf::Clamp(pitchIntegral_ + err * 0.25f * dt, -8.f, 12.f);
    const float path = std::asin(Mathf::Clamp(desiredRate / v, -0.5f, 0.5f)) * Mathf::Rad2Deg;
    return Mathf::Clamp(path + 1.2f * err + pitchIntegral_, -12.f, 20.f);
}

float Autopilot::ThrottleForSpeed(float desiredSpeed, float dt) {
    const float err = desiredSpeed - plane_->ForwardSpeed();
    throttleIntegral_ = Mathf::Clamp(throttleIntegral_ + err * 0.02f * dt, -0.5f, 0.5f);
    return Mathf::Clamp01(0.6f + 0.08f * err + throttleIntegral_);
}

float Autopilot::RunwayAlong(const Runway& r) const {
    return Vector3::Dot(Flat(transform()->position() - r.threshold), r.direction);
}

float Autopilot::RunwayLateral(const Runway& r) const {
    const Vector3 right = Vector3::Cross(Vector3::up(), r.direction);
    return Vector3::Dot(Flat(transform()->position() - r.threshold), right);
}

float Autopilot::CentrelineHeading(const Runway& r, float gain) const {
    // Aim back at the centreline: the further off it, the steeper the cut, up to 35 degrees.
    const float correction = Mathf::Clamp(-RunwayLateral(r) * gain, -35.f, 35.f);
    return HeadingOf(r.direction) + correction;
}

void Autopilot::FixedUpdate() {
    if (!plane_ || phase_ == Phase::Idle) return;
    const float dt = Time::deltaTime();
    if (dt <= 0.f) return;
    Transform* t = transform();
    const float y = t->position().y;
    if (haveLastY_) climbRate_ = Mathf::Lerp(climbRate_, (y - lastY_) / dt, 0.3f);
    lastY_ = y;
    const float rollNow = plane_->RollAngle() * Mathf::Rad2Deg;
    const float pitchNow = -plane_->PitchAngle() * Mathf::Rad2Deg;
    rollRate_ = Mathf::Lerp(rollRate_, Mathf::DeltaAngle(lastRoll_, rollNow) / dt, 0.5f);
    pitchRate_ = Mathf::Lerp(pitchRate_, Mathf::DeltaAngle(lastPitch_, pitchNow) / dt, 0.5f);
    const float headingNow = HeadingOf(t->forward());
    headingRate_ =
        Mathf::Lerp(headingRate_, Mathf::DeltaAngle(lastHeading_, headingNow) / dt, 0.5f);
    lastHeading_ = headingNow;
    lastRoll_ = rollNow;
    lastPitch_ = pitchNow;
    haveLastY_ = true;
    flightTime += dt;

    maxAltitude = std::max(maxAltitude, plane_->Altitude());
    if (plane_->isInAir) {
        const float bank = plane_->RollAngle() * Mathf::Rad2Deg;
        maxBankRight = std::max(maxBankRight, bank);
        maxBankLeft = std::max(maxBankLeft, -bank);
    }
    landings = ShortTaskImplement::landingsReported() - reportedLandings_;

    switch (phase_) {
        case Phase::TakeOffRoll:
            FlyTakeOffRoll(dt);
            break;
        case Phase::Climb:
        case Phase::Route:
            FlyClimbAndRoute(dt);
            break;
        case Phase::Approach:
        case Phase::Flare:
            FlyApproach(dt);
            break;
        case Phase::Rollout:
            FlyRollout(dt);
            break;
        case Phase::Stopped:
            Steer(0.f, 0.f, 0.f);
            Brake(true);
            break;
        case Phase::Idle:
            break;
    }
    wasInAir_ = plane_->isInAir;
}

void Autopilot::FlyTakeOffRoll(float) {
    Brake(false);
    const float heading = HeadingOf(transform()->forward());
    const float steer = Mathf::DeltaAngle(heading, CentrelineHeading(departure_, 0.5f));
    if (!plane_->isInAir) gearHeight_ = transform()->position().y - departure_.threshold.y;

    const float fs = plane_->ForwardSpeed();
    const float pitch = fs > rotateSpeed ? climbAngle : 0.f;
    // On the ground "Horizontal" steers the nose wheel; a small bank command goes with it.
    const float bank = Mathf::Clamp(steer * 1.5f, -10.f, 10.f);
    Steer(bank, pitch, 1.f);
    const float height = transform()->position().y - departure_.threshold.y;
    if (plane_->isInAir && height > 4.f) {
        phase_ = Phase::Climb;
        pitchIntegral_ = 0.f;
    }
}

void Autopilot::FlyClimbAndRoute(float dt) {
    Brake(false);
    const Vector3 pos = transform()->position();
    const float heading = HeadingOf(transform()->forward());

    Vector3 target;
    float speed = 65.f;
    if (waypoint_ < static_cast<int>(route_.size())) {
        const Waypoint& wp = route_[static_cast<size_t>(waypoint_)];
        target = wp.position;
        speed = wp.speed;
        if (Flat(wp.position - pos).magnitude() < wp.radius) ++waypoint_;
        phase_ = Phase::Route;
    } else if (hasLanding_) {
        phase_ = Phase::Approach;
        return;
    } else {
        target = pos + transform()->forward() * 1000.f;  // no more route: hold on
    }

    const float desired = HeadingOf(target - pos);
    float bank = BankFor(heading, desired, headingRate_);
    // A leg that asks for a set bank is turned onto at that bank, the way a pilot flies a
    // steep turn, until the nose is nearly round.
    if (waypoint_ < static_cast<int>(route_.size())) {
        const float turnBank = route_[static_cast<size_t>(waypoint_)].turnBank;
        const float err = Mathf::DeltaAngle(heading, desired);
        if (turnBank > 0.f && std::fabs(err) > 20.f) bank = err > 0.f ? turnBank : -turnBank;
    }
    if (holdTime_ > 0.f) {
        bank = holdBank_;
        holdTime_ -= dt;
    }
    const float rate = Mathf::Clamp(0.25f * (target.y - pos.y), -maxSinkRate, maxClimbRate);
    Steer(bank, PitchForClimbRate(rate, dt), ThrottleForSpeed(speed, dt));
}

void Autopilot::FlyApproach(float dt) {
    Brake(false);
    const Vector3 pos = transform()->position();
    const float heading = HeadingOf(transform()->forward());
    const float along = RunwayAlong(landing_);
    const float lateral = RunwayLateral(landing_);
    const float slope = std::tan(landing_.glideSlope * Mathf::Deg2Rad);
    const float surface = landing_.threshold.y;
    const float wheelHeight = pos.y - surface - gearHeight_;

    if (!plane_->isInAir && wasInAir_ && along > -50.f) {
        phase_ = Phase::Rollout;
        FlyRollout(dt);
        return;
    }

    // Outside the final, fly to its start; once there, follow the centreline and glide path.
    const float distToGate = -landing_.finalLength - along;
    const bool established = !(distToGate > 150.f || std::fabs(lateral) > 400.f) || onFinal_;
    float desiredHeading;
    if (established) {
        onFinal_ = true;
        desiredHeading = CentrelineHeading(landing_, 0.12f);
    } else {
        const Vector3 gate = landing_.threshold - landing_.direction * landing_.finalLength;
        desiredHeading = HeadingOf(gate - pos);
    }
    const float bank =
        onFinal_ ? Mathf::Clamp(BankFor(heading, desiredHeading, headingRate_), -30.f, 30.f)
                 : BankFor(heading, desiredHeading, headingRate_);

    const float toTouchdown = landing_.touchdown - along;
    const float pathHeight = std::max(0.f, toTouchdown * slope);
    float rate;
    float throttle;
    if (phase_ == Phase::Flare || (onFinal_ && wheelHeight < flareHeight && along > -300.f)) {
        phase_ = Phase::Flare;
        rate = -flareSinkRate;
        throttle = ThrottleForSpeed(landing_.approachSpeed - 4.f, dt);
    } else {
        const float wanted = onFinal_ ? pathHeight : std::max(pathHeight, pos.y - surface);
        const float glide = onFinal_ ? -plane_->ForwardSpeed() * slope : 0.f;
        rate = Mathf::Clamp(glide + 0.25f * (wanted - (pos.y - surface - gearHeight_)),
                            -maxSinkRate, maxClimbRate);
        throttle = ThrottleForSpeed(landing_.approachSpeed, dt);
    }
    Steer(bank, PitchForClimbRate(rate, dt), throttle);
}

void Autopilot::FlyRollout(float dt) {
    // Let the nose wheel come down gently before braking: the brakes act at the tyres, below
    // the centre of mass, and pitch the nose down.
    groundTime_ += dt;
    const bool settled = groundTime_ > brakeDelay;
    bool brake = settled;
    float throttle = 0.f;
    if (settled && stopAt >= 0.f) {
        // Roll on towards the stop zone and brake so as to come to rest at its mark: the
        // distance a stop needs at this speed, with a little to spare.
        const float v = plane_->ForwardSpeed();
        const float toGo = stopAt - RunwayAlong(landing_);
        const float needed = v * v / (2.f * std::max(0.1f, rolloutDeceleration)) + 15.f;
        brake = toGo <= needed;
        if (!brake && v < 12.f) throttle = 0.3f;  // taxi the rest of the way
    }
    Brake(brake);
    const float heading = HeadingOf(transform()->forward());
    const float steer = Mathf::DeltaAngle(heading, CentrelineHeading(landing_, 0.5f));
    Steer(Mathf::Clamp(steer * 1.5f, -10.f, 10.f), settled ? 0.f : rolloutNoseUp, throttle);
    if (!plane_->isInAir && plane_->ForwardSpeed() < stopSpeed) {
        stillTime_ += dt;
        // The flight model counts the landing once the roll-out is below 1 m/s.
        if (landings > 0 || stillTime_ > 2.f) {
            phase_ = Phase::Stopped;
            if (onStopped) onStopped();
        }
    } else {
        stillTime_ = 0.f;
    }
}

}  // namespace contrail
