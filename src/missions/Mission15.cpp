/*
 * Runs a checkpoint flight in which too many seconds of steep bank lose the wing walker. Build
 * collects the rings and the stop zone, MissionEnable makes the hidden walker, and MissionStart
 * seats it on the aircraft. Track then reads the bank, moves the pointer and adds up the steep
 * seconds, while a passed ring lowers checkpointsLeft; at zero Track opens the stop zone. Swipes
 * and stars only change counters and flags, which TakeOffPointTriger turns into the result.
 */
#include "missions/Mission15.h"

#include "autopilot/Autopilot.h"
#include "art/FigureArt.h"
#include "engine/ui/RectTransform.h"
#include "panels/UiKit.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/Events.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/InputController.h"
#include "flightscene/Checkpoint.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/StopPoint.h"

namespace contrail {

using namespace engine;

// With a folded bank of 10, an angle up to 180 gives -26.18 and one above 180 gives 26.18, so the
// sign alone tells the two sides apart.
float Mission15::PointerX(float a) {
    const float sign = a > 180.f ? -1.f : 1.f;
    return bank::Folded(a) * -sign * 2.618f;
}

namespace {

/// The walker's five turns: a wave each side, a lean, a hop and a bow, two seconds each, then
/// back to the balancing pose.
Animator* WalkerAnimator(GameObject& figure) {
    Transform* body = figure.transform()->FindDeep("Body");
    Transform* l = figure.transform()->FindDeep("LeftArm");
    Transform* r = figure.transform()->FindDeep("RightArm");
    auto* anim = figure.AddComponent<Animator>();
    anim->AddState("Default")
        .Rotate(body, {0, 0, 0}, 0.4f)
        .Rotate(l, {0, 0, -70}, 0.4f)
        .Rotate(r, {0, 0, 70}, 0.4f)
        .LocalMove(body, {0, 0.9f, 0}, 0.3f);
    anim->AddState("1").Rotate(l, {0, 0, -165}, 0.6f).Rotate(r, {0, 0, 60}, 0.6f);
    anim->AddState("2").Rotate(r, {0, 0, 165}, 0.6f).Rotate(l, {0, 0, -60}, 0.6f);
    anim->AddState("3").Rotate(body, {0, 0, 18}, 1.f).Rotate(l, {0, 0, -100}, 1.f);
    anim->AddState("4").LocalMove(body, {0, 1.25f, 0}, 0.35f).Rotate(l, {0, 0, -150}, 0.35f).Rotate(r, {0, 0, 150}, 0.35f);
    anim->AddState("5").Rotate(body, {35, 0, 0}, 0.8f).Rotate(l, {0, 0, -20}, 0.8f).Rotate(r, {0, 0, 20}, 0.8f);
    // Default goes to a turn when State equals its number, and the turn falls back to Default at
    // its end because it does not loop. State keeps its last value until Track picks again.
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        anim->AddTransition("Default", n).Equals("State", i).ExitTime(1.f);
        anim->GetState(n)->Loop(false);
        anim->AddTransition(n, "Default").ExitTime(1.f);
    }
    anim->SetInteger("State", 0);
    return anim;
}

}  // namespace

MissionSpecs* Mission15::Build(const MissionBuild& b) {
    auto* s = Add<Mission15>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, true);
    for (Checkpoint* cp : c.checkpoints) s->Checkpoints.push_back(cp);
    s->stopPoint = c.ZoneOfKind(b.layout, "stop");
    return s;
}

void Mission15::MissionEnable() {
    AddSpecialBar();
    if (Transform* p = SpecialBarPointer()) m_BalancePointer = p;
    // Built once and kept hidden until MissionStart; a second enable reuses the figure and its
    // animator.
    if (!WingWalker) {
        GameObject* figure = art::BuildWingWalker(transform());
        figure->SetActive(false);
        WingWalker = figure;
        m_AnimatorController = WalkerAnimator(*figure);
    }
    MissionFailTextDisplay = Fan("翼行者掉下去了！保持机翼平稳", "The wing walker fell off! Keep the wings level");
    MissionFailHeaderDisplay = Fan("任务失败", "Mission Failed");
    SetInfo(missionDescription_ch, missionDescription);
    checkpointsLeft = static_cast<int>(Checkpoints.size());
}

void Mission15::MissionStart() {
    if (_inputController) _inputController->isSwippable = true;
    ShowSpecialBar(true);
    // The walker steps onto the wing.
    if (GameObject* walker = WingWalker.get(); walker && m_aeroplane) {
        Transform* spot = m_aeroplane->transform()->FindDeep("WingWalker");
        // Without a spot named WingWalker the walker hangs on the aircraft itself. Zeroing the
        // local pose afterwards puts it exactly on whichever parent it got.
        walker->transform()->SetParent(spot ? spot : m_aeroplane->transform(), false);
        walker->transform()->setLocalPosition(Vector3::zero());
        walker->transform()->setLocalRotation(Quaternion::identity());
        walker->SetActive(true);
    }
    ShowCounterBar(Color{72.f / 255.f, 0.f, 1.f, 1.f});
    UpdatePanel();
}

void Mission15::UpdatePanel() {
    const int total = static_cast<int>(Checkpoints.size());
    SetCounter(Fan("检查点", "Checkpoints"), OverTotal(total - checkpointsLeft, total));
}

void Mission15::Track() {
    // The walker does a turn of its own now and then.
    if (Animator* anim = m_AnimatorController.get()) {
        if (anim->IsInState("Default")) {
            // One pick for each visit to Default: the flag drops with the pick and rises again
            // only once a turn is playing. Without it State would be redrawn on every frame spent
            // in Default.
            if (pickArmed_) {
                pickArmed_ = false;
                anim->SetInteger("State", Random::Range(1, 6));
            }
        } else {
            pickArmed_ = true;
        }
    }
    const float a = m_aeroplane ? bank::ZAngle(m_aeroplane->transform()) : 0.f;
    const float f = bank::Folded(a);
    if (Transform* p = m_BalancePointer.get()) p->setLocalPosition({PointerX(a), 0.f, 0.f});
    // Up to 15 degrees nothing here changes, above 15 the bar is repainted, and above 25 the time
    // runs as well. bankTimer is not reset when the wings level, so 4 seconds in one turn and 6 in
    // a later one reach the 10 that fail the mission. After the first 4 the bar stands at (10 - 4)
    // / 10 = 0.6.
    if (f > 15.f) {
        if (f > 25.f) {
            bankTimer += Time::deltaTime();
            if (bankTimer < 10.f) {
                Warning("Return Plane to Normal Position", "将飞机返回正常位置");
            } else {
                MissionFailed(MissionFailTextDisplay, MissionFailHeaderDisplay);
                return;
            }
        }
        SetCounterFill((10.f - bankTimer) / 10.f);
    }
    if (checkpointsLeft <= 0)
        if (StopPoint* stop = stopPoint.get(); stop && !stop->gameObject()->activeSelf()) stop->gameObject()->SetActive(true);
}

void Mission15::CheckPointTriger(Transform*) {
    // The number of rings passed is also the index of the ring to open next. With 5 rings the
    // first pass leaves 4 and opens index 1; the last leaves 0 and gives index 5, which the range
    // test drops.
    --checkpointsLeft;
    UpdatePanel();
    const int total = static_cast<int>(Checkpoints.size());
    const int next = total - checkpointsLeft;
    if (next >= 0 && next < total)
        if (Checkpoint* c = Checkpoints[static_cast<size_t>(next)].get()) c->gameObject()->SetActive(true);
}

void Mission15::OnStarTake() { secondObjective = true; }

void Mission15::OnLeftSwipe() {
    // Swipes 3, 6 and so on add a roll, whatever came between them. Left and right are counted
    // apart, so two left and one right add none.
    if (++leftSwipes % 3 == 0) ++rolls;
}

void Mission15::OnRightSwipe() {
    if (++rightSwipes % 3 == 0) ++rolls;
}

void Mission15::TakeOffPointTriger() {
    // A repeated trigger must not queue a second report.
    if (stopping_) return;
    stopping_ = true;
    firstObjective = true;
    // The callables read the members when they run, so the flags are not frozen at the moment of
    // the trigger.
    DelayedReport(1.f, [this] { thirdObjective = rolls >= 1; },
                  [this] { return std::array<bool, 3>{firstObjective, secondObjective, thirdObjective}; });
}

void Mission15::FlyStep(Autopilot& pilot) {
    // The walker needs gentle turns: the pilot keeps the bank well inside 25 degrees.
    if (!flightPlanned_) {
        flightPlanned_ = true;
        pilot.maxBank = 18.f;
    }
    // One roll, by four left swipes (a quarter turn each), on the straight after the second
    // ring, each swipe once the last quarter has been reached.
    if (!_controller || !_controller->isInAir || autopilotSwipes_ >= 4 || !Events::_Instance) return;
    const int total = static_cast<int>(Checkpoints.size());
    if (total - checkpointsLeft < 2 || pilot.phase() != Autopilot::Phase::Route) return;
    if (_controller->Altitude() < 120.f) return;
    nextSwipe_ -= Time::deltaTime();
    const float a = bank::ZAngle(m_aeroplane->transform());
    // Distance to the nearest quarter turn: 92 rounds to 90 and is 2 off, near enough to swipe,
    // while 60 also rounds to 90 but is 30 off and waits. DeltaAngle wraps, so 359 is 1 from
    // level.
    const float fromQuarter = std::fabs(Mathf::DeltaAngle(a, std::round(a / 90.f) * 90.f));
    if (nextSwipe_ <= 0.f && fromQuarter < 4.f) {
        Events::_Instance->_leftSwipe.Raise();
        ++autopilotSwipes_;
        // Just after a swipe the aircraft is still close to the quarter it is leaving, so without
        // this gap the next swipe could go out on the following frame.
        nextSwipe_ = 0.6f;
    }
}

}  // namespace contrail
