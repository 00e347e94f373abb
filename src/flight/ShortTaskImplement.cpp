#include "flight/ShortTaskImplement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "events/Events.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/FlightLinks.h"
#include "progress/PlayerPrefManager.h"

namespace contrail {

using namespace engine;

namespace {
int g_landings = 0;
constexpr float kFullTurn = 6.28318530718f;
}  // namespace

void ShortTaskImplement::Awake() {
    _instance = this;
}

void ShortTaskImplement::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void ShortTaskImplement::OnEnable() {
    if (Events* hub = Events::_Instance) {
        hub->_planeDestroyed.Subscribe(this, &ShortTaskImplement::Crash);
        hub->_enemyDestroy.Subscribe(this, &ShortTaskImplement::EnemyDistroy);
    }
}

void ShortTaskImplement::OnDisable() {
    if (Events* hub = Events::_Instance) {
        hub->_planeDestroyed.Unsubscribe(this, &ShortTaskImplement::Crash);
        hub->_enemyDestroy.Unsubscribe(this, &ShortTaskImplement::EnemyDistroy);
    }
}

AeroplaneCustomeController* ShortTaskImplement::Aircraft() {
    if (!m_aeroplane)
        if (IFlightScene* scene = IFlightScene::current)
            if (AeroplaneCustomeController* a = scene->playerAircraft()) m_aeroplane = a;
    AeroplaneCustomeController* a = m_aeroplane.get();
    if (a != following_) Follow(a);
    return a;
}

void ShortTaskImplement::Follow(AeroplaneCustomeController* a) {
    // A new aircraft is a new flight for the counters: its first sample only notes where it is.
    following_ = a;
    hasSample_ = false;
    FlyingDistance = 0.f;
    timer200km = 0.f;
    isTimer200km = false;
    crashed_ = false;
    rollTurned_ = 0.f;
    rolls_ = 0;
}

void ShortTaskImplement::Update() {
    AeroplaneCustomeController* a = Aircraft();
    if (!a) return;
    if (Time::frameCount() % kSampleFrames == 0) {
        const Vector3 here = a->transform()->position();
        if (isDistanceCalculate && hasSample_) {
            // Whole units of the flight's running total, so that short hops between samples
            // add up instead of each being truncated away.
            const int before = static_cast<int>(FlyingDistance);
            FlyingDistance += Vector3::Distance(here, prePostion);
            const int gained = static_cast<int>(FlyingDistance) - before;
            if (gained > 0)
                PlayerPrefManager::setMaxFlyDistance(PlayerPrefManager::getMaxFlyDistance() + gained);
        }
        prePostion = here;
        hasSample_ = true;
        PlayerPrefManager::setMaxFlyHeight(
            static_cast<int>(a->Altitude() * kHeightReadingPerMetre));
    }
    if (a->ForwardSpeed() > kFastSpeed) {
        timer200km += Time::deltaTime();
        if (!isTimer200km && timer200km > kFastSeconds) {
            isTimer200km = true;
            PlayerPrefManager::set200km2Min();
        }
    } else {
        timer200km = 0.f;
    }
}

void ShortTaskImplement::FixedUpdate() {
    // A roll is a full turn about the aircraft's own nose in the air, however it was flown
    // (the roll button, the stick). Turning back unwinds it, so rocking the wings never adds
    // up to one, and holding the button through one turn counts it once.
    AeroplaneCustomeController* a = Aircraft();
    if (!a || crashed_) return;
    Rigidbody* rb = a->m_Rigidbody;
    if (!rb || !a->isInAir) {
        rollTurned_ = 0.f;
        return;
    }
    const Vector3 nose = a->transform()->forward();
    rollTurned_ += Vector3::Dot(rb->angularVelocity(), nose) * Time::fixedDeltaTime();
    if (std::fabs(rollTurned_) >= kFullTurn) {
        rollTurned_ -= std::copysign(kFullTurn, rollTurned_);
        ++rolls_;
        PlayerPrefManager::setFlipCount(PlayerPrefManager::getFlipCount() + 1);
    }
}

void ShortTaskImplement::Crash() {
    // One wreck is one crash, however many parts of the scene report it.
    if (crashed_) return;
    crashed_ = true;
    PlayerPrefManager::setMaxCrash(PlayerPrefManager::getMaxCrash() + 1);
    PlayerPrefManager::setContinueLanding(0);
}

void ShortTaskImplement::EnemyDistroy() {
    PlayerPrefManager::setEnemyDestroyCounter(PlayerPrefManager::getEnemyDestroyCounter() + 1);
}

void ShortTaskImplement::CountLanding() {
    if (crashed_) return;
    PlayerPrefManager::setContinueLanding(PlayerPrefManager::getContinueLanding() + 1);
}

void ShortTaskImplement::MissionWon() {
    AeroplaneCustomeController* a = Aircraft();
    if (!a || !a->isLanding || a->isInAir || a->ForwardSpeed() > kRollOutSpeed) return;
    a->isLanding = false;  // the same landing is not counted again when the aircraft stops
    CountLanding();
}

void ShortTaskImplement::Landing(const AeroplaneCustomeController* aircraft) {
    ++g_landings;
    ShortTaskImplement* counter = _instance;
    if (!counter || !counter->enabled() || !counter->gameObject()->activeInHierarchy()) return;
    AeroplaneCustomeController* mine = counter->Aircraft();
    if (aircraft && aircraft != mine) return;
    counter->CountLanding();
}

int ShortTaskImplement::landingsReported() {
    return g_landings;
}

void ShortTaskImplement::ResetCounters() {
    g_landings = 0;
}

}  // namespace contrail
