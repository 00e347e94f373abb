#pragma once
// The flight's side of the daily tasks: while a flight runs, this counts the statistics the
// tasks are measured by (distance, height, sustained speed, crashes, landings in a row, rolls,
// enemies destroyed) into the stored counters. One instance per flight scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace contrail {

class AeroplaneCustomeController;

class ShortTaskImplement : public engine::Behaviour {
public:
    static inline ShortTaskImplement* _instance = nullptr;

    /// Distance flown in this flight, in world units.
    float FlyingDistance = 0.f;
    engine::Vector3 prePostion{};
    bool isDistanceCalculate = true;
    /// The player's aircraft; found through the flight scene when not set.
    engine::Ref<AeroplaneCustomeController> m_aeroplane;
    /// The sustained-speed task has been recorded in this flight.
    bool isTimer200km = false;
    float timer200km = 0.f;

    /// Frames between two distance samples.
    static constexpr int kSampleFrames = 40;
    /// Forward speed (m/s) that counts as fast, and how long it must be held.
    static constexpr float kFastSpeed = 20.f;
    static constexpr float kFastSeconds = 120.f;
    /// The stored height is the HUD's altitude reading, ten to the metre, so that the task's
    /// "10000" is the number the player watches climb on the altimeter.
    static constexpr float kHeightReadingPerMetre = 10.f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    /// The player's aircraft was destroyed: one more crash, and the landing streak is over.
    void Crash();
    void EnemyDistroy();
    /// One more landing in a row.
    void CountLanding();
    /// The mission has been won and the flight freezes. An aircraft that came down from the
    /// air and is rolling out to its stop has landed, though it never reaches the flight
    /// model's own stop before the result screen holds it.
    void MissionWon();
    /// Roll-out speed (m/s) at which a won mission's aircraft counts as landed.
    static constexpr float kRollOutSpeed = 3.f;

    /// Called by the flight model when an aircraft that was airborne has rolled out on the
    /// ground. Counted for the daily tasks when it is the flight's aircraft (or when the
    /// caller does not say which).
    static void Landing(const AeroplaneCustomeController* aircraft = nullptr);
    /// Landings reported since the process started (headless summaries and tests read it).
    static int landingsReported();
    static void ResetCounters();

    /// Rolls flown in this flight, and the part of a roll turned so far (radians, signed).
    int rollsThisFlight() const { return rolls_; }
    float rollProgress() const { return rollTurned_; }

private:
    AeroplaneCustomeController* Aircraft();
    void Follow(AeroplaneCustomeController* a);

    bool hasSample_ = false;
    bool crashed_ = false;
    float rollTurned_ = 0.f;
    int rolls_ = 0;
    const AeroplaneCustomeController* following_ = nullptr;
};

}  // namespace contrail
