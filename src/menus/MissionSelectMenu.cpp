/*
 * Builds and runs the main menu scene. The cards of all missions are kept in `cards_`, and six
 * reused views show those of the current grade beside tabs, totals, stamina and a details panel.
 * The builders assemble everything under an inactive root; Start then applies the layout, runs the
 * unlock pass, fills `cards_` through Refresh and selects a mission. Tabs, card taps and arrow
 * keys all end in Select, which stores the choice and redraws. Fly turns the selection into a
 * flight: it refuses or stores the mission's keys, spends stamina and loads the flight scene. The
 * drawing methods only read `cards_`, `grade_` and `selected_`, so a change to the catalogue needs
 * a Refresh to show.
 */
#include "menus/MissionSelectMenu.h"

#include <algorithm>
#include <cstdio>

#include "missions/MissionTable.h"
#include "flightscene/FlightPanels.h"
#include "panels/UiKit.h"
#include "menus/MenuBackdrop.h"
#include "services/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "panels/BrawnPanel.h"
#include "panels/UIManager.h"
#include "panels/WalletSignals.h"
#include "progress/BrawnManager.h"
#include "progress/Catalogues.h"
#include "services/FlightServices.h"
#include "flightscene/GameManager.h"
#include "meta/GraphicsLevel.h"
#include "progress/MissionContainer.h"
#include "progress/ProgressStartup.h"
#include "services/AdShow.h"
#include "services/MainMenuAudioManager.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using namespace engine;
using menu::CardState;
using menu::MissionCard;
using ui::Tr;
namespace col = ui::colours;

namespace {

// Fractions of the parent, x from left to right and y from bottom to top. Offsets are added to
// these, which is why things hung from a top anchor have a negative y.
constexpr Vector2 TL{0, 1}, TR{1, 1}, BL{0, 0}, BR{1, 0}, MC{0.5f, 0.5f}, TC{0.5f, 1}, BC{0.5f, 0};

// The layout on the 1920x1080 canvas: the cards along the bottom, the grade tabs above them,
// the details on the right, the airfield in the open space top left.
constexpr float kMargin = 60.f;
// Six cards and five gaps fill the width exactly: 6 x 285 + 5 x 18 = 1800, plus two margins of 60
// makes 1920. A wider card or gap needs another value to give way.
constexpr float kCardW = 285.f, kCardH = 290.f, kCardGap = 18.f, kCardsY = 40.f;
// The cards end at 40 + 290 = 330, so tabs at 352 stand 22 above them. Five tabs and four gaps
// take 5 x 214 + 4 x 12 = 1118, which ends at 1178, left of the details that begin at 1220.
constexpr float kTabW = 214.f, kTabH = 76.f, kTabGap = 12.f, kTabsY = 352.f;
// Hung 130 below the top, the panel ends at 1080 - 130 - 600 = 350, which is 20 above the cards. A
// taller panel would soon run into them.
constexpr Vector2 kDetailsSize{640.f, 600.f};
// FLY begins at 26 and is 100 high, so it ends at 126, just under the message. Deny moves the
// message for its nudge, and both Deny and DrawDetails bring it back to this place.
constexpr Vector2 kMessageAt{0.f, 128.f};  // the details' word to the player, above FLY

const Color kSelectedName = Color::FromHex(0xDFAC24);  // 223, 172, 36
const Color kIdleName = Color::FromHex(0xABABAB);      // 171, 171, 171
const Color kButtonDark = Color::FromHex(0x2B3E5C);

/// The header colour of each grade.
Color GradeColour(int grade) {
    // Indexed by grade from 1 after clamping, so a grade outside 1 to 5 takes the nearest colour
    // and does not read past the table.
    static const uint32_t colours[menu::kGrades] = {0x2196F3, 0xF48D02, 0x559D39, 0xFF3A3B,
                                                    0xA14C9F};
    return Color::FromHex(colours[std::clamp(grade, 1, menu::kGrades) - 1]);
}

std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::string ColourTag(Color c) {
    char buf[16];
    // Clamps, then rounds to the nearest step by adding a half: 0.5 becomes 127.5 + 0.5 = 128,
    // written as 80 in the tag.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

Text* Glyph(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, float size,
            const std::string& glyph, Color c) {
    // The type is nine tenths of the box's side, so a glyph of size 50 is set at 45 and keeps a
    // little room around it.
    return ui::LabelAt(name, parent, anchor, pos, {size, size}, glyph,
                       static_cast<int>(size * 0.9f), c, ui::kCentre, true);
}

/// A padlock drawn from two shapes: the shackle ring and the body.
GameObject* Padlock(Transform* parent, Vector2 pos, float size, Color c) {
    // All the parts are fractions of `size`, so the padlock scales as one. The shackle takes 0.7
    // of the height from the top and the body 0.58 from the bottom; the overlap of 0.28 hides the
    // lower part of the ring, which then reads as a shackle.
    RectTransform* rt = ui::Node("Padlock", parent, BL, pos, {size, size});
    RectTransform* shackle =
        ui::Node("Shackle", rt->transform(), TC, {0, 0}, {size * 0.62f, size * 0.7f});
    auto* ring = shackle->gameObject()->AddComponent<Image>();
    ring->sprite = Sprites::Ring(128, 22);
    ring->color = c;
    // Raycasts are off for the ring, the body and the keyhole, so the padlock takes no taps from
    // the card it sits on.
    ring->raycastTarget = false;
    Image* body =
        ui::Card("Body", rt->transform(), BC, {0, 0}, {size * 0.86f, size * 0.58f}, c, 14);
    body->raycastTarget = false;
    Image* hole = ui::Card("Keyhole", body->transform(), MC, {0, 0}, {size * 0.12f, size * 0.24f},
                           Color::FromHex(0x0E1B2E, 0.9f), 6);
    hole->raycastTarget = false;
    return rt->gameObject();
}

/// A soft dark band that keeps type readable over the bright world.
void Shade(Transform* parent, const std::string& name, bool top, float height, float alpha) {
    RectTransform* rt = RectTransform::Create(name, parent);
    // The anchors span the full width at a single edge, so in `sizeDelta` below the 0 means as
    // wide as the parent and `height` is the band's real height.
    rt->anchorMin = {0, top ? 1.f : 0.f};
    rt->anchorMax = {1, top ? 1.f : 0.f};
    rt->pivot = {0.5f, top ? 1.f : 0.f};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, height};
    auto* img = rt->gameObject()->AddComponent<Image>();
    // The clear end keeps the same hue with an alpha of 0, so the fade does not pass through
    // another colour. `top` swaps the two ends on the next line, which keeps the dark one at the
    // edge of the screen.
    const Color dark = Color::FromHex(0x07101D, alpha), clear = Color::FromHex(0x07101D, 0.f);
    img->sprite = Sprites::Gradient(top ? dark : clear, top ? clear : dark, true);
    img->raycastTarget = false;
}

void SetButtonLook(Button* b, Color colour, const std::string& text) {
    if (!b) return;
    if (auto* img = dynamic_cast<Image*>(b->targetGraphic.get())) img->color = colour;
    if (Text* label = b->gameObject()->GetComponentInChildren<Text>(true)) {
        label->text = text;
        // The sum of the channels runs from 0 to 3, and only bright buttons pass 2.2 and get dark
        // type. kButtonDark gives (43 + 62 + 92) / 255, about 0.77, so its label is white.
        const bool light = colour.r + colour.g + colour.b > 2.2f;
        label->color = light ? Color::FromHex(0x13233B) : Color::white();
    }
}

}  // namespace

void MissionSelectMenu::Awake() {
    instance = this;
}

void MissionSelectMenu::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Missions count from 1 and positions from 0. The pointer leads into `cards_`, which Refresh
// replaces, so it must not be kept across a Refresh. A number without a card gives null, and the
// callers rely on that.
const MissionCard* MissionSelectMenu::Card(int number) const {
    if (number < 1 || static_cast<size_t>(number) > cards_.size()) return nullptr;
    return &cards_[static_cast<size_t>(number - 1)];
}

void MissionSelectMenu::Start() {
    // Coming back from a result screen, the game may still be frozen.
    Time::setTimeScale(1.f);
    // A fresh install starts with full stamina and the refill clock running.
    BrawnManager::Instance().RunFirstPanelSetup();
    // The pop-ups over the menu (sign-in, wheel, grid, tasks) pay into the wallet shown here.
    Ref<MissionSelectMenu> self(this);
    // The callback holds a Ref and not the bare pointer, so a coin signal that arrives after the
    // menu is destroyed finds nothing and does nothing.
    wallet::CoinsChanged().Subscribe(this, "menu-coins", [self] {
        if (MissionSelectMenu* m = self.get())
            if (m->coinsText) m->coinsText->text = std::to_string(catalogue::Wallet());
    });
    const Canvas* canvas = gameObject()->GetComponent<Canvas>();
    // Fills `cardHome_`, which Select reads when it animates the cards of a new grade, so it has
    // to run before the first selection.
    ApplyLayout(canvas && canvas->size().y > canvas->size().x);
    // Comes before Refresh because the cards are built from the records this pass may change.
    UnlockPass();
    Refresh();
    int n = PlayerPrefsHelper::getCurrentMission();
    // The result screen's NEXT: the menu comes up on the mission list and flies on to the next
    // mission that can be flown, once the loading screen has gone.
    if (GameManager* gm = GameManager::_instance; gm && gm->isNextButton) {
        // Cleared as soon as it is read, so a later visit to the menu does not take off by itself.
        gm->isNextButton = false;
        // NextFlyable gives 0 when there is nothing to go on to; the menu then opens on the
        // current mission and waits.
        if (PlayerPrefs::GetInt(keys::IsLevelSelect) != 0)
            if (int next = menu::NextFlyable(cards_, n)) {
                n = next;
                // The flight is only noted here. Update starts it once no load is running and no
                // pop-up is open.
                pendingNext_ = true;
            }
    }
    // Free flight stores mission 0, which has no card, so after one the menu opens on the stored
    // grade instead. That grade is stored from 0 and shown from 1, hence the added one.
    if (n >= 1 && n <= menu::kMissionCount)
        Select(n);
    else
        ShowGrade(std::clamp(PlayerPrefs::GetInt(keys::ActiveGrade) + 1, 1, menu::kGrades));
}

void MissionSelectMenu::UnlockPass() {
    MissionContainer* mc = MissionContainer::instance;
    if (!mc) return;
    // With a stored index of 4, positions 1 to 5, which are missions 2 to 6, come out unlocked and
    // the later ones locked.
    const std::vector<int> changed =
        menu::ApplyUnlockPass(mc->allMissionsConfig, PlayerPrefs::GetInt(keys::Index));
    // A pass that changed nothing writes nothing, so opening the menu again costs no save.
    if (changed.empty()) return;
    // SaveData writes the whole catalogue, so one call stores every record changed above.
    const int last = changed.back();
    const MissionsObjectConfig record = mc->allMissionsConfig[static_cast<size_t>(last)];
    mc->SaveData(last, record);
}

void MissionSelectMenu::Refresh() {
    // Takes the place of the catalogue when there is no container. Being an object of the same
    // type as the real list, it lets the conditional below pick one by reference without copying
    // the records.
    static const std::vector<MissionsObjectConfig> none;
    const MissionContainer* mc = MissionContainer::instance;
    // A check set on the menu replaces the mission table's own, which decides which missions have
    // a script to fly.
    const menu::ScriptCheck check = hasScript ? hasScript : menu::ScriptCheck(missiontable::HasScript);
    cards_ =
        menu::BuildCards(mc ? mc->allMissionsConfig : none, check, flightservices::IsChinese());
    DrawTotals();
    DrawTabs();
    DrawCards();
    DrawDetails();
}

void MissionSelectMenu::ShowGrade(int grade) {
    grade = std::clamp(grade, 1, menu::kGrades);
    // The key holds a position in the grade, from 0, as Select stores it. DefaultSelection turns
    // that into a mission number.
    const int last = PlayerPrefs::GetInt(keys::Family(keys::LastMissionPlayedGradePrefix, grade));
    Select(menu::DefaultSelection(cards_, grade, last));
}

void MissionSelectMenu::Select(int number) {
    const MissionCard* c = Card(number);
    if (!c) return;
    // Compared before `grade_` is overwritten on the next line. It decides whether the tabs are
    // redrawn and the cards rise again, or only the selection changes.
    const bool newGrade = c->grade != grade_;
    grade_ = c->grade;
    selected_ = number;
    // Stored even for a mission that cannot be flown, unlike the keys below, so the menu can come
    // back to a grade that is still locked.
    PlayerPrefs::SetInt(keys::ActiveGrade, grade_ - 1);
    if (c->flyable()) {
        // The selection keys name only missions that can be flown, so whatever reads them
        // next (the flight, this menu next time) finds something playable.
        PlayerPrefsHelper::setCurrentMission(c->number);
        PlayerPrefs::SetInt(keys::MissionIndex, c->index);
        PlayerPrefs::SetInt(keys::MissionLockIndex, c->index);
        PlayerPrefsHelper::setCurrentMissionName(c->name);
        PlayerPrefs::SetInt(keys::Family(keys::LastMissionPlayedGradePrefix, grade_),
                            c->positionInGrade);
    }
    RunReport::Set("menu_grade", std::to_string(grade_));
    RunReport::Set("selected", std::to_string(number));
    if (newGrade) {
        DrawTabs();
        // The grade's cards rise into place one after another.
        for (size_t i = 0; i < cardViews.size(); ++i)
            if (GameObject* root = cardViews[i].root.get()) {
                RectTransform* rt = RectTransform::Of(root);
                const Vector2 home = cardHome_[i];
                // Changing grade twice in quick succession would otherwise leave the earlier rise
                // pulling at the same card.
                Tween::KillTarget(rt);
                // Each card starts 60 below its home and waits 0.035 s longer than the one before.
                // The sixth starts after 0.175 s and arrives at 0.455 s.
                rt->anchoredPosition = home - Vector2{0, 60};
                Tween::AnchorPos(rt, home, 0.28f)
                    .SetEase(Ease::OutCubic)
                    .SetDelay(0.035f * static_cast<float>(i))
                    .UseUnscaledTime();
            }
    }
    DrawCards();
    DrawDetails();
}

void MissionSelectMenu::Move(int step) {
    // Stops at both ends without wrapping: a step of 1 from mission 30 gives 30 again, and nothing
    // sounds or redraws. Steps do cross grades, so going on from mission 6 selects 7 and Select
    // opens the second grade.
    const int n = std::clamp(selected_ + step, 1, menu::kMissionCount);
    if (n != selected_) {
        Click();
        Select(n);
    }
}

// Returns true only when a load has really begun. The order matters: refusals come first, then the
// keys the flight reads, then the stamina, then the load.
bool MissionSelectMenu::Fly() {
    const MissionCard* c = Card(selected_);
    if (!c) return false;
    if (c->state == CardState::ComingSoon) {
        Deny(Tr("这个任务还在制作中，敬请期待", "This mission is still being built"));
        return false;
    }
    if (c->state == CardState::Locked) {
        Deny(flightservices::FanYi("先完成任务 " + std::to_string(c->unlockedBy),
                                   "Finish Mission " + std::to_string(c->unlockedBy) + " first"));
        return false;
    }
    GameManager* gm = GameManager::Ensure();
    // Checked before anything is stored or spent, so a second press during a load has no effect
    // and costs no stamina.
    if (flying_ || !gm || gm->isLoading()) return false;
    // Select has stored most of these already. Writing them again makes the flight get this
    // mission whatever has touched the keys since, and adds the aircraft, which Select does not
    // set.
    PlayerPrefsHelper::setCurrentMission(c->number);
    PlayerPrefs::SetInt(keys::MissionIndex, c->index);
    PlayerPrefs::SetInt(keys::MissionLockIndex, c->index);
    PlayerPrefsHelper::setAeroplane(c->aircraft);
    PlayerPrefsHelper::setCurrentMissionName(c->name);
    PlayerPrefs::SetInt(keys::ActiveGrade, c->grade - 1);
    PlayerPrefs::SetInt(keys::Family(keys::LastMissionPlayedGradePrefix, c->grade),
                        c->positionInGrade);
    // The result screen lists the objectives from the record, in the language of the list.
    if (MissionContainer* mc = MissionContainer::instance;
        mc && static_cast<size_t>(c->index) < mc->allMissionsConfig.size()) {
        MissionsObjectConfig r = mc->allMissionsConfig[static_cast<size_t>(c->index)];
        // The catalogue is saved only when a text differs, as after a change of language.
        if (r.objective1 != c->objectiveTexts[0] || r.objective2 != c->objectiveTexts[1] ||
            r.objective3 != c->objectiveTexts[2]) {
            r.objective1 = c->objectiveTexts[0];
            r.objective2 = c->objectiveTexts[1];
            r.objective3 = c->objectiveTexts[2];
            mc->SaveData(c->index, r);
        }
    }
    // The last step that can refuse, placed after the others so that none of them has to give a
    // point back. The keys above stay written when it fails.
    if (!BrawnManager::Instance().TrySpendBrawn()) {
        OpenStaminaOffer();
        return false;
    }
    Click();
    // The call gives no result here; whether it worked is read from isLoading() right after it.
    gm->LoadScene(2);
    // A load that could not start leaves the menu as it was, stamina included.
    flying_ = gm->isLoading();
    if (!flying_) BrawnManager::Instance().AddBrawns(1);
    DrawStamina();
    return flying_;
}

void MissionSelectMenu::OpenStaminaOffer() {
    Click();
    UIManager::Instance().ShowPanel<BrawnPanel>();
}

void MissionSelectMenu::FreeFlight() {
    // Free flight is slot 0 of the flight scene, the same flight `--mission 0` opens, with the
    // aircraft last chosen, behind the loading screen like any mission.
    GameManager* gm = GameManager::Ensure();
    if (flying_ || !gm || gm->isLoading()) return;
    Click();
    // Unlike Fly, this asks for no stamina and leaves the stored grade and mission index alone, so
    // the menu returns to the same grade afterwards.
    PlayerPrefsHelper::setCurrentMission(0);
    PlayerPrefsHelper::setCurrentMissionName(Tr("自由飞行", "Free flight"));
    gm->LoadScene(2);
    flying_ = gm->isLoading();
}

void MissionSelectMenu::Back() {
    // Going back with the prompt already up closes it; it does not ask a second time.
    if (quitPrompt && quitPrompt->activeSelf()) {
        CloseQuitPrompt();
        return;
    }
    Click();
    // The callback keeps a Ref of its own and tests it, so a call that comes after the prompt has
    // been destroyed does nothing.
    Ref<GameObject> prompt = quitPrompt;
    AdShow::AdQuitFrom(
        [prompt] {
            if (prompt) prompt->SetActive(true);
        },
        this);
}

void MissionSelectMenu::CloseQuitPrompt() {
    if (quitPrompt) quitPrompt->SetActive(false);
}

void MissionSelectMenu::Update() {
    // A phone turned upright (or a window made tall) gets the tall layout.
    if (const Canvas* canvas = gameObject()->GetComponent<Canvas>()) {
        const bool portrait = canvas->size().y > canvas->size().x;
        if (static_cast<int>(portrait) != layout_) ApplyLayout(portrait);
    }
    // Placed before the early returns below, so the refill goes on and its timer keeps moving
    // while a pop-up, the prompt or a load holds back the keys.
    DrawStamina();
    GameManager* gm = GameManager::_instance;
    const bool loading = gm && gm->isLoading();
    // A pop-up over the menu (the stamina offer, the sign-in, the wheel...) takes the keys
    // while it is up.
    if (UIManager::Instance().AnyOpen()) return;
    if (pendingNext_ && !loading) {
        // Cleared before Fly is tried, so a refusal, for lack of stamina for instance, is shown
        // once and not repeated every frame.
        pendingNext_ = false;
        Fly();
    }
    if (loading || flying_) return;

    // The prompt takes the keys for itself. Without the return at its end, the same press of
    // Return would also reach Fly further down.
    if (quitPrompt && quitPrompt->activeSelf()) {
        if (Input::GetKeyDown("escape")) CloseQuitPrompt();
        if (Input::GetKeyDown("return")) AdShow::AdQuit();
        return;
    }
    if (Input::GetKeyDown("left")) Move(-1);
    if (Input::GetKeyDown("right")) Move(1);
    // The limit is tested together with the key, so pressing up on the first grade makes no click;
    // ShowGrade would only clamp it back.
    if ((Input::GetKeyDown("up") || Input::GetKeyDown("page up")) && grade_ > 1) {
        Click();
        ShowGrade(grade_ - 1);
    }
    if ((Input::GetKeyDown("down") || Input::GetKeyDown("page down") || Input::GetKeyDown("tab")) &&
        grade_ < menu::kGrades) {
        Click();
        ShowGrade(grade_ + 1);
    }
    for (int g = 1; g <= menu::kGrades; ++g)
        if (Input::GetKeyDown(std::to_string(g)) && g != grade_) {
            Click();
            ShowGrade(g);
        }
    // Chained with else, so two keys pressed in the same frame start only one of these actions.
    if (Input::GetKeyDown("return") || Input::GetKeyDown("space"))
        Fly();
    else if (Input::GetKeyDown("f"))
        FreeFlight();
    else if (Input::GetKeyDown("escape"))
        Back();
}

void MissionSelectMenu::Deny(const std::string& message) {
    if (MainMenuAudioManager* a = MainMenuAudioManager::_instance) a->PlayErrorSound();
    if (Text* t = details.message.get()) {
        t->text = message;
        t->color = col::Bad();
        // A nudge, so the refusal is seen as well as read.
        RectTransform* rt = RectTransform::Of(t->gameObject());
        // A second refusal during the nudge has to start from home, not from wherever the first
        // had moved the text.
        Tween::KillTarget(rt);
        const Vector2 home = kMessageAt;
        rt->anchoredPosition = home;
        Sequence s;
        // Right by 14, left by 14 and home again in 0.05 + 0.08 + 0.05 = 0.18 s. It ends where it
        // began, so the message does not drift.
        s.Append(Tween::AnchorPos(rt, home + Vector2{14, 0}, 0.05f))
            .Append(Tween::AnchorPos(rt, home - Vector2{14, 0}, 0.08f))
            .Append(Tween::AnchorPos(rt, home, 0.05f))
            .UseUnscaledTime();
    }
}

void MissionSelectMenu::Click() {
    if (MainMenuAudioManager* a = MainMenuAudioManager::_instance) a->PlayButtonClickSound();
}

void MissionSelectMenu::ApplyLayout(bool portrait) {
    layout_ = portrait ? 1 : 0;
    // Each part may be absent, so every move goes through this check.
    auto place = [](GameObject* go, Vector2 anchor, Vector2 pos, Vector2 size) {
        if (go) RectTransform::Of(go)->Place(anchor, pos, size);
    };
    if (!portrait) {
        // Wide: the cards in one row along the bottom, the tabs above them, the details on the
        // right and the airfield in the open space top left.
        for (size_t i = 0; i < cardViews.size(); ++i)
            cardHome_[i] = {kMargin + static_cast<float>(i) * (kCardW + kCardGap) + kCardW * 0.5f,
                            kCardsY + kCardH * 0.5f};
        for (size_t g = 0; g < tabs.size(); ++g)
            if (tabs[g].background)
                place(tabs[g].background->gameObject(), BL,
                      {kMargin + static_cast<float>(g) * (kTabW + kTabGap), kTabsY},
                      {kTabW, kTabH});
        place(details.root.get(), TR, {-kMargin, -130}, kDetailsSize);
        // The chips run leftwards from the margin with 20 between them: coins are 270 wide, so
        // stars begin at 290; 290 + 250 + 20 = 560 for stamina, and 560 + 240 + 20 = 820 for free
        // flight. A new width shifts all those after it.
        place(coinsChip.get(), TR, {-kMargin, -36}, {270, 78});
        place(starsChip.get(), TR, {-kMargin - 290, -36}, {250, 78});
        place(staminaChip.get(), TR, {-kMargin - 560, -36}, {240, 78});
        place(freeFlight.get(), TR, {-kMargin - 820, -36}, {300, 78});
    } else {
        // Tall: two rows of three cards, the tabs across above them, the chips under the title
        // and the details in the middle.
        const float w = (1080.f - 2 * kMargin - 2 * 30.f) / 3.f;
        for (size_t i = 0; i < cardViews.size(); ++i) {
            // Slots 0 to 2 get row 1, the upper one, because y grows upwards from the bottom
            // anchor; slots 3 to 5 get row 0.
            const float col = static_cast<float>(i % 3),
                        row = static_cast<float>(1 - static_cast<int>(i / 3));
            // The columns are (1080 - 120 - 60) / 3 = 300 wide. Slot 4 lands at x = 60 + 330 + 150
            // = 540 and y = 40 + 145 = 185; slot 1 stands above it at y = 40 + 318 + 145 = 503.
            cardHome_[i] = {kMargin + col * (w + 30.f) + w * 0.5f,
                            kCardsY + row * (kCardH + 28.f) + kCardH * 0.5f};
        }
        // Five tabs share what four gaps leave: (1080 - 120 - 48) / 5 = 182.4 each. They stand at
        // y = 40 + 580 + 28 + 30 = 678, which is 30 above the upper row of cards.
        const float tabW = (1080.f - 2 * kMargin - 4 * kTabGap) / 5.f;
        for (size_t g = 0; g < tabs.size(); ++g)
            if (tabs[g].background)
                place(tabs[g].background->gameObject(), BL,
                      {kMargin + static_cast<float>(g) * (tabW + kTabGap),
                       kCardsY + 2 * kCardH + 28.f + 30.f},
                      {tabW, kTabH});
        place(details.root.get(), TC, {0, -300}, {960, kDetailsSize.y});
        place(freeFlight.get(), TL, {kMargin, -206}, {300, 78});
        place(starsChip.get(), TR, {-kMargin - 290, -206}, {250, 78});
        place(coinsChip.get(), TR, {-kMargin, -206}, {270, 78});
        place(staminaChip.get(), TR, {-kMargin, -36}, {240, 78});
    }
    for (size_t i = 0; i < cardViews.size(); ++i)
        if (GameObject* root = cardViews[i].root.get()) {
            RectTransform* rt = RectTransform::Of(root);
            // A rise still under way is heading for the old home and would carry the card back
            // there, so it is stopped before the card is put in its new place.
            Tween::KillTarget(rt);
            rt->anchoredPosition = cardHome_[i];
        }
    // Phones have no keys to list.
    if (keysHint) keysHint->SetActive(!portrait);
    // The camera keeps the line-up in whatever open space the layout leaves.
    if (Camera* cam = Camera::main())
        if (auto* orbit = cam->gameObject()->GetComponent<menu::MenuOrbitCamera>()) {
            orbit->aimRight = portrait ? 0.f : 15.f;
            orbit->aimDown = portrait ? -2.f : 3.5f;
        }
}

void MissionSelectMenu::DrawTotals() {
    int stars = 0;
    for (const MissionCard& c : cards_) stars += c.starCount();
    if (starsText)
        starsText->text = std::to_string(stars) + " / " + std::to_string(menu::kMissionCount * 3);
    if (coinsText) coinsText->text = std::to_string(catalogue::Wallet());
    DrawStamina();
}

void MissionSelectMenu::DrawStamina() {
    BrawnManager& b = BrawnManager::Instance();
    // Runs before the texts are read, so a point refilled in this frame already shows in the
    // count.
    const BrawnManager::RefillTick tick = b.UpdateRefill();
    const bool timer = b.ShowRefillTimer();
    if (Text* t = staminaText.get()) {
        t->text = b.StaminaText();
        // Centred in the chip at the cap, above the timer below it.
        RectTransform::Of(t->gameObject())->anchoredPosition = {-26, timer ? 10.f : 0.f};
    }
    if (Text* t = staminaTimer.get()) {
        t->gameObject()->SetActive(timer);
        // In the frame a point arrives, the elapsed time is taken as 0, so the timer shows the
        // start of the next wait and not the end of the one just over.
        t->text = BrawnManager::RefillTimerText(tick.refilled ? 0.0 : tick.elapsedSeconds);
    }
}

void MissionSelectMenu::DrawTabs() {
    for (int g = 1; g <= menu::kGrades; ++g) {
        TabView& t = tabs[static_cast<size_t>(g - 1)];
        const bool on = g == grade_;
        int stars = 0;
        // The second grade adds up missions 7 to 12, out of 6 x 3 = 18 stars. A mission without a
        // card adds nothing, so the tabs can be drawn before the cards are built.
        for (int n = menu::FirstOfGrade(g); n < menu::FirstOfGrade(g) + menu::kMissionsPerGrade;
             ++n)
            if (const MissionCard* c = Card(n)) stars += c->starCount();
        if (t.background) t.background->color = on ? GradeColour(g) : col::Card();
        // The marker shows the grade's colour on the idle tabs only; on the current one the whole
        // background takes that colour.
        if (t.marker) t.marker->gameObject()->SetActive(!on);
        if (t.label) t.label->color = on ? Color::white() : Color::FromHex(0xDCE3EE);
        if (t.stars) {
            t.stars->text =
                "★ " + std::to_string(stars) + "/" + std::to_string(menu::kMissionsPerGrade * 3);
            t.stars->color = on ? Color::white() : col::Dim();
        }
    }
}

void MissionSelectMenu::DrawCards() {
    // Refresh draws before Start has selected anything. A grade of 0 would give a first mission of
    // -5, so anything below 1 is drawn as the first grade.
    const int first = menu::FirstOfGrade(std::max(grade_, 1));
    for (size_t i = 0; i < cardViews.size(); ++i) {
        CardView& v = cardViews[i];
        const MissionCard* c = Card(first + static_cast<int>(i));
        // A view without a card keeps what it showed before.
        if (!c || !v.root) continue;
        const bool selected = c->number == selected_;
        const bool open = c->state == CardState::Open;
        if (v.strip) v.strip->color = GradeColour(c->grade);
        if (v.number) {
            v.number->text = TwoDigits(c->number);
            v.number->color = open ? Color::white() : Color{1, 1, 1, 0.38f};
        }
        if (v.name) {
            v.name->text = c->name;
            v.name->fontStyle = selected ? FontStyle::BoldAndItalic : FontStyle::Italic;
            v.name->color = selected ? kSelectedName : kIdleName;
        }
        if (v.description) {
            v.description->text = c->description;
            v.description->color = open ? col::Dim() : Color::FromHex(0xB8C4D6, 0.55f);
        }
        if (v.background)
            v.background->color = selected ? Color::FromHex(0x10213A, 0.92f)
                                           : (open ? col::Card() : Color::FromHex(0x0E1B2E, 0.6f));
        if (v.ring) v.ring->SetActive(selected);
        if (v.stars) v.stars->SetActive(open);
        for (size_t s = 0; s < 3; ++s)
            if (v.star[s]) v.star[s]->color = c->stars[s] ? col::Accent() : Color{1, 1, 1, 0.16f};
        if (v.lock) v.lock->SetActive(c->state == CardState::Locked);
        // Written whatever the state, even when the number means nothing. The text sits inside
        // `lock`, which is hidden unless the card is locked.
        if (v.lockText)
            v.lockText->text =
                flightservices::FanYi("完成任务 " + std::to_string(c->unlockedBy) + " 解锁",
                                      "Finish Mission " + std::to_string(c->unlockedBy));
        if (v.comingSoon) v.comingSoon->SetActive(c->state == CardState::ComingSoon);
        Transform* t = v.root->transform();
        const float scale = selected ? 1.05f : 1.f;
        // Cards already at their scale start no tween, so a change of selection normally moves
        // just two: the old choice back to 1 and the new one up to 1.05.
        if (std::abs(t->localScale().x - scale) > 1e-3f)
            Tween::Scale(t, scale, 0.16f).SetEase(Ease::OutBack).UseUnscaledTime();
    }
}

void MissionSelectMenu::DrawDetails() {
    const MissionCard* c = Card(selected_);
    DetailsView& d = details;
    if (!c || !d.root) return;
    if (d.title) d.title->text = c->name;
    if (d.gradePill) d.gradePill->color = GradeColour(c->grade);
    if (d.gradeText)
        d.gradeText->text = flightservices::FanYi("等级 " + std::to_string(c->grade),
                                                  "GRADE " + std::to_string(c->grade));
    if (d.description)
        d.description->text = c->fullDescription.empty() ? c->description : c->fullDescription;
    // These stars follow the objectives one by one, unlike those of the card. With objectives 1
    // and 3 achieved, the first and third light here while the card lights its first and second.
    for (size_t i = 0; i < 3; ++i) {
        if (d.objective[i]) d.objective[i]->text = c->objectiveTexts[i];
        if (d.objectiveStar[i])
            d.objectiveStar[i]->color = c->objectives[i] ? col::Accent() : Color{1, 1, 1, 0.2f};
    }
    if (d.aircraft)
        d.aircraft->text = "<b>" + c->aircraftName + "</b>   <color=" + ColourTag(col::Dim()) +
                           ">" + c->aircraftType + "</color>";
    // Stays empty for an open mission that is not completed yet, which also wipes a refusal Deny
    // left behind.
    std::string message;
    if (c->state == CardState::Locked) {
        message = flightservices::FanYi(
            "完成任务 " + std::to_string(c->unlockedBy) + " 即可解锁",
            "Finish Mission " + std::to_string(c->unlockedBy) + " to unlock it");
    } else if (c->state == CardState::ComingSoon) {
        std::string ready;
        for (const MissionCard& k : cards_)
            if (k.state != CardState::ComingSoon)
                ready += (ready.empty() ? "" : ", ") + std::to_string(k.number);
        message = flightservices::FanYi("还在制作中。现在可以飞：任务 " + ready,
                                        "Still being built. Ready to fly: " + ready);
    } else if (c->completed) {
        message = c->starCount() == 3 ? Tr("三星完成！", "All three stars!")
                                      : Tr("已完成，再飞一次争取更多星星",
                                           "Completed: fly it again for more stars");
    }
    if (d.message) {
        RectTransform* rt = RectTransform::Of(d.message->gameObject());
        // Stops a nudge begun by Deny, which would otherwise go on moving the label after it is
        // set back.
        Tween::KillTarget(rt);
        rt->anchoredPosition = kMessageAt;
        d.message->text = message;
        d.message->color = c->flyable() ? col::Good() : col::Dim();
    }
    const char* flyZh =
        c->flyable() ? "起飞" : (c->state == CardState::Locked ? "未解锁" : "敬请期待");
    const char* flyEn =
        c->flyable() ? "FLY" : (c->state == CardState::Locked ? "LOCKED" : "COMING SOON");
    // Only the colour and the wording change. The button can still be pressed for a locked
    // mission, and Fly then answers with the reason.
    SetButtonLook(d.fly.get(), c->flyable() ? col::Accent() : kButtonDark, Tr(flyZh, flyEn));
    // The card fades in afresh, so a change of mission is noticed.
    if (auto* group = d.root->GetComponent<CanvasGroup>()) {
        group->alpha = 0.35f;
        Tween::Fade(group, 1.f, 0.2f).UseUnscaledTime();
    }
}

namespace {

void BuildTopBar(MissionSelectMenu& m, Transform* root) {
    Shade(root, "TopShade", true, 300.f, 0.55f);
    Shade(root, "BottomShade", false, 560.f, 0.7f);
    // The same word in dark, made before the title and set 4 to the right and 4 lower, so that it
    // shows as a shadow behind it.
    ui::LabelAt("TitleShadow", root, TL, {kMargin + 4, -40}, {900, 110}, "CONTRAIL", 100,
                Color{0, 0, 0, 0.35f}, ui::kLeft, true);
    ui::LabelAt("Title", root, TL, {kMargin, -36}, {900, 110}, "CONTRAIL", 100, col::Accent(),
                ui::kLeft, true);
    // Captions like this one are written once, in the language in force while the menu is built.
    // Refresh does not touch them, so they follow a change of language only when the scene is
    // built again.
    ui::LabelAt("Subtitle", root, TL, {kMargin + 4, -142}, {900, 50},
                Tr("飞行任务", "FLYING MISSIONS"), 34, Color::white(), ui::kLeft, true);
    m.keysHint =
        ui::LabelAt("Keys", root, TL, {kMargin + 4, -194}, {1100, 34},
                    Tr("← → 选择任务 · ↑ ↓ 或 1-5 切换等级 · 回车 起飞 · F 自由飞行 · Esc 退出",
                       "← → choose · ↑ ↓ or 1-5 grade · Enter fly · F free flight · Esc quit"),
                    22, Color::FromHex(0xDCE3EE, 0.8f), ui::kLeft)
            ->gameObject();

    // The wallet and the stars won so far.
    Image* coins = ui::Card("Coins", root, TR, {-kMargin, -36}, {270, 78}, col::Card(), 39);
    Glyph(coins->transform(), "Icon", {0, 0.5f}, {40, 0}, 54, "●", col::Accent());
    m.coinsText = ui::LabelAt("Value", coins->transform(), {1, 0.5f}, {-28, 0}, {180, 60}, "0", 34,
                              Color::white(), ui::kRight, true);
    Image* stars = ui::Card("Stars", root, TR, {-kMargin - 290, -36}, {250, 78}, col::Card(), 39);
    Glyph(stars->transform(), "Icon", {0, 0.5f}, {40, 0}, 54, "★", col::Accent());
    m.starsText = ui::LabelAt("Value", stars->transform(), {1, 0.5f}, {-28, 0}, {170, 60}, "0", 32,
                              Color::white(), ui::kRight, true);
    // The chips are kept apart from their texts because ApplyLayout moves them between the wide
    // and the tall layout.
    m.coinsChip = coins->gameObject();
    m.starsChip = stars->gameObject();

    // Stamina: a flight costs a point; the chip opens the offer.
    Image* stamina = ui::Card("Stamina", root, TR, {-kMargin - 560, -36}, {240, 78}, col::Card(), 39);
    Glyph(stamina->transform(), "Icon", {0, 0.5f}, {40, 0}, 50, "♥", col::Good());
    // Starts 10 above the middle to leave room for the timer; DrawStamina centres it whenever the
    // timer is hidden.
    m.staminaText = ui::LabelAt("Value", stamina->transform(), {1, 0.5f}, {-26, 10}, {150, 44}, "0/10",
                                30, Color::white(), ui::kRight, true);
    m.staminaTimer = ui::LabelAt("Timer", stamina->transform(), {1, 0.5f}, {-26, -22}, {150, 26}, "",
                                 20, col::Dim(), ui::kRight);
    auto* sb = stamina->gameObject()->AddComponent<Button>();
    sb->targetGraphic = stamina;
    // The listener outlives this function, so it captures the pointer by value.
    MissionSelectMenu* menu = &m;
    sb->onClick.AddListener([menu] { menu->OpenStaminaOffer(); });
    m.staminaChip = stamina->gameObject();
}

void BuildTabs(MissionSelectMenu& m, Transform* root) {
    MissionSelectMenu* menu = &m;
    for (int g = 1; g <= menu::kGrades; ++g) {
        // A first place for the wide layout. ApplyLayout places the tabs again from Start, so a
        // change of position has to be made there as well.
        const float x = kMargin + static_cast<float>(g - 1) * (kTabW + kTabGap);
        Image* bg = ui::Card("Grade" + std::to_string(g), root, BL, {x, kTabsY}, {kTabW, kTabH},
                             col::Card(), 26);
        auto* b = bg->gameObject()->AddComponent<Button>();
        b->targetGraphic = bg;
        b->onClick.AddListener([menu, g] {
            // A tap on the current grade is ignored. ShowGrade would otherwise run
            // DefaultSelection again and could move the player off the mission just chosen.
            if (menu->grade() == g) return;
            if (MainMenuAudioManager* a = MainMenuAudioManager::_instance)
                a->PlayButtonClickSound();
            menu->ShowGrade(g);
        });
        MissionSelectMenu::TabView& t = m.tabs[static_cast<size_t>(g - 1)];
        t.background = bg;
        t.button = b;
        t.label = ui::LabelAt(
            "Label", bg->transform(), TL, {30, -8}, {180, 38},
            flightservices::FanYi("等级 " + std::to_string(g), "GRADE " + std::to_string(g)), 28,
            Color::white(), ui::kLeft, true);
        t.stars = ui::LabelAt("Stars", bg->transform(), TL, {30, -42}, {180, 28}, "", 21,
                              col::Dim(), ui::kLeft, true);
        Image* line =
            ui::Card("Marker", bg->transform(), {0, 0.5f}, {12, 0}, {7, 46}, GradeColour(g), 3);
        line->raycastTarget = false;
        t.marker = line;
    }
}

void BuildCards(MissionSelectMenu& m, Transform* root) {
    MissionSelectMenu* menu = &m;
    // Only six views exist, whatever the grade. They are made empty here, and DrawCards fills them
    // with the missions of the current grade.
    for (int i = 0; i < menu::kMissionsPerGrade; ++i) {
        const float x = kMargin + static_cast<float>(i) * (kCardW + kCardGap);
        // Pivot in the middle, so the chosen card grows about its centre.
        RectTransform* slot =
            ui::Node("Card" + std::to_string(i + 1), root, BL,
                     {x + kCardW * 0.5f, kCardsY + kCardH * 0.5f}, {kCardW, kCardH}, {0.5f, 0.5f});
        MissionSelectMenu::CardView& v = m.cardViews[static_cast<size_t>(i)];
        v.root = slot->gameObject();
        // Larger than the background by 10 each way and made before it, so a rim 5 wide shows
        // around the chosen card.
        Image* ring = ui::Card("Ring", slot->transform(), MC, {0, 0}, {kCardW + 10, kCardH + 10},
                               col::Accent(), 30);
        ring->raycastTarget = false;
        v.ring = ring->gameObject();
        Image* bg = ui::Card("Background", slot->transform(), MC, {0, 0}, {kCardW, kCardH},
                             col::Card(), 26);
        v.background = bg;
        auto* b = bg->gameObject()->AddComponent<Button>();
        b->targetGraphic = bg;
        b->onClick.AddListener([menu, i] {
            // A view has no fixed mission, so the number is worked out at the moment of the tap:
            // the third view, `i` = 2, means mission 7 + 2 = 9 while the second grade is open.
            const int n = menu::FirstOfGrade(menu->grade()) + i;
            if (n == menu->selected()) return;
            if (MainMenuAudioManager* a = MainMenuAudioManager::_instance)
                a->PlayButtonClickSound();
            menu->Select(n);
        });
        v.button = b;
        Transform* c = bg->transform();
        Image* strip = ui::Card("Strip", c, TL, {24, -22}, {64, 8}, Color::white(), 4);
        strip->raycastTarget = false;
        v.strip = strip;
        v.number = ui::LabelAt("Number", c, TL, {20, -30}, {200, 72}, "", 64, Color::white(),
                               ui::kLeft, true);
        v.name = ui::LabelAt("Name", c, TL, {24, -102}, {250, 38}, "", 28, kIdleName, ui::kLeft);
        v.description = ui::LabelAt("Description", c, TL, {24, -140}, {244, 80}, "", 21, col::Dim(),
                                    ui::kTopLeft);
        // The stars, the lock line and the coming-soon badge share this corner. DrawCards shows
        // the one that fits the card's state and hides the other two.
        RectTransform* stars = ui::Node("Stars", c, BL, {18, 12}, {200, 50});
        for (int s = 0; s < 3; ++s)
            v.star[static_cast<size_t>(s)] =
                Glyph(stars->transform(), "Star" + std::to_string(s + 1), BL,
                      {static_cast<float>(s) * 50.f, 0}, 50, "★", Color{1, 1, 1, 0.16f});
        v.stars = stars->gameObject();
        RectTransform* lock = ui::Node("Lock", c, BL, {22, 16}, {250, 46});
        Padlock(lock->transform(), {0, 0}, 42, Color::FromHex(0xB8C4D6, 0.85f));
        v.lockText = ui::LabelAt("Text", lock->transform(), BL, {56, 0}, {190, 44}, "", 20,
                                 col::Dim(), ui::kLeft);
        v.lock = lock->gameObject();
        Image* soon =
            ui::Card("ComingSoon", c, BL, {22, 18}, {200, 44}, Color::FromHex(0x7FC8F8, 0.18f), 22);
        soon->raycastTarget = false;
        ui::LabelAt("Text", soon->transform(), MC, {0, 0}, {200, 40}, Tr("即将推出", "COMING SOON"),
                    20, col::Sky(), ui::kCentre, true);
        v.comingSoon = soon->gameObject();
    }
}

void BuildDetails(MissionSelectMenu& m, Transform* root) {
    MissionSelectMenu* menu = &m;
    Image* card = ui::Card("Details", root, TR, {-kMargin, -130}, kDetailsSize,
                           Color::FromHex(0x13233B, 0.9f), 36);
    // DrawDetails looks this component up to fade the panel; without it the panel changes with no
    // fade.
    card->gameObject()->AddComponent<CanvasGroup>();
    Transform* c = card->transform();
    MissionSelectMenu::DetailsView& d = m.details;
    d.root = card->gameObject();
    d.title =
        ui::LabelAt("Title", c, TL, {36, -26}, {420, 60}, "", 46, Color::white(), ui::kLeft, true);
    Image* pill = ui::Card("Grade", c, TR, {-32, -34}, {150, 44}, GradeColour(1), 22);
    pill->raycastTarget = false;
    d.gradePill = pill;
    d.gradeText = ui::LabelAt("Text", pill->transform(), MC, {0, 0}, {150, 40}, "", 22,
                              Color::white(), ui::kCentre, true);
    d.description =
        ui::LabelAt("Description", c, TL, {36, -96}, {570, 118}, "", 23, col::Dim(), ui::kTopLeft);
    ui::LabelAt("ObjectivesCaption", c, TL, {36, -222}, {400, 30}, Tr("任务目标", "OBJECTIVES"), 20,
                col::Accent(), ui::kLeft, true);
    for (int i = 0; i < 3; ++i) {
        // The lines start at -254, -294 and -334. With a height of 38 the last ends at -372, just
        // above the aircraft caption at -376, so a fourth line would need the lower half moved.
        const float y = -254.f - 40.f * static_cast<float>(i);
        d.objectiveStar[static_cast<size_t>(i)] =
            Glyph(c, "Star" + std::to_string(i + 1), TL, {34, y}, 38, "★", Color{1, 1, 1, 0.2f});
        d.objective[static_cast<size_t>(i)] =
            ui::LabelAt("Objective" + std::to_string(i + 1), c, TL, {82, y}, {530, 38}, "", 25,
                        Color::white(), ui::kLeft);
    }
    ui::LabelAt("AircraftCaption", c, TL, {36, -376}, {400, 30}, Tr("推荐飞机", "AIRCRAFT"), 20,
                col::Accent(), ui::kLeft, true);
    // Ends 402 + 36 = 438 below the top. The message begins at 600 - 128 - 32 = 440, so there is
    // no room for a second line of text here.
    d.aircraft =
        ui::LabelAt("Aircraft", c, TL, {36, -402}, {570, 36}, "", 27, Color::white(), ui::kLeft);
    d.message = ui::LabelAt("Message", c, BC, kMessageAt, {580, 32}, "", 22, col::Good(),
                            ui::kCentre, true);
    // The wording and colour given here last until the first DrawDetails, which sets both from the
    // state of the selected card.
    d.fly = ui::MakeButton(
        "Fly", c, BC, {0, 26}, {576, 100}, Tr("起飞", "FLY"), col::Accent(),
        [menu] { menu->Fly(); }, 46);
}

void BuildQuitPrompt(MissionSelectMenu& m, Transform* root) {
    MissionSelectMenu* menu = &m;
    RectTransform* dim = ui::Fill("QuitPrompt", root);
    ui::Rect(dim->transform(), Color{0.02f, 0.04f, 0.08f, 0.6f});
    Image* card = ui::Card("Card", dim->transform(), MC, {0, 0}, {760, 400}, col::CardSolid(), 40);
    ui::LabelAt("Title", card->transform(), TC, {0, -60}, {700, 80},
                Tr("要离开了吗？", "Leave Contrail?"), 54, Color::white(), ui::kCentre, true);
    ui::LabelAt("Text", card->transform(), TC, {0, -150}, {700, 50},
                Tr("进度已经保存。", "Your progress is saved."), 30, col::Dim(), ui::kCentre);
    // Both buttons are 300 wide with their centres 170 to either side, which leaves 40 between
    // them.
    ui::MakeButton(
        "Stay", card->transform(), BC, {-170, 60}, {300, 100}, Tr("继续玩", "STAY"), kButtonDark,
        [menu] { menu->CloseQuitPrompt(); }, 36);
    ui::MakeButton(
        "Quit", card->transform(), BC, {170, 60}, {300, 100}, Tr("退出", "QUIT"), col::Accent(),
        [] { AdShow::AdQuit(); }, 36);
    m.quitPrompt = dim->gameObject();
    // Hidden until Back asks for it. Whether the prompt is up is read from this active flag alone,
    // both in Back and in Update.
    dim->gameObject()->SetActive(false);
}

/// Starts the music loop once it is made: making it takes longer than building the whole menu,
/// so it is made off the main thread while the menu is already on screen.
class LateMusic : public Behaviour {
public:
    Ref<AudioSource> source;

    void Awake() override { AudioClips::Prefetch(SoundPaths::Music); }
    void Update() override {
        // Asked on each update until the clip is there, so the Load below does not hold up the
        // frame.
        if (!AudioClips::IsLoaded(SoundPaths::Music)) return;
        if (AudioSource* s = source.get()) {
            s->setClip(AudioClips::Load(SoundPaths::Music));
            s->Play();
        }
        // Ends the polling once the clip is loaded, also when the source has gone in the meantime
        // and there is nothing to play on.
        setEnabled(false);
    }
};

void BuildAudio(bool withMusic) {
    GameObject* go = GameObject::Create("MenuAudio");
    // Kept off while it is put together and switched on at the end, so the manager has its sources
    // and clips by the time it is active.
    go->SetActive(false);
    auto* audio = go->AddComponent<MainMenuAudioManager>();
    auto* sfx = go->AddComponent<AudioSource>();
    sfx->setPlayOnAwake(false);
    audio->_audioSourceSFX = sfx;
    audio->buttonClickSound = AudioClips::Load(SoundPaths::Button);
    audio->ErrorSound = AudioClips::Load(SoundPaths::Deny);
    // The music loop is made on first use; a headless run has no ears for it.
    if (withMusic) {
        GameObject* music = GameObject::Create("Music", go->transform());
        auto* src = music->AddComponent<AudioSource>();
        src->setLoop(true);
        src->setVolume(0.6f);
        // The source has no clip yet; LateMusic sets one and starts it.
        src->setPlayOnAwake(false);
        music->AddComponent<LateMusic>()->source = src;
        audio->_audioSourceMusic = src;
    }
    go->SetActive(true);
}

}  // namespace

void BuildMissionSelectMenu(Scene&) {
    // A failed check is only logged. The menu still comes up, and without a mission container
    // Refresh builds its cards from an empty list.
    if (!progress::RunStartupChecks()) Log::Warning("menu without the catalogues");
    RegisterFlightPanels();
    GameManager* gm = GameManager::Ensure();
    gm->PlayFirstTime();
    const bool headless = LaunchArgs::Has("headless");
    menu::BuildMenuBackdrop(!headless);
    GraphicsLevel::changeGraphics();
    BuildAudio(!headless);

    GameObject* root = GameObject::Create("MissionMenu");
    // Stays inactive until the builders have filled in the views, because Start draws into them as
    // soon as it runs.
    root->SetActive(false);
    root->AddComponent<Canvas>();
    RectTransform::Of(root);
    auto* m = root->AddComponent<MissionSelectMenu>();
    BuildTopBar(*m, root->transform());
    BuildTabs(*m, root->transform());
    BuildCards(*m, root->transform());
    BuildDetails(*m, root->transform());
    MissionSelectMenu* menu = m;
    // This first place is the one the stamina chip also has. ApplyLayout, called from Start, moves
    // the button to its own place further left.
    m->freeFlight =
        ui::MakeButton(
            "FreeFlight", root->transform(), TR, {-kMargin - 560, -36}, {300, 78},
            Tr("自由飞行", "FREE FLIGHT"), col::Sky(), [menu] { menu->FreeFlight(); }, 28)
            ->gameObject();
    // Built after everything else under the root, so the prompt and its dimming lie over the whole
    // menu.
    BuildQuitPrompt(*m, root->transform());
    root->SetActive(true);
}

void RegisterMissionSelectMenu() {
    SceneManager::RegisterScene("MainMenu", BuildMissionSelectMenu);
}

}  // namespace contrail
