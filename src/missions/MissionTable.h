#pragma once
// The one registry of the thirty catalogue missions. A row holds what the game knows about a
// mission besides its script and its data file: the number the player sees, the script's class,
// the kinds of aircraft it is flown with and the builder of its script. The catalogue index,
// the grade and the data file follow from the number. Nothing else names a mission.
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace contrail {

class MissionSpecs;
class CourseBuilder;
struct MissionLayout;

/// What a script's builder is given: the mission object to put its script on, its parsed data
/// file and the builder of its course's trigger points.
struct MissionBuild {
    engine::GameObject& missionObject;
    const MissionLayout& layout;
    CourseBuilder& course;
};

/// A script's builder (a static `Build` of the script class): adds the script to the mission
/// object, builds its course from the layout and wires the two together.
using MissionScriptFactory = MissionSpecs* (*)(const MissionBuild& build);

namespace missiontable {

struct Kinds {
    bool land = false, stunt = false, water = false, passenger = false, cargo = false,
         fighter = false;
};

struct Row {
    int number;                              // 1 to 30, what "MISSION_NO" holds
    std::string_view script;                 // the script's class; the data file's "script"
    Kinds kinds;                             // aircraft it may be flown with
    MissionScriptFactory factory = nullptr;  // null while the mission is still being built

    /// The record's index in the mission catalogue.
    constexpr int index() const { return number - 1; }
    /// Six missions a grade, from 1.
    constexpr int grade() const { return (number - 1) / 6 + 1; }
    /// Its data file, under the content folder ("missions/07.json").
    std::string dataFile() const;
};

inline constexpr int kMissions = 30;

/// Catalogue index of mission number `n` (1 to 30).
constexpr int IndexOf(int n) { return n - 1; }
/// Grade of mission number `n`: six missions a grade, from 1.
constexpr int GradeOf(int n) { return (n - 1) / 6 + 1; }
/// The data file of slot `n`, free flight's (0) included.
std::string DataFileOf(int n);
/// The text of slot `n`'s data file (empty when it cannot be read), for a script's builder
/// that reads a part of its own ("speedTraps", "race", "follow").
std::string DocumentOf(int n);

/// The table, mission 1 first.
const std::array<Row, kMissions>& Rows();
/// Row of mission number `n`, or null outside 1 to 30.
const Row* Find(int n);

/// Whether mission `n` can be flown: its row has a builder (or a test stands one in).
bool HasScript(int n);

/// Builds the script of slot `n` on `missionObject` from its parsed data file and tells it its
/// number. Null when the slot has no script of its own (the caller puts the base script
/// there), or when the data file was written for another script (logged).
MissionSpecs* BuildScript(int n, engine::GameObject& missionObject, const MissionLayout& layout,
                          CourseBuilder& course);

/// Stand-in scripts for tests of the scenes around the missions (menus, result screens).
namespace testing {
using Script = std::function<MissionSpecs*(engine::GameObject& missionObject)>;
/// From the first call on, only the missions given a stand-in have a script, and they fly it.
void Use(int n, Script script);
/// No mission has a script until `Use` gives one a stand-in.
void NoScripts();
/// Back to the table's own scripts.
void Reset();
}  // namespace testing

}  // namespace missiontable
}  // namespace contrail
