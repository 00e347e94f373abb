/*
 * Runs open-ended flying in which distance flown opens offer zones at the airports, and an
 * accepted offer starts one of four side missions. Build creates one entry per airport in every
 * list, so a single index picks the same airport throughout. Track samples distance and fuel and
 * moves the aircraft to its start point under a fade. AcceptCommon suspends fuel use and distance
 * counting; a win or a failure freezes the game until its Close method calls BackToRoaming, which
 * restores both.
 */
#include "missions/MissionFreeMode.h"

#include <cstdio>

#include "art/ArtCommon.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "flight/FadeEffect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "events/Events.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/CameraFollow.h"
#include "flightscene/FreeModeSpeedTrapPoint.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/WorldLayout.h"
#include "missions/FreeModeManager.h"
#include "missions/FreeModeSideMissions.h"
#include "progress/BrawnManager.h"
#include "progress/ProgressKeys.h"
#include "engine/storage/PlayerPrefs.h"

namespace contrail {

using namespace engine;

// Burns by the time since the last sample, so the result does not depend on how often it is
// called: a rate of 0.25 over 10 seconds takes 2.5. When not draining, the tank is filled to 100
// and the clock still moves on, so that time is not charged later. The value may drop below zero
// before Over is returned.
FuelTank::Gauge FuelTank::Sample(float now, bool draining) {
    if (!draining) {
        fuelValue = 100.f;
        fuelChangeTime = now;
        return Gauge::Normal;
    }
    fuelValue -= rate * (now - fuelChangeTime);
    fuelChangeTime = now;
    if (fuelValue <= 0.f) return Gauge::Over;
    // The bound is inclusive: exactly 30 already warns.
    return fuelValue <= 30.f ? Gauge::Warning : Gauge::Normal;
}

namespace {

/// One line per step of a side mission, stamped with the run's clock, so a player's log (and the
/// screenshot script) can tell when an offer opened and how each side mission went.
std::string Seconds(float t) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f s", static_cast<double>(t));
    return b;
}
void Say(const std::string& what) {
    // Unscaled time keeps the stamps apart while a prompt holds the time scale at zero.
    engine::Log::Info("free flight: " + what + " at " + Seconds(Time::unscaledTime()));
}

// Only a slab 0.4 high is drawn, while the trigger has the full height. Raising its centre by half
// of size.y puts its base at pos: a height of 30 is centred at 15 and spans 0 to 30.
GameObject* Zone(const std::string& name, Transform* parent, Vector3 pos, Quaternion rot, Vector3 size, Color c) {
    GameObject* go = art::MeshObject(name, Shapes::Box({size.x, 0.4f, size.z}, c), nullptr, parent);
    go->transform()->SetPositionAndRotation(pos, rot);
    auto* box = go->AddComponent<BoxCollider>();
    box->setSize(size);
    box->setCenter({0.f, size.y * 0.5f, 0.f});
    box->setIsTrigger(true);
    return go;
}

// The trigger is a sphere of the ring's radius, so it reaches as far in front of and behind the
// ring as it does across it.
GameObject* Ring(const std::string& name, Transform* parent, Vector3 pos, Quaternion rot, float radius, Color c) {
    GameObject* go = art::MeshObject(name, Shapes::Torus(radius, radius * 0.1f, 32, 8, c), nullptr, parent);
    go->transform()->SetPositionAndRotation(pos, rot);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->setRadius(radius);
    sphere->setIsTrigger(true);
    return go;
}

}  // namespace

MissionSpecs* MissionFreeMode::Build(const MissionBuild& b) {
    auto* s = Add<MissionFreeMode>(b);
    // A tank lasts a little over four minutes of flight from the start, about three flights
    // between airports; the rings top it up on the way.
    s->fuelConsumptiontionRate = 0.25f;
    const world::Layout& w = world::Get();
    Transform* root = b.missionObject.transform();
    GameObject* zones = GameObject::Create("SelectMissionObject", root);
    GameObject* fuel = GameObject::Create("RefulingObjects", root);
    s->SelectMissionObject = zones;
    s->RefulingObjects = fuel;
    auto side = [&](const char* name) { GameObject* g = GameObject::Create(name, root); return g; };
    GameObject* arrivalObj = side("ArrivalMission");
    GameObject* cpObj = side("CheckpointMission");
    GameObject* stObj = side("SpeedTrapMission");
    GameObject* giftObj = side("GiftPointMission");
    auto* arrival = arrivalObj->AddComponent<FreeModeArrivalMissionManager>();
    auto* cp = cpObj->AddComponent<FreeModeCheckPointMissionManager>();
    auto* st = stObj->AddComponent<FreeModeSpeedTrapMissionManager>();
    auto* gift = giftObj->AddComponent<FreeModeGiftPointMissionManager>();
    // Each side mission gets its way back to this script and starts disabled; the matching accept
    // method enables the chosen one.
    for (FreeModeSideMission* m : std::initializer_list<FreeModeSideMission*>{arrival, cp, st, gift}) {
        m->_missionFreeMode = s;
        m->setEnabled(false);
    }
    s->_arrivalMissionManager = arrival;
    s->_checkpointMIssionManager = cp;
    s->_speedTrapMissionManager = st;
    s->_GiftPointMissionManager = gift;

    // The index is stored in the offer and later used to pick from the lists filled below. Each
    // list must therefore get exactly one entry per airport, in this order.
    int index = 0;
    for (const world::Airport& a : w.airports) {
        const Vector3 dir = a.direction();
        const Vector3 right = Vector3::Cross(Vector3::up(), dir);
        const Quaternion rot = Quaternion::LookRotation(dir);
        const Vector3 c = a.surfaceCentre();
        const std::string tag = " " + a.name;
        // The offer zone and the arrival zone cover the runway, where an aircraft comes to rest.
        const Vector3 strip{a.width + 60.f, 30.f, a.length};
        GameObject* zone = Zone("FreeModeSelectMission" + tag, zones->transform(), c, rot, strip,
                                Color{1.f, 0.78f, 0.24f, 0.25f});
        auto* offer = zone->AddComponent<FreeModeSelectMission>();
        offer->currentStartPointIndex = index;
        offer->_freeModeMission = s;
        GameObject* start = GameObject::Create("StartPoint" + tag, zone->transform());
        start->transform()->SetPositionAndRotation(a.startPoint(w.startDistance, w.startRaise), rot);
        offer->startPoint = start->transform();
        s->_freeModeSelectMission.push_back(offer);
        // Covers the same strip as the offer zone; the 0.3 lift keeps the two slabs out of the
        // same plane.
        GameObject* dest = Zone("FreeModeArrivalDestination" + tag, arrivalObj->transform(), c + Vector3{0, 0.3f, 0}, rot,
                                strip, Color{0.2f, 0.85f, 0.45f, 0.35f});
        dest->AddComponent<FreeModeArrivalDestination>()->manager = arrival;
        dest->SetActive(false);
        arrival->destinationObject.push_back(dest);
        arrival->airportPositions.push_back(c);
        // A refuelling ring on the circuit's downwind leg, at circuit height.
        GameObject* ring = Ring("FreeModeRefuling" + tag, fuel->transform(),
                                c + right * 4000.f + Vector3{0, w.seaLevel + 170.f - c.y, 0}, rot, 70.f,
                                Color::FromHex(0x34C77B));
        ring->AddComponent<FreeModeRefuling>();
        // The side missions' points: out along the departure, where a take-off leads.
        const Vector3 out = c + dir * (a.length * 0.5f + 1800.f);
        // Subtracting c.y measures the height from the sea instead of the runway. With seaLevel 0
        // and a runway at 40, up is 110, and a level direction puts the point at 150. The
        // refuelling ring above uses the same sum with 170.
        const float up = w.seaLevel + 150.f - c.y;
        PointSet cps;
        cps.checkPointObject = GameObject::Create("Checkpoints" + tag, cpObj->transform());
        const Vector3 cpAt[3] = {out + Vector3{0, up, 0}, out + dir * 1500.f + right * 700.f + Vector3{0, up + 20.f, 0},
                                 out + dir * 2600.f + right * 2000.f + Vector3{0, up, 0}};
        for (int i = 0; i < 3; ++i) {
            GameObject* p = Ring("Checkpoint " + std::to_string(i + 1), cps.checkPointObject->transform(), cpAt[i], rot,
                                 45.f, art::Palette::Orange());
            p->AddComponent<FreeModePoint>();
            // Both the ring and its parent start inactive, and both must be switched on before the
            // ring shows.
            p->SetActive(false);
            cps.checkpoint.push_back(p);
        }
        // The first leg includes the take-off roll and the climb from the start point: about a
        // minute at cruise, with a quarter to spare.
        cps.TimeToRechCheckpoint = {80, 45, 45};
        cps.checkPointObject->SetActive(false);
        cp->_allCheckpoint.push_back(cps);
        PointSet traps;
        traps.checkPointObject = GameObject::Create("SpeedTraps" + tag, stObj->transform());
        // The first trap stands at out itself and the second 1400 further along the departure,
        // both 20 below the checkpoints' base height.
        for (int i = 0; i < 2; ++i) {
            GameObject* p = Ring("SpeedTrap " + std::to_string(i + 1), traps.checkPointObject->transform(),
                                 out + dir * (1400.f * static_cast<float>(i)) + Vector3{0, up - 20.f, 0}, rot, 50.f,
                                 art::Palette::Red());
            auto* trap = p->AddComponent<FreeModeSpeedTrapPoint>();
            trap->minimumSpeed = 160.f;
            trap->AddSign(64.f, 11.f);
            p->SetActive(false);
            traps.checkpoint.push_back(p);
        }
        traps.TimeToComplete = 120.f;
        traps.checkPointObject->SetActive(false);
        st->_allCheckpoint.push_back(traps);
        PointSet gifts;
        gifts.checkPointObject = GameObject::Create("Gifts" + tag, giftObj->transform());
        // The negative factors place the stars left of the departure line, while the checkpoints
        // bend away to its right.
        const Vector3 giftAt[3] = {out + right * -300.f + Vector3{0, up, 0}, out + dir * 1200.f + right * -900.f + Vector3{0, up, 0},
                                   out + dir * 2400.f + right * -400.f + Vector3{0, up, 0}};
        for (int i = 0; i < 3; ++i) {
            GameObject* p = art::MeshObject("Gift " + std::to_string(i + 1), Shapes::Star(30.f, 13.f, 8.f, art::Palette::Gold()),
                                            nullptr, gifts.checkPointObject->transform());
            p->transform()->SetPositionAndRotation(giftAt[i], rot);
            auto* sphere = p->AddComponent<SphereCollider>();
            // Larger than the 30 given to the star's shape, so a near pass can still collect it.
            sphere->setRadius(45.f);
            sphere->setIsTrigger(true);
            p->AddComponent<FreeModePoint>()->gift = true;
            p->SetActive(false);
            gifts.checkpoint.push_back(p);
        }
        gifts.TimeToComplete = 150.f;
        gifts.checkPointObject->SetActive(false);
        gift->_allCheckpoint.push_back(gifts);
        ++index;
    }
    // The offers stay hidden until FreeMissionOn shows them, first from Sample once enough
    // distance has been flown.
    zones->SetActive(false);
    return s;
}

// Looked up on each call instead of being stored; it can be null, so callers test it before use.
FreeModeManager* MissionFreeMode::manager() const { return FreeModeManager::_instance; }

void MissionFreeMode::MissionEnable() {
    // Paired with the Unsubscribe in MissionDisable, without which the event would go on calling a
    // disabled script.
    if (Events::_Instance) Events::_Instance->freeModeRefule.Subscribe(this, &MissionFreeMode::RefuelDone);
    if (FreeModeManager* fm = manager()) fm->_missionFreeMode = this;
}

void MissionFreeMode::MissionDisable() {
    if (Events::_Instance) Events::_Instance->freeModeRefule.Unsubscribe(this, &MissionFreeMode::RefuelDone);
}

void MissionFreeMode::MissionStart() {
    FreeModeManager* fm = manager();
    if (fm) {
        fm->isFreeModeMissionOpen_ = true;
        fm->_missionFreeMode = this;
    }
    tank.rate = fuelConsumptiontionRate;
    // 70 at the default rate of 0.25 lasts 70 / 0.25 = 280 seconds in the air. Setting the clock
    // next keeps the time before the start from being charged.
    tank.fuelValue = 70.f;
    tank.fuelChangeTime = Time::time();
    // Without a starting position the first sample would measure from wherever prePostion happened
    // to point.
    if (GameObject* a = m_aeroplane.get()) prePostion = a->transform()->position();
    started_ = true;
    if (m_GamePlayManager) {
        UseFreeFlightButtons();
        ShowCounter(true);
        SetCounter(Fan("距离", "Distance"), "0");
        ShowFuelGauge();
        SetFuelGauge(tank.fuelValue, false);
    }
}

void MissionFreeMode::Track() {
    // Distance and fuel both work from differences since the last sample, so skipping frames loses
    // no fuel time. The distance becomes a sum of straight lines between samples.
    if (Time::frameCount() % 40 == 0) Sample();
    if (isFadeEffect) {
        // The move happens while the screen is dark (the fade's phase past 2), and the move is
        // over once the fade has cleared (phase 3). Without a fade, half a second stands in.
        FadeEffect* fade = _fadeEffect.get();
        fadeTime_ += Time::unscaledDeltaTime();
        // Without a fade, fadeTime_ * 6 passes 2 after a third of a second, which triggers the
        // move, and reaches 3 after half a second, which ends it.
        const float phase = fade ? fade->phase : fadeTime_ * 6.f;
        if (!moved_ && phase > 2.f) {
            moved_ = true;
            MoveToStartPoint();
        }
        // A fade that stops before phase 3 also ends the wait, but not before the move has been
        // made.
        if (moved_ && (phase >= 3.f || (fade && !fade->isFading()))) isFadeEffect = false;
    }
}

void MissionFreeMode::MoveToStartPoint() {
    // An index outside the zone list leaves the aircraft where it is.
    if (currentStartPointIndex < 0 || currentStartPointIndex >= static_cast<int>(_freeModeSelectMission.size())) return;
    FreeModeSelectMission* z = _freeModeSelectMission[static_cast<size_t>(currentStartPointIndex)].get();
    Transform* sp = z ? z->startPoint.get() : nullptr;
    GameObject* a = m_aeroplane.get();
    if (!sp || !a) return;
    a->transform()->SetPositionAndRotation(sp->position(), sp->rotation());
    // The body is set along with the transform so that physics does not carry on from the old
    // pose, and both velocities are cleared so that the aircraft starts at rest.
    if (auto* rb = a->GetComponent<Rigidbody>()) {
        rb->setPosition(sp->position());
        rb->setRotation(sp->rotation());
        rb->setVelocity(Vector3::zero());
        rb->setAngularVelocity(Vector3::zero());
    }
    // The jump is not flown distance, so the measuring point moves with the aircraft.
    prePostion = sp->position();
}

void MissionFreeMode::Sample() {
    GameObject* plane = m_aeroplane.get();
    if (!plane) return;
    const Vector3 pos = plane->transform()->position();
    if (isDistanceCalculate && started_) {
        FlyingDistance += Vector3::Distance(prePostion, pos);
        SetCounterValue(std::to_string(static_cast<int>(FlyingDistance)));
        // The latch opens the offers once, by distance; after a side mission BackToRoaming reads
        // it to decide whether to show them again.
        if (!firstTakeOf && FlyingDistance > offerDistance) {
            firstTakeOf = true;
            if (FreeModeManager* fm = manager(); fm && fm->infoText) fm->infoText->text = "Pick Mission on Airports";
            WarningLine(Fan("去机场领取任务", "Pick Mission on Airports"));
            FreeMissionOn();
        }
    }
    // Updated even while counting is off, so that switching it back on does not add one long leap.
    prePostion = pos;
    const bool inAir = _controller && _controller->isInAir;
    // On the ground, or with fuel use suspended by a side mission, this asks for no draining, and
    // Sample then fills the tank to 100.
    const FuelTank::Gauge gauge = tank.Sample(Time::time(), isFuelEffect && inAir);
    SetFuelGauge(tank.fuelValue, gauge != FuelTank::Gauge::Normal);
    if (gauge == FuelTank::Gauge::Over)
        if (FreeModeManager* fm = manager()) fm->FuelOver();
}

void MissionFreeMode::FreeMissionOn() {
    hud::Show(SelectMissionObject.get(), true);
    ShowCounter(true);
    // The airport that is the current arrival destination offers no mission. With a destination of
    // 2, zone 2 is hidden; -1 matches no zone, so they are all shown.
    const int dest = _arrivalMissionManager ? _arrivalMissionManager->destinationPOint : -1;
    for (auto& z : _freeModeSelectMission)
        if (FreeModeSelectMission* s = z.get()) s->gameObject()->SetActive(s->currentStartPointIndex != dest);
}

// Handles the refuelling event. The sample clock is left alone, so the next sample still charges
// the stretch since the last one: half a second at 0.25 leaves 99.875.
void MissionFreeMode::RefuelDone() {
    tank.fuelValue = 100.f;
    SetFuelGauge(tank.fuelValue, false);
    ShowRefuelDone(2.f);
}

// Fills the prompt for one airport and freezes the game. The index is kept because the accept
// methods, called later from the prompts, take no airport of their own.
void MissionFreeMode::OpenOffer(int index) {
    FreeModeManager* fm = manager();
    if (!fm || isMissionFailed) return;
    currentStartPointIndex = index;
    auto set = [](const Ref<Text>& t, const std::string& s) { if (Text* x = t.get()) x->text = s; };
    set(fm->AcceptArrivalAmountText, std::to_string(fm->arrivalRewardAmount));
    set(fm->AcceptCheckpointAmountText, std::to_string(fm->checkpointRewardAmount));
    set(fm->AcceptSpeedTrapeAmountText, std::to_string(fm->speedTrapeRewardAmount));
    set(fm->AcceptGiftAmountText, std::to_string(fm->GiftRawardAmount));
    if (auto* a = _arrivalMissionManager.get()) {
        // Must run before the texts below, which read the distance and time for this airport; the
        // other three blocks follow the same order.
        a->CalculateDistanceAndTime(index);
        set(fm->ArrivalMissionDistanceText, Fan("距离 ", "Distance ") + std::to_string(a->distance));
        set(fm->ArrivalMissionTimeText, Fan("时间 ", "Time ") + freemode::TimeText(static_cast<int>(a->time)));
        set(fm->ArrivalRewardText, Fan("奖励 ", "Reward ") + std::to_string(fm->arrivalRewardAmount));
    }
    if (auto* c = _checkpointMIssionManager.get()) {
        c->CalculateCheckPoints(index);
        set(fm->ChekpointNoText, Fan("检查点 ", "Checkpoints ") + std::to_string(c->NoOFCheckpoint));
        set(fm->CheckpointRewardText, Fan("奖励 ", "Reward ") + std::to_string(fm->checkpointRewardAmount));
    }
    if (auto* st = _speedTrapMissionManager.get()) {
        st->CalculateSpeedPoints(index);
        set(fm->SpeedTrapeNoText, Fan("测速点 ", "Speed traps ") + std::to_string(st->NoOfSpeedpoint));
        set(fm->SpeedTrapRewardText, Fan("奖励 ", "Reward ") + std::to_string(fm->speedTrapeRewardAmount));
    }
    if (auto* gm = _GiftPointMissionManager.get()) {
        gm->CalculateGiftPoints(index);
        set(fm->GiftNoText, Fan("星星 ", "Stars ") + std::to_string(gm->NoOfGiftPoint));
        set(fm->GiftMissionTimeText, Fan("时间 ", "Time ") + freemode::TimeText(static_cast<int>(gm->TimeLeft)));
        set(fm->GiftRewardText, Fan("奖励 ", "Reward ") + std::to_string(fm->GiftRawardAmount));
    }
    hud::Show(fm->FreeModemissionAcceptPrompt.get(), true);
    // Time stands still while the player chooses, until AcceptCommon or ButtonMissionDeny sets the
    // scale back to 1.
    Time::setTimeScale(0.f);
    Say("offer at airport " + std::to_string(index));
}

// Swaps the offer for the prompt of one kind: 0 arrival, 1 checkpoints, 2 speed traps, 3 stars.
// Another number only closes the offer. Nothing starts yet and the game stays frozen until that
// kind's own accept method runs.
void MissionFreeMode::ButtonMissionAccept(int no) {
    FreeModeManager* fm = manager();
    if (!fm) return;
    hud::Show(fm->FreeModemissionAcceptPrompt.get(), false);
    const Ref<GameObject>* prompts[4] = {&fm->ArrivalMissionPrompt, &fm->checkpointPromt, &fm->speedTrapePrompt, &fm->giftPrompt};
    if (no >= 0 && no < 4) hud::Show(prompts[no]->get(), true);
}

void MissionFreeMode::ButtonMissionDeny(int no) {
    FreeModeManager* fm = manager();
    // Done before the manager is tested, so the game starts moving again even without one.
    Time::setTimeScale(1.f);
    if (!fm) return;
    const Ref<GameObject>* prompts[4] = {&fm->ArrivalMissionPrompt, &fm->checkpointPromt, &fm->speedTrapePrompt, &fm->giftPrompt};
    if (no >= 0 && no < 4) hud::Show(prompts[no]->get(), false);
}

// The part shared by the four accept methods, which call it before enabling their side mission. It
// does not move the aircraft itself: it stops it, starts the fade and leaves the move to Track.
void MissionFreeMode::AcceptCommon() {
    FreeModeManager* fm = manager();
    if (fm) {
        fm->rewardTimerCounter = 0;
        fm->rewardFuelCounter = 0;
    }
    ReleaseBrake();
    ShowCounter(false);
    hud::Show(RefulingObjects.get(), false);
    // Fuel and distance belong to roaming, so both stop here; BackToRoaming turns them on again.
    isFuelEffect = false;
    isDistanceCalculate = false;
    if (GameObject* a = m_aeroplane.get())
        if (auto* rb = a->GetComponent<Rigidbody>()) rb->setVelocity(Vector3::zero());
    // Hidden so that no second offer can open from these zones during the side mission.
    hud::Show(SelectMissionObject.get(), false);
    Time::setTimeScale(1.f);
    if (fm) hud::Show(fm->FreeModemissionAcceptPrompt.get(), false);
    ShowClock(true);
    if (!_fadeEffect) _fadeEffect = FindObjectOfType<FadeEffect>();
    if (FadeEffect* f = _fadeEffect.get()) {
        // A phase left over from an earlier fade could already be past 2, and Track would then
        // move the aircraft before the screen is dark.
        f->phase = 0.f;
        f->setFade();
    }
    // These three arm the move in Track; moved_ and fadeTime_ must start afresh or the move would
    // be skipped or come too early.
    isFadeEffect = true;
    moved_ = false;
    fadeTime_ = 0.f;
}

void MissionFreeMode::ArrivalMissionAccept() {
    AcceptCommon();
    Say("arrival side mission accepted");
    if (FreeModeManager* fm = manager()) hud::Show(fm->ArrivalMissionPrompt.get(), false);
    if (auto* a = _arrivalMissionManager.get()) {
        // Build left the script disabled, so it is enabled before it is given its starting
        // airport.
        a->setEnabled(true);
        a->ArrivalMissionAccept(currentStartPointIndex);
    }
}

void MissionFreeMode::CheckpointMissionAccept() {
    AcceptCommon();
    Say("checkpoints side mission accepted");
    if (FreeModeManager* fm = manager()) hud::Show(fm->checkpointPromt.get(), false);
    // The other three kinds have no arrival airport, so each clears the destination; otherwise
    // FreeMissionOn could go on hiding an airport.
    if (auto* a = _arrivalMissionManager.get()) a->destinationPOint = -1;
    if (auto* c = _checkpointMIssionManager.get()) {
        c->setEnabled(true);
        c->CheckpointMissionAccept(currentStartPointIndex);
    }
}

void MissionFreeMode::SpeedTrapMissionAccept() {
    AcceptCommon();
    Say("speed traps side mission accepted");
    if (FreeModeManager* fm = manager()) hud::Show(fm->speedTrapePrompt.get(), false);
    if (auto* a = _arrivalMissionManager.get()) a->destinationPOint = -1;
    if (auto* s = _speedTrapMissionManager.get()) {
        s->setEnabled(true);
        // The same index that placed the aircraft picks the set of traps, so they lie along the
        // departure from its start point.
        s->SpeedTrapMissionAccept(currentStartPointIndex);
    }
}

void MissionFreeMode::GiftPointMissionAccept() {
    AcceptCommon();
    Say("stars side mission accepted");
    if (FreeModeManager* fm = manager()) hud::Show(fm->giftPrompt.get(), false);
    if (auto* a = _arrivalMissionManager.get()) a->destinationPOint = -1;
    if (auto* gm = _GiftPointMissionManager.get()) {
        gm->setEnabled(true);
        gm->GiftPointMissionAccept(currentStartPointIndex);
    }
}

// Ends a won side mission: shows the reward, counts the win, freezes the game and disables the
// side missions. Roaming resumes only when CloseFreeModeMissionComplete is called.
void MissionFreeMode::FreeModeMissionComplete(int earnAmout) {
    FreeModeManager* fm = manager();
    ShowClock(false);
    if (fm) {
        hud::Show(fm->GamePlayInfoObject.get(), false);
        if (fm->MissionCompleteAmountText) fm->MissionCompleteAmountText->text = "+" + std::to_string(earnAmout);
        if (fm->MissionCompleteUpdatedAmountText) fm->MissionCompleteUpdatedAmountText->text = std::to_string(earnAmout);
        hud::Show(fm->MissionCompleteCurrentAmountObject.get(), true);
        if (fm->MissionCompleteCurrentAmountText)
            fm->MissionCompleteCurrentAmountText->text = Fan("金币 ", "Coins ") + std::to_string(BrawnManager::Instance().Coins());
        hud::Show(fm->FreeModemissionCompletePrompt.get(), true);
        // The reward is only stored here and not added to the coins, so the coin text above shows
        // the balance without it.
        fm->freeModeCompleteReward = earnAmout;
        ++fm->sideWon;
        // This count belongs to the class, so it carries on across managers, and it is the one the
        // run report receives; sideWon belongs to this manager alone.
        ++FreeModeManager::runSideWon;
        RunReport::Set("side_won", std::to_string(FreeModeManager::runSideWon));
        Say("side mission won, +" + std::to_string(earnAmout));
    }
    Time::setTimeScale(0.f);
    // Disabling all four, skipping any that is null, saves having to know which one was running.
    for (FreeModeSideMission* m : std::initializer_list<FreeModeSideMission*>{
             _arrivalMissionManager.get(), _checkpointMIssionManager.get(), _speedTrapMissionManager.get(),
             _GiftPointMissionManager.get()})
        if (m) m->setEnabled(false);
    // Outside the manager block, so the win is counted in storage even when there is no manager.
    PlayerPrefs::SetInt(keys::FreeFlightCompleteCount, PlayerPrefs::GetInt(keys::FreeFlightCompleteCount) + 1);
    ReleaseBrake();
}

// Only freezes the game and shows the prompt. The side mission stays enabled until
// CloseFreeModeMissionFaild leads to BackToRoaming.
void MissionFreeMode::FreeModeMissionFaild() {
    Time::setTimeScale(0.f);
    Say("side mission failed");
    if (FreeModeManager* fm = manager()) {
        hud::Show(fm->TimeUpFaildPrompt.get(), true);
        hud::Show(fm->GamePlayInfoObject.get(), false);
    }
}

void MissionFreeMode::CloseFreeModeMissionComplete() {
    if (FreeModeManager* fm = manager()) {
        hud::Show(fm->FreeModemissionCompletePrompt.get(), false);
        hud::Show(fm->MissionCompleteCurrentAmountObject.get(), false);
    }
    BackToRoaming();
}

void MissionFreeMode::CloseFreeModeMissionFaild() {
    if (FreeModeManager* fm = manager()) hud::Show(fm->TimeUpFaildPrompt.get(), false);
    // A win hides the clock at once, but a failure leaves it showing until the prompt is closed.
    ShowClock(false);
    BackToRoaming();
}

// The way back from either result: it undoes what AcceptCommon suspended and clears the arrival's
// state.
void MissionFreeMode::BackToRoaming() {
    Time::setTimeScale(1.f);
    hud::Show(RefulingObjects.get(), true);
    if (auto* a = _arrivalMissionManager.get()) {
        a->isArrivalPoint = false;
        for (auto& d : a->destinationObject)
            if (GameObject* go = d.get()) go->SetActive(false);
        // Must come before FreeMissionOn below, which would otherwise keep the last destination's
        // offer hidden.
        a->destinationPOint = -1;
    }
    for (FreeModeSideMission* m : std::initializer_list<FreeModeSideMission*>{
             _arrivalMissionManager.get(), _checkpointMIssionManager.get(), _speedTrapMissionManager.get(),
             _GiftPointMissionManager.get()})
        if (m) m->setEnabled(false);
    // The offers return only if they had already been opened by distance.
    if (firstTakeOf) FreeMissionOn();
    isDistanceCalculate = true;
    isFuelEffect = true;
    // Restarting the clock and the measuring point keeps the side mission's time and the ground it
    // covered out of the first roaming sample.
    tank.fuelChangeTime = Time::time();
    if (GameObject* a = m_aeroplane.get()) prePostion = a->transform()->position();
    ShowCounter(true);
}

}  // namespace contrail
