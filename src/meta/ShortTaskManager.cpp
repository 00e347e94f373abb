/*
 * Shows the task list and pays out finished tasks. Init fills in default texts and colours, wires
 * the buttons once, builds the rows from the caller's template and selects the first. The task
 * number links everything: it indexes the threshold table, both text lists and the rows, and is
 * the key of the stored claimed mark. Task() works out a task's state from the saved statistics
 * whenever it is asked, so the rows and the claim button hold no truth of their own. ButtonClick
 * moves the selection, ClaimButton pays it, and both draw again from Task().
 */
#include "meta/ShortTaskManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "meta/MetaPanels.h"
#include "panels/KeyNav.h"
#include "panels/UIManager.h"
#include "panels/UiKit.h"
#include "progress/BrawnManager.h"
#include "progress/PlayerPrefManager.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;

namespace {

// The saved counters a task can measure. Several tasks may share one, so 20 crashes complete both
// the 10-crash and the 20-crash task.
enum class Stat { Distance, Height, Speed, Crash, Landing, Missions, Flip, Ads, Beluga, Fighter, FreeFlight, Enemy };

// The two suffixes are null together for the yes/no tasks, and Task() takes a null suffix to mean
// that there is no progress text.
struct TaskRow {
    Stat stat;
    int threshold;  // 1 for the yes/no tasks
    const char* suffix;
    const char* suffixCh;
};

// Task number -> statistic, threshold and the unit after the threshold in the progress text.
constexpr TaskRow kTasks[ShortTaskManager::kTaskCount] = {
    {Stat::Distance, 15000, "/15000 KM)", "/15000 千米)"},
    {Stat::Distance, 35000, "/35000 KM)", "/35000 千米)"},
    {Stat::Distance, 70000, "/70000 KM)", "/70000 千米)"},
    {Stat::Distance, 100000, "/100000 KM)", "/100000 千米)"},
    {Stat::Height, 10000, "/10000 FEET)", "/10000 英尺)"},
    {Stat::Speed, 1, nullptr, nullptr},
    {Stat::Crash, 10, "/10)", "/10)"},
    {Stat::Crash, 20, "/20)", "/20)"},
    {Stat::Crash, 30, "/30)", "/30)"},
    {Stat::Landing, 10, "/10)", "/10)"},
    {Stat::Landing, 20, "/20)", "/20)"},
    {Stat::Missions, 5, "/5)", "/5)"},
    {Stat::Flip, 5, "/5)", "/5)"},
    {Stat::Flip, 10, "/10)", "/10)"},
    {Stat::Ads, 5, "/5)", "/5)"},
    {Stat::Ads, 10, "/10)", "/10)"},
    {Stat::Beluga, 1, nullptr, nullptr},
    {Stat::Fighter, 1, nullptr, nullptr},
    {Stat::FreeFlight, 5, "/5)", "/5)"},
    {Stat::Enemy, 5, "/5)", "/5)"},
};

// Brings the statistics to one int scale. Flags become 0 or 1, so a threshold of 1 works for them
// with the same comparison as the counters.
int Read(Stat s) {
    switch (s) {
        case Stat::Distance: return PlayerPrefManager::getMaxFlyDistance();
        case Stat::Height: return PlayerPrefManager::getMaxFlyHeight();
        case Stat::Speed: return PlayerPrefManager::get200km2Min() ? 1 : 0;
        case Stat::Crash: return PlayerPrefManager::getMaxCrash();
        case Stat::Landing: return PlayerPrefManager::getContinueLanding();
        case Stat::Missions: return PlayerPrefManager::getContinueMissionComplete();
        case Stat::Flip: return PlayerPrefManager::getFlipCount();
        case Stat::Ads: return PlayerPrefManager::getAdWatchCount();
        case Stat::Beluga: return PlayerPrefManager::getBelugaUnlock() ? 1 : 0;
        case Stat::Fighter: return PlayerPrefManager::getFighterUnlock() ? 1 : 0;
        case Stat::FreeFlight: return PlayerPrefManager::getFreeFlightCompleteCount();
        case Stat::Enemy: return PlayerPrefManager::getEnemyDestroyCounter();
    }
    // The cases above cover the whole enum; this return only serves a value outside it.
    return 0;
}

// Used in rotation by BuildList: with five colours, rows 0 and 5 look the same.
const Color kRowColours[] = {Color::FromHex(0x2196F3), Color::FromHex(0xF48D02),
                             Color::FromHex(0x559D39), Color::FromHex(0xFF3A3B),
                             Color::FromHex(0xA14C9F)};

}  // namespace

// The order must match kTasks, because a text is joined to its threshold by position alone. The
// list is built on the first call and lives until the program ends, so the reference stays valid.
const std::vector<std::string>& ShortTaskManager::DefaultTaskList() {
    static const std::vector<std::string> list = {
        "Fly a total distance of 15000",
        "Fly a total distance of 35000",
        "Fly a total distance of 70000",
        "Fly a total distance of 100000",
        "Climb to an altitude of 10000",
        "Hold more than 20 m/s for 2 minutes in one flight",
        "Crash 10 times",
        "Crash 20 times",
        "Crash 30 times",
        "Land 10 times in a row without a crash",
        "Land 20 times in a row without a crash",
        "Complete 5 missions in a row",
        "Fly 5 rolls",
        "Fly 10 rolls",
        "Watch 5 videos",
        "Watch 10 videos",
        "Unlock the large cargo aircraft",
        "Unlock a fighter",
        "Complete 5 free-flight side missions",
        "Destroy 5 enemies",
    };
    return list;
}

// Same order and length as the English list; a change to one needs the same change here and in
// kTasks.
const std::vector<std::string>& ShortTaskManager::DefaultTaskListCh() {
    static const std::vector<std::string> list = {
        "累计飞行距离 15000",
        "累计飞行距离 35000",
        "累计飞行距离 70000",
        "累计飞行距离 100000",
        "飞到 10000 的高度",
        "一次飞行中保持 20 米/秒以上 2 分钟",
        "坠毁 10 次",
        "坠毁 20 次",
        "坠毁 30 次",
        "连续着陆 10 次不坠毁",
        "连续着陆 20 次不坠毁",
        "连续完成 5 个任务",
        "完成 5 次滚转",
        "完成 10 次滚转",
        "观看 5 次视频",
        "观看 10 次视频",
        "解锁大型货机",
        "解锁一架战斗机",
        "完成 5 个自由飞行支线任务",
        "摧毁 5 个敌人",
    };
    return list;
}

// Combines threshold, statistic and claimed mark without touching the panel. For 3 rolls on the
// ten-roll task it gives value 3, threshold 10, not complete, "(3/10)". The value is not capped,
// so 18 rolls read "(18/10)".
ShortTaskManager::TaskState ShortTaskManager::Task(int index, bool chinese) {
    TaskState t;
    // A number outside the table yields the default state, which is not complete and so can't be
    // claimed.
    if (index < 0 || index >= kTaskCount) return t;
    const TaskRow& row = kTasks[index];
    t.value = Read(row.stat);
    t.threshold = row.threshold;
    t.complete = t.value >= row.threshold;
    t.claimed = PlayerPrefManager::getClaimedTask(index);
    if (row.suffix) t.progress = "(" + std::to_string(t.value) + (chinese ? row.suffixCh : row.suffix);
    return t;
}

// Lists set before this call are kept; only empty ones get defaults. The colours must be in place
// before BuildList, which takes a remainder by their count.
void ShortTaskManager::Init() {
    if (taskList.empty()) taskList = DefaultTaskList();
    if (taskList_ch.empty()) taskList_ch = DefaultTaskListCh();
    if (colorList.empty()) colorList.assign(std::begin(kRowColours), std::end(kRowColours));
    // Listeners add up, so wiring twice would run one click twice. The flag also keeps the rows
    // from being created again.
    if (!built_) {
        built_ = true;
        // The listeners hold a Ref instead of a bare `this` and check it on each click, so a click
        // after the panel is gone does nothing.
        Ref<ShortTaskManager> self(this);
        if (_claimButton)
            _claimButton->onClick.AddListener([self] {
                if (ShortTaskManager* m = self.get()) m->ClaimButton();
            });
        if (closeBtn)
            closeBtn->onClick.AddListener([self] {
                if (ShortTaskManager* m = self.get()) m->Close();
            });
        BuildList();
    }
    DrawCoins();
    ButtonClick(0);
}

void ShortTaskManager::BuildList() {
    // Without a template or a content node there are no rows; ButtonClick then falls back to the
    // range of the task table.
    if (!temp || !content) return;
    const bool chinese = flightservices::IsChinese();
    Transform* parent = content->transform();
    // A caller's list may be longer than the table. The cap ensures that a row has a threshold
    // behind it.
    const size_t n = std::min(taskList.size(), static_cast<size_t>(kTaskCount));
    _shortTasks.clear();
    for (size_t i = 0; i < n; ++i) {
        GameObject* go = temp(parent);
        if (!go) break;
        go->setName("Objective" + std::to_string(i + 1));
        go->SetActive(true);
        ShortTaskPanel row;
        row.s_no = static_cast<int>(i);
        row._color = colorList[i % colorList.size()];
        row._obj = go;
        // Falls back to the main list when the Chinese one is too short for this row.
        row.taskInfo = chinese && i < taskList_ch.size() ? taskList_ch[i] : taskList[i];
        // The row's parts by position: the number badge and its text, then the background
        // with the description, the progress and the claimed mark.
        Transform* t = go->transform();
        // A template with fewer parts leaves the matching pointers null, which is why the code
        // below and the draw methods test them before use.
        if (t->childCount() >= 2) {
            Transform* badge = t->GetChild(0);
            Transform* bg = t->GetChild(1);
            if (badge->childCount() > 0) row.seqText = badge->GetChild(0)->GetComponent<Text>();
            if (auto* img = badge->GetComponent<Image>()) img->color = row._color;
            row._bgPanel = bg->GetComponent<Image>();
            if (bg->childCount() >= 3) {
                row._Destext = bg->GetChild(0)->GetComponent<Text>();
                row._remanigText = bg->GetChild(1)->GetComponent<Text>();
                row.checkedImage = bg->GetChild(2)->gameObject();
                if (bg->childCount() >= 4) row.readyMark = bg->GetChild(3)->gameObject();
            }
        }
        if (row.seqText) row.seqText->text = std::to_string(i + 1) + ".";
        if (row._Destext) row._Destext->text = row.taskInfo;
        if (RectTransform* rt = RectTransform::Of(go)) {
            // Places the row half a height below its top edge: with a height of 200, row 0 sits at
            // -100 and row 3 at -700.
            rt->anchoredPosition = {0.f, -rowHeight * static_cast<float>(i) - rowHeight * 0.5f};
        }
        if (row._bgPanel)
            if (auto* b = row._bgPanel->gameObject()->GetComponent<Button>()) {
                Ref<ShortTaskManager> self(this);
                // The listener keeps the number, not the row's address, since _shortTasks may move
                // its elements while it grows.
                const int index = static_cast<int>(i);
                b->onClick.AddListener([self, index] {
                    if (ShortTaskManager* m = self.get()) {
                        flightservices::PlayButtonSound();
                        m->ButtonClick(index);
                    }
                });
            }
        _shortTasks.push_back(row);
        // Draws the stored copy, because DrawRow also sets isComplete and the local `row` is about
        // to go.
        DrawRow(_shortTasks.back());
    }
    content->sizeDelta = {content->sizeDelta.x, rowHeight * static_cast<float>(n)};
}

// Refreshes what depends on progress: the progress text until the claim, the claimed mark after
// it, and the ready mark for a complete yes/no task. Selection colours belong to ButtonClick.
void ShortTaskManager::DrawRow(ShortTaskPanel& row) {
    const TaskState t = Task(row.s_no, flightservices::IsChinese());
    row.isComplete = t.complete;
    if (row._remanigText) {
        row._remanigText->gameObject()->SetActive(!t.progress.empty() && !t.claimed);
        row._remanigText->text = t.progress;
        row._remanigText->color = t.complete ? contrail::ui::colours::Good() : contrail::ui::colours::Dim();
    }
    if (row.checkedImage) row.checkedImage->SetActive(t.claimed);
    if (row.readyMark) row.readyMark->SetActive(t.complete && !t.claimed && t.progress.empty());
}

// Selects a row, clamping the index to the rows that exist, then restyles the whole list so the
// former selection loses its highlight.
void ShortTaskManager::ButtonClick(int index) {
    if (_shortTasks.empty()) {
        currentIndex = std::clamp(index, 0, kTaskCount - 1);
    } else {
        currentIndex = std::clamp(index, 0, static_cast<int>(_shortTasks.size()) - 1);
    }
    for (ShortTaskPanel& row : _shortTasks) {
        const bool selected = row.s_no == currentIndex;
        if (row._bgPanel) {
            row._bgPanel->color = selected ? selectButtonColor : unSelectButtonColor;
            if (RectTransform* rt = RectTransform::Of(row._bgPanel->gameObject()))
                rt->sizeDelta = {selected ? selectSize : unSelectSize, rt->sizeDelta.y};
        }
        if (row._Destext) row._Destext->color = selected ? row._color : Color::white();
    }
    // Only the flags are read here, so the language passed doesn't matter.
    const TaskState t = Task(currentIndex, false);
    // The button is hidden unless the selected task can be paid right now.
    if (_claimButton) _claimButton->gameObject()->SetActive(t.complete && !t.claimed);
    // Keep the chosen row in sight.
    if (content && !_shortTasks.empty()) {
        const float visible = 660.f;
        const float top = rowHeight * static_cast<float>(currentIndex);
        float y = content->anchoredPosition.y;
        if (top < y) y = top;
        // Scrolls down just far enough to show the whole row. From y = 0, row 5 spans 1000 to
        // 1200, so y becomes 1200 - 660 = 540; going back to row 2 then sets y to its top, 400.
        if (top + rowHeight > y + visible) y = top + rowHeight - visible;
        content->anchoredPosition = {content->anchoredPosition.x, std::max(0.f, y)};
    }
    AdShow::AdCom();
}

void ShortTaskManager::ClaimButton() {
    // Reads the saved statistics again instead of relying on the row's isComplete, which dates
    // from its last drawing.
    const TaskState t = Task(currentIndex, false);
    // Only a complete task, and only once: the claimed mark is stored before anything else
    // can press the button again.
    if (!t.complete || t.claimed) return;
    flightservices::PlayButtonSound();
    PlayerPrefManager::setClaimedTask(currentIndex);
    BrawnManager::Instance().AddCoins(kReward);
    meta::CoinsChanged();
    DrawCoins();
    // Selecting the same task again hides the claim button, now that the claimed mark is stored.
    ButtonClick(currentIndex);
    for (ShortTaskPanel& row : _shortTasks)
        if (row.s_no == currentIndex) DrawRow(row);
}

void ShortTaskManager::Close() {
    // A second press during the closing would otherwise play the sound and ask for the hide again.
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    UIManager::Instance().HidePanel<ShortTaskManager>();
}

void ShortTaskManager::DrawCoins() {
    if (coins) coins->text = std::to_string(BrawnManager::Instance().Coins());
}

void ShortTaskManager::Update() {
    // Keys belong to the pop-up on top, so this list ignores them while another one covers it or
    // while it closes.
    if (isClosing() || meta::PopUpAbove(this)) return;
    if (KeyNav::BackDown()) {
        Close();
    } else if (const int step = KeyNav::StepDown(); step != 0) {
        const int next = currentIndex + step;
        // Stepping past either end does nothing, where ButtonClick's clamp would select the same
        // row again.
        if (next >= 0 && next < static_cast<int>(_shortTasks.size())) ButtonClick(next);
    } else if (KeyNav::ConfirmDown()) {
        ClaimButton();
    }
}

}  // namespace contrail
