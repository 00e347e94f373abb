#pragma once
// What the flight scene needs from the progress subsystem, in one place: the mission records,
// the aircraft list and its lock states, the wallet and the two reward tables. The managers
// read plain values from here and hand back changes, so their rules stay testable on their own.
#include <array>
#include <string>

namespace contrail::catalogue {

/// One mission record as the flight scene reads it.
struct MissionView {
    bool found = false;
    bool isUnlocked = false;
    int missionCounter = 0;
    int grade = 0;
    std::array<bool, 3> objectives{};
    std::array<std::string, 3> objectiveTexts;
    bool m_SinglePistonWater = false, m_Passenger = false, m_Cargo = false, m_Stunt = false,
         m_Fighter = false;
};

/// Record `index` of the mission catalogue (mission number minus 1).
MissionView Mission(int index);
int MissionCount();
/// Stores a won mission: record `index` with its new completion count and objectives and the
/// next record unlocked, committed with the store's pending writes (the wallet, experience and
/// counters set for this win) as one unit that is finished at the next start if the game stops
/// half way. False when the win could not be saved in full now (the log and the save status
/// say so; what reached the store is completed later, nothing is paid twice).
bool CommitWin(int index, int missionCounter, const std::array<bool, 3>& objectives);
/// Stores a copy of record `index` marked unlocked. False when there is no such record.
bool UnlockMission(int index);

/// One aircraft of the static list, with its lock state from the save file.
struct AircraftView {
    bool found = false;
    std::string prefab;  // the flight template
    std::string Name, Name_ch;
    float speedMultiplier = 3.6f;
    float minCameraDistance = 2.f, GamePlayCameraDistance = 8.f, GamePlayCameraHeight = 2.f,
          GamePlayCameraAngle = 10.f;
    bool isFighter = false;
    bool isLocked = true;
};

AircraftView Aircraft(int index);
/// The flight template registered for an aircraft's model key.
std::string AircraftPrefabName(const std::string& model);
int AircraftCount();

/// The coin wallet.
int Wallet();
void AddToWallet(int coins);
/// Adds to the wallet without saving: the next CommitWin saves it with the rest of the win.
void AddToWalletUnsaved(int coins);

/// Stamina ("brawns"), spent one point to start or restart a flight.
int Stamina();
void SpendStamina();

/// Base coins and first-completion experience of the mission at catalogue index `index`.
int BaseReward(int index);
int XpReward(int index);

}  // namespace contrail::catalogue
