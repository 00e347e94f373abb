// The garage's prices against what the missions pay: a player who wins every mission in order
// with two stars, and buys the cheapest aircraft of a kind only when a mission first asks for
// it, always has the coins by then. A price raised past what the missions before it pay would
// leave a new player stuck in front of a locked hangar.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/ScratchSave.h"
#include "engine/core/Core.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "flightscene/MissionCompleteManager.h"
#include "garage/GaragePlaneManagement.h"
#include "progress/AeroplanesContainer.h"
#include "progress/BaseRewardsManager.h"
#include "progress/BrawnManager.h"
#include "progress/Catalogues.h"
#include "progress/MissionContainer.h"
#include "progress/ProgressStartup.h"

using namespace contrail;
using namespace engine;

namespace {

class Economy : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = harness::OpenScratchSave("garage.economy");
        eng_ = std::make_unique<Engine>();
        progress::RunStartupChecks();
        // The base rewards live on a component of the flight scene.
        GameObject::Create("BaseRewards")->AddComponent<BaseRewardsManager>()->FillLevels();
        ASSERT_GT(catalogue::BaseReward(0), 0);
    }
    void TearDown() override {
        eng_.reset();
        PlayerPrefs::Close();
        Application::SetPersistentDataPath("");
    }
    std::filesystem::path dir_;
    std::unique_ptr<Engine> eng_;
};

}  // namespace

TEST_F(Economy, TwoStarsAMissionPayForEachNewKindOfAircraftBeforeItIsNeeded) {
    const MissionContainer* missions = MissionContainer::instance;
    ASSERT_NE(missions, nullptr);
    const std::vector<AeroplaneObject>& aircraft = AeroplanesContainer::StaticList();
    ASSERT_FALSE(aircraft.empty());
    std::vector<bool> owned(aircraft.size());
    for (size_t i = 0; i < aircraft.size(); ++i) owned[i] = !aircraft[i].isLocked;

    int wallet = 0;  // the first run's starting coins are left out, to keep a margin
    for (int no = 1; no <= 30; ++no) {
        SCOPED_TRACE("mission " + std::to_string(no));
        const MissionsObjectConfig& record = missions->allMissionsConfig[static_cast<size_t>(no - 1)];
        const std::optional<int> kind = GaragePlaneManagement::TypeFor(record);
        ASSERT_TRUE(kind.has_value());
        bool haveOne = false;
        int cheapest = -1;
        for (size_t i = 0; i < aircraft.size(); ++i) {
            if (!GaragePlaneManagement::Suits(*kind, aircraft[i])) continue;
            haveOne = haveOne || owned[i];
            if (cheapest < 0 || aircraft[i].Coins < aircraft[static_cast<size_t>(cheapest)].Coins)
                cheapest = static_cast<int>(i);
        }
        ASSERT_GE(cheapest, 0) << "no aircraft suits the mission at all";
        if (!haveOne) {
            const AeroplaneObject& buy = aircraft[static_cast<size_t>(cheapest)];
            EXPECT_GE(wallet, buy.Coins) << buy.Name << " costs more than the missions before it paid";
            wallet -= buy.Coins;
            owned[static_cast<size_t>(cheapest)] = true;
        }
        MissionCompleteManager::SettlementInput in;
        in.missionNo = no;
        // The air show has one objective only.
        in.run = {true, no != 29, false};
        in.grade = record.grade;
        in.baseReward = catalogue::BaseReward(no - 1);
        in.wallet = wallet;
        wallet += MissionCompleteManager::Settle(in).walletGain;
    }
}
