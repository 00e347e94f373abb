// Pausing a flight: the button wakes up three seconds in; the pause panel slows the game to a
// crawl while it animates on real time, and every way out restores full speed.
#include "FlightFixture.h"
#include "flightscene/FlightPanels.h"
#include "panels/UiKit.h"
#include "engine/core/Prefab.h"
#include "engine/ui/UI.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/PauseManager.h"
#include "flightscene/PausePanel.h"
#include "panels/BrawnPanel.h"
#include "panels/UIManager.h"

using namespace engine;
using contrail::GamePlayManager;
using contrail::PausePanel;
using contrail::UIManager;

namespace {

// Drives a GamePlayManager on a bare HUD canvas through the pause flow and reads the outcome from
// the panel registry, the global time scale and the stored preferences. SetUp registers the flight
// panels, wires the manager and runs one frame. The first three tests then advance game time, call
// Pause() and, once the button lock has passed, act on the PausePanel that the registry returns.
// The last test leaves that flow aside and works a PauseManager directly.
class PauseTest : public contrail::testing::FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        contrail::RegisterFlightPanels();
        GameObject* canvas = GameObject::Create("HUD");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("GamePlayManager");
        // The object stays inactive while it is wired, so pauseBtn is already set when activation
        // lets the manager start.
        go->SetActive(false);
        gpm = go->AddComponent<GamePlayManager>();
        gpm->pauseBtn = contrail::ui::MakeRoundButton("Pause", canvas->transform(), {1, 1}, {-80, -80},
                                                      100, "II", Color::white(), nullptr);
        go->SetActive(true);
        Frames(1);  // Start
    }
    GamePlayManager* gpm = nullptr;
};

}  // namespace

TEST_F(PauseTest, PauseButtonIsLockedForTheFirstThreeSeconds) {
    EXPECT_FALSE(gpm->pauseBtn->interactable());
    // Calling Pause() directly bypasses the button, so this shows that the lock also holds inside
    // the method and not only in the button's state.
    gpm->Pause();
    EXPECT_EQ(UIManager::Instance().GetPanel<PausePanel>(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.f);
    GameSeconds(2.8f);
    EXPECT_FALSE(gpm->pauseBtn->interactable());
    // 2.8 s still falls short of the three-second lock; another 0.3 s brings the total to about
    // 3.1 s and crosses it.
    GameSeconds(0.3f);
    EXPECT_TRUE(gpm->pauseBtn->interactable());
    gpm->Pause();
    EXPECT_NE(UIManager::Instance().GetPanel<PausePanel>(), nullptr);
}

TEST_F(PauseTest, PanelCrawlsTheGameAndResumeRestoresIt) {
    GameSeconds(3.1f);
    gpm->Pause();
    PausePanel* panel = UIManager::Instance().GetPanel<PausePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    // The opening animation runs on real time although the game barely moves.
    Frames(40);
    ASSERT_NE(panel->canvasGroup, nullptr);
    EXPECT_NEAR(panel->canvasGroup->alpha, 1.f, 1e-3f);
    EXPECT_NEAR(panel->formTransForm->localScale().x, 1.f, 1e-3f);
    panel->OnResume();
    // No frame runs between OnResume() and this check: full speed returns at once, before the
    // closing animation has played.
    EXPECT_EQ(Time::timeScale(), 1.f);
    Frames(40);  // the closing animation ends and the panel goes
    EXPECT_EQ(UIManager::Instance().GetPanel<PausePanel>(), nullptr);
}

// Out of stamina, RESTART opens the stamina offer over the pause panel, or, in a game without
// the offer's template, says on the pause panel why nothing restarted. Either way the flight
// stays frozen behind the cards: its clock does not move while they wait for the player.
TEST_F(PauseTest, RestartWithoutStaminaOpensARealPanelAndTheFlightStaysFrozen) {
    for (bool offerExists : {false, true}) {
        SCOPED_TRACE(offerExists ? "with the stamina offer" : "without the stamina offer");
        if (!offerExists) {
            // A game that lost the offer's template: only the flight's own panels are left.
            std::vector<std::pair<std::string, Prefabs::Builder>> kept;
            for (const char* name : {"UI/Canvas", "UI/PausePanel", "UI/LoadPanel", "UI/TipsPanel"})
                kept.emplace_back(name, Prefabs::Get(name));
            Prefabs::Clear();
            for (auto& [name, builder] : kept) Prefabs::Register(name, builder);
        } else {
            contrail::RegisterFlightPanels();
        }
        GameSeconds(3.1f);
        gpm->Pause();
        PausePanel* panel = UIManager::Instance().GetPanel<PausePanel>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->notice, nullptr);
        PlayerPrefs::SetInt("Brawns", 0);
        panel->OnRestart();
        const float clock = gpm->missionTimerValue;
        Frames(180);  // three seconds of the player reading the cards
        EXPECT_FLOAT_EQ(Time::timeScale(), PausePanel::kPausedTimeScale);
        EXPECT_LT(gpm->missionTimerValue - clock, 0.01f) << "the flight ran on behind the cards";
        EXPECT_NE(UIManager::Instance().GetPanel<PausePanel>(), nullptr) << "the pause panel stays up";
        if (offerExists) {
            EXPECT_NE(UIManager::Instance().GetPanel<contrail::BrawnPanel>(), nullptr) << "the offer really opened";
            EXPECT_FALSE(panel->notice->gameObject()->activeSelf());
            UIManager::Instance().HidePanel("BrawnPanel");
            Frames(60);
            EXPECT_FLOAT_EQ(Time::timeScale(), PausePanel::kPausedTimeScale) << "closing the offer leaves the pause";
        } else {
            EXPECT_FALSE(UIManager::Instance().IsOpen("BrawnPanel"));
            EXPECT_TRUE(panel->notice->gameObject()->activeInHierarchy()) << "the refusal shows";
            EXPECT_FALSE(panel->notice->text.empty());
        }
        panel->OnResume();
        EXPECT_EQ(Time::timeScale(), 1.f);
        Frames(60);
        ASSERT_EQ(UIManager::Instance().GetPanel<PausePanel>(), nullptr);
    }
}

TEST_F(PauseTest, PauseSettingsToggleTheSchemeOnlyTowardsTheWantedOne) {
    GameObject* go = GameObject::Create("PauseSettings");
    go->SetActive(false);
    auto* pm = go->AddComponent<contrail::PauseManager>();
    GameObject* tilt = GameObject::Create("Tilt");
    GameObject* stick = GameObject::Create("Stick");
    pm->m_ControlScheme = {tilt, stick};
    // The stored value picks the visible entry of m_ControlScheme: 0 is tilt, 1 is stick. It has
    // to be written before activation, which applies it.
    PlayerPrefs::SetInt("Joystick_State", 0);
    go->SetActive(true);
    EXPECT_TRUE(contrail::PauseManager::IsOpaque(tilt));
    EXPECT_FALSE(contrail::PauseManager::IsOpaque(stick));
    pm->CheckState(false);
    pm->CheckType(5);  // tilt wanted, tilt shown: nothing changes
    EXPECT_EQ(PlayerPrefs::GetInt("Joystick_State"), 0);
    pm->CheckState(true);
    pm->CheckType(4);  // another type never toggles
    EXPECT_TRUE(contrail::PauseManager::IsOpaque(tilt));
    // The wanted state set by CheckState(true) survived the ignored type 4, so type 5 now finds it
    // different from the stored 0, swaps the two pictures and stores 1.
    pm->CheckType(5);
    EXPECT_TRUE(contrail::PauseManager::IsOpaque(stick));
    EXPECT_FALSE(contrail::PauseManager::IsOpaque(tilt));
    EXPECT_EQ(PlayerPrefs::GetInt("Joystick_State"), 1);
}
