#pragma once
// The thirty catalogue missions: what the player sees as the number, the record's index, the
// grade, the script that plays it and the kinds of aircraft it is flown with.
#include <array>
#include <string_view>

namespace contrail::missiontable {

struct Kinds {
    bool land = false, stunt = false, water = false, passenger = false, cargo = false,
         fighter = false;
};

struct Row {
    int number;
    std::string_view script;
    Kinds kinds;
};

inline constexpr int kMissions = 30;

/// Catalogue index of mission number `n` (1 to 30).
constexpr int IndexOf(int n) { return n - 1; }
/// Grade of mission number `n`: six missions a grade, from 1.
constexpr int GradeOf(int n) { return (n - 1) / 6 + 1; }

/// The table, mission 1 first.
const std::array<Row, kMissions>& Rows();
/// Row of mission number `n`, or null outside 1 to 30.
const Row* Find(int n);

}  // namespace contrail::missiontable
