// The daily-task list reads the stored statistics against the thresholds, and each complete
// task pays its 500 coins once, for good.
#include "MetaFixture.h"
#include "meta/ShortTaskManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/PlayerPrefManager.h"
#include "progress/ProgressKeys.h"

using contrail::PlayerPrefManager;
using contrail::ShortTaskManager;
using contrail::UIManager;
namespace keys = contrail::keys;

namespace {

// The tests here seed the stored statistics first and open the list afterwards, because the panel
// is expected to show the state it finds in the store. Select a row with ButtonClick, then claim
// with ClaimButton, which acts on the selected row.
class DailyTasks : public meta_test::MetaTest {
protected:
    // Steps 30 frames after the show, so that a caller gets a panel whose rows are ready to be
    // read and clicked.
    ShortTaskManager* Open() {
        auto* p = UIManager::Instance().ShowPanel<ShortTaskManager>();
        Frames(30);
        return p;
    }
    // Lets the hidden panel finish closing for 60 frames before showing it again; a show that came
    // sooner could meet the panel still on its way out.
    ShortTaskManager* Reopen() {
        UIManager::Instance().HidePanel<ShortTaskManager>();
        Frames(60);
        return Open();
    }
};

}  // namespace

// Tries both sides of each boundary, one short of the threshold and exactly on it, so a strict
// comparison in place of an inclusive one would fail. Task is static and reads the store directly,
// so no panel is opened.
TEST_F(DailyTasks, EachTaskIsItsStatisticAgainstItsThreshold) {
    struct Case {
        std::string_view key;
        int task;
        int threshold;
        // Carries the closing bracket as well, so a plain count is written as ")" and a distance
        // as " KM)".
        const char* unit;  // nullptr: a yes/no task without a progress text
    };
    // Two tasks may share one statistic with different thresholds, as tasks 6 and 8 do; every row
    // writes its key before reading, so the order of rows doesn't matter.
    const Case cases[] = {
        {keys::FlyDistance, 0, 15000, " KM)"},   {keys::FlyDistance, 3, 100000, " KM)"},
        {keys::FlyHeight, 4, 10000, " FEET)"},  {keys::Speed200Km2Min, 5, 1, nullptr},
        {keys::MaxCrash, 6, 10, ")"},           {keys::MaxCrash, 8, 30, ")"},
        {keys::ContinueLanding, 9, 10, ")"},    {keys::ContinueLanding, 10, 20, ")"},
        {keys::ContinueMissionComplete, 11, 5, ")"}, {keys::MaxFlip, 13, 10, ")"},
        {keys::AdWatch, 14, 5, ")"},            {keys::BelugaUnlock, 16, 1, nullptr},
        {keys::FighterUnlock, 17, 1, nullptr},  {keys::FreeFlightCompleteCount, 18, 5, ")"},
        {keys::EnemyDestroy, 19, 5, ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("task " + std::to_string(c.task));
        // For task 6 this stores 9 and expects "(9/10)", incomplete; storing 10 further down
        // completes it. For a yes/no task it stores 0.
        engine::PlayerPrefs::SetInt(c.key, c.threshold - 1);
        ShortTaskManager::TaskState t = ShortTaskManager::Task(c.task, false);
        EXPECT_FALSE(t.complete);
        if (c.unit)
            EXPECT_EQ(t.progress, "(" + std::to_string(c.threshold - 1) + "/" + std::to_string(c.threshold) + c.unit);
        else
            EXPECT_EQ(t.progress, "");
        engine::PlayerPrefs::SetInt(c.key, c.threshold);
        EXPECT_TRUE(ShortTaskManager::Task(c.task, false).complete);
    }
    engine::PlayerPrefs::SetInt(keys::FlyDistance, 14999);
    // The second argument switches the unit to Chinese and leaves the numbers alone.
    EXPECT_EQ(ShortTaskManager::Task(0, true).progress, "(14999/15000 千米)");
    // A yes/no task tests for equality with 1, so a value above its threshold doesn't count as
    // done.
    engine::PlayerPrefs::SetInt(keys::Speed200Km2Min, 2);
    EXPECT_FALSE(ShortTaskManager::Task(5, false).complete) << "a flag is set only by 1";
}

TEST_F(DailyTasks, TheListShowsTwentyTasksAndAClaimOnlyForACompleteOne) {
    PlayerPrefManager::setMaxCrash(10);  // task 6 done
    PlayerPrefManager::setFighterUnlock();  // task 17, a yes/no task
    ShortTaskManager* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->_shortTasks.size(), 20u);
    // Rows are indexed from 0 while object names and shown numbers start at 1, so index 6 is
    // "Objective7" and "7.".
    EXPECT_EQ(p->_shortTasks[6]._obj->name(), "Objective7");
    EXPECT_EQ(p->_shortTasks[6].seqText->text, "7.");
    EXPECT_EQ(p->_shortTasks[6]._remanigText->text, "(10/10)");
    EXPECT_TRUE(p->_shortTasks[6].isComplete);
    EXPECT_FALSE(p->_shortTasks[7].isComplete);
    EXPECT_FALSE(p->_shortTasks[5].readyMark->activeSelf());
    // The list opens with task 0 selected, and no distance was stored, so the claim button has to
    // start hidden.
    EXPECT_EQ(p->currentIndex, 0);
    EXPECT_TRUE(p->_shortTasks[17].readyMark->activeSelf()) << "no count to show it is done";
    EXPECT_FALSE(p->_shortTasks[17]._remanigText->gameObject()->activeSelf());
    EXPECT_FALSE(p->_claimButton->gameObject()->activeSelf());
    // Calls the handler directly although its button is hidden, to show that it checks
    // completeness itself.
    p->ClaimButton();
    EXPECT_EQ(coins(), 0) << "task 0 is not done";
    p->ButtonClick(17);
    p->ClaimButton();
    EXPECT_EQ(coins(), 500);
    EXPECT_FALSE(p->_shortTasks[17].readyMark->activeSelf()) << "claimed now";
    EXPECT_TRUE(p->_shortTasks[17].checkedImage->activeSelf());
    p->ButtonClick(6);
    EXPECT_TRUE(p->_claimButton->gameObject()->activeSelf());
    // The width marks the selection: the clicked row takes selectSize and row 0, selected at
    // opening, stays at unSelectSize.
    EXPECT_EQ(engine::RectTransform::Of(p->_shortTasks[6]._bgPanel->gameObject())->sizeDelta.x, p->selectSize);
    EXPECT_EQ(engine::RectTransform::Of(p->_shortTasks[0]._bgPanel->gameObject())->sizeDelta.x, p->unSelectSize);
}

TEST_F(DailyTasks, AClaimPaysFiveHundredOnceAndStaysClaimed) {
    // One distance completes several tasks, which leaves task 2 unclaimed for the end of the test
    // after task 3 is paid.
    PlayerPrefManager::setMaxFlyDistance(100000);  // tasks 0 to 3
    ShortTaskManager* p = Open();
    p->ButtonClick(3);
    // Goes through the button's event, so the wiring is tested along with the handler.
    p->_claimButton->onClick.Invoke();
    EXPECT_EQ(coins(), 500);
    EXPECT_TRUE(PlayerPrefManager::getClaimedTask(3));
    EXPECT_FALSE(p->_claimButton->gameObject()->activeSelf());
    EXPECT_TRUE(p->_shortTasks[3].checkedImage->activeSelf());
    p->ClaimButton();
    EXPECT_EQ(coins(), 500) << "a second press pays nothing";

    Restart();
    // The UI system and the panel registrations are set up again after the restart, before any
    // panel is shown.
    engine::ui::EnsureSystem();
    contrail::RegisterMetaPanels();
    // The pointer from before the restart must not be used again, so it is replaced here.
    p = Reopen();
    p->ButtonClick(3);
    EXPECT_FALSE(p->_claimButton->gameObject()->activeSelf()) << "not offered again after a restart";
    p->ClaimButton();
    EXPECT_EQ(coins(), 500);
    // Claims are remembered per task: 500 from task 3 plus 500 from task 2 makes 1000.
    p->ButtonClick(2);
    p->ClaimButton();
    EXPECT_EQ(coins(), 1000) << "another complete task still pays";
}
