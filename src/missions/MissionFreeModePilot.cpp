// The autopilot's free flight, as a player flies it: take off, fly a circuit (well past the
// distance after which airports offer), land and stop on the runway, take the next kind of side
// mission on offer and fly it; after four, fly the circuit once more for the distance, decline
// the offer and end the free flight from the pause panel. Only the stick, the throttle, the
// brake and the buttons on screen.
#include "autopilot/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/FlightHud.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/PausePanel.h"
#include "flightscene/WorldLayout.h"
#include "engine/ui/Selectable.h"
#include "missions/FreeModeManager.h"
#include "missions/FreeModeSideMissions.h"
#include "missions/MissionFreeMode.h"

namespace contrail {

using namespace engine;

namespace {

Autopilot::Runway RunwayOf(const world::Airport& a, const world::Layout& w) {
    Autopilot::Runway rw;
    rw.threshold = a.threshold();
    rw.direction = a.direction();
    rw.length = a.length;
    rw.approachSpeed = w.approachSpeed;
    return rw;
}

Autopilot::Waypoint At(Vector3 p, float speed, float radius = 250.f) {
    Autopilot::Waypoint wp;
    wp.position = p;
    wp.speed = speed;
    wp.radius = radius;
    return wp;
}

bool TapNamed(GameObject* root, const char* name) {
    if (!root || !root->activeInHierarchy()) return false;
    Transform* t = root->transform()->FindDeep(name);
    return t && KeyFinger::Tap(t->gameObject());
}

const world::Airport* AirportAt(int index) {
    const world::Layout& w = world::Get();
    if (index < 0 || index >= static_cast<int>(w.airports.size())) return nullptr;
    return &w.airports[static_cast<size_t>(index)];
}

}  // namespace

bool MissionFreeMode::PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) {
    (void)plane;
    const world::Layout& w = world::Get();
    const world::Airport* a = w.FindAirport(w.startAirport);
    if (!a) return false;
    // The circuit: out along the runway, across, and back onto the final approach.
    const Vector3 dir = a->direction();
    const Vector3 right = Vector3::Cross(Vector3::up(), dir);
    const Vector3 c = a->surfaceCentre();
    const float h = w.seaLevel + 170.f;
    auto lift = [h](Vector3 p) { p.y = h; return p; };
    pilot.TakeOff(RunwayOf(*a, w));
    pilot.SetRoute({At(lift(c + dir * (a->length * 0.5f + 1800.f)), w.cruiseSpeed),
                    At(lift(c + dir * (a->length * 0.5f + 1800.f) + right * 4000.f), w.cruiseSpeed),
                    At(lift(c - dir * (a->length * 0.5f + 4200.f) + right * 4000.f), w.cruiseSpeed),
                    At(lift(c - dir * (a->length * 0.5f + 4200.f)), w.cruiseSpeed)});
    pilot.LandOn(RunwayOf(*a, w));
    pilotStage_ = 0;
    return true;
}

bool MissionFreeMode::HasRead(GameObject* screen) {
    // About as long as a player takes to read an offer or a result; real time, because these
    // screens stop the game's clock.
    constexpr float kReadSeconds = 1.5f;
    if (reading_.get() != screen) {
        reading_ = screen;
        readingSince_ = Time::unscaledTime();
    }
    return Time::unscaledTime() - readingSince_ >= kReadSeconds;
}

void MissionFreeMode::FlyStep(Autopilot& pilot) {
    FreeModeManager* fm = manager();
    if (!fm || !m_GamePlayManager) return;
    const world::Layout& w = world::Get();
    const bool allWon = FreeModeManager::runSideWon >= 4;
    // Screens first: whatever is up is read, then answered, as a player would.
    for (GameObject* screen : {fm->SummryPrompt.get(), fm->FreeModemissionCompletePrompt.get(),
                               fm->FreeModemissionAcceptPrompt.get(), fm->ArrivalMissionPrompt.get(),
                               fm->checkpointPromt.get(), fm->speedTrapePrompt.get(), fm->giftPrompt.get()})
        if (screen && screen->activeInHierarchy() && !HasRead(screen)) return;
    if (TapNamed(fm->SummryPrompt.get(), "Exit")) return;
    if (TapNamed(fm->FreeModemissionCompletePrompt.get(), "Close")) return;
    if (TapNamed(fm->RewardTimeOverPrompt.get(), "Watch")) return;
    if (TapNamed(fm->RewardLowFuelPrompt.get(), "Watch")) return;
    if (fm->FreeModemissionAcceptPrompt && fm->FreeModemissionAcceptPrompt->activeSelf()) {
        if (allWon) {
            if (TapNamed(fm->FreeModemissionAcceptPrompt.get(), "Deny")) pilotStage_ = 3;
            return;
        }
        const std::string accept = "Accept" + std::to_string(FreeModeManager::runSideWon % 4);
        TapNamed(fm->FreeModemissionAcceptPrompt.get(), accept.c_str());
        return;
    }
    for (GameObject* p : {fm->ArrivalMissionPrompt.get(), fm->checkpointPromt.get(), fm->speedTrapePrompt.get(),
                          fm->giftPrompt.get()})
        if (TapNamed(p, "Start")) {
            pilotStage_ = 1;
            return;
        }
    if (pilotStage_ == 3) {
        // Declined on the runway: pause, and end the free flight from the pause panel.
        if (PausePanel* panel = FindObjectOfType<PausePanel>(); panel && panel->gameObject()->activeInHierarchy()) {
            TapNamed(panel->gameObject(), "EndFreeFlight");
            return;
        }
        if (GameObject* pause = PressablePauseButton()) KeyFinger::Tap(pause);
        return;
    }
    // Accepted: once the aircraft stands at the airport's start point, fly the mission.
    if (pilotStage_ == 1 && !isFadeEffect && moved_) {
        pilotStage_ = 2;
        const world::Airport* a = AirportAt(currentStartPointIndex);
        if (!a) return;
        const float h = w.seaLevel + 170.f;
        pilot.TakeOff(RunwayOf(*a, w));
        std::vector<Autopilot::Waypoint> route;
        auto through = [&](const std::vector<Ref<GameObject>>& points, float speed) {
            for (const auto& p : points)
                if (GameObject* go = p.get()) route.push_back(At(go->transform()->position(), speed, 30.f));
        };
        const size_t i = static_cast<size_t>(currentStartPointIndex);
        if (auto* ar = _arrivalMissionManager.get(); ar && ar->isArrivalPoint) {
            if (const world::Airport* d = AirportAt(ar->destinationPOint)) {
                Vector3 out = a->surfaceCentre() + a->direction() * (a->length * 0.5f + 1500.f);
                out.y = h;
                Vector3 fin = d->threshold() - d->direction() * 4500.f;
                fin.y = h;
                route = {At(out, w.cruiseSpeed), At(fin, w.cruiseSpeed)};
                pilot.SetRoute(route);
                pilot.LandOn(RunwayOf(*d, w));
                return;
            }
        }
        if (auto* cp = _checkpointMIssionManager.get(); cp && cp->isCheckpointMission && i < cp->_allCheckpoint.size())
            through(cp->_allCheckpoint[i].checkpoint, w.cruiseSpeed);
        else if (auto* st = _speedTrapMissionManager.get(); st && st->isSpeedTrapMission && i < st->_allCheckpoint.size())
            through(st->_allCheckpoint[i].checkpoint, w.cruiseSpeed);
        else if (auto* gm = _GiftPointMissionManager.get(); gm && gm->isCheckpointMission && i < gm->_allCheckpoint.size())
            through(gm->_allCheckpoint[i].checkpoint, w.cruiseSpeed);
        pilot.SetRoute(route);
        pilot.LandOn(RunwayOf(*a, w));
    }
}

}  // namespace contrail
