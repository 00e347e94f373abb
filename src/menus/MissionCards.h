#pragma once
// What the mission list shows for each of the thirty missions, as plain values: the state of the
// entry (open or locked), its stars from the catalogue record, its texts in the current language
// and the aircraft it is flown with, and which entry a visit of a grade opens on. The menu scene
// draws these; nothing here touches a scene, so the rules are tested on their own.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "progress/MissionsObjectConfig.h"

namespace contrail::menu {

inline constexpr int kGrades = 5;
inline constexpr int kMissionsPerGrade = 6;
inline constexpr int kMissionCount = kGrades * kMissionsPerGrade;

enum class CardState {
    Open,    // flyable now
    Locked,  // flyable once the mission before it is finished
};

/// A mission's texts in both languages and its aircraft, from data/missions/NN.json.
struct MissionTexts {
    std::string description, description_ch;          // the short line of the card
    std::string fullDescription, fullDescription_ch;  // the briefing of the details
    std::array<std::string, 3> objectives, objectives_ch;
    int aircraft = -1;  // the layout's aircraft; -1 when the mission names none
};

/// Reads the texts of a mission document; empty texts when it is not one.
MissionTexts ParseMissionTexts(const std::string& jsonText);
/// The texts of mission `number` (0 to 30) from the game's data, read once.
const MissionTexts& TextsOf(int number);

struct MissionCard {
    int number = 0;           // 1 to 30, what the player sees and "MISSION_NO" holds
    int index = 0;            // the record's position in the catalogue
    int grade = 1;            // 1 to 5
    int positionInGrade = 0;  // 0 to 5
    CardState state = CardState::Locked;
    /// Stars as the list lights them from the record.
    std::array<bool, 3> stars{};
    /// The record's achieved objectives, one per objective line of the details.
    std::array<bool, 3> objectives{};
    bool completed = false;
    /// A locked card: the mission to finish first.
    int unlockedBy = 0;
    std::string name, description, fullDescription;
    std::array<std::string, 3> objectiveTexts;
    int aircraft = 0;
    std::string aircraftName, aircraftType;

    bool flyable() const { return state == CardState::Open; }
    int starCount() const;
};

/// Stars lit from a record's objective flags: the first for objective 1, the second for
/// objective 2 or 3, the third for objectives 2 and 3 together.
std::array<bool, 3> StarsFor(bool objective1, bool objective2, bool objective3);

/// A record counts as finished once its first objective was achieved or it was completed.
bool IsFinished(const MissionsObjectConfig& record);

/// The state of mission `number`: open when its record is unlocked (a missing record reads as
/// unlocked, the state of a new catalogue), else locked until the mission before it is done.
CardState StateOf(int number, const std::vector<MissionsObjectConfig>& records,
                  int* unlockedBy = nullptr);

/// The aircraft mission `number` is flown with: the training mission's own, the layout's, or
/// the first aircraft of the list that suits the mission's kind.
int RecommendedAircraft(int number);

/// Every card, mission 1 first, with texts in Chinese when `chinese` is set.
std::vector<MissionCard> BuildCards(const std::vector<MissionsObjectConfig>& records, bool chinese);

/// Display name of mission `number` in one language ("Mission 7", "任务 7").
std::string MissionName(int number, bool chinese);

/// First mission number of `grade` (1 to 5).
constexpr int FirstOfGrade(int grade) {
    return (grade - 1) * kMissionsPerGrade + 1;
}
constexpr int GradeOfMission(int number) {
    return (number - 1) / kMissionsPerGrade + 1;
}

/// How the mission list of a grade is being opened.
enum class ListVisit {
    FirstInRun,      // the grade's first visit since the game started
    Again,           // visited before in this run: the grade remembers its last choice
    BackFromFlight,  // a result screen led back to the list: on to the mission after it
};

/// The position in grade (0 to 5) a grade's list opens on. The first visit of a run goes to
/// the furthest open mission before the first locked one; later visits to the one chosen last
/// there (`lastPlayed`), and coming back from a flight to the one after it, each only while
/// it is open, else the furthest open one.
int InitialSelection(const std::vector<MissionCard>& cards, int grade, ListVisit visit,
                     int lastPlayed);

/// The unlock pass of the menu's start: records from position 1 on are unlocked up to
/// position `progressIndex` + 1 and locked after it; position 0 keeps its state. Returns the
/// positions that changed.
std::vector<int> ApplyUnlockPass(std::vector<MissionsObjectConfig>& records, int progressIndex);

}  // namespace contrail::menu
