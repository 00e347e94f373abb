#pragma once
// The base of every mission script: the shared start (texts, the aircraft at the start point,
// the objectives, an optional start in the air) and the two ways to fail. Trigger points reach
// the running mission through the virtual entry points below; only the registered script
// hears them.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "flight/FlightLinks.h"

namespace contrail {

class AeroplaneCustomeController;
class GamePlayManager;
class InputController;
class Missions;
class IObjectivePointer;

class MissionSpecs : public engine::Behaviour, public IAircraftLoss {
public:
    engine::Ref<engine::GameObject> prompts;
    float m_WaitTime = 1.f;
    engine::Ref<engine::Transform> startPosition;
    bool isInAir = false;
    bool isSwipeable = false;
    std::string missionDescription, missionDescription_ch;
    std::string fullDescription, fullDescription_ch;
    engine::Ref<engine::GameObject> m_aeroplane;
    engine::Ref<GamePlayManager> m_GamePlayManager;
    engine::Ref<AeroplaneCustomeController> _controller;
    engine::Ref<InputController> _inputController;
    engine::Ref<Missions> _missions;
    std::vector<IObjectivePointer*> objectivePointer;
    float time = 0.f, waitTime = 0.f;
    bool showHealth = false;
    std::string MissionFailTextDisplay, MissionFailHeaderDisplay;
    bool isMissionFailed = false;
    bool timerStart = false;
    /// Objective texts to show while the catalogue's record has none yet (the mission list
    /// writes them there in the player's language when it shows the mission).
    std::string objectiveDefaults[3], objectiveDefaults_ch[3];

    /// The mission this script was built for (0 free flight, 1 to 30), set by the mission table.
    int missionNumber = 0;
    /// Its record's index in the mission catalogue, the number it reports when won.
    int missionIndex() const { return missionNumber - 1; }

    ~MissionSpecs() override;

    /// The running mission's script, or null. Set by OnEnableParent, cleared on disable.
    static MissionSpecs* Running();

    // The shared steps; scripts call them from their own hooks.
    void OnEnableParent();
    void OnDisableParent();
    void OnStart() {}
    void After() {}
    void setInAir();
    void MissionFailed();
    void MissionFailed(const std::string& missionFailedText, const std::string& missionFailedHeader);
    /// The player's aircraft was destroyed: the running mission has ended.
    void AircraftLost(engine::GameObject* wreck, bool missionHandlesLoss) override;

    // Entry points of the trigger points (Part of the navigation aids); a script overrides
    // what it uses.
    virtual void CheckPointTriger(engine::Transform* point) {}
    virtual void TakeOffPointTriger() {}
    virtual void RacePointTrigger(engine::Transform* point) {}
    virtual void EnemyRacePointTrigger(engine::Transform* point, engine::GameObject* racer) {}
    virtual void TankDropeTrigger(engine::GameObject* tank) {}

    /// The three objective lines for mission number `missionNo` (record texts for ordinary
    /// missions, the fixed training lines for mission 1, empty for free flight).
    static void ObjectiveLines(int missionNo, const std::string& o1, const std::string& o2,
                               const std::string& o3, std::string out[3]);

    // A base-only script runs the shared set-up and nothing more; scripts with steps of their
    // own override these and call OnEnableParent / OnDisableParent themselves.
    void OnEnable() override { OnEnableParent(); }
    void OnDisable() override { OnDisableParent(); }

private:
    engine::Coroutine ObjectivesRoutine();
    static MissionSpecs* running_;
};

}  // namespace contrail
