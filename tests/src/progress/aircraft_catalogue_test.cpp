/*
 * Checks how the aircraft list is kept on disk and in memory: default records, purchases, the
 * rebuild after an old version, and recovery from missing, damaged or short files. Tests boot the
 * game through the shared fixture, change a record with buy or damage the file directly, then
 * reload with Restart, refreshConfig or getairplaneObjectDatafromJSON. They compare three views
 * that have to agree: the file's text, the records parsed from it and the container's own list.
 * The container exists only while the engine does, so Boot has to come before any use of it.
 */
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Json.h"
#include "progress/AeroplanesContainer.h"
#include "progress/AircraftContainer.h"
#include "progress/MissionContainer.h"
#include "progress/PlayerPrefManager.h"
#include "progress/PlayerPrefsHelper.h"

using contrail::AeroplanesContainer;
using contrail::AircraftContainer;
using contrail::AircraftObjectConfig;

namespace {

class AircraftCatalogue : public progress_test::ProgressTest {
protected:
    AircraftContainer& aircraft() { return *AircraftContainer::instance; }
    // Reads the file anew instead of asking the container, so the two can be compared. Text that
    // does not parse gives an empty list, which is why callers check the size or emptiness before
    // relying on records.
    std::vector<AircraftObjectConfig> fileRecords() {
        auto list = AircraftContainer::Parse(read("/AircraftsavedData.txt"), 0);
        return list ? *list : std::vector<AircraftObjectConfig>{};
    }
    void buy(int index) {
        // The record is built from the static list's entry, so index has to be valid there; at()
        // throws otherwise. A failed assertion leaves this helper but not the calling test.
        const auto& plane = AeroplanesContainer::StaticList().at(static_cast<size_t>(index));
        ASSERT_TRUE(aircraft().SaveData(index, AircraftContainer::BoughtRecord(plane)));
    }
};

TEST_F(AircraftCatalogue, AFreshInstallUnlocksOnlyTheFirstAircraft) {
    Boot();
    const size_t count = AeroplanesContainer::StaticList().size();
    EXPECT_EQ(aircraft().m_NumberOfAircrafts, static_cast<int>(count));
    const std::string file = read("/AircraftsavedData.txt");
    // rfind with position 0 can match only at the very start, so a result of 0 means the file
    // begins with exactly this text.
    EXPECT_EQ(
        file.rfind(
            R"({"json_data":[{"isLocked":false,"coinValue":1000,"goldValue":10,"Name":"Aircraft 1"},)"
            R"({"isLocked":true,"coinValue":1000,"goldValue":10,"Name":"Aircraft 2"},)",
            0),
        0u)
        << file;
    // Names contain a space themselves, so the search starts after the last one. "Aircraft 17" is
    // 11 characters long, and adding 12 also passes its closing quote; from there to the end no
    // space may follow.
    EXPECT_EQ(file.find(' ', file.find("Aircraft 17") + 12), std::string::npos);
    const auto records = fileRecords();
    ASSERT_EQ(records.size(), count);
    for (size_t p = 0; p < count; ++p) {
        EXPECT_EQ(records[p].isLocked, p != 0) << p;
        EXPECT_EQ(records[p].coinValue, 1000);
        EXPECT_EQ(records[p].goldValue, 10);
        EXPECT_EQ(records[p].Name, "Aircraft " + std::to_string(p + 1));
    }
    EXPECT_EQ(aircraft().allAirplanesConfig, records);
    EXPECT_EQ(aircraft().aircraftSavedData, "/AircraftsavedData.txt");
}

TEST_F(AircraftCatalogue, BuyingAnAircraftChangesOnlyItsRecord) {
    Boot();
    const auto before = fileRecords();
    buy(3);
    const auto after = fileRecords();
    ASSERT_EQ(after.size(), before.size());
    for (size_t p = 0; p < after.size(); ++p)
        if (p != 3) {
            EXPECT_EQ(after[p], before[p]) << p;
        }
    const auto& plane = AeroplanesContainer::StaticList()[3];
    EXPECT_FALSE(after[3].isLocked);
    // A bought record takes its prices and name from the static list, replacing the default 1000
    // and 10.
    EXPECT_EQ(after[3].coinValue, plane.Coins);
    EXPECT_EQ(after[3].goldValue, plane.Gold);
    EXPECT_EQ(after[3].Name, plane.Name);
    EXPECT_EQ(aircraft().allAirplanesConfig, after) << "the container holds what the file now says";
    EXPECT_EQ(aircraft().data, read("/AircraftsavedData.txt"));

    // A second purchase before the restart shows that saving one record keeps the earlier one.
    // Record 4, which nobody bought, shows that nothing else was opened.
    buy(9);
    Restart();
    const auto kept = aircraft().allAirplanesConfig;
    EXPECT_FALSE(kept[3].isLocked);
    EXPECT_FALSE(kept[9].isLocked);
    EXPECT_TRUE(kept[4].isLocked);
}

TEST_F(AircraftCatalogue, AnOlderSaveFormatRebuildsTheFileBeforeTheMissionsUpgrade) {
    Boot();
    buy(3);
    const std::string bought = read("/AircraftsavedData.txt");
    // An install from before the version mark: an old version in the store, and no copy of
    // the upgrade step beside the catalogue.
    engine::PlayerPrefs::SetFloat("Game Version", 9.5f);
    engine::AtomicFile::Remove(path("/oldsavedData.txt"));
    engine::AtomicFile::Remove(path("/oldsavedData.txt.bak"));
    // The stored 9.5 is below 10, so the start-up checks rebuild the file and raise the version to
    // 10.
    Restart();
    const auto records = fileRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_TRUE(records[3].isLocked) << "the rebuild drops earlier purchases";
    EXPECT_FALSE(records[0].isLocked);
    EXPECT_EQ(contrail::PlayerPrefsHelper::getGameVersion(), 10.f);
    auto kept = filesStartingWith("AircraftsavedData.txt.before-upgrade-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(read("/" + kept[0]), bought) << "the old file is kept for the player";

    // Now at version 10: purchases stay.
    buy(5);
    Restart();
    EXPECT_FALSE(fileRecords()[5].isLocked);
}

TEST_F(AircraftCatalogue, UnlockingAFighterOrTheLargeCargoAircraftIsMarkedForTheDailyTasks) {
    Boot();
    const auto& list = AeroplanesContainer::StaticList();
    // The indexes are looked up so that the test does not depend on the list's order. Cargo
    // weights 50, 80, 60 at indexes 0, 1, 2 would make index 1 the heaviest, while the lighter one
    // is first 0 and then 2. An equal weight counts as lighter.
    int fighter = -1, heaviestCargo = -1, lighterCargo = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].isFighter && fighter < 0) fighter = static_cast<int>(i);
        if (list[i].isCargo) {
            // The test for a negative index has to come first, because it keeps -1 from being used
            // as a subscript.
            if (heaviestCargo < 0 || list[i].Weight > list[static_cast<size_t>(heaviestCargo)].Weight) {
                lighterCargo = heaviestCargo;
                heaviestCargo = static_cast<int>(i);
            } else {
                lighterCargo = static_cast<int>(i);
            }
        }
    }
    ASSERT_GE(fighter, 0);
    // Fails when the list has fewer than two cargo aircraft, as there would be nothing to tell the
    // large one from.
    ASSERT_GE(lighterCargo, 0);
    buy(3);
    buy(lighterCargo);
    EXPECT_FALSE(contrail::PlayerPrefManager::getFighterUnlock());
    EXPECT_FALSE(contrail::PlayerPrefManager::getBelugaUnlock()) << "not the large one";
    buy(fighter);
    EXPECT_TRUE(contrail::PlayerPrefManager::getFighterUnlock());
    buy(heaviestCargo);
    EXPECT_TRUE(contrail::PlayerPrefManager::getBelugaUnlock());
}

TEST_F(AircraftCatalogue, AMissingFileComesBackFromItsBackupElseTheDefaults) {
    Boot();
    buy(2);
    // Just the main file goes. The next read has to find the purchase in the backup and also write
    // the main file again, which the comparison with fileRecords checks.
    engine::AtomicFile::Remove(path("/AircraftsavedData.txt"));
    auto list = aircraft().getairplaneObjectDatafromJSON();
    ASSERT_EQ(list.size(), static_cast<size_t>(aircraft().m_NumberOfAircrafts));
    EXPECT_FALSE(list[2].isLocked) << "the purchase comes back from the backup";
    EXPECT_EQ(fileRecords(), list);
    EXPECT_TRUE(logged("is missing"));

    // With the backup gone too there is nothing to restore, so the purchase is lost and the
    // defaults are written.
    engine::AtomicFile::Remove(path("/AircraftsavedData.txt"));
    engine::AtomicFile::Remove(path("/AircraftsavedData.txt.bak"));
    list = aircraft().getairplaneObjectDatafromJSON();
    ASSERT_EQ(list.size(), static_cast<size_t>(aircraft().m_NumberOfAircrafts));
    EXPECT_TRUE(list[2].isLocked);
    EXPECT_FALSE(list[0].isLocked);
    EXPECT_EQ(fileRecords(), list);
}

TEST_F(AircraftCatalogue, ADamagedFileIsRecoveredFromItsBackup) {
    Boot();
    buy(7);
    const std::string good = read("/AircraftsavedData.txt");
    // The damage is a text cut inside a word, an empty file, valid JSON with no records, and a
    // bare null. Every pass ends with the good text back on disk, so the next begins from the same
    // state.
    for (const std::string& damage :
         {std::string("{\"json_data\":[{\"isLocked\":fal"), std::string(),
          std::string("{\"json_data\":[]}"), std::string("null")}) {
        write("/AircraftsavedData.txt", damage);
        aircraft().refreshConfig();
        EXPECT_FALSE(aircraft().allAirplanesConfig.at(7).isLocked) << damage;
        EXPECT_EQ(read("/AircraftsavedData.txt"), good) << damage;
    }
    // One copy is set aside for each of the four damaged texts.
    EXPECT_EQ(filesStartingWith("AircraftsavedData.txt.corrupt-").size(), 4u);
}

TEST_F(AircraftCatalogue, AShortListKeepsItsPurchasesAndGainsLockedRecords) {
    // A garage that grew: last version's file has fewer records than the list now has.
    Boot();
    buy(4);
    auto records = fileRecords();
    records.resize(10);
    // Both files are shortened so that the backup cannot supply the longer list. Records 0 to 9
    // come from the file, and 12 can only be a newly added default.
    write("/AircraftsavedData.txt", AircraftContainer::Serialise(records));
    write("/AircraftsavedData.txt.bak", AircraftContainer::Serialise(records));
    aircraft().refreshConfig();
    const auto& now = aircraft().allAirplanesConfig;
    ASSERT_EQ(now.size(), static_cast<size_t>(aircraft().m_NumberOfAircrafts));
    EXPECT_FALSE(now[4].isLocked);
    EXPECT_FALSE(now[0].isLocked);
    EXPECT_TRUE(now[12].isLocked);
    EXPECT_EQ(now[12], AircraftContainer::DefaultRecord(12));
}

TEST_F(AircraftCatalogue, AnIndexOutsideTheFileIsRefused) {
    Boot();
    const std::string before = read("/AircraftsavedData.txt");
    AircraftObjectConfig r;
    // An unlocked record differs from the locked defaults, so a write that slipped through would
    // change the file. Valid indexes end at 16, which makes 17 the first one past the end.
    r.isLocked = false;
    EXPECT_FALSE(aircraft().SaveData(17, r));
    EXPECT_FALSE(aircraft().SaveData(-3, r));
    EXPECT_EQ(read("/AircraftsavedData.txt"), before);
    EXPECT_TRUE(logged("no record at index 17"));
}

TEST_F(AircraftCatalogue, StartUpRunsOnceAndASecondCallKeepsTheContainers) {
    Boot();
    AircraftContainer* a = AircraftContainer::instance;
    contrail::MissionContainer* m = contrail::MissionContainer::instance;
    // Equal addresses after the second call show that the containers were kept and not built
    // again.
    EXPECT_TRUE(contrail::progress::RunStartupChecks());
    EXPECT_EQ(AircraftContainer::instance, a);
    EXPECT_EQ(contrail::MissionContainer::instance, m);
    // They live in the scene of kept objects and outlive scene loads.
    ASSERT_NE(a->gameObject(), nullptr);
    EXPECT_EQ(a->gameObject()->scene(), engine::SceneManager::persistentScene());
    game.reset();
    EXPECT_EQ(AircraftContainer::instance, nullptr);
    EXPECT_EQ(contrail::MissionContainer::instance, nullptr);
}

// Uses plain TEST without the fixture, so no engine has been started here.
TEST(AircraftStartUp, RefusesWithoutAnEngine) {
    EXPECT_FALSE(contrail::progress::RunStartupChecks());
}

}  // namespace
