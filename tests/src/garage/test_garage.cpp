// The garage pages headless: which aircraft a mission takes and which lead the list, the lock
// panel and its prices, buying (refused without the money, paid exactly with it, stored), the
// start button, the turntable under a drag and the keys, and the flight keeping to bought
// aircraft.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/ScratchSave.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/render/Camera.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "flightscene/GamePlayManager.h"
#include "garage/AircraftLocks.h"
#include "garage/GarageAnimationScript.h"
#include "garage/GarageManager.h"
#include "garage/GaragePlaneManagement.h"
#include "garage/GarageSwipeRotation.h"
#include "garage/PlaneManager.h"
#include "panels/UIManager.h"
#include "progress/AeroplanesContainer.h"
#include "progress/AircraftContainer.h"
#include "progress/BrawnManager.h"
#include "progress/MissionContainer.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressStartup.h"
#include "scenes/FlightScene.h"
#include "scenes/GarageScene.h"
#include "services/LanguageManager.h"

using namespace contrail;
using namespace engine;

namespace {

/// Hands input to the devices at the start of a frame, as the window does.
struct Feeder : EngineSystem {
    std::vector<std::function<void()>> next;
    void BeginFrame() override {
        for (auto& f : next) f();
        next.clear();
    }
};

class Garage : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::OpenScratchSave(std::string("garage.") + info->name());
        Gamepad::Feed::Reset();
        LaunchArgs::Clear();
        LaunchArgs::Set("headless", "1");
        garage::ClearDirectStart();
        eng_ = std::make_unique<Engine>();
        feed_ = std::make_shared<Feeder>();
        eng_->AddSystem(feed_);
        SceneManager::ClearRegistry();
        RegisterFlightScene();
        RegisterGarageScenes();
        progress::RunStartupChecks();
    }
    void TearDown() override {
        eng_.reset();
        SceneManager::ClearRegistry();
        PlayerPrefs::Close();
        Application::SetPersistentDataPath("");
        LanguageManager::mLanguage = 0;
        garage::ClearDirectStart();
    }

    /// The mission list's choice of mission `n`.
    static void Choose(int n, int aircraft = 0) {
        PlayerPrefsHelper::setCurrentMission(n);
        PlayerPrefsHelper::setMissionIndex(n > 0 ? n - 1 : MissionContainer::kRecordCount - 1);
        PlayerPrefsHelper::setAeroplane(aircraft);
    }
    PlaneManager* OpenPlaneSelect() {
        SceneManager::LoadScene("PlaneSelect");
        Step(3);
        return PlaneManager::instance;
    }
    GarageManager* OpenGarage() {
        SceneManager::LoadScene("Garage");
        Step(20);  // the list builds and the first aircraft shows a moment after opening
        return GarageManager::instance;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) eng_->Step();
    }
    void Press(const char* key) {
        const std::string k = key;
        feed_->next.push_back([k] { Input::Feed::Key(k, true); });
        Step(1);
        feed_->next.push_back([k] { Input::Feed::Key(k, false); });
        Step(1);
    }
    /// Record `p` of the aircraft file as it stands on disk.
    static AircraftObjectConfig FileRecord(int p) {
        std::vector<AircraftObjectConfig> r = AircraftContainer::instance->getairplaneObjectDatafromJSON();
        return r.at(static_cast<size_t>(p));
    }
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> eng_;
    std::shared_ptr<Feeder> feed_;
};

// Which aircraft the aircraft list holds where (data/aircraft.json): the cargo aircraft are
// 7 (also passenger), 14 and 15; 8 and 9 are pure seaplanes.
constexpr int kMarlinTwin = 7, kOxHauler = 14, kHumpback = 15, kTrainer = 0, kKestrel = 1;

TEST(GarageFilter, MissionFlagsChooseTheKindAndTheKindTheAircraft) {
    const std::vector<MissionsObjectConfig> records = MissionContainer::DefaultCatalogue();
    struct Case {
        size_t record;
        int type;
    } cases[] = {
        {25, 7},  // Mission 26: single-piston land, stunt, fighter
        {30, 10}, // free flight: every category but the seaplanes'
        {14, 3},  // Mission 15: cargo
        {4, 2},   // Mission 5: water
        {6, 4},   // Mission 7: passengers
        {10, 5},  // Mission 11: fighter
        {18, 6},  // Mission 19: stunt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(GaragePlaneManagement::TypeFor(records[c.record]), c.type);
    }
    MissionsObjectConfig none;
    EXPECT_FALSE(GaragePlaneManagement::TypeFor(none).has_value());
    MissionsObjectConfig both;
    both.m_Cargo = both.m_Passenger = true;
    EXPECT_EQ(GaragePlaneManagement::TypeFor(both), 8);

    const auto& list = AeroplanesContainer::StaticList();
    for (size_t p = 0; p < list.size(); ++p) {
        SCOPED_TRACE(list[p].Name);
        const bool seaplaneOnly = list[p].isSWL && !list[p].isSPL && !list[p].isCargo &&
                                  !list[p].isPassenger && !list[p].isFighter && !list[p].isStunt;
        EXPECT_EQ(GaragePlaneManagement::Suits(10, list[p]), !seaplaneOnly);
        EXPECT_EQ(GaragePlaneManagement::Suits(7, list[p]), list[p].isSPL || list[p].isStunt);
    }
}

TEST_F(Garage, ACargoMissionListsItsCargoAircraftFirstAndRecommendsThem) {
    Choose(15);
    PlaneManager* m = OpenPlaneSelect();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("MISSION_TYPE"), 3);
    const std::vector<int>& order = m->displayOrder();
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ((std::vector<int>{order[0], order[1], order[2]}), (std::vector<int>{kMarlinTwin, kOxHauler, kHumpback}));
    for (size_t p = 0; p < m->buttons.size(); ++p) {
        SCOPED_TRACE(p);
        const bool cargo = p == kMarlinTwin || p == kOxHauler || p == kHumpback;
        EXPECT_EQ(Shown(m->recommendedTags[p]), cargo);
        EXPECT_EQ(Shown(m->buttons[p].shade), !cargo);
    }
    // The first of them is chosen: locked on a new game, so its prices show instead of START.
    EXPECT_EQ(m->planeActiveIndex, kMarlinTwin);
    EXPECT_EQ(PlayerPrefs::GetInt("AEROPLANE_INDEX"), kMarlinTwin);
    EXPECT_TRUE(Shown(m->m_LockMode));
    EXPECT_FALSE(Shown(m->m_StartButton));
    const AeroplaneObject& marlin = AeroplanesContainer::StaticList()[kMarlinTwin];
    EXPECT_EQ(m->coinPriceText->text, std::to_string(marlin.Coins));
    EXPECT_EQ(m->goldPriceText->text, std::to_string(marlin.Gold));
    EXPECT_EQ(m->nameText->text, marlin.Name);
    EXPECT_TRUE(Shown(m->models[kMarlinTwin]));
    for (size_t p = 0; p < m->models.size(); ++p) {
        if (p == kMarlinTwin) continue;
        EXPECT_FALSE(Shown(m->models[p])) << p;
    }
}

TEST_F(Garage, TheCareDropLeavesOutTheHeavyFreighter) {
    Choose(25);
    PlaneManager* m = OpenPlaneSelect();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->tempList, (std::vector<int>{kMarlinTwin, kOxHauler}));
    EXPECT_FALSE(Shown(m->recommendedTags[kHumpback]));
    EXPECT_TRUE(Shown(m->recommendedTags[kOxHauler]));
}

TEST_F(Garage, AnOwnedChoiceShowsStartAndStartHandsOverToTheMenu) {
    // Single-piston land and stunt: the trainer and the Kestrel suit it. The Kestrel, chosen
    // before but not bought, gives way to the trainer, ready to fly.
    Choose(2, kKestrel);
    PlaneManager* m = OpenPlaneSelect();
    ASSERT_NE(m, nullptr);
    int started = 0;
    m->onStart = [&] { ++started; };
    EXPECT_EQ(m->planeActiveIndex, kTrainer);
    EXPECT_TRUE(Shown(m->m_StartButton));
    EXPECT_FALSE(Shown(m->m_LockMode));
    // Return on a locked aircraft does not start; on the owned one it does.
    m->PlaneClick(kKestrel);
    m->Next();
    EXPECT_EQ(started, 0);
    m->PlaneClick(kTrainer);
    Step(1);
    Press("return");
    EXPECT_EQ(started, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AEROPLANE_INDEX"), kTrainer);
}

TEST_F(Garage, TooLittleMoneyShowsThePromptAndSpendsNothing) {
    Choose(15);
    PlaneManager* m = OpenPlaneSelect();
    ASSERT_NE(m, nullptr);
    BrawnManager::Instance().SetCoins(1000);
    const int coins = PlayerPrefsHelper::GetCoins(), gold = PlayerPrefsHelper::GetGold();
    for (const char* currency : {"Coins", "Gold"}) {
        SCOPED_TRACE(currency);
        m->Buy(currency);
        EXPECT_TRUE(m->promptOpen());
        EXPECT_EQ(BrawnManager::Instance().Coins(), 1000);
        EXPECT_EQ(PlayerPrefsHelper::GetCoins(), coins);
        EXPECT_EQ(PlayerPrefsHelper::GetGold(), gold);
        EXPECT_TRUE(FileRecord(kMarlinTwin).isLocked);
        EXPECT_TRUE(Shown(m->m_LockMode));
        // Short of coins, the rewarded coins are on offer; short of gold, they are not.
        EXPECT_EQ(Shown(m->getCoinsButton), std::string(currency) == "Coins");
        Press("escape");  // closes the prompt, and only the prompt
        EXPECT_FALSE(m->promptOpen());
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "PlaneSelect");
    }
    m->Buy("Coins");
    ASSERT_TRUE(Shown(m->getCoinsButton));
    m->getCoinsButton->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(m->promptOpen());
    EXPECT_TRUE(UIManager::Instance().IsOpen("GetCoinsPanel"));
    // The offer has the keys while it is open: Escape does not leave the page under it.
    Press("escape");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "PlaneSelect");
    EXPECT_TRUE(FileRecord(kMarlinTwin).isLocked);
}

TEST_F(Garage, BuyingPaysExactlyThePriceAndTheAircraftStaysBought) {
    const AeroplaneObject& ox = AeroplanesContainer::StaticList()[kOxHauler];
    struct Case {
        const char* currency;
    } cases[] = {{"Coins"}, {"Gold"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        const bool withCoins = std::string(c.currency) == "Coins";
        Choose(15, kOxHauler);
        AircraftContainer::instance->createFile();  // nothing bought yet
        PlaneManager* m = OpenPlaneSelect();
        ASSERT_NE(m, nullptr);
        BrawnManager::Instance().SetCoins(ox.Coins);  // exactly the price
        PlayerPrefsHelper::SetCoins(40000);
        PlayerPrefsHelper::SetGold(ox.Gold + 3);
        m->PlaneClick(kOxHauler);
        ASSERT_EQ(m->planeActiveIndex, kOxHauler);
        m->Buy(c.currency);
        EXPECT_FALSE(m->promptOpen());
        EXPECT_EQ(BrawnManager::Instance().Coins(), withCoins ? 0 : ox.Coins);
        EXPECT_EQ(PlayerPrefsHelper::GetCoins(), withCoins ? 40000 - ox.Coins : 40000);
        EXPECT_EQ(PlayerPrefsHelper::GetGold(), withCoins ? ox.Gold + 3 : 3);
        const AircraftObjectConfig r = FileRecord(kOxHauler);
        EXPECT_FALSE(r.isLocked);
        EXPECT_EQ(r.Name, ox.Name);
        EXPECT_EQ(r.coinValue, ox.Coins);
        EXPECT_TRUE(FileRecord(kMarlinTwin).isLocked);  // only its own record changed
        Step(1);
        EXPECT_TRUE(Shown(m->m_StartButton));
        EXPECT_FALSE(Shown(m->m_LockMode));
        // A second press buys nothing more.
        m->Buy(c.currency);
        EXPECT_EQ(PlayerPrefsHelper::GetGold(), withCoins ? ox.Gold + 3 : 3);
        // The browse garage reads the same file: owned there too.
        GarageManager* g = OpenGarage();
        ASSERT_NE(g, nullptr);
        g->PlaneClick(kOxHauler);
        EXPECT_FALSE(g->list()[kOxHauler].isLocked);
        EXPECT_FALSE(Shown(g->m_LockMode));
    }
}

TEST_F(Garage, TheBrowseGarageChargesTheMenuCoinCounter) {
    GarageManager* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->planeActiveIndex, kTrainer);
    EXPECT_EQ(g->tempList.size(), AeroplanesContainer::StaticList().size());
    const int price = AeroplanesContainer::StaticList()[kKestrel].Coins;
    BrawnManager::Instance().SetCoins(price * 10);
    PlayerPrefsHelper::SetCoins(price - 1);
    g->PlaneClick(kKestrel);
    EXPECT_TRUE(Shown(g->m_LockMode));
    Press("return");  // buys with coins: one short
    EXPECT_TRUE(g->promptOpen());
    EXPECT_TRUE(FileRecord(kKestrel).isLocked);
    g->ClosePrompt();
    PlayerPrefsHelper::SetCoins(price);
    Press("return");
    EXPECT_FALSE(FileRecord(kKestrel).isLocked);
    EXPECT_EQ(PlayerPrefsHelper::GetCoins(), 0);
    EXPECT_EQ(BrawnManager::Instance().Coins(), price * 10);  // the wallet is not this page's
}

TEST_F(Garage, DraggingOrHoldingAnArrowTurnsTheAircraft) {
    GarageManager* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    GarageSwipeRotation* swipe = g->m_SwipeRotation.get();
    ASSERT_NE(swipe, nullptr);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 before = cam->transform()->position();
    const Vector3 model = g->modelHomes[kTrainer];
    // A mouse drag across the middle of the screen, through the input layer.
    const int w = Camera::screenWidth(), h = Camera::screenHeight();
    const Vector2 start{w * 0.5f, h * 0.5f};
    feed_->next.push_back([start] {
        Input::Feed::MouseMove(start);
        Input::Feed::MouseButton(0, true);
    });
    Step(1);
    for (int i = 1; i <= 20; ++i) {
        const Vector2 at{start.x + static_cast<float>(i) * w * 0.015f, start.y};
        feed_->next.push_back([at] { Input::Feed::MouseMove(at); });
        Step(1);
    }
    feed_->next.push_back([] { Input::Feed::MouseButton(0, false); });
    Step(60);
    const float dragged = swipe->yaw();
    EXPECT_GT(std::fabs(dragged), 30.f);
    const Vector3 after = cam->transform()->position();
    EXPECT_GT((after - before).magnitude(), 3.f);
    // Still round the aircraft, at the same distance.
    EXPECT_NEAR((after - model).magnitude(), (before - model).magnitude(), 0.5f);
    // The swing dies away once the finger is off.
    const float settled = swipe->yaw();
    Step(30);
    EXPECT_NEAR(swipe->yaw(), settled, 1.f);
    // The right arrow held turns it too.
    feed_->next.push_back([] { Input::Feed::Key("right", true); });
    Step(60);
    feed_->next.push_back([] { Input::Feed::Key("right", false); });
    Step(1);
    EXPECT_GT(swipe->yaw() - settled, 20.f);
    // Leaving the page gives the camera back where it was (the scene's origin).
    g->gameObject()->SetActive(false);
    EXPECT_LT(cam->transform()->position().magnitude(), 0.01f);
}

TEST_F(Garage, TheFlightKeepsToBoughtAircraft) {
    // Nothing bought but the trainer: a cargo mission asked to fly the freighter gets the
    // trainer; once the utility freighter is bought, it gets that instead.
    EXPECT_EQ(garage::FlyableAircraft(kMarlinTwin, 15), kTrainer);
    AircraftContainer::instance->SaveData(kOxHauler, AircraftContainer::BoughtRecord(AeroplanesContainer::StaticList()[kOxHauler]));
    EXPECT_EQ(garage::FlyableAircraft(kMarlinTwin, 15), kOxHauler);
    EXPECT_EQ(garage::FlyableAircraft(kOxHauler, 15), kOxHauler);
    EXPECT_EQ(garage::FlyableAircraft(kTrainer, 2), kTrainer);
    // The command line's direct start flies what it names.
    garage::AllowDirectStart(15, kHumpback);
    EXPECT_EQ(garage::FlyableAircraft(kHumpback, 15), kHumpback);
    EXPECT_EQ(garage::FlyableAircraft(kHumpback, 16), kOxHauler);

    // At flight start: the stored locked choice is refused, the store keeps what was asked.
    garage::ClearDirectStart();
    Choose(15, kMarlinTwin);
    SceneManager::LoadScene("GamePlay");
    Step(3);
    GamePlayManager* gpm = GamePlayManager::_Instance;
    ASSERT_NE(gpm, nullptr);
    EXPECT_EQ(gpm->currentFlightIndex, kOxHauler);
}

}  // namespace

namespace {

TEST_F(Garage, TheChosenAircraftGlidesOntoTheStandAndAnyOtherChosenStandsThere) {
    SceneManager::LoadScene("Garage");
    Step(1);
    GarageManager* g = GarageManager::instance;
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->carousel);
    // The aircraft chosen last (the trainer) starts at the back of the hangar and glides in.
    const Vector3 home = g->modelHomes[kTrainer];
    Transform* trainer = g->models[kTrainer]->transform();
    EXPECT_GT((trainer->position() - home).magnitude(), 5.f);
    Step(120);
    EXPECT_FALSE(g->carousel->sliding());
    EXPECT_LT((trainer->position() - home).magnitude(), 0.001f);
    // Its neighbour glided to a place beside it; chosen, it stands on the turntable.
    g->PlaneClick(kKestrel);
    EXPECT_LT((g->models[kKestrel]->transform()->position() - g->modelHomes[kKestrel]).magnitude(), 0.001f);
    EXPECT_FALSE(Shown(g->models[kTrainer]));
}

}  // namespace
