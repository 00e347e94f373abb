#include "missions/MissionTable.h"

#include <cstdio>
#include <map>
#include <optional>

#include "missions/MissionFreeMode.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "flightscene/MissionSpecs.h"
#include "missions/Mission10.h"
#include "missions/Mission11.h"
#include "missions/Mission12.h"
#include "missions/Mission13.h"
#include "missions/Mission14.h"
#include "missions/Mission15.h"
#include "missions/Mission16.h"
#include "missions/Mission17_Copy.h"
#include "missions/Mission2.h"
#include "missions/Mission21.h"
#include "missions/Mission31.h"
#include "missions/Mission32_copy.h"
#include "missions/Mission33.h"
#include "missions/Mission34_copy.h"
#include "missions/Mission35.h"
#include "missions/Mission36_II.h"
#include "missions/Mission37.h"
#include "missions/Mission38.h"
#include "missions/Mission39.h"
#include "missions/Mission18.h"
#include "missions/Mission4.h"
#include "missions/Mission43.h"
#include "missions/Mission40.h"
#include "missions/Mission5.h"
#include "missions/Mission8.h"
#include "missions/Mission3.h"
#include "missions/Mission7.h"
#include "missions/Mission9.h"
#include "missions/MissionLayout.h"
#include "missions/TrainingScene.h"

namespace contrail::missiontable {

namespace {
// The flags are positional, in the order Kinds declares them: land, stunt, water, passenger,
// cargo, fighter. LSF below thus sets the first, second and last. Reordering the struct's fields
// would change what these constants mean without a compile error.
constexpr Kinds L{true, false, false, false, false, false};
constexpr Kinds LS{true, true, false, false, false, false};
constexpr Kinds W{false, false, true, false, false, false};
constexpr Kinds P{false, false, false, true, false, false};
constexpr Kinds C{false, false, false, false, true, false};
constexpr Kinds F{false, false, false, false, false, true};
constexpr Kinds S{false, true, false, false, false, false};
constexpr Kinds LSF{true, true, false, false, false, true};

// One row a mission: number, script class, aircraft kinds, the script's builder.
constexpr std::array<Row, kMissions> kRows{{
    {1, "InstructorGamePlay", L, &BuildTrainingMission},
    {2, "Mission2", LS, &Mission2::Build},
    {3, "Mission10", LS, &Mission10::Build},
    {4, "Mission12", LS, &Mission12::Build},
    {5, "Mission3", W, &Mission3::Build},
    {6, "Mission4", W, &Mission4::Build},
    {7, "Mission9", P, &Mission9::Build},
    {8, "Mission43", P, &Mission43::Build},
    {9, "Mission15", L, &Mission15::Build},
    {10, "Mission5", W, &Mission5::Build},
    {11, "Mission31", F, &Mission31::Build},
    {12, "Mission14", F, &Mission14::Build},
    {13, "Mission33", F, &Mission33::Build},
    {14, "Mission37", F, &Mission37::Build},
    {15, "Mission7", C, &Mission7::Build},
    {16, "Mission18", C, &Mission18::Build},
    {17, "Mission16", P, &Mission16::Build},
    {18, "Mission34_copy", F, &Mission34_copy::Build},
    {19, "Mission17_Copy", S, &Mission17_Copy::Build},
    {20, "Mission13", LS, &Mission13::Build},
    {21, "Mission8", C, &Mission8::Build},
    {22, "Mission40", F, &Mission40::Build},
    {23, "Mission39", P, &Mission39::Build},
    {24, "Mission35", F, &Mission35::Build},
    {25, "Mission36_II", C, &Mission36_II::Build},
    {26, "Mission11", LSF, &Mission11::Build},
    {27, "Mission21", F, &Mission21::Build},
    {28, "Mission38", F, &Mission38::Build},
    {29, "Mission32_copy", S, &Mission32_copy::Build},
    {30, "Mission35_II", F, &Mission35_II::Build},
}};

// Find takes row n - 1 without comparing numbers, so a row out of place would hand out another
// mission's script. Swapping rows 12 and 13, for example, stops the build here.
static_assert([] {
    for (int i = 0; i < kMissions; ++i)
        if (kRows[static_cast<size_t>(i)].number != i + 1) return false;
    return true;
}(), "the rows run from mission 1 to 30 in order");

/// Set once a test stands scripts in; then only they fly.
std::optional<std::map<int, testing::Script>>& standIns() {
    // Three states matter: disengaged means the table decides, engaged but empty means no mission
    // has a script, and engaged with entries means only those missions have one.
    static std::optional<std::map<int, testing::Script>> s;
    return s;
}

}  // namespace

// The number is padded to two digits, so 7 gives "missions/07.json" and 0 gives
// "missions/00.json".
std::string DataFileOf(int n) {
    char name[24];
    std::snprintf(name, sizeof name, "missions/%02d.json", n);
    return name;
}

// A failed read and an empty file both come back as an empty string, so a caller cannot tell them
// apart.
std::string DocumentOf(int n) {
    auto text = engine::AtomicFile::ReadFile(engine::Application::contentPath() + "/" + DataFileOf(n));
    return text ? *text : std::string();
}

std::string Row::dataFile() const { return DataFileOf(number); }

const std::array<Row, kMissions>& Rows() { return kRows; }

// The range check guards the array index. Slot 0 is outside it and yields null, which is why free
// flight is handled before Find is asked.
const Row* Find(int n) {
    if (n < 1 || n > kMissions) return nullptr;
    return &kRows[static_cast<size_t>(n - 1)];
}

bool HasScript(int n) {
    if (const auto& s = standIns()) return s->count(n) > 0 && s->at(n);
    const Row* r = Find(n);
    return r && r->factory;
}

MissionSpecs* BuildScript(int n, engine::GameObject& missionObject, const MissionLayout& layout,
                          CourseBuilder& course) {
    MissionSpecs* script = nullptr;
    if (const auto& s = standIns()) {
        auto it = s->find(n);
        if (it == s->end() || !it->second) return nullptr;
        script = it->second(missionObject);
    } else if (n == 0) {
        script = MissionFreeMode::Build(MissionBuild{missionObject, layout, course});
    } else {
        const Row* r = Find(n);
        if (!r || !r->factory) return nullptr;
        // Checked before the builder runs, so a mismatch leaves the mission object untouched. A
        // file for mission 5 that names "Mission4" is refused because row 5 says "Mission3"; a
        // file that names no script passes.
        if (!layout.script.empty() && layout.script != r->script) {
            engine::Log::Error(r->dataFile() + " is written for " + layout.script + ", mission " +
                               std::to_string(n) + " is " + std::string(r->script) +
                               ": flying it without its script");
            return nullptr;
        }
        script = r->factory(MissionBuild{missionObject, layout, course});
    }
    // The number is set only after the builder has returned, so a builder cannot rely on
    // missionNumber being set from here.
    if (script) script->missionNumber = n;
    return script;
}

namespace testing {
void Use(int n, Script script) {
    if (!standIns()) standIns().emplace();
    (*standIns())[n] = std::move(script);
}
void NoScripts() { standIns().emplace(); }
void Reset() { standIns().reset(); }
}  // namespace testing

}  // namespace contrail::missiontable
