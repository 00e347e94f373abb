#include "missions/Mission14.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/ReFuelingArea.h"
#include "missions/AeroplaneCustomAIController.h"

namespace contrail {

using namespace engine;

void Mission14::MissionEnable() {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (gpm) hud::SetText(gpm->infoText, Fan(missionDescription_ch, missionDescription));
    ShowCounter(true);
    ShowClock(true);
    if (GameObject* p = refuellingPlane.get()) tanker_ = p->GetComponent<AeroplaneCustomAIController>();
    if (!bigRefuelMeter && gpm && gpm->FuelNeedleBig && gpm->FuelNeedleBig->transform()->parent())
        bigRefuelMeter = gpm->FuelNeedleBig->transform()->parent()->gameObject();
    if (GameObject* meter = bigRefuelMeter.get()) meter->SetActive(true);
}

void Mission14::MissionStart() {
    SetCounter(Fan("加油机速度", "Speed of Fuel Plane"), "");
    if (GamePlayManager* gpm = m_GamePlayManager.get()) gpm->FuelMeter(currentFuel, false);
}

void Mission14::Track() {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (const AeroplaneCustomAIController* t = tanker_.get()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1fkm/hr", t->speed * 10.f);
        SetCounter(Fan("加油机速度", "Speed of Fuel Plane"), buf);
    }
    const bool refuelling = _reFuelingArea && _reFuelingArea->isRefueling;
    if (refuelling) currentFuel = Refuel(currentFuel, Time::deltaTime(), refuellingFactor);
    if (currentFuel > 100.f) currentFuel = 100.f;
    if (gpm) gpm->FuelMeter(static_cast<float>(static_cast<int>(currentFuel)), refuelling);
    if (currentFuel >= 100.f && !full) {
        full = true;
        Report(firstObjective, secondObjective, thirdObjective);
        return;
    }
    if (overTime) return;
    elapsed += Time::deltaTime();
    if (elapsed < timer) {
        SetClock(TimeFormate::secToMinute(elapsed));
        SetClockColour(inTimeColor);
    } else {
        overTime = true;
        thirdObjective = false;
        SetClockColour(overTimeColor);
    }
}

}  // namespace contrail
