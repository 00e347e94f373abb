#include "missions/Mission37.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "flightscene/GamePlayManager.h"
#include "missions/AeroplaneCustomAIController.h"
#include "missions/Enemys.h"

namespace contrail {

using namespace engine;

float Mission37::SpeedAt(float h) {
    if (h > 60.f && h < 80.f) return 34.f;
    if (h > 30.f && h < 60.f) return 38.f;
    return 40.f;
}

void Mission37::MissionEnable() {
    if (GamePlayManager* gpm = m_GamePlayManager.get())
        if (Text* t = gpm->infoText.get()) t->text = Fan(missionDescription_ch, missionDescription);
    if (GameObject* e = enemy.get()) ai_ = e->GetComponent<AeroplaneCustomAIController>();
    EnsureMinimap();
}

void Mission37::MissionStart() {
    if (Enemys* side = Enemys::Instance) side->setPointer(enemy.get());
    ShowClock(true);
}

void Mission37::Track() {
    timer += Time::deltaTime();
    const float left = static_cast<float>(missionEndTimer) - timer;
    SetClock(std::to_string(static_cast<int>(left > 0.f ? left : 0.f)));
    SetClockColour(timer < static_cast<float>(missionEndTimer / 2) ? safeColor : dangerColor);
    if (timer > static_cast<float>(missionEndTimer)) {
        MissionFailed();
        return;
    }
    if (AeroplaneCustomAIController* ai = ai_.get()) ai->speed = SpeedAt(ai->HelthBar);
}

void Mission37::OnEnemyDestroy() {
    firstObjective = true;
    DelayedReport(0.5f, [this] { thirdObjective = timer < static_cast<float>(missionEndTimer); },
                  [this] { return std::array<bool, 3>{firstObjective, secondObjective, thirdObjective}; });
}

}  // namespace contrail
