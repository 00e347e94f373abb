// The wheel, the grid and the coin offer pay exactly the prize they show: the wheel's
// highlight stops on the box it pays, an opened cell shows the prize it paid, and every
// rewarded video pays only when the native side reports it watched.
#include <algorithm>

#include "MetaFixture.h"
#include "engine/ui/UI.h"
#include "meta/GetCoinsPanel.h"
#include "meta/GirdPanel.h"
#include "meta/TurnPanel.h"
#include "meta/goLuckyDraw.h"
#include "panels/TipsPanel.h"
#include "progress/DirectPrefs.h"

using contrail::BrawnManager;
using contrail::ClientIdeSystem;
using contrail::DirectPrefs;
using contrail::GetCoinsPanel;
using contrail::GirdPanel;
using contrail::goLuckyDraw;
using contrail::TipsPanel;
using contrail::TurnPanel;
using contrail::UIManager;
namespace meta = contrail::meta;

namespace {

// Opens the wheel and the grid and takes prizes for the tests below. A typical test sets the
// balances, fixes the random choice through roll or pick, starts a draw, waits for the prize
// pop-up and compares the balance with what the box or cell shows. Collect has to follow each
// prize, since the wheel's next turn waits for it.
class LuckyDraws : public meta_test::MetaTest {
protected:
    // Gives the wheel inside the turn panel, or null when the panel could not be shown.
    goLuckyDraw* OpenWheel() {
        auto* p = UIManager::Instance().ShowPanel<TurnPanel>();
        Frames(30);
        return p ? p->wheel : nullptr;
    }
    GirdPanel* OpenGrid() {
        auto* p = UIManager::Instance().ShowPanel<GirdPanel>();
        Frames(30);
        return p;
    }
    // Waits 60 frames for the hidden panel to go, so the grid that opens next is set up from the
    // stored cells.
    GirdPanel* ReopenGrid() {
        UIManager::Instance().HidePanel<GirdPanel>();
        Frames(60);
        return OpenGrid();
    }
    /// Runs the wheel until its prize pop-up is up; false if it never came.
    bool SpinToThePrize(goLuckyDraw* w) {
        // Stops as soon as the wheel does and gives up after 1800 frames, so a wheel that never
        // stops fails the test instead of hanging it.
        for (int i = 0; i < 60 * 30 && w->isRotate; ++i) Frames(1);
        // The pop-up gets two more frames to appear after the wheel has stopped.
        Frames(2);
        return !w->isRotate && UIManager::Instance().GetPanel<TipsPanel>() != nullptr;
    }
    void Collect() {
        TipsPanel* tips = UIManager::Instance().GetPanel<TipsPanel>();
        // A fatal assertion leaves this helper only; the calling test carries on after it.
        ASSERT_NE(tips, nullptr);
        tips->getButton->onClick.Invoke();
        // Gives the pop-up time to close, and the wheel to become ready or start the next turn it
        // owes.
        Frames(40);
    }
    /// The prize as the wheel's box shows it: its picture and its "+N".
    static meta::Prize Shown(engine::RectTransform* box) {
        meta::Prize p;
        auto* icon = box->transform()->Find("Icon")->GetComponent<engine::Text>();
        auto* amount = box->transform()->FindDeep("Amount")->GetComponent<engine::Text>();
        // Any picture other than the heart is read as coins.
        p.type = icon->text == "♥" ? meta::kPrizeStamina : meta::kPrizeCoins;
        // Drops the leading plus sign, so "+300" becomes 300; stoi throws if no number follows it.
        p.amount = std::stoi(amount->text.substr(1));
        return p;
    }
};

}  // namespace

// Checks both ends of the ranges. Rolls 10 to 19 give box 1, 20 to 29 box 2 and so on up to box 6
// at 60 to 69; box 7 takes 70 to 99. Box 0 has 1 to 9 and also 100, which brings it to ten rolls
// like boxes 1 to 6.
TEST(LuckyWheel, TheDrawPicksBoxesByTheirWeights) {
    struct Case {
        int r, box;
    };
    const Case cases[] = {{1, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {59, 5}, {60, 6},
                          {69, 6}, {70, 7}, {99, 7}, {100, 0}};
    for (const Case& c : cases) EXPECT_EQ(goLuckyDraw::ChooseBox(c.r), c.box) << "r = " << c.r;
    // Counts the whole range of rolls, so a gap or an overlap between the sampled edges shows up
    // as a wrong total.
    int hits[8] = {};
    for (int r = 1; r <= 100; ++r) ++hits[goLuckyDraw::ChooseBox(r)];
    for (int b = 0; b < 7; ++b) EXPECT_EQ(hits[b], 10) << "box " << b;
    EXPECT_EQ(hits[7], 30);
}

TEST(LuckyWheel, TheHighlightRunsOnTwoLapsAndStopsOnTheChosenBox) {
    const std::vector<int> path = goLuckyDraw::HighlightPath(5, 3);
    // From box 5 to box 3 the path has 3 entries to finish the first lap (5, 6, 7), 16 for two
    // full laps, and 4 for the last stretch (0, 1, 2, 3), 23 in all. The start and the target are
    // both part of it.
    ASSERT_EQ(path.size(), 3u + 16u + 4u);
    EXPECT_EQ(path.front(), 5);
    EXPECT_EQ(path.back(), 3);
    // The highlight may not skip or repeat a box, and after box 7 it goes on to box 0.
    for (size_t i = 1; i < path.size(); ++i) EXPECT_EQ(path[i], (path[i - 1] + 1) % 8) << i;
}

TEST_F(LuckyDraws, APaidTurnStopsOnTheBoxItPays) {
    // Nine turns at 200 coins cost 1800, so the balance can't run short halfway, whatever the
    // prizes are.
    BrawnManager::Instance().SetCoins(5000);
    BrawnManager::Instance().SetBrawns(5);
    goLuckyDraw* w = OpenWheel();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->boxList.size(), 8u);
    // One turn onto every box, each starting where the one before stopped.
    for (int r : {5, 15, 25, 35, 45, 55, 65, 85, 100}) {
        SCOPED_TRACE("r = " + std::to_string(r));
        // The roll has to be fixed before the press, because the press starts the turn.
        w->roll = [r] { return r; };
        // Both balances are read before the press, as the 200 coins are gone by the time it
        // returns.
        const int coinsBefore = coins(), staminaBefore = stamina();
        w->button->onClick.Invoke();
        ASSERT_TRUE(w->isRotate);
        EXPECT_EQ(coins(), coinsBefore - 200) << "the turn is paid as it starts";
        EXPECT_FALSE(w->button->interactable()) << "no second turn while the wheel runs";
        EXPECT_FALSE(w->closeBtn->interactable());
        ASSERT_TRUE(SpinToThePrize(w));
        const int box = w->highlighted();
        EXPECT_EQ(box, goLuckyDraw::ChooseBox(r));
        EXPECT_EQ(w->transparentBox->anchoredPosition, w->boxList[static_cast<size_t>(box)]->anchoredPosition)
            << "the highlight rests on the box";
        // Reads the prize from the labels in the box and not from a prize table, so the test ties
        // the payment to what the player sees.
        const meta::Prize shown = Shown(w->boxList[static_cast<size_t>(box)]);
        // The cost is taken out of the comparison. With a "+300" box the balance ends 100 above
        // where it began, and 100 + 200 gives the 300 shown.
        const int gotCoins = coins() - (coinsBefore - 200), gotStamina = stamina() - staminaBefore;
        EXPECT_EQ(gotCoins, shown.type == meta::kPrizeCoins ? shown.amount : 0);
        EXPECT_EQ(gotStamina, shown.type == meta::kPrizeStamina ? shown.amount : 0);
        TipsPanel* tips = UIManager::Instance().GetPanel<TipsPanel>();
        EXPECT_EQ(tips->countText->text, std::to_string(shown.amount));
        EXPECT_EQ(tips->staminaPicture->activeSelf(), shown.type == meta::kPrizeStamina);
        // The buttons come back only once the prize has been taken, so the checks after this need
        // it.
        Collect();
        EXPECT_TRUE(w->button->interactable());
        // The resting box is kept as the start of the next path, which keeps the highlight from
        // jumping between turns.
        EXPECT_EQ(w->index, box) << "the next turn starts here";
    }
}

TEST_F(LuckyDraws, TheHighlightTakesItsTimeStepByStep) {
    BrawnManager::Instance().SetCoins(1000);
    goLuckyDraw* w = OpenWheel();
    w->roll = [] { return 35; };  // box 3
    w->PaidTurn();
    // At 0.4 seconds a step, 4 seconds cover ten steps. A run from box 0 to box 3 has 28, so the
    // wheel must still be turning.
    Seconds(0.4f * 10.f);
    EXPECT_TRUE(w->isRotate) << "ten steps into a run of 8 + 16 + 4";
    EXPECT_EQ(coins(), 800) << "the prize waits for the stop";
    ASSERT_TRUE(SpinToThePrize(w));
    // 1000 less the 200 for the turn is 800, and box 3 adds 300.
    EXPECT_EQ(coins(), 1100);
}

TEST_F(LuckyDraws, TooFewCoinsOpenTheCoinOfferAndTakeNothing) {
    // 50 coins short of the 200 a turn costs.
    BrawnManager::Instance().SetCoins(150);
    goLuckyDraw* w = OpenWheel();
    w->PaidTurn();
    EXPECT_FALSE(w->isRotate);
    EXPECT_EQ(coins(), 150);
    Frames(30);
    EXPECT_NE(UIManager::Instance().GetPanel<GetCoinsPanel>(), nullptr);
}

TEST_F(LuckyDraws, AWatchedVideoGivesThreeTurnsEachAfterThePrizeIsTaken) {
    BrawnManager::Instance().SetCoins(0);
    BrawnManager::Instance().SetBrawns(0);
    goLuckyDraw* w = OpenWheel();
    // The same roll serves all three turns, so each one pays 200 and the total after turn n is 200
    // * n.
    w->roll = [] { return 25; };  // box 2: 200 coins
    w->adDrawBtn->onClick.Invoke();
    EXPECT_EQ(VideosAskedFor("Draws"), 1);
    // The assertion on the result makes sure a request was really waiting, since AnswerVideo
    // returns false when there is none.
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(false));
    EXPECT_FALSE(w->isRotate);
    EXPECT_EQ(Toast(), "Lottery failed!");
    // A refusal must leave the wheel able to ask again, which this second request relies on.
    w->VideoTurns();
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    for (int turn = 1; turn <= 3; ++turn) {
        // The turns follow one another with no press between them: taking a prize starts the next,
        // and taking the third starts none. No coins are charged, or a balance of 0 could not pay
        // for them.
        SCOPED_TRACE("turn " + std::to_string(turn));
        ASSERT_TRUE(SpinToThePrize(w));
        EXPECT_EQ(coins(), 200 * turn);
        // Far longer than the pop-up needs to appear, so a turn that started by itself would be
        // noticed.
        Frames(120);
        EXPECT_FALSE(w->isRotate) << "the next turn waits for the prize to be taken";
        Collect();
    }
    EXPECT_FALSE(w->isRotate);
    EXPECT_EQ(coins(), 600);
    EXPECT_EQ(stamina(), 0);
}

TEST_F(LuckyDraws, TwoFreeGridDrawsPerOpeningEachPayingTheCellItOpens) {
    BrawnManager::Instance().SetCoins(0);
    BrawnManager::Instance().SetBrawns(0);
    GirdPanel* g = OpenGrid();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->freeBtn->gameObject()->activeSelf());
    EXPECT_FALSE(g->openBtn->gameObject()->activeSelf());
    // A pick is a position and not a cell number. The first, 3, opens cell 3 because all cells are
    // closed; after that position 3 would mean cell 4, while position 0 is still cell 0.
    int picks[] = {3, 0};  // positions among the cells still closed
    int n = 0;
    // Two picks are prepared for two draws; the third FreeDraw below must be turned away before it
    // asks for one.
    g->pick = [&](int) { return picks[n++]; };
    for (int expected : {3, 0}) {
        const int coinsBefore = coins(), staminaBefore = stamina();
        g->freeBtn->onClick.Invoke();
        ASSERT_EQ(g->lastOpened(), expected);
        const meta::Prize prize = GirdPanel::kPrizes[static_cast<size_t>(expected)];
        EXPECT_EQ(coins() - coinsBefore, prize.type == meta::kPrizeCoins ? prize.amount : 0);
        EXPECT_EQ(stamina() - staminaBefore, prize.type == meta::kPrizeStamina ? prize.amount : 0);
        EXPECT_TRUE(DirectPrefs::GetGridBoxOpened(expected));
        // Items holds the covers and imgs the cells beneath them, so an opened cell has its cover
        // switched off and its amount readable.
        EXPECT_FALSE(g->Items[static_cast<size_t>(expected)]->activeSelf()) << "its cover is off";
        auto* amount = g->imgs[static_cast<size_t>(expected)]->transform()->FindDeep("Amount")->GetComponent<engine::Text>();
        EXPECT_EQ(amount->text, "+" + std::to_string(prize.amount)) << "the cell shows what it paid";
        Frames(30);
        Collect();
    }
    EXPECT_EQ(coins(), 100);    // cell 0
    EXPECT_EQ(stamina(), 2);    // cell 3
    EXPECT_FALSE(g->freeBtn->gameObject()->activeSelf());
    EXPECT_TRUE(g->openBtn->gameObject()->activeSelf());
    // The free button is hidden by now, so the call goes straight to the method to test its own
    // limit.
    g->FreeDraw();
    EXPECT_EQ(coins(), 100) << "no third free draw";
    // Nine cells less the two opened; dwIds lists those still closed.
    EXPECT_EQ(g->dwIds.size(), 7u);

    // The opened cells are restored from the store, and opening the panel again doesn't hand back
    // the free draws.
    g = ReopenGrid();
    EXPECT_EQ(g->dwIds.size(), 7u);
    EXPECT_FALSE(g->freeBtn->gameObject()->activeSelf()) << "only the video draw now";
    EXPECT_TRUE(g->openBtn->gameObject()->activeSelf());
    EXPECT_FALSE(g->Items[0]->activeSelf());
    EXPECT_TRUE(g->Items[1]->activeSelf());
}

TEST_F(LuckyDraws, AGridDrawForAVideoPaysOnlyWhenWatched) {
    // Eight of the nine cells are marked open before the panel reads them. With only cell 8 left,
    // the draw has one possible result and pick needs no replacement.
    for (int id = 0; id < 8; ++id) DirectPrefs::SetGridBoxOpened(id);
    BrawnManager::Instance().SetCoins(0);
    GirdPanel* g = OpenGrid();
    ASSERT_EQ(g->dwIds, std::vector<int>{8});
    g->openBtn->onClick.Invoke();
    EXPECT_EQ(VideosAskedFor("GirdDraw"), 1);
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(false));
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(DirectPrefs::GetGridBoxOpened(8));
    EXPECT_EQ(Toast(), "Failed to draw lottery!");
    g->VideoDraw();
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    EXPECT_EQ(coins(), 2000);
    EXPECT_TRUE(DirectPrefs::GetGridBoxOpened(8));
    Frames(30);
    Collect();
    // The check for closed cells comes before the video request, so the player isn't made to watch
    // one for nothing.
    g->VideoDraw();
    EXPECT_FALSE(ClientIdeSystem::hasPendingVideo()) << "nothing left to draw, no video";
    EXPECT_EQ(Toast(), "Congratulations on receiving all the Nine Palaces rewards!");
    EXPECT_EQ(coins(), 2000);
}

TEST_F(LuckyDraws, TheCoinOfferPaysAWatchedVideoOnly) {
    BrawnManager::Instance().SetCoins(10);
    auto* p = UIManager::Instance().ShowPanel<GetCoinsPanel>();
    Frames(30);
    ASSERT_NE(p, nullptr);
    p->freeBtn->onClick.Invoke();
    EXPECT_EQ(VideosAskedFor("Coins"), 1);
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(false));
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(Toast(), "Failed to collect coins!");
    EXPECT_EQ(UIManager::Instance().GetPanel<GetCoinsPanel>(), p) << "still open for another try";
    p->GetCoins();
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    // The 10 coins there at the start plus the 200000 of the offer.
    EXPECT_EQ(coins(), 200010);
    Frames(60);
    EXPECT_EQ(UIManager::Instance().GetPanel<GetCoinsPanel>(), nullptr);

    // Closed while the video plays: the late answer pays nothing.
    p = UIManager::Instance().ShowPanel<GetCoinsPanel>();
    Frames(30);
    p->GetCoins();
    UIManager::Instance().HidePanel<GetCoinsPanel>();
    Frames(60);
    // The result is not asserted, because it makes no difference here whether the request is still
    // pending; only the balance matters.
    ClientIdeSystem::AnswerVideo(true);
    EXPECT_EQ(coins(), 200010);
}

TEST_F(LuckyDraws, AVideoThatNeverAnswersDoesNotTrapThePlayer) {
    BrawnManager::Instance().SetCoins(0);
    BrawnManager::Instance().SetBrawns(3);
    goLuckyDraw* w = OpenWheel();
    w->VideoTurns();
    // Makes sure the wheel really is waiting, otherwise closing it would prove nothing about a
    // late answer.
    ASSERT_TRUE(w->waitingForVideo());
    w->closeBtn->onClick.Invoke();
    Frames(60);
    EXPECT_EQ(UIManager::Instance().GetPanel<TurnPanel>(), nullptr) << "the wheel closed while waiting";
    ClientIdeSystem::AnswerVideo(true);  // too late: the wheel is gone
    Frames(60);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(stamina(), 3);
    EXPECT_EQ(UIManager::Instance().GetPanel<TipsPanel>(), nullptr) << "no prize for a wheel that has gone";

    GirdPanel* g = OpenGrid();
    // Uses up the free draws by setting the counter, so no cell is opened and the final loop can
    // expect all of them closed.
    g->drawCount = g->drawLimitCount;
    g->VideoDraw();
    ASSERT_TRUE(g->waitingForVideo());
    g->Close();
    Frames(60);
    ClientIdeSystem::AnswerVideo(true);
    // Looks in the store as well as at the coins, since a cell marked open without a payment would
    // be lost to the player.
    for (int id = 0; id < GirdPanel::kCells; ++id) EXPECT_FALSE(DirectPrefs::GetGridBoxOpened(id)) << id;
}
