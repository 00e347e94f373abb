#pragma once
// The free flight's four timed side missions, one manager each, indexed by the offering
// airport: fly to another airport and stop there, pass a chain of checkpoints in order, pass
// every speed trap at or above its speed, collect every gift point. And the small trigger
// parts of the free flight: an airport's offer zone, a refuelling ring, a checkpoint, a gift,
// an arrival zone.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine {
class Collider;
class Transform;
}

namespace contrail {

class MissionFreeMode;
class FreeModeSpeedTrapPoint;

/// Counts the player's colliders inside a trigger, so that a wing tip leaving first does not
/// count as leaving.
struct InsideCount {
    int inside = 0;
    bool Enter(engine::Collider* other);
    /// True when the last collider has left.
    bool Exit(engine::Collider* other);
};

/// An airport's offer zone.
class FreeModeSelectMission : public engine::Behaviour {
public:
    int currentStartPointIndex = 0;
    engine::Ref<MissionFreeMode> _freeModeMission;
    engine::Ref<engine::Transform> startPoint;
    bool isOpen = false, isAeroplaneFind = false;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    /// One physics step with the aircraft inside at `speed`; true when it opened the offer.
    bool Test(float speed);
    void Leave();

private:
    InsideCount count_;
    double testedAt_ = -1.0;
};

/// A refuelling ring: raises the hub's refuel event as the aircraft enters.
class FreeModeRefuling : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

/// A checkpoint or a gift point of a side mission: the first entry marks it, plays the
/// checkpoint sound, raises its hub event and switches the point off.
class FreeModePoint : public engine::Behaviour {
public:
    bool isChecked = false;
    bool gift = false;
    engine::Sprite m_ChangeMarkerSprite;
    void OnTriggerEnter(engine::Collider* other) override;
    /// The aircraft entered; true when it counted.
    bool Pass();
};
using FreeModeCheckpoint = FreeModePoint;
using FreeModeGiftpoint = FreeModePoint;

class FreeModeArrivalMissionManager;

/// An airport's arrival zone: standing still in it ends an arrival mission won.
class FreeModeArrivalDestination : public engine::Behaviour {
public:
    engine::Ref<FreeModeArrivalMissionManager> manager;
    void OnTriggerStay(engine::Collider* other) override;
    bool Test(float speed);

private:
    double testedAt_ = -1.0;
};

/// What every side-mission manager shares: the free flight it reports to and its clock.
class FreeModeSideMission : public engine::Behaviour {
public:
    engine::Ref<MissionFreeMode> _missionFreeMode;
    /// Game seconds left on the clock.
    virtual float clock() const = 0;
    virtual void setClock(float seconds) = 0;
    virtual bool running() const = 0;
    void Update() override;
    /// One frame of `dt` game seconds: the HUD's clock and the countdown; reports a time-over.
    virtual void Tick(float dt) = 0;

protected:
    void ShowClock(float seconds);
    void ShowInfo(const char* zh, const char* en, int done, int total);
    void Won(const std::string& heading, int reward);
    void TimeUp();
};

class FreeModeArrivalMissionManager : public FreeModeSideMission {
public:
    std::vector<engine::Ref<engine::GameObject>> destinationObject;
    /// Where each airport stands (the same indices), for the distance.
    std::vector<engine::Vector3> airportPositions;
    float DistanceMultiplier = 0.1f;
    float TimeLeftToReach = 0.f;
    int destinationPOint = -1;
    int distance = 0;
    float time = 0.f;
    bool isArrivalPoint = false;
    /// Draws from 0 to count - 1; a test can stand in a fixed sequence.
    std::function<int(int count)> draw;

    void CalculateDistanceAndTime(int no);
    void ArrivalMissionAccept(int no);
    void TimerUpdate(float t) { TimeLeftToReach = t; }
    /// The aircraft stands still in the destination zone.
    void Arrived();

    float clock() const override { return TimeLeftToReach; }
    void setClock(float s) override { TimeLeftToReach = s; }
    bool running() const override { return isArrivalPoint; }
    void Tick(float dt) override;
};

/// A set of points flown from one airport.
struct PointSet {
    engine::Ref<engine::GameObject> checkPointObject;
    std::vector<engine::Ref<engine::GameObject>> checkpoint;
    /// Checkpoints: seconds granted for each; gifts: one figure, the whole clock.
    std::vector<int> TimeToRechCheckpoint;
    float TimeToComplete = 0.f;
};

class FreeModeCheckPointMissionManager : public FreeModeSideMission {
public:
    std::vector<PointSet> _allCheckpoint;
    int currentCheckpointMissionIndex = 0, currentCheckpointIndex = 0;
    float TimeLeftToNextCheckpoint = 0.f;
    bool isCheckpointMission = false, isMissionFaild = false;
    int NoOFCheckpoint = 0;

    void OnEnable() override;
    void OnDisable() override;
    void CalculateCheckPoints(int no);
    void CheckpointMissionAccept(int no);
    void FreeModeCheckPointTriger();
    void TimeOver();

    float clock() const override { return TimeLeftToNextCheckpoint; }
    void setClock(float s) override { TimeLeftToNextCheckpoint = s; }
    bool running() const override { return isCheckpointMission; }
    void Tick(float dt) override;
};

class FreeModeSpeedTrapMissionManager : public FreeModeSideMission {
public:
    std::vector<PointSet> _allCheckpoint;
    bool isSpeedTrapMission = false;
    int currentCheckpointMissionIndex = 0, currentCheckpointIndex = 0;
    float TimeLeftToCompleteMission = 0.f;
    int NoOfSpeedpoint = 0;

    void OnEnable() override;
    void OnDisable() override;
    void CalculateSpeedPoints(int no);
    void SpeedTrapMissionAccept(int no);
    void SpeedTrapPointTrigger(engine::Transform* trap);
    void TimeOver();

    float clock() const override { return TimeLeftToCompleteMission; }
    void setClock(float s) override { TimeLeftToCompleteMission = s; }
    bool running() const override { return isSpeedTrapMission; }
    void Tick(float dt) override;
};

class FreeModeGiftPointMissionManager : public FreeModeSideMission {
public:
    std::vector<PointSet> _allCheckpoint;
    int currentCheckpointMissionIndex = 0, currentCheckpointIndex = 0;
    float TimeLeft = 0.f;
    bool isCheckpointMission = false, isMissionFaild = false;
    int NoOfGiftPoint = 0;

    void OnEnable() override;
    void OnDisable() override;
    void CalculateGiftPoints(int no);
    void GiftPointMissionAccept(int no);
    void FreeModeGiftPointTriger();
    void TimeOver();

    float clock() const override { return TimeLeft; }
    void setClock(float s) override { TimeLeft = s; }
    bool running() const override { return isCheckpointMission; }
    void Tick(float dt) override;
};

}  // namespace contrail
