#pragma once
// Free flight, slot 0: no goal, a tank that drains in the air and refills on the ground or at a
// refuelling object, and a distance counter. Past the first 300 units every airport offers the
// side missions; standing still in an airport's offer zone opens its offer.
#include <vector>

#include "engine/core/Math.h"
#include "missions/MissionScript.h"

namespace contrail {

class FreeModeManager;
class FadeEffect;
class FreeModeSelectMission;
class FreeModeArrivalMissionManager;
class FreeModeCheckPointMissionManager;
class FreeModeSpeedTrapMissionManager;
class FreeModeGiftPointMissionManager;

/// The fuel tank, sampled every 40th frame.
struct FuelTank {
    float fuelValue = 70.f;
    float fuelChangeTime = 0.f;
    float rate = 1.f;  // units per second of game time in the air
    enum class Gauge { Normal, Warning, Over };
    /// One sample at game time `now`: drains by the game time since the last sample while
    /// `draining` (in the air, roaming), else fills up.
    Gauge Sample(float now, bool draining);
};

class MissionFreeMode : public MissionScript {
public:
    static MissionSpecs* Build(const MissionBuild& b);

    float fuelConsumptiontionRate = 1.f;
    engine::Ref<engine::GameObject> RefulingObjects, SelectMissionObject;
    engine::Ref<FadeEffect> _fadeEffect;
    std::vector<engine::Ref<FreeModeSelectMission>> _freeModeSelectMission;
    engine::Ref<FreeModeArrivalMissionManager> _arrivalMissionManager;
    engine::Ref<FreeModeCheckPointMissionManager> _checkpointMIssionManager;
    engine::Ref<FreeModeSpeedTrapMissionManager> _speedTrapMissionManager;
    engine::Ref<FreeModeGiftPointMissionManager> _GiftPointMissionManager;
    std::string SpeedTrapeCompleteMission = "Speed traps cleared!", DestinationCompleteMission = "Arrived!",
                checkPointCompletMission = "Checkpoints cleared!", GiftCompleteMission = "All stars collected!";
    float FlyingDistance = 0.f;
    int currentStartPointIndex = 0;
    bool firstTakeOf = false;
    engine::Vector3 prePostion;
    bool isFuelEffect = true;
    bool isDistanceCalculate = true;
    FuelTank tank;
    bool isFadeEffect = false;
    /// Units of distance after which the airports start offering.
    float offerDistance = 300.f;

    FreeModeManager* manager() const;

    // Buttons.
    void ButtonMissionAccept(int no);
    void ButtonMissionDeny(int no);
    void ArrivalMissionAccept();
    void CheckpointMissionAccept();
    void SpeedTrapMissionAccept();
    void GiftPointMissionAccept();
    void CloseFreeModeMissionFaild();
    void CloseFreeModeMissionComplete();

    void FreeModeMissionComplete(int earnAmout);
    void FreeModeMissionFaild();
    void FreeMissionOn();
    void RefuelDone();
    /// An offer zone saw the aircraft stand still in it.
    void OpenOffer(int index);

    /// One sample of the distance and the fuel (every 40th frame).
    void Sample();

    bool PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) override;
    void FlyStep(Autopilot& pilot) override;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;
    void MissionDisable() override;

private:
    void AcceptCommon();
    void BackToRoaming();
    void MoveToStartPoint();
    bool started_ = false;
    bool moved_ = false;
    float fadeTime_ = 0.f;
    int pilotStage_ = 0;  // the autopilot's: 0 roaming, 1 accepted, 2 flying it, 3 ending
    /// The autopilot reads a screen before it answers: which one it is reading, and since when.
    engine::Ref<engine::GameObject> reading_;
    float readingSince_ = 0.f;
    bool HasRead(engine::GameObject* screen);
};

}  // namespace contrail
