/*
 * Times a cargo flight through ordered rings and wears down the goods when the aircraft banks too
 * far. Track adds up the time and feeds the folded bank angle to the goods gauge, CheckPointTriger
 * steps through the rings collected by Build, and the final stop turns time and goods level into
 * objectives.
 */
#include "missions/Mission8.h"

#include <cmath>

#include "autopilot/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flightscene/Checkpoint.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"

namespace contrail {

using namespace engine;

float Mission8::blinkT = 0.f;

MissionSpecs* Mission8::Build(const MissionBuild& b) {
    auto* s = Add<Mission8>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, false);
    for (Checkpoint* cp : c.checkpoints) s->checkpointScript.push_back(cp);
    if (b.layout.timeGoal > 0.f) s->missionTimer = b.layout.timeGoal;
    return s;
}

void Mission8::MissionEnable() {
    CaptionHealthBar(Fan("货物质量", "GOODS QUALITY"));
    if (!dangerScreen) dangerScreen = AddDangerScreen();
    SetInfo(missionDescription_ch, missionDescription);
    ShowClock(true);
    // Track tests the same maxTurnAngle itself, so the gauge and the danger screen must share one
    // limit.
    goods.maxTurnAngle = maxTurnAngle;
}

void Mission8::MissionStart() {
    ShowCounter(true);
    UpdatePanel();
    ShowHealth();
    SetBar(1.f);
}

void Mission8::UpdatePanel() {
    const int total = static_cast<int>(checkpointScript.size());
    SetCounter(Fan("剩余检查点", "Checkpoints Left"), OverTotal(total - passed, total));
}

void Mission8::Track() {
    Image* danger = dangerScreen.get();
    if (danger) danger->color.a = 0.f;
    elapsed += Time::deltaTime();
    SetClock(TimeFormate::secToMinute(elapsed));
    SetClockColour(elapsed < 150.f ? starColor : normalColor);
    const float folded = m_aeroplane ? bank::Folded(bank::ZAngle(m_aeroplane->transform())) : 0.f;
    if (folded > static_cast<float>(maxTurnAngle)) {
        // The danger screen pulses while the goods are thrown about.
        blinkT += Time::deltaTime() * 0.5f * dangerScreenBlinkFactor;
        if (blinkT > 1.f) {
            std::swap(minimum, maximum);
            blinkT = 0.f;
        }
        if (danger) danger->color.a = Mathf::Lerp(minimum, maximum, blinkT);
        const BankGauge::Step s = goods.Tick(folded, Time::deltaTime());
        if (s.warning) Warning("Return Plane to Normal Position", "将飞机返回正常位置");
        SetBar(goods.fill(), std::to_string(static_cast<int>(goods.level)) + "%");
    } else {
        // The gauge is also told of angles within the limit, but the bar is not redrawn.
        goods.Tick(folded, Time::deltaTime());
    }
}

void Mission8::CheckPointTriger(Transform*) {
    // The ring at the current position must be the one just flown.
    const int total = static_cast<int>(checkpointScript.size());
    // With passed at 2, the ring at index 2 must already be checked. Past the last ring there is
    // none to expect, which fails too.
    const Checkpoint* expected = passed < total ? checkpointScript[static_cast<size_t>(passed)].get() : nullptr;
    if (!expected || !expected->isChecked) {
        MissionFailed();
        return;
    }
    ++passed;
    UpdatePanel();
}

void Mission8::TakeOffPointTriger() {
    if (isMissionFailed) return;
    // With a budget of 240, 209 seconds leaves 31 and earns it; 210 leaves exactly 30 and does
    // not.
    isSecondObjCompleted = missionTimer - elapsed > 30.f;
    isThirdObjCompleted = goods.level > 50.f;
    Report(isFirstObjCompleted, isSecondObjCompleted, isThirdObjCompleted);
}

void Mission8::FlyStep(Autopilot& pilot) {
    // Fragile goods: turns well inside the limit.
    if (planned_) return;
    planned_ = true;
    // A limit of 30 gives 22; the floor of 8 stops a small limit from leaving almost no bank.
    pilot.maxBank = std::max(8.f, static_cast<float>(maxTurnAngle) - 8.f);
}

}  // namespace contrail
