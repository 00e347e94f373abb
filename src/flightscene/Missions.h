#pragma once
// The flight scene's mission list: one mission object per slot (0 free flight, 1 to 30 the
// catalogue's missions); it switches on the slot the player chose.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace contrail {

class GamePlayManager;
class MissionSpecs;

class Missions : public engine::Behaviour {
public:
    static Missions* instance;
    static constexpr int kSlots = 31;

    std::vector<engine::Ref<engine::GameObject>> m_AllMissionObject;
    engine::Ref<GamePlayManager> m_GamePlayManager;
    int m_missionNumber = 0;

    /// Copies the mission number from the flight manager and opens that slot. The scene builds
    /// the flight manager first and this list before any mission object is switched on.
    void Awake() override;
    void OnDestroy() override;

    void openMission(int n);
    void closeMission(int n);
    void CompleteMission();
    void FailedMission(int n);

    /// The script on the object of slot `n`, or null.
    MissionSpecs* ScriptOf(int n) const;
};

}  // namespace contrail
