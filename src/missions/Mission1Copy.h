#pragma once
// Mission 1, the flight training: watches the aircraft and the inputs, shows the hint cards and
// tells the instructor when a lesson is done: the take-off, a left and a right bank, double
// speed, then an approach and a landing to a stop. A crash never fails the training; the
// aircraft is rebuilt and the lesson resumes.
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace engine {
class Image;
}

namespace contrail {

class AeroplaneExplossion;

class Mission1Copy : public MissionScript {
public:
    engine::Ref<engine::GameObject> takeOffTutorial, takeOffTutorialJoystick, tiltLeft, tiltLeftJoystick, tiltRight,
        tiltRightJoystick, gearUp, gearDown, speed2XOn, goodJobObject, followPathTutorial, speedTutorial, throttleDown,
        breakOn, ThrottelUp, _instruction;
    /// The landing airport (its touchdown point).
    engine::Ref<engine::Transform> airport;
    engine::Ref<engine::GameObject> breakButton, gearButton;
    engine::Ref<engine::Image> breakUIImage;

    float takeOffHeight = 10.f;
    float timeTakeOFFMissionComplete = 10.f;
    float landingTimer = 5.f;
    float rollangle = 45.f;
    float pitchangle = 45.f;
    float missionReStartTime = 3.f;
    bool isGear = true;

    bool isTakeOff = false;
    bool isTakeOffinstruction = false;
    bool isFirstTaskComplete = false;   // handling done
    bool isSecondTaskComplete = false;  // landing done
    bool isthrotelDown = false;
    bool isSpeed2xCall = false;
    bool isSpeed2X = false;
    bool isBreak = false;
    bool isSpeedTutorial = false;
    bool isExelentTutorial = false;
    bool turnLeft = false;
    bool turnRight = false;

    unsigned hubEvents() const override { return Speed2x | Break | Gear; }

    void OnSpeed2x() override;
    void OnBreak(bool on) override;
    void OnGear(bool down) override;

    /// The bank lesson has started (the tilt-left card has been shown).
    bool bankLessonStarted() const { return bankLesson_; }

protected:
    void MissionEnable() override;
    void Track() override;
    void EndedUpdate() override;

private:
    void TakeOffValues();
    void LandingValues();
    /// The take-off or tilt card of the stored control scheme.
    engine::GameObject* Scheme(const engine::Ref<engine::GameObject>& tilt,
                               const engine::Ref<engine::GameObject>& joystick) const;
    engine::Coroutine GoodJobRoutine();
    bool gearIsDown() const;

    engine::Ref<AeroplaneExplossion> damage_;
    /// The aircraft the phase's start values were applied to.
    engine::Ref<engine::GameObject> startedFor_;
    bool bankLesson_ = false;
    bool handlingTold_ = false;
    bool goodJobShown_ = false;
    bool throttleDownTold_ = false;
    bool belowBrakeTold_ = false;
    bool standingTold_ = false;
};

}  // namespace contrail
