// The ways out: the quit and log-out pages of a page stack, the side-card offer that freezes
// the game while it is up, and the start scene whose loading bar leads to the main menu.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "engine/ui/UI.h"
#include "panels/KeyNav.h"
#include "panels/StartPanel.h"
#include "panels/UIManager.h"
#include "startup/ExitManager.h"
#include "startup/LogoutManager.h"
#include "startup/sidebarPanel.h"

using namespace contrail;
using namespace engine;
using contrail::testing::StartupTest;

namespace {

class ExitDialogs : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        Load("MainMenu");
        for (const char* name : {"Title", "Mode", "Confirm"}) pages.emplace_back(GameObject::Create(name));
        pages[0]->SetActive(false);
    }
    template <class Manager>
    Manager* OnConfirmPage() {
        auto* m = pages[2]->AddComponent<Manager>();
        m->m_Panels = pages;
        scripted->ClearRequests();
        return m;
    }
    std::vector<Ref<GameObject>> pages;
};

}  // namespace

// "No" leaves the question for the stack's first page; only the log-out page tells the native
// side the player is home again.
TEST_F(ExitDialogs, NoGoesBackToTheFirstPageAndOnlyLogoutSendsTheHomePlacement) {
    {
        auto* exit = OnConfirmPage<ExitManager>();
        exit->No();
        EXPECT_TRUE(scripted->requests().empty());
        EXPECT_TRUE(pages[0]->activeSelf());
        EXPECT_FALSE(pages[2]->activeSelf());
    }
    pages[2]->SetActive(true);
    pages[0]->SetActive(false);
    {
        auto* logout = OnConfirmPage<LogoutManager>();
        logout->No();
        ASSERT_EQ(scripted->requests().size(), 1u);
        EXPECT_EQ(scripted->Last().command, "ADShowNative");
        EXPECT_EQ(scripted->Last().parameter, "106");
        EXPECT_TRUE(pages[0]->activeSelf());
        EXPECT_FALSE(pages[2]->activeSelf());
    }
}

TEST_F(ExitDialogs, YesQuitsOrLogsOutThroughTheNativeSide) {
    auto* exit = OnConfirmPage<ExitManager>();
    exit->Yes();
    EXPECT_EQ(scripted->Count("ADShowQuit"), 1);
    EXPECT_EQ(scripted->requests().size(), 1u);
    exit->ExitURLOpen();
    EXPECT_EQ(scripted->requests().size(), 1u);

    auto* logout = OnConfirmPage<LogoutManager>();
    logout->Yes();
    EXPECT_EQ(scripted->Count("onLogout"), 1);
    EXPECT_EQ(scripted->requests().size(), 1u);
    EXPECT_TRUE(pages[0]->activeSelf());
    EXPECT_FALSE(pages[2]->activeSelf());
}

TEST_F(ExitDialogs, TheSideCardFreezesTheGameUntilEitherWayOut) {
    struct Case {
        const char* way;
        bool sideCardView;
    };
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Of(canvas);
    sidebarPanel* side = BuildSidebarPanel(canvas->transform());
    ASSERT_NE(side, nullptr);
    EXPECT_FALSE(side->gameObject()->activeSelf());
    for (const Case& c : {Case{"close", false}, Case{"go", true}, Case{"escape", false}, Case{"pad:a", true}}) {
        SCOPED_TRACE(c.way);
        scripted->ClearRequests();
        side->OnSidebarBtn();
        EXPECT_TRUE(side->gameObject()->activeSelf());
        EXPECT_EQ(Time::timeScale(), 0.f);
        Step(2);  // the game stands, the card still takes keys
        const std::string way = c.way;
        if (way == "close") side->close();
        else if (way == "go") side->Onclick();
        else Press(way);
        EXPECT_FALSE(side->gameObject()->activeSelf());
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_EQ(scripted->Count("onShowSideCardView"), c.sideCardView ? 1 : 0);
    }
}

TEST_F(ExitDialogs, TheStartSceneRunsAtNormalSpeedAndItsBarLeadsToTheMenu) {
    Time::setTimeScale(0.f);  // as a frozen result screen leaves it
    menuBuilds = 0;
    Load(startup::kStartScene);
    Step();
    EXPECT_EQ(Time::timeScale(), 1.f);
    auto* panel = UIManager::Instance().GetPanel<StartPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Placements("102"), 1);
    ASSERT_EQ(scripted->Count("CustomizeImg"), 1);
    EXPECT_EQ(scripted->RequestsOf("CustomizeImg")[0].parameter, "1");
    scripted->Answer("callImgArr", "1_Zov_");  // no picture: the background stays black
    Run(0.5f);
    EXPECT_GT(panel->loadingBar->fillAmount, 0.f);
    EXPECT_LT(panel->loadingBar->fillAmount, 1.f);
    EXPECT_EQ(panel->background->color.r, 0.f);
    EXPECT_EQ(menuBuilds, 0);
    EXPECT_GT(RunUntil([] { return Active("MainMenu"); }, 2.f), 0.f);
    EXPECT_EQ(menuBuilds, 1);
    Run(1.f);
    EXPECT_EQ(UIManager::Instance().GetPanel<StartPanel>(), nullptr);
    EXPECT_EQ(menuBuilds, 1);
}

// Escape closes the side card; the screen under it, whose keys come back that same frame,
// must not take the same Escape as its own way back.
TEST_F(ExitDialogs, TheKeyThatClosesTheSideCardIsNotTheScreensToo) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Of(canvas);
    sidebarPanel* side = BuildSidebarPanel(canvas->transform());  // made first, so it updates first
    GameObject* screen = GameObject::Create("Screen", canvas->transform());
    RectTransform::Of(screen);
    int backs = 0;
    auto* nav = screen->AddComponent<KeyNav>();
    nav->onBack = [&] { ++backs; };
    Step(2);
    side->OnSidebarBtn();
    Step(2);
    EXPECT_FALSE(nav->hasKeys());
    Press("escape");
    EXPECT_FALSE(side->gameObject()->activeSelf());
    EXPECT_TRUE(nav->hasKeys());
    EXPECT_EQ(backs, 0);
    Press("escape");
    EXPECT_EQ(backs, 1);
}
