#pragma once
// A robot pilot that flies the player's aircraft only through what a player has: it writes the
// "Horizontal", "Pitch" and "Throttle" axes and presses the brake through the event hub. It
// takes off, flies a list of waypoints, holds a bank when asked, flies a runway's approach,
// lands, brakes and stops. Missions and tests reuse it with their own routes and runways.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace contrail {

class AeroplaneCustomeController;
class DesktopControls;
class InputController;

class Autopilot : public engine::Behaviour {
public:
    struct Waypoint {
        engine::Vector3 position;  // world; y is the height to fly at
        float speed = 65.f;        // m/s
        float radius = 250.f;      // counts as reached within this horizontal distance
        float turnBank = 0.f;      // degrees of bank for the turn onto this leg; 0: as needed
    };
    struct Runway {
        engine::Vector3 threshold;  // centre of the landing end, on the surface
        engine::Vector3 direction;  // landing direction, horizontal
        float length = 2000.f;
        float touchdown = 350.f;     // aim point past the threshold
        float glideSlope = 3.5f;     // degrees
        float finalLength = 3000.f;  // start of the final approach before the threshold
        float approachSpeed = 52.f;
    };
    enum class Phase { Idle, TakeOffRoll, Climb, Route, Approach, Flare, Rollout, Stopped };

    // Tuning.
    float rotateSpeed = 38.f;     // lift the nose at this forward speed
    float climbAngle = 9.f;       // degrees of nose-up after rotation
    float maxBank = 58.f;         // degrees
    float bankPerDegree = 1.6f;   // bank commanded per degree of heading error
    float maxClimbRate = 10.f;    // m/s
    float maxSinkRate = 7.f;      // m/s
    float flareHeight = 8.f;      // metres of wheel height where the flare starts
    float flareSinkRate = 0.8f;   // m/s of descent held in the flare
    float brakeDelay = 1.5f;      // seconds on the ground before braking
    float rolloutNoseUp = 3.f;    // degrees of nose-up held until the brakes come on
    float stopSpeed = 0.3f;       // m/s that counts as stopped
    float rollDamping = 0.45f;    // seconds of roll rate taken off the bank command
    float pitchDamping = 0.5f;    // the same for pitch
    float headingDamping = 1.2f;  // seconds of turn rate taken off the heading error

    /// Starts a flight from the runway: take-off roll along `runway`'s direction, then the
    /// route, then (when a landing is set) the approach and landing.
    void TakeOff(const Runway& departure);
    void SetRoute(std::vector<Waypoint> route);
    /// Land on `runway` after the route.
    void LandOn(const Runway& runway);
    /// Holds `degrees` of bank (positive right) for `seconds`, then goes back to the route.
    void HoldBank(float degrees, float seconds);
    /// Starts a flight that is already airborne (an air start): straight onto the route.
    void FlyRoute();
    /// After the landing, come to rest near this many metres past the landing threshold
    /// (a stop zone); below 0 the roll-out simply brakes to a stop.
    float stopAt = -1.f;
    /// Which way the pilot pushes the stick for a bank to the right: -1 once it has learnt that
    /// the controls act reversed (roll and yaw; pitch and throttle are unaffected).
    float horizontalSign = 1.f;
    /// Braking the roll-out counts on, m/s per second.
    float rolloutDeceleration = 2.f;
    /// Fly on the keyboard alone, as a player at a desktop does: the arrow and throttle keys of
    /// the player's bindings, held and let go no faster than a finger can, through the same
    /// desktop controls the player's keys go through; no stick axis is written.
    bool keysOnly = false;
    /// The engine has died: the throttle no longer answers, so the pilot keeps its hands off it
    /// (no lever, no throttle keys) rather than hold a power no player can have.
    bool engineOut = false;
    /// The shortest a key is held or left up, seconds: about a quick tap.
    float keyTapSeconds = 0.1f;

    Phase phase() const { return phase_; }
    bool stopped() const { return phase_ == Phase::Stopped; }
    int waypointIndex() const { return waypoint_; }
    /// Called once when the aircraft has stopped after its landing.
    std::function<void()> onStopped;

    // What the flight did, for summaries and tests.
    float maxAltitude = 0.f;   // metres above the sea
    float maxBankLeft = 0.f;   // degrees
    float maxBankRight = 0.f;  // degrees
    int landings = 0;          // landings counted by the flight model during this flight
    float flightTime = 0.f;

    void Start() override;
    void FixedUpdate() override;
    /// Lets go of every key this pilot holds: a pilot taken off the controls (replaced, or
    /// switched off) must not leave an arrow held down under the next one's fingers.
    void OnDisable() override;

    // Pure steering laws, public for tests.
    /// Heading of a horizontal direction in degrees, clockwise from +z.
    static float HeadingOf(const engine::Vector3& dir);
    /// Bank in degrees (positive right) that turns towards `desiredHeading`.
    /// `turnRate` is how fast the heading changes now, degrees per second.
    float BankFor(float currentHeading, float desiredHeading, float turnRate = 0.f) const;

private:
    void Steer(float bankDegrees, float pitchDegrees, float throttle);
    /// One of the three key pairs (bank, pitch, throttle): which way it is held (-1, 0, 1) and
    /// for how long it has been so.
    struct KeyPair {
        int held = 0;
        float since = 0.f;
    };
    void SteerByKeys(float bankDegrees, float pitchUpDegrees, float throttle, bool swipeRoll);
    void HoldKeys(KeyPair& pair, int want, int negativeAction, int positiveAction);
    KeyPair bankKeys_, pitchKeys_, throttleKeys_;
    /// The desktop controls whose bindings the keys are; found once.
    engine::Ref<DesktopControls> desk_;
    /// The aircraft's controls, whose limits turn angles into stick; found once.
    engine::Ref<InputController> controls_;
    void Brake(bool on);
    float PitchForClimbRate(float desiredRate, float dt);
    float ThrottleForSpeed(float desiredSpeed, float dt);
    void FlyTakeOffRoll(float dt);
    void FlyClimbAndRoute(float dt);
    void FlyApproach(float dt);
    void FlyRollout(float dt);
    float RunwayLateral(const Runway& r) const;
    float RunwayAlong(const Runway& r) const;
    float CentrelineHeading(const Runway& r, float gain) const;

    AeroplaneCustomeController* plane_ = nullptr;
    Phase phase_ = Phase::Idle;
    Runway departure_;
    Runway landing_;
    bool hasLanding_ = false;
    std::vector<Waypoint> route_;
    int waypoint_ = 0;
    float holdBank_ = 0.f;
    float holdTime_ = 0.f;
    bool brakeOn_ = false;
    bool wasInAir_ = false;
    bool landingArmed_ = false;
    float lastY_ = 0.f;
    bool haveLastY_ = false;
    float climbRate_ = 0.f;
    float rollRate_ = 0.f, pitchRate_ = 0.f;  // degrees per second
    float lastRoll_ = 0.f, lastPitch_ = 0.f;
    float headingRate_ = 0.f, lastHeading_ = 0.f;
    float pitchIntegral_ = 0.f;
    float throttleIntegral_ = 0.f;
    int reportedLandings_ = 0;
    float gearHeight_ = 1.f;  // height of the aircraft's origin over the runway on its wheels
    bool onFinal_ = false;
    float stillTime_ = 0.f;
    float groundTime_ = 0.f;
};

}  // namespace contrail
