/*
 * Switches on the mission object whose slot matches the flight manager's number, and reaches the
 * scripts on those objects by slot.
 */
#include "flightscene/Missions.h"

#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionSpecs.h"

namespace contrail {

using namespace engine;

Missions* Missions::instance = nullptr;

void Missions::Awake() {
    // Without a manager the number keeps its present value, 0 by default, which opens the first
    // slot.
    if (!m_GamePlayManager) m_GamePlayManager = GamePlayManager::_Instance;
    if (m_GamePlayManager) m_missionNumber = m_GamePlayManager->m_MissionNumber;
    // Registered before the slot opens: the mission's enable step looks for this list.
    instance = this;
    openMission(m_missionNumber);
}

void Missions::OnDestroy() {
    // A newer list may already have registered itself, and its entry must survive this one's
    // destruction.
    if (instance == this) instance = nullptr;
}

void Missions::openMission(int n) {
    // The bound is the list's real length, not kSlots: with 31 objects, 0 to 30 work while -1 and
    // 31 do nothing. An empty slot is skipped too.
    if (n < 0 || n >= static_cast<int>(m_AllMissionObject.size())) return;
    if (GameObject* go = m_AllMissionObject[static_cast<size_t>(n)].get()) go->SetActive(true);
}

void Missions::closeMission(int n) {
    if (n < 0 || n >= static_cast<int>(m_AllMissionObject.size())) return;
    if (GameObject* go = m_AllMissionObject[static_cast<size_t>(n)].get()) go->SetActive(false);
}

MissionSpecs* Missions::ScriptOf(int n) const {
    if (n < 0 || n >= static_cast<int>(m_AllMissionObject.size())) return nullptr;
    GameObject* go = m_AllMissionObject[static_cast<size_t>(n)].get();
    return go ? go->GetComponent<MissionSpecs>() : nullptr;
}

void Missions::CompleteMission() {
    if (MissionSpecs* s = ScriptOf(m_missionNumber)) s->isMissionFailed = true;
}

void Missions::FailedMission(int n) {
    if (MissionSpecs* s = ScriptOf(n)) s->isMissionFailed = true;
}

}  // namespace contrail
