/*
 * Keeps the fixed mission table and looks up its rows by mission number. The table is a
 * compile-time array whose order matters: Find turns a number straight into an index without
 * comparing the stored numbers. A row must therefore stay at the position one below its number.
 */
#include "missions/MissionTable.h"

namespace contrail::missiontable {

namespace {
// The flags are positional, in the field order of Kinds: land, stunt, water, passenger, cargo,
// fighter. Reordering those fields would silently change what these sets mean.
constexpr Kinds L{true, false, false, false, false, false};
constexpr Kinds LS{true, true, false, false, false, false};
constexpr Kinds W{false, false, true, false, false, false};
constexpr Kinds P{false, false, false, true, false, false};
constexpr Kinds C{false, false, false, false, true, false};
constexpr Kinds F{false, false, false, false, false, true};
constexpr Kinds S{false, true, false, false, false, false};
constexpr Kinds LSF{true, true, false, false, false, true};

constexpr std::array<Row, kMissions> kRows{{
    {1, "InstructorGamePlay", L},  {2, "Mission2", LS},        {3, "Mission10", LS},
    {4, "Mission12", LS},          {5, "Mission3", W},         {6, "Mission4", W},
    {7, "Mission9", P},            {8, "Mission43", P},        {9, "Mission15", L},
    {10, "Mission5", W},           {11, "Mission31", F},       {12, "Mission14", F},
    {13, "Mission33", F},          {14, "Mission37", F},       {15, "Mission7", C},
    {16, "Mission18", C},          {17, "Mission16", P},       {18, "Mission34_copy", F},
    {19, "Mission17_Copy", S},     {20, "Mission13", LS},      {21, "Mission8", C},
    {22, "Mission40", F},          {23, "Mission39", P},       {24, "Mission35", F},
    {25, "Mission36_II", C},       {26, "Mission11", LSF},     {27, "Mission21", F},
    {28, "Mission38", F},          {29, "Mission32_copy", S},  {30, "Mission35_II", F},
}};
}  // namespace

const std::array<Row, kMissions>& Rows() { return kRows; }

const Row* Find(int n) {
    // Tested before the cast, because 0 would become -1 and then a huge index. Number 30 gives
    // index 29, the last row.
    if (n < 1 || n > kMissions) return nullptr;
    return &kRows[static_cast<size_t>(n - 1)];
}

}  // namespace contrail::missiontable
