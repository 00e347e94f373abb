#pragma once
// The autopilot of the flight training: a pupil who does what the instructor and the hint cards
// say, and nothing before they say it. It taps the instructor's panels once their lines are
// written out, pushes the throttle when the throttle card shows, pulls the nose up on the
// take-off card, banks left and right on the tilt cards, taps double speed and the gear when
// their cards ask, and flies the approach it is put on to a landing and a stop. In "crash" mode
// it dives into the ground after the take-off instead, to see the lesson start over.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace contrail {

class Autopilot;
class AeroplaneCustomeController;

class TrainingAutopilot : public engine::Behaviour {
public:
    std::string mode;
    /// Real seconds the pupil takes to read a finished line before tapping.
    float readTime = 1.2f;
    /// Degrees of bank flown on the tilt cards (the lesson asks for more than 45).
    float lessonBank = 55.f;
    /// The same at the keys, where a held arrow banks the aircraft less than it asks.
    float keysLessonBank = 75.f;
    /// Metres past the threshold the approach aims at on the keys.
    float keysTouchdown = 900.f;
    /// Crashes seen and lessons started over, for the run's summary.
    int restarts = 0;

    void Update() override;

private:
    void NewPilot(AeroplaneCustomeController& plane, bool landing);
    engine::Ref<AeroplaneCustomeController> plane_;
    engine::Ref<Autopilot> pilot_;
    float climbAngle_ = 0.f;  // the pilot's own, while the take-off card borrows it
    float read_ = 0.f;
    float tapWait_ = 0.f;
    bool landingPilot_ = false;
    bool diving_ = false;
    bool crashed_ = false;
    bool hadPlane_ = false;
};

}  // namespace contrail
