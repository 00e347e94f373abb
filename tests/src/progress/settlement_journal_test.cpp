// A won mission's settlement as one unit: the store holds the coins and a note of the records,
// the catalogue follows; a note is finished at the next start and is harmless twice; and a
// catalogue write never carries a win's stars to the disk ahead of its coins.
#include <string>

#include "ProgressFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveHealth.h"
#include "progress/BrawnManager.h"
#include "progress/MissionContainer.h"
#include "progress/ProgressKeys.h"
#include "progress/SettlementJournal.h"

using contrail::BrawnManager;
using contrail::MissionContainer;
using contrail::MissionsObjectConfig;
namespace settlement = contrail::settlement;

namespace {

class Settlement : public progress_test::ProgressTest {
protected:
    void TearDown() override {
        engine::SaveHealth::SetProbe({});
        engine::SaveHealth::Reset();
        ProgressTest::TearDown();
    }
    MissionContainer& missions() { return *MissionContainer::instance; }
    MissionsObjectConfig onDisk(int index) {
        auto list = MissionContainer::Parse(read("/savedData.txt"));
        return list ? (*list)[static_cast<size_t>(index)] : MissionsObjectConfig{};
    }
    static settlement::CatalogueChange WinOfMission3() {
        settlement::CatalogueChange c;
        c.index = 2;
        c.missionCounter = 1;
        c.objectives = {true, false, true};
        c.unlockIndex = 3;
        return c;
    }
    void RefuseCommits(bool refuse) {
        engine::SaveHealth::SetProbe([refuse](std::string_view step, const std::string&) {
            return !(refuse && step == engine::SaveHealth::kCommit);
        });
    }
};

TEST_F(Settlement, ANoteLeftInTheStoreIsFinishedAtTheNextStartOnce) {
    Boot();
    MissionsObjectConfig four = missions().allMissionsConfig[3];
    four.isUnlocked = false;
    ASSERT_TRUE(missions().SaveData(3, four));
    // What a game killed between the store's commit and the catalogue's write leaves.
    Restart(false);
    engine::PlayerPrefs::SetInt(contrail::keys::Wallet, 700);
    engine::PlayerPrefs::SetString(
        contrail::keys::PendingSettlement,
        R"([{"index":2,"missionCounter":1,"objectives":[true,false,true],"unlock":3}])");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(onDisk(2).missionCounter, 1);
    EXPECT_TRUE(onDisk(2).isObjective1 && !onDisk(2).isObjective2 && onDisk(2).isObjective3);
    EXPECT_TRUE(onDisk(3).isUnlocked);
    EXPECT_TRUE(settlement::Pending().empty());
    EXPECT_EQ(BrawnManager::Instance().Coins(), 700);
    EXPECT_TRUE(logged("of a win that was cut short"));

    // The same note again (a clear that never reached the disk) finds its counts there already.
    const std::string before = read("/savedData.txt");
    Restart(false);
    engine::PlayerPrefs::SetString(
        contrail::keys::PendingSettlement,
        R"([{"index":2,"missionCounter":1,"objectives":[false,true,false],"unlock":3}])");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(read("/savedData.txt"), before);
    EXPECT_TRUE(settlement::Pending().empty());
}

TEST_F(Settlement, AStoreThatRefusesTheWinKeepsItsStarsOffTheDisk) {
    Boot();
    RefuseCommits(true);
    BrawnManager::Instance().AddCoinsUnsaved(900);
    EXPECT_EQ(settlement::Commit(WinOfMission3()), settlement::Outcome::NotSaved);
    EXPECT_EQ(missions().allMissionsConfig[2].missionCounter, 1) << "this session knows the win";
    EXPECT_EQ(onDisk(2).missionCounter, 0);
    EXPECT_FALSE(engine::SaveHealth::ok());

    // Another change of the catalogue must not carry the win's stars ahead of its coins.
    MissionsObjectConfig ten = missions().allMissionsConfig[9];
    ten.objective1 = "land";
    EXPECT_FALSE(missions().SaveData(9, ten));
    EXPECT_EQ(onDisk(2).missionCounter, 0);

    // Once the store takes it, coins, note and records all land.
    RefuseCommits(false);
    EXPECT_TRUE(missions().SaveData(9, ten));
    EXPECT_EQ(onDisk(2).missionCounter, 1);
    EXPECT_EQ(onDisk(9).objective1, "land");
    Restart();
    EXPECT_EQ(BrawnManager::Instance().Coins(), 900);
    EXPECT_EQ(missions().allMissionsConfig[2].missionCounter, 1);
    EXPECT_TRUE(settlement::Pending().empty());
}

TEST_F(Settlement, AWinWhoseCatalogueCannotBeWrittenIsFinishedFromTheNote) {
    Boot();
    engine::SaveHealth::SetProbe([this](std::string_view step, const std::string& target) {
        return !(step == engine::SaveHealth::kWrite && target == path("/savedData.txt"));
    });
    BrawnManager::Instance().AddCoinsUnsaved(500);
    EXPECT_EQ(settlement::Commit(WinOfMission3()), settlement::Outcome::CatalogueLater);
    EXPECT_EQ(onDisk(2).missionCounter, 0);
    EXPECT_EQ(settlement::Pending().size(), 1u);
    // The game stops here without its shut-down save; the next start can write again.
    game.reset();
    engine::SaveHealth::SetProbe({});
    Restart();
    EXPECT_EQ(onDisk(2).missionCounter, 1);
    EXPECT_TRUE(onDisk(3).isUnlocked);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 500);
}

}  // namespace
