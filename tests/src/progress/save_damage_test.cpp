// What the player's files can turn into between two starts of the game, and what the game makes
// of it: a store that is emptied, replaced or unusable never looks like an old install (so the
// garage is never rebuilt), and a catalogue that is missing or replaced by something that is not
// a file comes back from its copies.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgressFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveHealth.h"
#include "progress/AeroplanesContainer.h"
#include "progress/AircraftContainer.h"
#include "progress/MissionContainer.h"
#include "progress/PlayerPrefsHelper.h"

using contrail::AeroplanesContainer;
using contrail::AircraftContainer;
using contrail::MissionContainer;
using contrail::MissionsObjectConfig;
namespace fs = std::filesystem;

namespace {

class SaveDamage : public progress_test::ProgressTest {
protected:
    /// A player with aircraft 3 bought and two stars on mission 2.
    void Play() {
        Boot();
        const auto& plane = AeroplanesContainer::StaticList().at(3);
        ASSERT_TRUE(
            AircraftContainer::instance->SaveData(3, AircraftContainer::BoughtRecord(plane)));
        MissionsObjectConfig two = MissionContainer::instance->allMissionsConfig[1];
        two.missionCounter = 1;
        two.isObjective1 = two.isObjective2 = true;
        ASSERT_TRUE(MissionContainer::instance->SaveData(1, two));
        mission_ = two;
        engine::PlayerPrefs::Save();
    }
    /// The store file is replaced by what `make` puts there, then the game starts again.
    void RestartWithStore(void (*make)(const std::string& file)) {
        game.reset();
        engine::PlayerPrefs::Close();
        const std::string file = dir.file("prefs.sqlite");
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove_all(file + suffix);
        make(file);
        engine::PlayerPrefs::Open(file);
        contrail::BrawnManager::Instance().Reload();
        Boot();
    }
    void ExpectProgressKept() {
        EXPECT_FALSE(AircraftContainer::instance->allAirplanesConfig.at(3).isLocked)
            << "the bought aircraft is still there";
        EXPECT_EQ(MissionContainer::instance->allMissionsConfig[1], mission_);
        EXPECT_TRUE(filesStartingWith("AircraftsavedData.txt.before-upgrade").empty());
    }
    MissionsObjectConfig mission_;
};

TEST_F(SaveDamage, AnEmptiedStoreKeepsTheGarageAndTheRecords) {
    Play();
    for (int start = 0; start < 3; ++start) {
        RestartWithStore([](const std::string& f) { std::ofstream(f, std::ios::binary).flush(); });
        ExpectProgressKept();
    }
    // A store that works again carries the save-format version from now on.
    EXPECT_EQ(contrail::PlayerPrefsHelper::getGameVersion(), MissionContainer::kSaveFormatVersion);
}

TEST_F(SaveDamage, AStoreThatCannotBeOpenedLeavesTheCataloguesAlone) {
    Play();
    const std::string old = read("/oldsavedData.txt");
    const std::string garage = read("/AircraftsavedData.txt");
    for (int start = 0; start < 2; ++start) {
        RestartWithStore([](const std::string& f) { fs::create_directory(f); });
        EXPECT_TRUE(engine::PlayerPrefs::isMemoryOnly());
        ExpectProgressKept();
        EXPECT_EQ(read("/oldsavedData.txt"), old) << "no upgrade step on an unknown version";
        EXPECT_EQ(read("/AircraftsavedData.txt"), garage);
    }
    EXPECT_TRUE(logged("the catalogues are left as they are"));
}

TEST_F(SaveDamage, AnOldInstallIsKnownByItsFilesNotByAVersionOfZero) {
    Play();
    // The store is lost but the catalogues went through the upgrade: the garage stays.
    RestartWithStore([](const std::string&) {});
    ExpectProgressKept();
    // Without the upgrade's copy and with an old version, the garage starts again, once.
    engine::PlayerPrefs::SetFloat("Game Version", 9.f);
    engine::AtomicFile::Remove(path("/oldsavedData.txt"));
    engine::AtomicFile::Remove(path("/oldsavedData.txt.bak"));
    Restart();
    EXPECT_TRUE(AircraftContainer::instance->allAirplanesConfig.at(3).isLocked);
    EXPECT_EQ(filesStartingWith("AircraftsavedData.txt.before-upgrade").size(), 1u);
    Restart();
    EXPECT_EQ(filesStartingWith("AircraftsavedData.txt.before-upgrade").size(), 1u);
}

// Something that is not a catalogue file in the catalogue's place.
struct Stand_in {
    const char* what;
    void (*make)(const std::string& file);
    bool keptAside;
};

class CatalogueStandIn : public SaveDamage, public ::testing::WithParamInterface<Stand_in> {};

TEST_P(CatalogueStandIn, IsSetAsideAndTheCatalogueComesBackFromItsBackup) {
    Play();
    for (const char* name : {"/savedData.txt", "/AircraftsavedData.txt"}) {
        SCOPED_TRACE(name);
        const std::string good = read(name);
        engine::AtomicFile::Remove(path(name));
        GetParam().make(path(name));
        Restart();
        ExpectProgressKept();
        EXPECT_EQ(read(name), good) << "a regular file again, with the backup's records";
        EXPECT_EQ(filesStartingWith(std::string(name + 1) + ".corrupt-").size(),
                  GetParam().keptAside ? 1u : 0u);
        for (const auto& f : filesStartingWith(std::string(name + 1) + ".corrupt-"))
            fs::remove_all(path("/" + f));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CatalogueStandIn,
    ::testing::Values(
        Stand_in{"missing", [](const std::string&) {}, false},
        Stand_in{"dangling_link",
                 [](const std::string& f) { fs::create_symlink(f + ".nowhere", f); }, true},
        Stand_in{"fifo", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
                 true},
        Stand_in{"device", [](const std::string& f) { fs::create_symlink("/dev/zero", f); }, true},
        Stand_in{"folder", [](const std::string& f) { fs::create_directories(f + "/inside"); },
                 true},
        Stand_in{"too_large",
                 [](const std::string& f) {
                     std::ofstream(f, std::ios::binary) << std::string(5u << 20, ' ');
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

namespace {

// A save folder that cannot be written (a read-only disk, a folder without write permission):
// the player's real progress is read and shown, and every save says it failed.
TEST_F(SaveDamage, AReadOnlyFolderShowsTheRealProgressAndSaysSavesFail) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
    Play();
    contrail::BrawnManager::Instance().SetCoins(4321);
    game.reset();
    engine::PlayerPrefs::Close();
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    engine::SaveHealth::Reset();
    engine::PlayerPrefs::Open(dir.file("prefs.sqlite"));
    contrail::BrawnManager::Instance().Reload();
    Boot();
    EXPECT_TRUE(engine::PlayerPrefs::isReadOnly());
    EXPECT_EQ(contrail::BrawnManager::Instance().Coins(), 4321);
    ExpectProgressKept();
    contrail::BrawnManager::Instance().AddCoins(1);
    EXPECT_FALSE(engine::SaveHealth::ok()) << "the failed save is on record";
    game.reset();
    engine::PlayerPrefs::Close();
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    engine::SaveHealth::Reset();
}

}  // namespace
