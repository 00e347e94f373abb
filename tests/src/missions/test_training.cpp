// The flight training: the instructor's steps and its slowed time, the hint cards in the order the
// lessons ask for them, the crash that never fails the training, and what the hints say at a
// desktop and on a phone.
#include <gtest/gtest.h>

#include "MissionRig.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "flight/AeroplaneExplossion.h"
#include "missions/InstructorGamePlay.h"
#include "missions/Mission1Copy.h"
#include "missions/TrainingHints.h"

using namespace contrail;
using namespace engine;

namespace {

class Training : public contrail::testing::MissionRig {
protected:
    void SetUp() override {
        MissionRig::SetUp();
        m = Build<Mission1Copy>(1, [&](GameObject& go) {
            in = go.AddComponent<InstructorGamePlay>();
            auto* s = go.AddComponent<Mission1Copy>();
            for (Ref<GameObject>* h :
                 {&s->takeOffTutorial, &s->takeOffTutorialJoystick, &s->tiltLeft, &s->tiltLeftJoystick, &s->tiltRight,
                  &s->tiltRightJoystick, &s->gearUp, &s->gearDown, &s->speed2XOn, &s->goodJobObject,
                  &s->followPathTutorial, &s->speedTutorial, &s->throttleDown, &s->breakOn, &s->ThrottelUp}) {
                GameObject* o = GameObject::Create("Hint");
                o->SetActive(false);
                *h = o;
            }
            for (auto [panel, text] : {std::pair{&in->intructionObject, &in->_descriptionText},
                                       std::pair{&in->informationObject, &in->_descriptionInfoText},
                                       std::pair{&in->speedObject, &in->_descriptionSpeedText}}) {
                GameObject* o = GameObject::Create("Panel");
                *text = GameObject::Create("Text", o->transform())->AddComponent<Text>();
                o->SetActive(false);
                *panel = o;
            }
            in->ThrottelUpTutorial = s->ThrottelUp;
            in->breakOn = s->breakOn;
            GameObject* landing = GameObject::Create("Landing", go.transform());
            landing->transform()->setPosition({0.f, 300.f, 5000.f});
            in->landingTransform = landing->transform();
            GameObject* field = GameObject::Create("Airport", go.transform());
            field->transform()->setPosition({0.f, 40.f, 8000.f});
            s->airport = field->transform();
            return s;
        });
        // The test sets what the aircraft reports; nothing flies it.
        if (plane) plane->GetComponent<InputController>()->setEnabled(false);
    }
    /// Frames until the instructor's line is written out.
    void UntilWritten() {
        for (int i = 0; i < 2000 && in->isWriting; ++i) Frames(1);
    }
    void Tap() {
        in->OnPointerClick();
        Frames(1);
    }
    /// From the first line to the flight: step 0, the control set-up, "Ready Pilot?".
    void ThroughTheIntroduction() {
        Frames(2);
        UntilWritten();
        Tap();
        Frames(2);
        UntilWritten();
        Tap();
    }
    /// What the flight model reports: a forward speed and a height above the sea, read by one
    /// step of the model from the body's velocity and position.
    void Report(float speed, float altitude) {
        Transform* t = plane->transform();
        Vector3 p = t->position();
        p.y = altitude;
        t->setPosition(p);
        plane->GetComponent<Rigidbody>()->setVelocity(t->forward() * speed);
        plane->Move(0.f, 0.f, 0.f, 0.f, false);
    }
    void Bank(float signedDegrees) {
        m->m_aeroplane->transform()->setRotation(Quaternion::Euler(0.f, 0.f, signedDegrees));
        Frames(1);
    }
    /// In the air above the take-off height, gear up, the take-off clock run out.
    void UpToTheBankLesson() {
        ThroughTheIntroduction();
        Report(12.f, 0.f);
        Frames(1);
        Input::SetAxis("Pitch", -0.2f);
        Frames(1);
        plane->isInAir = true;
        Report(12.f, 40.f);
        Frames(11 * 60);
    }
    Mission1Copy* m = nullptr;
    InstructorGamePlay* in = nullptr;
};

bool Up(const Ref<GameObject>& g) { return g && g->activeSelf(); }

}  // namespace

TEST_F(Training, TheInstructorWritesAtATenthOfTheSpeedAndATapWhileWritingIsRefused) {
    Frames(2);
    EXPECT_EQ(in->currentStatus, 0);
    EXPECT_TRUE(in->isWriting);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    EXPECT_TRUE(Up(in->intructionObject));
    Tap();  // too early: the deny sound, nothing else
    EXPECT_EQ(in->currentStatus, 0);
    UntilWritten();
    EXPECT_EQ(in->_descriptionText->text, InstructorGamePlay::StepText(0));
    Tap();
    Frames(2);
    // Step 2 sets up the on-screen stick and moves on by itself to "Ready Pilot?".
    EXPECT_EQ(in->currentStatus, 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Joystick_State"), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    UntilWritten();
    EXPECT_EQ(in->_descriptionText->text, InstructorGamePlay::StepText(5));
    Tap();
    EXPECT_EQ(in->currentStatus, 6);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Up(in->intructionObject));
    EXPECT_TRUE(Up(m->ThrottelUp));
    // A tap in the flight, with no panel up, does not skip a lesson.
    Tap();
    EXPECT_EQ(in->currentStatus, 6);
    Input::SetAxis("Throttle", 0.6f);
    Frames(1);
    EXPECT_FALSE(Up(m->ThrottelUp));
}

TEST_F(Training, TheTakeOffCardSlowsTheGameUntilTheNoseComesUpAndLeavesAPauseAlone) {
    ThroughTheIntroduction();
    Report(9.9f, 0.f);
    Frames(1);
    EXPECT_FALSE(Up(m->takeOffTutorialJoystick));  // the whole part of the speed must reach 10
    Report(10.f, 0.f);
    Frames(1);
    // The scheme is the stick now, so the stick's card shows.
    EXPECT_TRUE(Up(m->takeOffTutorialJoystick));
    EXPECT_FALSE(Up(m->takeOffTutorial));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    // Paused, the card does not wind the clock back up.
    gpm->isPause = true;
    Time::setTimeScale(0.f);
    Frames(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    gpm->isPause = false;
    Time::setTimeScale(1.f);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    Input::SetAxis("Pitch", -0.05f);  // not yet a pull
    Frames(1);
    EXPECT_FALSE(m->isTakeOff);
    Input::SetAxis("Pitch", -0.08f);
    Frames(1);
    EXPECT_TRUE(m->isTakeOff);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    Frames(1);
    EXPECT_FALSE(Up(m->takeOffTutorialJoystick));
}

TEST_F(Training, BanksComeLeftFirstThenRightThenDoubleSpeedEndsTheHandling) {
    UpToTheBankLesson();
    ASSERT_TRUE(m->bankLessonStarted());
    EXPECT_TRUE(Up(m->tiltLeftJoystick));
    Bank(-50.f);  // right first does nothing
    EXPECT_FALSE(m->turnRight);
    EXPECT_TRUE(Up(m->tiltLeftJoystick));
    Bank(44.f);
    EXPECT_FALSE(m->turnLeft);
    Bank(46.f);
    EXPECT_TRUE(m->turnLeft);
    EXPECT_FALSE(Up(m->tiltLeftJoystick));
    EXPECT_TRUE(Up(m->tiltRightJoystick));
    Bank(-46.f);
    EXPECT_TRUE(m->turnRight);
    EXPECT_FALSE(Up(m->tiltRightJoystick));
    Bank(0.f);
    // Both banks done without double speed: "good job", and four seconds later the 2X card.
    EXPECT_TRUE(Up(m->goodJobObject));
    Frames(3 * 60);
    EXPECT_FALSE(Up(m->speed2XOn));
    Frames(62);
    EXPECT_TRUE(Up(m->speed2XOn));
    EXPECT_FALSE(Up(m->goodJobObject));
    Events::_Instance->_speed2xDelegate.Raise();
    EXPECT_FALSE(Up(m->speed2XOn));
    Frames(1);
    EXPECT_TRUE(m->isFirstTaskComplete);
    // The "get ready to land" line comes ten seconds later, slowed.
    Frames(9 * 60);
    EXPECT_FALSE(Up(in->intructionObject));
    Frames(65);
    EXPECT_TRUE(Up(in->intructionObject));
    EXPECT_EQ(in->currentStatus, 6);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
}

TEST_F(Training, TheGearHintHoldsTheTakeOffClockOnlyOnRetractableGear) {
    plane->GetComponent<InputController>()->isGear = true;
    ThroughTheIntroduction();
    Report(12.f, 0.f);
    Frames(1);
    Input::SetAxis("Pitch", -0.2f);
    Frames(1);
    plane->isInAir = true;
    Report(12.f, 40.f);
    Frames(7 * 60);
    EXPECT_TRUE(Up(m->gearUp));
    Frames(10 * 60);  // gear still down: the clock waits at four seconds
    EXPECT_FALSE(m->bankLessonStarted());
    Events::_Instance->_gearDelegate.Raise(false);
    EXPECT_FALSE(Up(m->gearUp));
    Frames(5 * 60);
    EXPECT_TRUE(m->bankLessonStarted());
}

TEST_F(Training, TheLandingLinesComeBelowTheBrakeSpeedAndWhenTheAircraftStands) {
    UpToTheBankLesson();
    Bank(46.f);
    Bank(-46.f);
    Bank(0.f);
    Events::_Instance->_speed2xDelegate.Raise();
    Frames(1);
    Frames(11 * 60);
    UntilWritten();
    Tap();  // step 6 read: the landing placement
    EXPECT_EQ(in->currentStatus, 7);
    // Down on the runway near the airport, rolling out without the brake.
    m->m_aeroplane->transform()->setPosition({0.f, 41.f, 7900.f});
    plane->isInAir = false;
    Input::SetAxis("Throttle", 0.4f);
    Report(20.f, 5.f);
    Frames(2);
    EXPECT_TRUE(Up(m->throttleDown));
    EXPECT_FALSE(Up(in->speedObject));
    Report(4.f, 5.f);
    Frames(2);
    EXPECT_TRUE(Up(in->speedObject));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    Report(0.f, 5.f);
    Frames(5);
    // Standing, but the last line waits for the step-7 line to be read.
    EXPECT_FALSE(m->isSecondTaskComplete);
    Tap();
    EXPECT_EQ(in->currentStatus, 8);
    EXPECT_TRUE(Up(m->breakOn));  // the brake was never pressed
    Frames(2);
    EXPECT_TRUE(m->isSecondTaskComplete);
    UntilWritten();
    EXPECT_EQ(in->_descriptionText->text, InstructorGamePlay::StepText(8));
    Tap();
    Frames(2);
    EXPECT_EQ(in->currentStatus, 9);
    EXPECT_EQ(complete->missionNumber, 0);
    EXPECT_TRUE(complete->isStar1 && complete->isStar2 && complete->isStar3);
}

TEST_F(Training, ACrashRebuildsTheAircraftAndASecondComesWithoutTheWait) {
    ThroughTheIntroduction();
    ASSERT_NE(m->m_aeroplane.get(), nullptr);
    Ref<GameObject> first = m->m_aeroplane.get();
    auto* damage = first->AddComponent<AeroplaneExplossion>();
    Frames(1);
    EXPECT_TRUE(damage->isJanKiBaji);  // the training handles its crashes itself
    damage->Explosion();
    Frames(2);
    EXPECT_TRUE(m->isMissionFailed);
    EXPECT_NE(RunReport::Get("result"), "failed");
    Frames(2 * 60);
    EXPECT_TRUE(m->isMissionFailed);
    Frames(62);
    ASSERT_FALSE(m->isMissionFailed);
    GameObject* second = m->m_aeroplane.get();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first);  // the wreck's aircraft is gone
    EXPECT_FALSE(m->isTakeOff);
    // The second crash restarts at once: the clock was not wound up again.
    second->AddComponent<AeroplaneExplossion>()->Explosion();
    Frames(3);
    EXPECT_FALSE(m->isMissionFailed);
    EXPECT_NE(m->m_aeroplane.get(), nullptr);
}

TEST(TrainingHints, ADesktopNamesTheKeysAndAPhoneTheGestures) {
    HintDevice desk;
    desk.pitchUp = "Down / S";
    desk.gear = "G";
    HintDevice phoneTilt;
    phoneTilt.desktop = false;
    HintDevice phoneStick = phoneTilt;
    phoneStick.joystick = true;
    struct Case {
        TrainingHint hint;
        const HintDevice* device;
        bool chinese;
        const char* contains;
    } cases[] = {
        {TrainingHint::TakeOff, &desk, false, "[Down / S]"},
        {TrainingHint::TakeOff, &phoneTilt, false, "Tilt the phone towards you"},
        {TrainingHint::TakeOff, &phoneStick, false, "Pull the stick down"},
        {TrainingHint::TakeOff, &phoneStick, true, "摇杆"},
        {TrainingHint::GearUp, &desk, false, "Press [G]"},
        {TrainingHint::GearUp, &phoneTilt, false, "Tap GEAR"},
        {TrainingHint::TiltLeft, &desk, true, "向左"},
        {TrainingHint::Tap, &desk, false, "Click"},
        {TrainingHint::Tap, &phoneTilt, false, "Tap"},
    };
    for (const Case& c : cases) {
        const std::string text = HintText(c.hint, *c.device, c.chinese);
        EXPECT_NE(text.find(c.contains), std::string::npos) << text;
    }
    // Every hint has words in both languages.
    for (int h = 0; h <= static_cast<int>(TrainingHint::Tap); ++h)
        for (bool zh : {false, true}) EXPECT_FALSE(HintText(static_cast<TrainingHint>(h), desk, zh).empty()) << h;
}
