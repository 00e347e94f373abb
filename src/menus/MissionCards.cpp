/*
 * Joins saved mission records, per-mission JSON texts and the aircraft list into the mission
 * list's cards, and works out which card to select and which missions are unlocked. BuildCards
 * walks the mission numbers from 1, finding each record through missiontable::IndexOf and the
 * texts through a cache. InitialSelection looks cards up by number minus one, so they must stay in
 * that order. ApplyUnlockPass changes the records, not the cards, so cards built before it keep
 * their old state.
 */
#include "menus/MissionCards.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "missions/MissionTable.h"
#include "progress/AeroplanesContainer.h"

namespace contrail::menu {

using namespace engine;

MissionTexts ParseMissionTexts(const std::string& jsonText) {
    MissionTexts t;
    std::optional<Json> doc = Json::Parse(jsonText);
    if (!doc || !doc->isObject()) return t;
    const Json& j = *doc;
    t.description = j["missionDescription"].asString();
    t.description_ch = j["missionDescription_ch"].asString();
    t.fullDescription = j["fullDescription"].asString();
    t.fullDescription_ch = j["fullDescription_ch"].asString();
    for (size_t i = 0; i < 3; ++i) {
        t.objectives[i] = j["objectives"][i].asString();
        t.objectives_ch[i] = j["objectives_ch"][i].asString();
    }
    // A missing aircraft becomes -1, which RecommendedAircraft takes as "none named"; 0 would not
    // do, being a valid list index.
    t.aircraft = j["aircraft"].asInt(-1);
    return t;
}

const MissionTexts& TextsOf(int number) {
    static std::map<int, MissionTexts> cache;
    if (auto it = cache.find(number); it != cache.end()) return it->second;
    char name[16];
    std::snprintf(name, sizeof name, "/%02d.json", number);
    auto text = AtomicFile::ReadFile(Application::contentPath() + "/missions" + name);
    // A file that can't be read is cached as empty texts, so it isn't tried again. Adding entries
    // to a map leaves references to the others valid, so callers may keep the result.
    return cache[number] = text ? ParseMissionTexts(*text) : MissionTexts{};
}

int MissionCard::starCount() const {
    int n = 0;
    for (bool s : stars) n += s ? 1 : 0;
    return n;
}

// Stars don't match objectives one to one: the second needs either of objectives 2 and 3, the
// third needs both. With only objective 3 met, the result is {false, true, false}.
std::array<bool, 3> StarsFor(bool objective1, bool objective2, bool objective3) {
    return {objective1, objective2 || objective3, objective2 && objective3};
}

bool IsFinished(const MissionsObjectConfig& record) {
    return record.isObjective1 || record.missionCounter > 0;
}

namespace {

// Null when the table has no index for the number or the records are too few to reach it.
const MissionsObjectConfig* RecordOf(const std::vector<MissionsObjectConfig>& records, int number) {
    const int index = missiontable::IndexOf(number);
    if (index < 0 || static_cast<size_t>(index) >= records.size()) return nullptr;
    return &records[static_cast<size_t>(index)];
}

bool Suits(const missiontable::Kinds& k, const AeroplaneObject& a) {
    return (k.land && a.isSPL) || (k.stunt && a.isStunt) || (k.water && a.isSWL) ||
           (k.passenger && a.isPassenger) || (k.cargo && a.isCargo) || (k.fighter && a.isFighter);
}

}  // namespace

CardState StateOf(int number, const std::vector<MissionsObjectConfig>& records,
                  int* unlockedBy) {
    if (unlockedBy) *unlockedBy = 0;
    const MissionsObjectConfig* record = RecordOf(records, number);
    // A mission without a record counts as open, not locked.
    if (!record || record->isUnlocked) return CardState::Open;
    if (unlockedBy) *unlockedBy = std::max(number - 1, 1);
    return CardState::Locked;
}

int RecommendedAircraft(int number) {
    // A mission flown with one aircraft (the trainer, the seaplane, the freighter) names it in
    // its data file.
    if (int a = TextsOf(number).aircraft; a >= 0) return a;
    // Otherwise the first aircraft in list order sharing any one kind with the mission wins, so
    // reordering the list can change the recommendation. With no match it falls back to index 0.
    const missiontable::Row* row = missiontable::Find(number);
    const auto& list = AeroplanesContainer::StaticList();
    if (row)
        for (size_t i = 0; i < list.size(); ++i)
            if (Suits(row->kinds, list[i])) return static_cast<int>(i);
    return 0;
}

std::string MissionName(int number, bool chinese) {
    return (chinese ? "任务 " : "Mission ") + std::to_string(number);
}

std::vector<MissionCard> BuildCards(const std::vector<MissionsObjectConfig>& records, bool chinese) {
    std::vector<MissionCard> cards;
    cards.reserve(kMissionCount);
    const auto& aircraft = AeroplanesContainer::StaticList();
    for (int n = 1; n <= kMissionCount; ++n) {
        MissionCard c;
        c.number = n;
        c.index = missiontable::IndexOf(n);
        c.grade = GradeOfMission(n);
        c.positionInGrade = (n - 1) % kMissionsPerGrade;
        c.state = StateOf(n, records, &c.unlockedBy);
        if (const MissionsObjectConfig* r = RecordOf(records, n)) {
            c.objectives = {r->isObjective1, r->isObjective2, r->isObjective3};
            c.stars = StarsFor(r->isObjective1, r->isObjective2, r->isObjective3);
            c.completed = IsFinished(*r);
        }
        const MissionTexts& t = TextsOf(n);
        c.name = MissionName(n, chinese);
        c.description = chinese ? t.description_ch : t.description;
        c.fullDescription = chinese ? t.fullDescription_ch : t.fullDescription;
        for (size_t i = 0; i < 3; ++i)
            c.objectiveTexts[i] = chinese ? t.objectives_ch[i] : t.objectives[i];
        c.aircraft = RecommendedAircraft(n);
        // The index may come straight from a mission's data file, so it is checked here; out of
        // range, the name and type stay unset.
        if (c.aircraft >= 0 && static_cast<size_t>(c.aircraft) < aircraft.size()) {
            const AeroplaneObject& a = aircraft[static_cast<size_t>(c.aircraft)];
            c.aircraftName = chinese ? a.Name_ch : a.Name;
            c.aircraftType = chinese ? a.Type_ch : a.Type;
        }
        cards.push_back(std::move(c));
    }
    return cards;
}

int InitialSelection(const std::vector<MissionCard>& cards, int grade, ListVisit visit,
                     int lastPlayed) {
    const int first = FirstOfGrade(grade);
    // Takes a position within the grade, not a mission number, and rejects those outside it, so
    // lastPlayed + 1 can't run into the next grade.
    auto open = [&](int position) {
        const int n = first + position;
        return position >= 0 && position < kMissionsPerGrade && n >= 1 &&
               static_cast<size_t>(n) <= cards.size() && cards[static_cast<size_t>(n - 1)].flyable();
    };
    // Ends at the first gap: with positions 0, 1, 2 and 4 open, furthest is 2. It is 0 even when
    // nothing is open.
    int furthest = 0;
    for (int p = 0; p < kMissionsPerGrade && open(p); ++p) furthest = p;
    switch (visit) {
    case ListVisit::FirstInRun:
        return furthest;
    case ListVisit::BackFromFlight:
        if (open(lastPlayed + 1)) return lastPlayed + 1;
        [[fallthrough]];
    case ListVisit::Again:
        if (open(lastPlayed)) return lastPlayed;
        return furthest;
    }
    return furthest;
}

std::vector<int> ApplyUnlockPass(std::vector<MissionsObjectConfig>& records, int progressIndex) {
    std::vector<int> changed;
    for (size_t p = 1; p < records.size(); ++p) {
        // Record 0 is never touched. A progressIndex of 2 opens records 1 to 3 and locks again any
        // from 4 on. The signed casts let a negative index compare correctly: -1 locks everything
        // after record 0.
        const bool open = static_cast<long>(p) <= static_cast<long>(progressIndex) + 1;
        if (records[p].isUnlocked == open) continue;
        records[p].isUnlocked = open;
        changed.push_back(static_cast<int>(p));
    }
    return changed;
}

}  // namespace contrail::menu
