// The failed screen's recommendation against the player's own hangar: an owned aircraft is not
// advertised, and the screen closes up around its texts.
#include "FlightFixture.h"
#include "engine/ui/UI.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionCompleteManager.h"
#include "flightscene/MissionFailedManager.h"
#include "services/LanguageManager.h"
#include "progress/AircraftContainer.h"
#include "progress/ProgressStartup.h"

using namespace engine;
using contrail::AircraftContainer;
using contrail::GamePlayManager;
using contrail::MissionFailedManager;

namespace {

// Each test gets its own preferences file from the base fixture, so aircraft owned in one test are
// not owned in the next.
class FailureScreenTest : public contrail::testing::FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on progress
        // data that failed to start.
        ASSERT_TRUE(contrail::progress::RunStartupChecks());
        GameObject* canvas = GameObject::Create("HUD");
        canvas->AddComponent<Canvas>();
        auto element = [&](const char* name) {
            RectTransform* rt = RectTransform::Create(name, canvas->transform());
            // Both coordinates start away from zero, so a test can see that closing up moves x to
            // 0 and leaves y at 140.
            rt->anchoredPosition = {-220.f, 140.f};
            return rt;
        };
        GameObject* g = GameObject::Create("GamePlayManager");
        // Switched off before the component is added, so that it comes to life only in Open, after
        // its fields and the mission number are set. The failed screen below is handled the same
        // way.
        g->SetActive(false);
        gpm = g->AddComponent<GamePlayManager>();
        picture = element("Picture")->gameObject();
        gpm->MissionFailedPlaneRecommendationImage = picture;
        GameObject* f = GameObject::Create("Failed");
        f->SetActive(false);
        failed = f->AddComponent<MissionFailedManager>();
        failed->HeadingText = element("Heading")->gameObject()->AddComponent<Text>();
        failed->FailText = element("FailText")->gameObject()->AddComponent<Text>();
        failed->stars = element("Stars")->gameObject();
        failed->m_gamePlayManager = gpm;
    }
    // Edits a copy of the record and hands it back through SaveData, which keeps the aircraft's
    // other settings. The index must exist in allAirplanesConfig.
    void Own(int aircraft, bool owned) {
        AircraftContainer* c = AircraftContainer::instance;
        auto record = c->allAirplanesConfig[static_cast<size_t>(aircraft)];
        record.isLocked = !owned;
        c->SaveData(aircraft, record);
    }
    // The mission number is stored before either object wakes, and the manager wakes before the
    // screen that refers to it. Ownership has to be settled with Own before this call.
    void Open(int missionNo) {
        PlayerPrefs::SetInt("MISSION_NO", missionNo);
        gpm->gameObject()->SetActive(true);
        failed->gameObject()->SetActive(true);
        failed->CheckFailType();
    }
    float X(Component* c) const { return c->gameObject()->GetComponent<RectTransform>()->anchoredPosition.x; }
    GamePlayManager* gpm = nullptr;
    MissionFailedManager* failed = nullptr;
    GameObject* picture = nullptr;
};

}  // namespace

// Mission 5 recommends aircraft 9. Since it is owned, the picture goes and the texts move from x
// -220 to 0.
TEST_F(FailureScreenTest, OwnedSeaplaneDropsThePictureAndCentresTheTexts) {
    Own(9, true);
    Open(5);  // a water mission
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_FLOAT_EQ(X(failed->HeadingText), 0.f);
    EXPECT_FLOAT_EQ(X(failed->FailText), 0.f);
    EXPECT_FLOAT_EQ(failed->stars->GetComponent<RectTransform>()->anchoredPosition.x, 0.f);
    EXPECT_FLOAT_EQ(failed->stars->GetComponent<RectTransform>()->anchoredPosition.y, 140.f);
}

// The counterpart with aircraft 9 locked: same mission, but the picture stays and the heading
// keeps its x of -220.
TEST_F(FailureScreenTest, LockedSeaplaneIsAdvertised) {
    Own(9, false);
    Open(5);
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_FLOAT_EQ(X(failed->HeadingText), -220.f);
}

TEST_F(FailureScreenTest, MissionsWithoutARecommendationAlwaysCloseUp) {
    // A locked aircraft is there to be advertised, yet the mission has none to recommend, so
    // ownership plays no part.
    Own(4, false);
    Open(9);  // the checkpoint course recommends nothing
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_FLOAT_EQ(X(failed->FailText), 0.f);
}

// A Chinese player reads the failed screen and the level-up panel in Chinese; the chosen pair
// behind them (and the summary's reason) stays the same in either language.
TEST_F(FailureScreenTest, ChinesePlayersReadTheFailureAndTheLevelUpInChinese) {
    // The language is static and outlives the fixture, so the old value is put back after the
    // loop.
    const int saved = contrail::LanguageManager::mLanguage;
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 1 ? "Chinese" : "English");
        contrail::LanguageManager::mLanguage = language;
        failed->SetTexts({"Pilot keep a significant distance from the ground!", "Crashed!"});
        // texts() keeps the English pair in both languages; only the Text components receive the
        // translation.
        EXPECT_EQ(failed->texts().heading, "Crashed!");
        EXPECT_EQ(failed->HeadingText->text, language == 1 ? "坠毁！" : "Crashed!");
        EXPECT_EQ(failed->FailText->text, language == 1 ? "飞行员，请与地面保持足够的距离！"
                                                        : "Pilot keep a significant distance from the ground!");
        // A mission's own pair passes through as the mission wrote it.
        failed->SetTexts({"就差一点点了 再试一次吧", "任务失败"});
        EXPECT_EQ(failed->HeadingText->text, "任务失败");
        // The amounts are equal in both languages, 10000 and 1; only the unit words change with
        // the language set at the time of the call.
        const auto panel = contrail::MissionCompleteManager::PilotLevelFor(3500);
        EXPECT_EQ(panel.coinsText, language == 1 ? "10000 金币" : "10000 Coins");
        EXPECT_EQ(panel.diamondsText, language == 1 ? "1 钻石" : "1 Diamond");
    }
    contrail::LanguageManager::mLanguage = saved;
}
