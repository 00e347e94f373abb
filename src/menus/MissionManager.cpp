/*
 * Runs the mission list for one grade at a time and turns taps, steps and buttons into stored
 * choices. OnEnable opens a grade: it reads the stored active grade, refreshes that grade's
 * entries from the catalogue and only then picks the starting entry, because InitialSelection
 * builds its cards from the records those entries hold. A new choice goes through
 * SetCurrentConfig, which writes the preferences, moves the selected look and redraws the summary
 * and the next button. ShowGrade stores another grade and runs OnEnable again. The visited flags
 * live outside the object, so they outlast it within one run of the game.
 */
#include "menus/MissionManager.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "flightscene/GameManager.h"
#include "menus/MainMenuManager.h"
#include "menus/MissionCards.h"
#include "menus/MissionConfig.h"
#include "panels/MainPanel.h"
#include "panels/UIManager.h"
#include "panels/UiKit.h"
#include "progress/AeroplanesContainer.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressKeys.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;
namespace col = ui::colours;

namespace {

/// Grades whose list has been opened since the game started; a grade's first visit goes to
/// its furthest open mission, later ones to the mission chosen last there.
std::array<bool, 5> gVisited{};
// The game manager the flags above belong to. It is only compared with the current one and never
// followed, so it may point to one that is gone.
const GameManager* gVisitedRun = nullptr;

// The flags are reached through here, not read directly, so that those of an earlier run are
// cleared before use.
std::array<bool, 5>& Visited() {
    // A new game manager is a new run of the game.
    if (gVisitedRun != GameManager::_instance) {
        gVisited = {};
        gVisitedRun = GameManager::_instance;
    }
    return gVisited;
}

// Indexed by grade from 0. DrawSummary, whose entries count grades from 1, takes one off.
const Color kGradeColours[5] = {{33 / 255.f, 150 / 255.f, 243 / 255.f, 1},
                                {244 / 255.f, 141 / 255.f, 2 / 255.f, 1},
                                {85 / 255.f, 157 / 255.f, 57 / 255.f, 1},
                                {1, 58 / 255.f, 59 / 255.f, 1},
                                {161 / 255.f, 76 / 255.f, 159 / 255.f, 1}};

// `grade` counts from 0 here while the key family counts from 1, so grade 0 uses key number 1.
std::string LastPlayedKey(int grade) {
    return keys::Family(keys::LastMissionPlayedGradePrefix, grade + 1);
}

}  // namespace

void MissionManager::ResetRunMemory() {
    gVisited = {};
    gVisitedRun = GameManager::_instance;
}

void MissionManager::Awake() {
    instance = this;
    // Back from a flight toward the list (the result screen's NEXT or mission list), the list
    // opens on the mission after the one flown; that holds for the list's first opening only.
    const GameManager* gm = GameManager::_instance;
    returnedFromFlight_ = gm && gm->mainMenuOpenCounter > 0;
}

void MissionManager::OnDestroy() {
    // A newer manager may already have taken the pointer, so only the one it names clears it.
    if (instance == this) instance = nullptr;
}

void MissionManager::OnEnable() {
    // Next sets this flag to ignore further presses; reopening the list makes the button work
    // again.
    leaving_ = false;
    // The stored value is clamped because it indexes arrays of five.
    grade_ = std::clamp(PlayerPrefsHelper::getActiveGrade(), 0, 4);
    if (MainMenuManager* m = MainMenuManager::instance) {
        m->ShowTopBar();
        m->setGrade();
    }
    ApplyTheme();
    // This is a copy of the grade's slots, so a slot changed in `gradeSlots` later reaches
    // `allConfig` only at the next OnEnable.
    allConfig = gradeSlots[static_cast<size_t>(grade_)];
    // Refreshes the open grade only. The entries of the other grades keep the record they read
    // last, and InitialSelection uses those as they are.
    for (auto& c : allConfig)
        if (MissionConfig* e = c.get()) e->SetMissionData();
    SetContentPosition();
    InitialSelection();
}

void MissionManager::ApplyTheme() {
    isGrade1 = grade_ == 0;
    isGrade2 = grade_ == 1;
    isGrade3 = grade_ == 2;
    isGrade4 = grade_ == 3;
    isGrade5 = grade_ == 4;
    for (size_t g = 0; g < gradeContents.size(); ++g)
        if (GameObject* go = gradeContents[g].get()) go->SetActive(static_cast<int>(g) == grade_);
    if (Image* img = headerImage.get()) img->color = kGradeColours[grade_];
    if (Text* t = headerText.get())
        t->text = flightservices::FanYi("等级 " + std::to_string(grade_ + 1),
                                        "GRADE " + std::to_string(grade_ + 1));
}

void MissionManager::InitialSelection() {
    std::vector<menu::MissionCard> cards;
    {
        std::vector<MissionsObjectConfig> records;
        // One record per mission number, in order, so that position n - 1 stays mission n. A
        // number without an entry gets an unlocked blank record, which holds its place and keeps
        // the later ones from shifting.
        for (int n = 1; n <= menu::kMissionCount; ++n) {
            MissionsObjectConfig r;
            r.isUnlocked = true;
            if (MissionConfig* e = Entry(n)) r = e->config;
            records.push_back(r);
        }
        cards = menu::BuildCards(records, flightservices::IsChinese());
    }
    std::array<bool, 5>& visited = Visited();
    menu::ListVisit visit = visited[static_cast<size_t>(grade_)] ? menu::ListVisit::Again
                                                                  : menu::ListVisit::FirstInRun;
    // Coming back from a flight outranks both other kinds of visit. The flag is dropped straight
    // after, so switching grades later does not count as another return.
    if (returnedFromFlight_) visit = menu::ListVisit::BackFromFlight;
    returnedFromFlight_ = false;
    visited[static_cast<size_t>(grade_)] = true;
    // Read before SetCurrentConfig below overwrites the same key with the new choice.
    const int last = PlayerPrefs::GetInt(LastPlayedKey(grade_));
    const int position = menu::InitialSelection(cards, grade_ + 1, visit, last);
    for (auto& c : allConfig)
        if (MissionConfig* e = c.get()) e->UnSelected();
    if (position >= 0 && static_cast<size_t>(position) < allConfig.size())
        if (MissionConfig* e = allConfig[static_cast<size_t>(position)].get()) SetCurrentConfig(e);
    // SetCurrentConfig has already done this when an entry was chosen; the call here covers a
    // position that has none.
    NextButtonDisplay();
}

void MissionManager::SetCurrentConfig(MissionConfig* config) {
    if (!config) return;
    // The key is made from the open grade, so `config` has to be one of `allConfig`; an entry of
    // another grade would be stored under the wrong key.
    PlayerPrefs::SetInt(LastPlayedKey(grade_), config->positionInGrade);
    currentConfig = config;
    isSelected = true;
    selectedTarget = config->positionInGrade;
    // The new choice is left out, so choosing the same entry again does not shrink it before
    // Selection grows it.
    for (auto& c : allConfig)
        if (MissionConfig* e = c.get(); e && e != config) e->Deselection();
    // Two counts of the same mission are stored: the seventh keeps index 6 here and number 7 on
    // the next line.
    SetMissionIndex(config->index);
    SetMission(config->number());
    missionSelectedNumber = config->positionInGrade;
    config->Selection();
    RunReport::Set("selected", std::to_string(config->number()));
    RunReport::Set("selected_open", config->unlocked() ? "1" : "0");
    DrawSummary();
    NextButtonDisplay();
    if (MainMenuManager* m = MainMenuManager::instance) m->ShowUnlockOffers();
}

void MissionManager::SetMission(int number) {
    PlayerPrefsHelper::setCurrentMission(number);
}

void MissionManager::SetMissionIndex(int index) {
    PlayerPrefsHelper::setMissionIndex(index);
}

// Next, Back and ShowGrade store the horizontal place before they leave, and OnEnable puts it back
// here. The vertical place is not touched.
void MissionManager::SetContentPosition() {
    if (RectTransform* rt = content.get())
        rt->anchoredPosition = {PlayerPrefsHelper::getXPos(), rt->anchoredPosition.y};
}

int MissionManager::selectedNumber() const {
    const MissionConfig* c = currentConfig.get();
    return c && isSelected ? c->number() : 0;
}

MissionConfig* MissionManager::Entry(int number) const {
    if (number < 1 || number > menu::kMissionCount) return nullptr;
    // Mission 8 gives (8 - 1) / 6 = 1 and (8 - 1) % 6 = 1, the second slot of the second grade.
    const auto& slots = gradeSlots[static_cast<size_t>((number - 1) / menu::kMissionsPerGrade)];
    const size_t p = static_cast<size_t>((number - 1) % menu::kMissionsPerGrade);
    return p < slots.size() ? slots[p].get() : nullptr;
}

// Covers every grade, not just the open one, because an unlock can cross over: mission 7, the
// first of the second grade, opens when mission 6 of the first is done.
void MissionManager::Redraw() {
    for (auto& slots : gradeSlots)
        for (auto& c : slots)
            if (MissionConfig* e = c.get()) e->SetMissionData();
    DrawSummary();
    NextButtonDisplay();
}

void MissionManager::NextButtonDisplay() {
    const MissionConfig* c = currentConfig.get();
    const bool open = c && isSelected && c->unlocked();
    if (Button* b = nextButton.get()) b->gameObject()->SetActive(open);
    // A locked choice loses the next button but keeps its summary on screen.
    if (CanvasGroup* g = summary.get()) g->gameObject()->SetActive(c != nullptr && isSelected);
}

void MissionManager::DrawSummary() {
    const MissionConfig* c = currentConfig.get();
    if (!c) return;
    if (Text* t = summaryName.get()) t->text = c->Name();
    if (Text* t = summaryBriefing.get()) t->text = c->Briefing();
    if (Text* t = summaryGrade.get())
        t->text = flightservices::FanYi("等级 " + std::to_string(c->grade),
                                        "GRADE " + std::to_string(c->grade));
    if (Image* p = summaryGradePill.get()) p->color = kGradeColours[std::clamp(c->grade, 1, 5) - 1];
    const std::array<std::string, 3> texts = c->Objectives();
    // Taken straight from the record and not from LitStars(), since each star here stands beside
    // its own objective.
    const std::array<bool, 3> done = {c->config.isObjective1, c->config.isObjective2,
                                      c->config.isObjective3};
    for (size_t i = 0; i < 3; ++i) {
        if (Text* t = objectives[i].get()) t->text = texts[i];
        if (Text* s = objectiveStars[i].get()) s->color = done[i] ? col::Accent() : Color{1, 1, 1, 0.2f};
    }
    if (Text* t = aircraftText.get()) {
        const int a = menu::RecommendedAircraft(c->number());
        const auto& list = AeroplanesContainer::StaticList();
        // An aircraft outside the list, such as -1, leaves the label as it was.
        if (a >= 0 && static_cast<size_t>(a) < list.size()) {
            const bool zh = flightservices::IsChinese();
            t->text = "<b>" + (zh ? list[static_cast<size_t>(a)].Name_ch : list[static_cast<size_t>(a)].Name) +
                      "</b>   " + (zh ? list[static_cast<size_t>(a)].Type_ch : list[static_cast<size_t>(a)].Type);
        }
    }
    if (CanvasGroup* g = summary.get()) {
        // Dropping the alpha and fading it back marks the change of mission. Unscaled time lets
        // the fade run while the game's time is stopped.
        g->alpha = 0.35f;
        Tween::Fade(g, 1.f, 0.2f).UseUnscaledTime();
    }
}

void MissionManager::Next() {
    if (leaving_) return;
    const MissionConfig* c = currentConfig.get();
    if (!c || !isSelected || !c->unlocked()) return;
    flightservices::PlayButtonSound();
    if (RectTransform* rt = content.get()) PlayerPrefsHelper::setXPos(rt->anchoredPosition.x);
    // The stored number decides here; SetCurrentConfig wrote it for the chosen entry.
    if (PlayerPrefsHelper::getCurrentMission() == 1) {
        // The training mission is flown in its own trainer and skips the aircraft choice.
        PlayerPrefsHelper::setCurrentMission(1);
        PlayerPrefsHelper::setAeroplane(4);
        GameManager* gm = GameManager::Ensure();
        // Returns before `leaving_` is set, so a load already under way does not leave the button
        // dead afterwards.
        if (gm->isLoading()) return;
        leaving_ = true;
        gm->LoadScene(2);
        return;
    }
    UIManager::Instance().ShowPanel<MainPanel>();
    PlayerPrefs::SetInt(LastPlayedKey(grade_), missionSelectedNumber);
    // Set before the callback, so a second press that comes while `onNext` is at work is ignored.
    leaving_ = true;
    if (onNext) onNext();
}

void MissionManager::Back() {
    // Leaving the list resets the stored grade, so the next OnEnable starts from the first grade
    // unless another one is stored in between.
    PlayerPrefsHelper::setActiveGrade(0);
    if (RectTransform* rt = content.get()) PlayerPrefsHelper::setXPos(rt->anchoredPosition.x);
    // `grade_` still names the grade on screen, so the choice goes under the right key although
    // the stored grade was reset above.
    if (const MissionConfig* c = currentConfig.get())
        PlayerPrefs::SetInt(LastPlayedKey(grade_), c->positionInGrade);
    for (auto& e : allConfig)
        if (MissionConfig* m = e.get()) m->UnSelected();
    // `currentConfig` keeps its entry; this flag alone makes Next refuse and selectedNumber()
    // return 0.
    isSelected = false;
}

void MissionManager::Step(int step) {
    if (allConfig.empty()) return;
    int at = currentConfig ? currentConfig->positionInGrade : 0;
    // Walks on past locked and empty slots and stops at either end without wrapping. With only
    // positions 0 and 3 open and 0 chosen, a step of 1 lands on 3. `step` must not be 0, because
    // the loop ends only by moving.
    for (int p = at + step; p >= 0 && static_cast<size_t>(p) < allConfig.size(); p += step) {
        MissionConfig* e = allConfig[static_cast<size_t>(p)].get();
        if (e && e->unlocked()) {
            flightservices::PlayButtonSound();
            SetCurrentConfig(e);
            return;
        }
    }
}

void MissionManager::ShowGrade(int grade) {
    grade = std::clamp(grade, 0, 4);
    if (grade == grade_) return;
    flightservices::PlayButtonSound();
    if (RectTransform* rt = content.get()) PlayerPrefsHelper::setXPos(rt->anchoredPosition.x);
    // OnEnable takes the grade from the preferences and not from an argument, so it has to be
    // stored first.
    PlayerPrefsHelper::setActiveGrade(grade);
    OnEnable();
}

void MissionManager::Update() {
    if (const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>()) {
        const bool portrait = canvas->size().y > canvas->size().x;
        // `layout_` starts at -1, which equals neither 0 nor 1, so the first update that finds a
        // canvas always lays the list out.
        if (static_cast<int>(portrait) != layout_) ApplyLayout(portrait);
    }
}

void MissionManager::ApplyLayout(bool portrait) {
    layout_ = portrait ? 1 : 0;
    constexpr float kMargin = 60.f, kCardW = 285.f, kCardH = 290.f, kGap = 18.f, kY = 40.f;
    for (auto& slots : gradeSlots)
        for (size_t i = 0; i < slots.size(); ++i) {
            MissionConfig* e = slots[i].get();
            if (!e) continue;
            RectTransform* rt = RectTransform::Of(e->gameObject());
            Vector2 at;
            if (!portrait) {
                // The position is the card's centre. Slot 1 gives x = 60 + (285 + 18) + 142.5 =
                // 505.5 and y = 40 + 145 = 185.
                at = {kMargin + static_cast<float>(i) * (kCardW + kGap) + kCardW * 0.5f, kY + kCardH * 0.5f};
            } else {
                // Three columns with gaps of 30 between margins of 60: (1080 - 120 - 60) / 3 = 300
                // each.
                const float w = (1080.f - 2 * kMargin - 2 * 30.f) / 3.f;
                // Slots 0 to 2 get row 1, the one with the larger y, and slots 3 to 5 get row 0.
                // Slot 4 is column 1, row 0.
                const float col = static_cast<float>(i % 3), row = static_cast<float>(1 - static_cast<int>(i / 3));
                at = {kMargin + col * (w + 30.f) + w * 0.5f, kY + row * (kCardH + 28.f) + kCardH * 0.5f};
            }
            // A tween still running on the entry would overwrite the position set next.
            Tween::KillTarget(rt);
            rt->anchoredPosition = at;
        }
    if (CanvasGroup* g = summary.get()) {
        RectTransform* rt = RectTransform::Of(g->gameObject());
        if (!portrait)
            rt->Place({1, 1}, {-60, -210}, {640, 560});
        else
            rt->Place({0.5f, 1}, {0, -400}, {960, 560});
    }
    if (keysHint) keysHint->SetActive(!portrait);
    // Tall: the grade's band goes under the title, clear of the chips; the unlock offer above
    // the two rows of entries.
    if (Image* pill = headerImage.get())
        RectTransform::Of(pill->gameObject())->Place({0, 1}, portrait ? Vector2{kMargin, -136} : Vector2{kMargin + 230, -122}, {220, 56});
    if (RectTransform* m = gradeMarkers.get())
        m->Place({0, 1}, portrait ? Vector2{kMargin + 240, -154} : Vector2{kMargin + 470, -140}, {150, 20});
    for (auto& u : unlockButtons)
        if (RectTransform* rt = u.get())
            rt->Place({0, 1}, portrait ? Vector2{kMargin, 380.f} : Vector2{kMargin, 90.f}, {520, 70});
}

}  // namespace contrail
