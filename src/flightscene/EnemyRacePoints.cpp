/*
 * Sorts what flies through a race point into player and rivals, and reports counted passes to the
 * mission. The player's pass depends on the previous point being checked already, which chains the
 * points into an order; rivals are counted separately and are turned while they stay inside.
 */
#include "flightscene/EnemyRacePoints.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "services/FlightServices.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/RaceCheckedPoint.h"
#include "flightscene/TriggerPoint.h"
#include "services/SoundManager.h"

namespace contrail {

using namespace engine;

void EnemyRacePoints::OnTriggerEnter(Collider* other) {
    if (triggers::IsPlayer(other)) {
        PlayerEnters();
        return;
    }
    int index = 0;
    if (GameObject* racer = RivalOf(other, &index)) RivalEnters(racer, index);
}

void EnemyRacePoints::OnTriggerStay(Collider* other) {
    if (isCheckedEnemy) return;
    if (GameObject* racer = RivalOf(other, nullptr)) TurnRival(racer, rotatedAngle, Time::deltaTime());
}

void EnemyRacePoints::PlayerEnters() {
    if (isChecked) return;
    // The mission may be absent, so its uses are guarded. A point without a predecessor accepts
    // the player at once.
    MissionSpecs* m = triggers::Receiver(mission);
    const EnemyRacePoints* before = preRacePoint.get();
    if (before && !before->isChecked) {
        // Skipping a point loses this race outright.
        // (The plain failure would read the crash state and call it a crash; say what happened.)
        if (m && !m->isMissionFailed)
            m->MissionFailed(flightservices::FanYi("你漏掉了一个赛道点。", "You missed a race point."),
                             flightservices::FanYi("比赛失败", "Race Lost"));
        // The point stays unchecked here, so its glow, sound and report do not happen.
        return;
    }
    isChecked = true;
    if (SoundManager::_Instance) SoundManager::_Instance->playCheckpointSound();
    if (GameObject* fx = changePartical.get()) fx->SetActive(true);
    if (GameObject* fx = currentPartical.get()) fx->SetActive(false);
    if (m) m->RacePointTrigger(transform());
}

void EnemyRacePoints::RivalEnters(GameObject* racer, int index) {
    RivalPasses passes{_enemyTrigger, lastEnemy};
    const bool counted = passes.Record(index, NoOfEnemy);
    // The updated flags are copied back before the early return, so whatever Record changed is
    // kept even for a pass that does not count.
    _enemyTrigger = passes.flags;
    lastEnemy = passes.lastEnemy;
    if (!counted) return;
    if (MissionSpecs* m = triggers::Receiver(mission)) m->EnemyRacePointTrigger(transform(), racer);
}

}  // namespace contrail
