/*
 * Runs a timed stunt course whose gates ask for a certain bank, and teaches the two swipes on the
 * way. Build collects the gates and the star count, and MissionStart turns the gates into
 * `gatesLeft`, which CheckPointTriger counts down. Track watches that number: it ends the mission
 * at zero and starts the left and right lessons at eight and seven. The lessons use hint cards
 * whose visibility is itself the state that Track and the autopilot read.
 */
#include "missions/Mission11.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/FlightSceneLinks.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/MissionFailedManager.h"
#include "flightscene/RacePoints.h"
#include "panels/UiKit.h"
#include "progress/PlayerPrefsHelper.h"
#include "autopilot/Autopilot.h"
#include "events/Events.h"
#include "flightscene/RacePoints.h"
#include "missions/CourseMissions.h"

namespace contrail {

MissionSpecs* Mission11::Build(const MissionBuild& b) {
    auto* s = Add<Mission11>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, false);
    s->noOfInGameStar = static_cast<int>(c.stars.size());
    for (RacePoints* g : BuildStuntGates(b.missionObject, *s, missiontable::DocumentOf(b.layout.slot)))
        s->gates.push_back(g);
    // Without a positive time goal in the layout, the default of 280 seconds stands.
    if (b.layout.timeGoal > 0.f) s->MissionCompletTime = b.layout.timeGoal;
    return s;
}

void Mission11::FlyStep(Autopilot& pilot) {
    using namespace engine;
    if (isMissionFailed || finished) return;
    swipeCooldown_ -= Time::deltaTime();
    const RacePoints* next = nullptr;
    for (const auto& g : gates)
        if (g && !g->isChecked) {
            next = g.get();
            break;
        }
    const float roll = bank::Signed(bank::ZAngle(pilot.transform()));
    // Bank is reduced to three states: 1 for left wing down beyond 60 degrees, -1 for right, 0
    // between. `want` uses the same scale, so the two can be compared directly.
    const int now = roll > 60.f ? 1 : (roll < -60.f ? -1 : 0);
    int want = 0;
    if (next) {
        const float d = Vector3::Distance(pilot.transform()->position(), next->transform()->position());
        // Within 95 of a wing-down gate the autopilot wants that wing down; otherwise `want` stays
        // 0, which brings the aircraft level again.
        if (d < 95.f && next->minRollAngle >= 45.f) want = 1;
        if (d < 95.f && next->maxRollAngle <= -45.f) want = -1;
    }
    if (leftHintShowing()) want = 1;
    if (rightHintShowing()) want = -1;
    const bool lesson = leftHintShowing() || rightHintShowing();
    // Unscaled time lets the 1.5 seconds of reading pass whatever the time scale is.
    if (lesson) lessonRead_ += Time::unscaledDeltaTime();
    if (want != now && swipeCooldown_ <= 0.f && (!lesson || lessonRead_ > 1.5f) && Events::_Instance) {
        // A swipe turns the aircraft a quarter: left is +90, right -90.
        if (want > now) Events::_Instance->_leftSwipe.Raise();
        else Events::_Instance->_rightSwipe.Raise();
        swipeCooldown_ = 1.2f;
        lessonRead_ = 0.f;
    }
}

using namespace engine;

namespace {
GameObject* HintCard(Transform* hud, const std::string& name, const std::string& text) {
    if (!hud) return nullptr;
    Image* card = ui::Card(name, hud, {0.5f, 0.5f}, {0, 240}, {820, 150}, ui::colours::CardSolid(), 30);
    ui::LabelAt("Text", card->transform(), {0.5f, 0.5f}, {0, 0}, {780, 130}, text, 32, Color::white(), ui::kCentre);
    // Cards start hidden, because an active card counts as a lesson in progress.
    card->gameObject()->SetActive(false);
    return card->gameObject();
}
}  // namespace

void Mission11::MissionEnable() {
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfInGameStar;
    Transform* hud = HudRoot();
    SetInfo(missionDescription_ch, missionDescription);
    if (!leftSwipeTutorial)
        leftSwipeTutorial = HintCard(hud, "LeftSwipeTutorial", Fan("向左滑动（或按K）：飞机侧转到左翼朝下。",
                                                                   "Swipe left (or press K): roll onto the left wing."));
    if (!rightSwipeTutorial)
        rightSwipeTutorial = HintCard(hud, "RightSwipeTutorial", Fan("向右滑动（或按L）：先改平，再侧转到右翼朝下。",
                                                                     "Swipe right (or press L): level out, then onto the right wing."));
    if (!cameraButtonObject && hud)
        if (Transform* b = hud->FindDeep("CameraButton")) cameraButtonObject = b->gameObject();
}

void Mission11::MissionStart() {
    gatesLeft = static_cast<int>(gates.size());
    ShowCounter(true);
    UpdatePanel();
    ShowClock(true);
    if (GameObject* b = cameraButtonObject.get()) b->SetActive(false);
    if (ICameraRig* rig = CameraRig()) rig->CameraButtonClick(1);
}

void Mission11::UpdatePanel() { SetCounter(Fan("剩余检查点", "Checkpoint Left"), std::to_string(gatesLeft)); }

// The hint is taken by value, so the coroutine keeps its own reference through the wait. It is
// checked again afterwards, as the mission may have failed or the card may be gone.
Coroutine Mission11::ShowLater(Ref<GameObject> hint, float seconds) {
    co_await WaitForSeconds(seconds);
    if (isMissionFailed || !hint) co_return;
    ShowHint(hint.get(), 0.2f, true);
}

void Mission11::Track() {
    if (finished) return;
    // Tested before the clock is reduced, so a last gate passed with a sliver of time left still
    // counts.
    if (gatesLeft <= 0) {
        thirdObjective = MissionCompletTime > 0.f;
        finished = true;
        DelayedReport(2.f, nullptr, [this] { return std::array<bool, 3>{firstObjective, secondObjective, thirdObjective}; });
        return;
    }
    // The lessons begin when exactly eight gates remain: on a course of ten, after the second
    // gate. A course with fewer than eight never starts them.
    if (gatesLeft == 8 && !leftStarted_) rollTutorial = false;
    MissionCompletTime -= Time::deltaTime();
    if (MissionCompletTime <= 0.f) {
        SetClock("0");
        // Set ahead of MissionFailed, so the reason is already in place when the failure is
        // handled.
        if (MissionFailedManager::_instance) MissionFailedManager::_instance->isTimerOver = true;
        MissionFailed();
        return;
    }
    SetClock(TimeFormate::secToMinute(MissionCompletTime));
    if (rollTutorial) return;
    const float bank = bank::Signed(bank::ZAngle(_controller ? _controller->transform() : nullptr));
    if (!leftStarted_) {
        leftStarted_ = true;
        StartCoroutine(ShowLater(leftSwipeTutorial, 3.f));
    }
    if (leftHintShowing() && bank > 70.f) {
        HideHint(leftSwipeTutorial.get(), true);
        leftDone_ = true;
    }
    if (gatesLeft == 7 && !rightStarted_) {
        rightStarted_ = true;
        StartCoroutine(ShowLater(rightSwipeTutorial, 4.f));
    }
    // The right lesson closes the tutorial. The visit is recorded only here, and `leftStarted_`
    // staying true keeps the test at eight gates from opening it again.
    if (rightHintShowing() && bank < -70.f) {
        HideHint(rightSwipeTutorial.get(), true);
        PlayerPrefsHelper::setSwipeTutorialVisit(true);
        rollTutorial = true;
    }
}

void Mission11::CheckPointTriger(Transform*) {
    --gatesLeft;
    UpdatePanel();
}

void Mission11::OnStarTake() {
    if (stars_.Take()) secondObjective = true;
}

void Mission11::OnLeftSwipe() {
    // A swipe returns time to normal speed, but not during a pause, when it would set the game
    // running again.
    if (!isPause()) Time::setTimeScale(1.f);
}

void Mission11::OnRightSwipe() {
    if (!isPause()) Time::setTimeScale(1.f);
}

}  // namespace contrail
