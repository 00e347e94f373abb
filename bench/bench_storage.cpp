// Cost of the saves the game makes while it runs: one mission record written back (the whole
// catalogue file, atomically, with its backup), one stored key set and flushed, and the pieces
// of the first. Files go to $TMPDIR, so the figures include that disk's sync cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/MissionContainer.h"
#include "progress/ProgressStartup.h"

namespace {

// Gives a benchmark its own temporary data folder and an open preferences database inside it for
// as long as the object lives. Declared first in a benchmark, it is destroyed last, after whatever
// still uses the folder.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "contrail-bench-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer it is given, so the pattern has to be a
        // writable string, and it returns null when no folder could be made.
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
        engine::Application::SetPersistentDataPath(path_);
        engine::PlayerPrefs::Open(path_ + "/prefs.sqlite");
    }
    // The database is closed before the folder holding it is removed. Passing an error code keeps
    // remove_all from throwing inside a destructor.
    ~ScratchFolder() {
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
};

void BM_MissionSaveData(benchmark::State& state) {
    ScratchFolder folder;
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    // Held in an optional so that the engine can be torn down explicitly at the end, while the
    // scratch folder still exists.
    std::optional<engine::Engine> game;
    game.emplace();
    if (!contrail::progress::RunStartupChecks()) {
        state.SkipWithError("the catalogues did not start");
        return;
    }
    auto& missions = *contrail::MissionContainer::instance;
    contrail::MissionsObjectConfig record = missions.allMissionsConfig[5];
    record.objective1 = "Land on the lake";
    for (auto _ : state) {
        // The counter moves on every pass, so no two saves write the same record.
        record.missionCounter++;
        benchmark::DoNotOptimize(missions.SaveData(5, record));
    }
    game.reset();
}
BENCHMARK(BM_MissionSaveData)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CatalogueSerialise(benchmark::State& state) {
    // Built outside the loop, so only the conversion to text is timed.
    const auto records = contrail::MissionContainer::DefaultCatalogue();
    for (auto _ : state) benchmark::DoNotOptimize(contrail::MissionContainer::Serialise(records));
}
BENCHMARK(BM_CatalogueSerialise)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CatalogueParse(benchmark::State& state) {
    // The text is prepared once beforehand, which leaves parsing as the only timed work.
    const std::string text =
        contrail::MissionContainer::Serialise(contrail::MissionContainer::DefaultCatalogue());
    for (auto _ : state) benchmark::DoNotOptimize(contrail::MissionContainer::Parse(text));
}
BENCHMARK(BM_CatalogueParse)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PlayerPrefsSetAndSave(benchmark::State& state) {
    ScratchFolder folder;
    int coins = 0;
    for (auto _ : state) {
        // Stores 1, 2, 3 and so on, so each flush has a changed value to write.
        engine::PlayerPrefs::SetInt("New_OrvantaCoins", ++coins);
        benchmark::DoNotOptimize(engine::PlayerPrefs::Save());
    }
}
BENCHMARK(BM_PlayerPrefsSetAndSave)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PlayerPrefsGet(benchmark::State& state) {
    ScratchFolder folder;
    // One value is stored before timing starts and never flushed here; the loop measures look-ups
    // alone.
    engine::PlayerPrefs::SetInt("MISSION_NO", 7);
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("MISSION_NO"));
}
BENCHMARK(BM_PlayerPrefsGet)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
