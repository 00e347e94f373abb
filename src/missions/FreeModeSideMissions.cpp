/*
 * Turns trigger contacts of the player's aircraft into the four airport side missions, from offer
 * to reward. An almost stationary aircraft in an offer zone opens the offer; arrival and gifts
 * then need their Calculate call before their Accept call, because it prepares the destination or
 * the clock. Checkpoints, speed traps and stars report through the shared Events hub, which their
 * managers listen to while enabled, whereas an arrival is reported directly by its destination.
 * Update runs each mission's clock through Tick. A mission ends in Won, or in TimeUp, which lets
 * FreeModeManager offer more time before it fails the mission.
 */
#include "missions/FreeModeSideMissions.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "events/Events.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/FreeModeSpeedTrapPoint.h"
#include "flightscene/Hud.h"
#include "flightscene/Minimap.h"
#include "flightscene/TriggerPoint.h"
#include "missions/FreeModeManager.h"
#include "missions/MissionFreeMode.h"
#include "missions/MissionScript.h"
#include "services/SoundManager.h"

namespace contrail {

using namespace engine;

namespace {

/// The player's aircraft's speed, m/s (a collider without an aircraft above it reads as fast,
/// so it never passes for standing still).
float SpeedOf(Collider* other) {
    // The collider may sit on a child part, so the aircraft is searched for up the hierarchy.
    auto* plane = other ? other->gameObject()->GetComponentInParent<AeroplaneCustomeController>() : nullptr;
    if (!plane) return 1e9f;
    // The body's full velocity counts climb and sideways drift too. Without a body the forward
    // speed is used, made positive so that rolling backwards isn't taken for standing still.
    if (const Rigidbody* rb = plane->m_Rigidbody) return rb->velocity().magnitude();
    return std::fabs(plane->ForwardSpeed());
}

// Point lists can hold empty or destroyed entries, so a null reference is skipped.
void Active(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

// An aircraft can have several colliders, each with its own enter and exit, so the zone counts
// them instead of keeping a flag.
bool InsideCount::Enter(Collider* other) {
    if (!triggers::IsPlayer(other)) return false;
    ++inside;
    return true;
}

// True once no player collider is left inside: with three inside, the exits return false, false,
// true. The count stops at zero, so a stray exit can't make it negative and spoil later visits.
bool InsideCount::Exit(Collider* other) {
    if (!triggers::IsPlayer(other)) return false;
    if (inside > 0) --inside;
    return inside == 0;
}

// --- Offer zone ----------------------------------------------------------------------------

void FreeModeSelectMission::OnEnable() {
    // A zone that is switched on again starts ready to make its offer.
    isOpen = false;
    isAeroplaneFind = false;
}

void FreeModeSelectMission::OnTriggerEnter(Collider* other) { count_.Enter(other); }

void FreeModeSelectMission::OnTriggerStay(Collider* other) {
    if (!triggers::IsPlayer(other)) return;
    // Stay arrives once per collider, but the fixed time is the same throughout a physics step, so
    // this lets only the first contact of a step run the test.
    const double now = Time::fixedTime();
    if (now == testedAt_) return;
    testedAt_ = now;
    Test(SpeedOf(other));
}

void FreeModeSelectMission::OnTriggerExit(Collider* other) {
    // Only the last collider to leave re-arms the zone; a wing tip crossing the edge doesn't.
    if (count_.Exit(other)) Leave();
}

// Opens the offer at 1 m/s or below. Both flags then hold it shut until Leave or OnEnable, so a
// player who declines while parked isn't asked again at every physics step.
bool FreeModeSelectMission::Test(float speed) {
    if (isAeroplaneFind || isOpen || speed > 1.f) return false;
    MissionFreeMode* m = _freeModeMission.get();
    // Checked before the flags are set, so a refusal here leaves the zone ready to try again at
    // the next step.
    if (!m || m->isMissionFailed) return false;
    isAeroplaneFind = true;
    isOpen = true;
    // The start index tells the mission which airport the offer belongs to.
    m->OpenOffer(currentStartPointIndex);
    return true;
}

void FreeModeSelectMission::Leave() {
    isOpen = false;
    isAeroplaneFind = false;
}

// --- Points --------------------------------------------------------------------------------

void FreeModeRefuling::OnTriggerEnter(Collider* other) {
    // Other aircraft and scenery passing through must not refuel the player.
    if (!triggers::IsPlayer(other)) return;
    if (Events::_Instance) Events::_Instance->freeModeRefule.Raise();
}

void FreeModePoint::OnTriggerEnter(Collider* other) {
    if (triggers::IsPlayer(other)) Pass();
}

bool FreeModePoint::Pass() {
    // The first collider to touch the point takes it; the aircraft's other colliders find it
    // checked and can't count it twice.
    if (isChecked) return false;
    MinimapMarker::ChangePicture(gameObject(), m_ChangeMarkerSprite);
    // Set before the event is raised, so a handler that causes another pass of this point gets
    // nothing.
    isChecked = true;
    if (SoundManager::_Instance) SoundManager::_Instance->playCheckpointSound();
    if (Events* hub = Events::_Instance) {
        // Stars and checkpoints share this class; the `gift` flag decides which manager hears
        // about the pass.
        if (gift) hub->freeModeGiftPoint.Raise();
        else hub->freeModeCheckpoint.Raise();
    }
    // The point takes itself out of the scene, which is why the star manager has no need to hide
    // single stars.
    gameObject()->SetActive(false);
    return true;
}

void FreeModeArrivalDestination::OnTriggerStay(Collider* other) {
    if (!triggers::IsPlayer(other)) return;
    // One test per physics step however many colliders touch, as in the offer zone.
    const double now = Time::fixedTime();
    if (now == testedAt_) return;
    testedAt_ = now;
    Test(SpeedOf(other));
}

bool FreeModeArrivalDestination::Test(float speed) {
    FreeModeArrivalMissionManager* m = manager.get();
    // Flying over isn't enough: the aircraft must have slowed to 1 m/s or less, and an arrival
    // mission must be running.
    if (!m || !m->isArrivalPoint || speed > 1.f) return false;
    m->Arrived();
    return true;
}

// --- The shared frame ----------------------------------------------------------------------

void FreeModeSideMission::Update() {
    // The one place the clocks advance, so a mission that isn't running neither counts down nor
    // writes to the display.
    if (!running()) return;
    Tick(Time::deltaTime());
}

// Fractions are cut, so 12.9 shows as 00:12 and the last second reads 00:00 while time still
// remains. A running mission that isn't a MissionScript has no clock to set and is skipped.
void FreeModeSideMission::ShowClock(float seconds) {
    // The side mission's clock is the free flight's own mission clock.
    if (auto* flight = dynamic_cast<MissionScript*>(MissionSpecs::Running()))
        flight->SetClock(freemode::TimeText(static_cast<int>(seconds < 0 ? 0 : seconds)));
}

// The count is points done out of the total, so two of five reads "2/5".
void FreeModeSideMission::ShowInfo(const char* zh, const char* en, int done, int total) {
    FreeModeManager* fm = FreeModeManager::_instance;
    if (!fm) return;
    hud::Show(fm->GamePlayInfoObject.get(), true);
    if (fm->infoTypeText) fm->infoTypeText->text = Bilingual(zh, en);
    if (fm->infoText) fm->infoText->text = std::to_string(done) + "/" + std::to_string(total);
}

// The heading is written before completion is reported, so it is in place when the screen comes
// up.
void FreeModeSideMission::Won(const std::string& heading, int reward) {
    if (FreeModeManager* fm = FreeModeManager::_instance)
        if (fm->FreeModeCompleteHeadingText) fm->FreeModeCompleteHeadingText->text = heading;
    // Switched off first, so a finished mission doesn't go on counting down behind the complete
    // screen.
    setEnabled(false);
    if (MissionFreeMode* m = _missionFreeMode.get()) m->FreeModeMissionComplete(reward);
}

// May be called on many frames in a row; FreeModeManager::TimeOver copes with the repeats.
void FreeModeSideMission::TimeUp() {
    if (FreeModeManager* fm = FreeModeManager::_instance) fm->TimeOver();
}

// --- Arrival -------------------------------------------------------------------------------

void FreeModeArrivalMissionManager::CalculateDistanceAndTime(int no) {
    const int n = static_cast<int>(airportPositions.size());
    // With fewer than two airports the draw below could not find a different one and would loop
    // for good. The -1 marks that there is no destination, and ArrivalMissionAccept then does
    // nothing.
    if (n < 2 || no < 0 || no >= n) {
        destinationPOint = -1;
        return;
    }
    // Draws again until the result is a valid airport other than the start: with three airports
    // and start 1, a 1 is thrown away and 0 or 2 is kept. A `draw` function, when set, replaces
    // rand and must sooner or later return such an index.
    do destinationPOint = draw ? draw(n) : std::rand() % n;
    while (destinationPOint == no || destinationPOint < 0 || destinationPOint >= n);
    // The distance is cut to whole units before the time is derived from it, so 1234.8 counts as
    // 1234 and the time is the multiplier times 1234.
    distance = static_cast<int>(Vector3::Distance(airportPositions[static_cast<size_t>(no)],
                                                  airportPositions[static_cast<size_t>(destinationPOint)]));
    time = DistanceMultiplier * static_cast<float>(distance);
}

void FreeModeArrivalMissionManager::ArrivalMissionAccept(int no) {
    (void)no;
    // Relies on the destination and time left by CalculateDistanceAndTime, which must have run
    // before; the start index itself is no longer needed.
    if (destinationPOint < 0) return;
    isArrivalPoint = true;
    TimeLeftToReach = time;
    // Switches the chosen destination on and the others off, including one left from an earlier
    // mission.
    for (size_t i = 0; i < destinationObject.size(); ++i) Active(destinationObject[i], static_cast<int>(i) == destinationPOint);
}

void FreeModeArrivalMissionManager::Arrived() {
    // Drops the flag at once, so the next physics step of a parked aircraft can't win a second
    // time.
    if (!isArrivalPoint) return;
    isArrivalPoint = false;
    for (auto& d : destinationObject) Active(d, false);
    const MissionFreeMode* m = _missionFreeMode.get();
    const FreeModeManager* fm = FreeModeManager::_instance;
    // Without a manager the reward falls back to 0 and the mission still ends.
    Won(m ? m->DestinationCompleteMission : "", fm ? fm->arrivalRewardAmount : 0);
}

void FreeModeArrivalMissionManager::Tick(float dt) {
    ShowClock(TimeLeftToReach);
    // A frame that starts with the clock run out reports the time-over (again each frame until
    // the offer answers it).
    if (TimeLeftToReach <= 0.f) {
        TimeUp();
        return;
    }
    // Subtracted after the check, so the frame that uses up the clock doesn't report it: 0.01 s
    // left minus 0.016 gives -0.006, and the next frame raises the time-over.
    TimeLeftToReach -= dt;
}

// --- Checkpoints ---------------------------------------------------------------------------

void FreeModeCheckPointMissionManager::OnEnable() {
    // Listens only while enabled; OnDisable undoes exactly this subscription, so the hub isn't
    // left calling a disabled manager.
    if (Events::_Instance)
        Events::_Instance->freeModeCheckpoint.Subscribe(this, &FreeModeCheckPointMissionManager::FreeModeCheckPointTriger);
}
void FreeModeCheckPointMissionManager::OnDisable() {
    if (Events::_Instance)
        Events::_Instance->freeModeCheckpoint.Unsubscribe(this, &FreeModeCheckPointMissionManager::FreeModeCheckPointTriger);
}

// Supplies the number of points for this airport; an index out of range gives 0 instead of reading
// past the list.
void FreeModeCheckPointMissionManager::CalculateCheckPoints(int no) {
    NoOFCheckpoint = no >= 0 && no < static_cast<int>(_allCheckpoint.size())
                         ? static_cast<int>(_allCheckpoint[static_cast<size_t>(no)].checkpoint.size())
                         : 0;
}

void FreeModeCheckPointMissionManager::CheckpointMissionAccept(int no) {
    if (no < 0 || no >= static_cast<int>(_allCheckpoint.size())) return;
    PointSet& s = _allCheckpoint[static_cast<size_t>(no)];
    // An empty set never starts, as the code below reads its first point.
    if (s.checkpoint.empty()) return;
    currentCheckpointMissionIndex = no;
    currentCheckpointIndex = 0;
    isCheckpointMission = true;
    isMissionFaild = false;
    Active(s.checkPointObject, true);
    // Checkpoints are flown in order, so the whole set is hidden and only the first is shown; the
    // trigger handler reveals the rest one by one.
    for (auto& c : s.checkpoint) Active(c, false);
    // The first entry starts the clock, or 30 seconds when the set lists no times.
    TimeLeftToNextCheckpoint = s.TimeToRechCheckpoint.empty() ? 30.f : static_cast<float>(s.TimeToRechCheckpoint[0]);
    if (GameObject* first = s.checkpoint[0].get()) {
        first->SetActive(true);
        // The mark may remain from an earlier run, and Pass ignores a point that still carries it.
        if (auto* p = first->GetComponent<FreeModePoint>()) p->isChecked = false;
    }
    ShowInfo("检查点", "Checkpoint Left", 0, static_cast<int>(s.checkpoint.size()));
}

void FreeModeCheckPointMissionManager::FreeModeCheckPointTriger() {
    // A late event after the mission has ended must not move the count.
    if (!isCheckpointMission) return;
    PointSet& s = _allCheckpoint[static_cast<size_t>(currentCheckpointMissionIndex)];
    const int n = static_cast<int>(s.checkpoint.size());
    if (currentCheckpointIndex < n) Active(s.checkpoint[static_cast<size_t>(currentCheckpointIndex)], false);
    // The index is both the current point and the number passed. In a set of three, the first pass
    // makes it 1 and shows the second point; the third makes it 3 and wins.
    ++currentCheckpointIndex;
    ShowInfo("检查点", "Checkpoint Left", currentCheckpointIndex, n);
    if (currentCheckpointIndex >= n) {
        // Cleared before Won, so an event arriving during completion is ignored.
        isCheckpointMission = false;
        Active(s.checkPointObject, false);
        const MissionFreeMode* m = _missionFreeMode.get();
        const FreeModeManager* fm = FreeModeManager::_instance;
        Won(m ? m->checkPointCompletMission : "", fm ? fm->checkpointRewardAmount : 0);
        return;
    }
    if (GameObject* next = s.checkpoint[static_cast<size_t>(currentCheckpointIndex)].get()) {
        next->SetActive(true);
        if (auto* p = next->GetComponent<FreeModePoint>()) p->isChecked = false;
    }
    const size_t i = static_cast<size_t>(currentCheckpointIndex);
    // Time is added, not reset, so a fast leg helps the next: 12 seconds left plus an entry of 25
    // gives 37. A point with no entry adds nothing.
    if (i < s.TimeToRechCheckpoint.size()) TimeLeftToNextCheckpoint += static_cast<float>(s.TimeToRechCheckpoint[i]);
}

void FreeModeCheckPointMissionManager::TimeOver() {
    // FreeModeManager calls this on each manager it has, running or not, so the index has to be
    // checked before use.
    if (currentCheckpointMissionIndex >= 0 && currentCheckpointMissionIndex < static_cast<int>(_allCheckpoint.size()))
        Active(_allCheckpoint[static_cast<size_t>(currentCheckpointMissionIndex)].checkPointObject, false);
    isCheckpointMission = false;
    isMissionFaild = true;
}

void FreeModeCheckPointMissionManager::Tick(float dt) {
    ShowClock(TimeLeftToNextCheckpoint);
    // Subtracted before the check, so the time-over is reported in the same frame the clock
    // reaches zero, and again each frame until it is answered.
    TimeLeftToNextCheckpoint -= dt;
    if (TimeLeftToNextCheckpoint <= 0.f) TimeUp();
}

// --- Speed traps ---------------------------------------------------------------------------

void FreeModeSpeedTrapMissionManager::OnEnable() {
    if (Events::_Instance)
        Events::_Instance->freeModespeedTrapPoint.Subscribe(this, &FreeModeSpeedTrapMissionManager::SpeedTrapPointTrigger);
}
void FreeModeSpeedTrapMissionManager::OnDisable() {
    if (Events::_Instance)
        Events::_Instance->freeModespeedTrapPoint.Unsubscribe(this, &FreeModeSpeedTrapMissionManager::SpeedTrapPointTrigger);
}

// Same rule as CalculateCheckPoints, for the speed trap sets.
void FreeModeSpeedTrapMissionManager::CalculateSpeedPoints(int no) {
    NoOfSpeedpoint = no >= 0 && no < static_cast<int>(_allCheckpoint.size())
                         ? static_cast<int>(_allCheckpoint[static_cast<size_t>(no)].checkpoint.size())
                         : 0;
}

void FreeModeSpeedTrapMissionManager::SpeedTrapMissionAccept(int no) {
    if (no < 0 || no >= static_cast<int>(_allCheckpoint.size())) return;
    PointSet& s = _allCheckpoint[static_cast<size_t>(no)];
    currentCheckpointMissionIndex = no;
    currentCheckpointIndex = 0;
    isSpeedTrapMission = true;
    Active(s.checkPointObject, true);
    // A single clock covers the whole set; passing a trap adds no time.
    TimeLeftToCompleteMission = s.TimeToComplete;
    // Traps are all shown at once with their marks cleared, so they can be taken in whatever order
    // the player likes.
    for (auto& c : s.checkpoint)
        if (GameObject* g = c.get()) {
            g->SetActive(true);
            if (auto* p = g->GetComponent<FreeModeSpeedTrapPoint>()) p->isChecked = false;
        }
    ShowInfo("监测点", "SpeedTrap Point", 0, static_cast<int>(s.checkpoint.size()));
}

// Only the number of events matters, not which trap sent them, so the transform is ignored.
void FreeModeSpeedTrapMissionManager::SpeedTrapPointTrigger(Transform*) {
    if (!isSpeedTrapMission) return;
    PointSet& s = _allCheckpoint[static_cast<size_t>(currentCheckpointMissionIndex)];
    const int n = static_cast<int>(s.checkpoint.size());
    ++currentCheckpointIndex;
    ShowInfo("监测点", "SpeedTrap Point", currentCheckpointIndex, n);
    if (currentCheckpointIndex >= n) {
        // Ends the mission before the reward is handed out, so a further event can't pay twice.
        isSpeedTrapMission = false;
        Active(s.checkPointObject, false);
        const MissionFreeMode* m = _missionFreeMode.get();
        const FreeModeManager* fm = FreeModeManager::_instance;
        Won(m ? m->SpeedTrapeCompleteMission : "", fm ? fm->speedTrapeRewardAmount : 0);
    }
}

void FreeModeSpeedTrapMissionManager::TimeOver() {
    // Reached for idle missions too, as with the checkpoints, hence the range check.
    if (currentCheckpointMissionIndex >= 0 && currentCheckpointMissionIndex < static_cast<int>(_allCheckpoint.size()))
        Active(_allCheckpoint[static_cast<size_t>(currentCheckpointMissionIndex)].checkPointObject, false);
    isSpeedTrapMission = false;
}

void FreeModeSpeedTrapMissionManager::Tick(float dt) {
    ShowClock(TimeLeftToCompleteMission);
    TimeLeftToCompleteMission -= dt;
    if (TimeLeftToCompleteMission <= 0.f) TimeUp();
}

// --- Gifts ---------------------------------------------------------------------------------

void FreeModeGiftPointMissionManager::OnEnable() {
    // Star passes come through their own event, so they never move the checkpoint count.
    if (Events::_Instance)
        Events::_Instance->freeModeGiftPoint.Subscribe(this, &FreeModeGiftPointMissionManager::FreeModeGiftPointTriger);
}
void FreeModeGiftPointMissionManager::OnDisable() {
    if (Events::_Instance)
        Events::_Instance->freeModeGiftPoint.Unsubscribe(this, &FreeModeGiftPointMissionManager::FreeModeGiftPointTriger);
}

void FreeModeGiftPointMissionManager::CalculateGiftPoints(int no) {
    if (no < 0 || no >= static_cast<int>(_allCheckpoint.size())) {
        NoOfGiftPoint = 0;
        return;
    }
    const PointSet& s = _allCheckpoint[static_cast<size_t>(no)];
    NoOfGiftPoint = static_cast<int>(s.checkpoint.size());
    // Also loads the clock. GiftPointMissionAccept doesn't touch it, so this call has to come
    // before each start.
    TimeLeft = s.TimeToComplete;
}

void FreeModeGiftPointMissionManager::GiftPointMissionAccept(int no) {
    if (no < 0 || no >= static_cast<int>(_allCheckpoint.size())) return;
    PointSet& s = _allCheckpoint[static_cast<size_t>(no)];
    currentCheckpointMissionIndex = no;
    currentCheckpointIndex = 0;
    isCheckpointMission = true;
    isMissionFaild = false;
    Active(s.checkPointObject, true);
    // Stars are shown together and keep no order, like the speed traps.
    for (auto& c : s.checkpoint)
        if (GameObject* g = c.get()) {
            g->SetActive(true);
            if (auto* p = g->GetComponent<FreeModePoint>()) p->isChecked = false;
        }
    ShowInfo("星星", "Stars Left", 0, static_cast<int>(s.checkpoint.size()));
}

void FreeModeGiftPointMissionManager::FreeModeGiftPointTriger() {
    if (!isCheckpointMission) return;
    PointSet& s = _allCheckpoint[static_cast<size_t>(currentCheckpointMissionIndex)];
    const int n = static_cast<int>(s.checkpoint.size());
    // Hiding the collected star is left to FreeModePoint::Pass, so only the count changes here.
    ++currentCheckpointIndex;
    ShowInfo("星星", "Stars Left", currentCheckpointIndex, n);
    if (currentCheckpointIndex >= n) {
        isCheckpointMission = false;
        Active(s.checkPointObject, false);
        const MissionFreeMode* m = _missionFreeMode.get();
        const FreeModeManager* fm = FreeModeManager::_instance;
        Won(m ? m->GiftCompleteMission : "", fm ? fm->GiftRawardAmount : 0);
    }
}

void FreeModeGiftPointMissionManager::TimeOver() {
    isCheckpointMission = false;
    isMissionFaild = true;
    // Disabling the manager also ends its subscription through OnDisable, so star events no longer
    // reach it.
    setEnabled(false);
}

void FreeModeGiftPointMissionManager::Tick(float dt) {
    ShowClock(TimeLeft);
    // One clock for the whole set, reported in the frame it runs out and on later frames until the
    // offer is answered.
    TimeLeft -= dt;
    if (TimeLeft <= 0.f) TimeUp();
}

}  // namespace contrail
