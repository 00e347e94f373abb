#include "menus/MainMenuManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Core.h"
#include "engine/core/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "flightscene/GameManager.h"
#include "meta/GraphicsLevel.h"
#include "menus/MissionCards.h"
#include "menus/MissionConfig.h"
#include "menus/MissionManager.h"
#include "menus/ModeManager.h"
#include "panels/BrawnPanel.h"
#include "panels/LoadPanel.h"
#include "meta/SettingsBindings.h"
#include "panels/MainPanel.h"
#include "panels/UIManager.h"
#include "panels/UiKit.h"
#include "progress/BrawnManager.h"
#include "progress/MissionContainer.h"
#include "progress/PilotLevels.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressKeys.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;
namespace pages = menu::pages;

namespace {

/// Seconds a page change waits, so the button's own animation is seen first.
constexpr float kNextDelay = 0.55f;
constexpr float kBackDelay = 0.5f;

/// The pilot level shown when the game started, so that a level gained in a flight is
/// announced when the menu comes back.
int gLevelSeen = 0;
const GameManager* gLevelRun = nullptr;

Vector2 ScreenCentre(const Selectable* s) {
    Vector3 c[4];
    RectTransform::Of(s->gameObject())->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

/// Opens the pop-up `name` when this build has its template; pop-ups of other parts of the
/// game may not be here yet, and a request for one would leave the player waiting on nothing.
bool OpenIfBuilt(const std::string& name) {
    if (!Prefabs::Exists("UI/" + name)) return false;
    return UIManager::Instance().ShowPanel(name) != nullptr;
}

bool KeyDown(std::initializer_list<const char*> keys, std::initializer_list<const char*> pad) {
    for (const char* k : keys)
        if (Input::GetKeyDown(k)) return true;
    for (const char* b : pad)
        if (Gamepad::GetButtonDown(b)) return true;
    return false;
}

}  // namespace

void MainMenuManager::Awake() {
    PlayerPrefsHelper::setMenuTutorialVisit(true);
    PlayerPrefsHelper::setGameOpenCount(PlayerPrefsHelper::getGameOpenCount() + 1);
    instance = this;
    ITopBar::current = this;
    GraphicsLevel::changeGraphics();
    // Only the title page shows at first.
    for (size_t i = 0; i < m_Panels.size(); ++i)
        if (GameObject* p = m_Panels[i].get()) p->SetActive(i == 0);
    if (levelUpPopup) levelUpPopup->SetActive(false);
    if (quitPrompt) quitPrompt->SetActive(false);
}

void MainMenuManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (ITopBar::current == this) ITopBar::current = nullptr;
    if (MissionContainer* mc = MissionContainer::instance) {
        mc->missionListEntries = nullptr;
        mc->onListEntryUnlocked = nullptr;
    }
    // The main panel lives on the canvas kept across scenes: it must not follow the player
    // into the flight.
    UIManager::Instance().HidePanel<MainPanel>();
}

void MainMenuManager::OnEnable() {
    Time::setTimeScale(1.f);
    ShowPilotLevel();
    ShowUnlockOffers();
}

void MainMenuManager::Start() {
    PlayerPrefsHelper::setActivePanel(0);
    history_.clear();
    ShowOnly(pages::kTitle);
    if (MissionContainer* mc = MissionContainer::instance) {
        mc->missionListEntries = [] { return menu::kMissionCount; };
        Ref<MainMenuManager> self(this);
        mc->onListEntryUnlocked = [self](int position) {
            if (MainMenuManager* m = self.get())
                if (MissionManager* mm = m->missionManager.get())
                    if (MissionConfig* e = mm->Entry(position + 1)) e->SetMissionData();
        };
    }
    // The scene's starter: the main panel over the pages (the menu tutorial counts as seen,
    // as the controller wrote above).
    if (PlayerPrefsHelper::getIsMenuTurorialVisit()) {
        UIManager::Instance().ShowPanel<MainPanel>();
        AdShow::AdOperate(1);
    }
    // The unlock pass runs before the pages read the catalogue, so the list never shows a
    // mission open that the pass then closes.
    UnlockPass();
    // Back from a flight toward the list: the grade it was flown in.
    if (GameManager* gm = GameManager::_instance; gm && gm->mainMenuOpenCounter > 0) gm->setGrade(this);
    if (GameManager* gm = GameManager::_instance) gm->isNextButton = false;

    // The background picture behind the pages that hide the world.
    if (Image* bg = background.get()) {
        bg->color = Color{1, 1, 1, 0};
        Ref<Image> img(bg);
        AdShow::AdImage(
            3,
            [img](std::shared_ptr<Texture2D> picture) {
                Image* i = img.get();
                if (!i) return;
                if (picture) {
                    i->sprite.texture = picture;
                    i->sprite.rect = {0, 0, static_cast<float>(picture->width()),
                                      static_cast<float>(picture->height())};
                } else {
                    Log::Info("未获得主菜单页面图片");
                }
                i->color = Color{1, 1, 1, 0};
                Tween::Fade(i, 1.f, 1.f).SetEase(Ease::OutCirc).UseUnscaledTime();
            },
            this);
    }
    // A level gained since the menu was last up is announced.
    const int level = PilotLevelFor(PlayerPrefsHelper::getXPLevel()).level;
    if (gLevelRun != GameManager::_instance) {
        gLevelRun = GameManager::_instance;
        gLevelSeen = level;
    }
    if (level > gLevelSeen && levelUpPopup) {
        if (Text* t = levelUpText.get())
            t->text = flightservices::FanYi("飞行员等级提升到 ", "Pilot level up: ") +
                      std::string(PilotLevelFor(PlayerPrefsHelper::getXPLevel()).label);
        levelUpPopup->SetActive(true);
        if (CanvasGroup* g = levelUpGroup.get()) {
            g->alpha = 0.f;
            Tween::Fade(g, 1.f, 0.3f).UseUnscaledTime();
        }
    }
    gLevelSeen = level;
    ShowTopBar();
}

void MainMenuManager::UnlockPass() {
    MissionContainer* mc = MissionContainer::instance;
    if (!mc) return;
    const std::vector<int> changed =
        menu::ApplyUnlockPass(mc->allMissionsConfig, PlayerPrefsHelper::getIndex());
    // Saving any record writes the whole catalogue, so one call stores all the changes.
    if (!changed.empty())
        mc->SaveData(changed.back(), mc->allMissionsConfig[static_cast<size_t>(changed.back())]);
}

int MainMenuManager::ShowingPage() const {
    for (size_t i = 0; i < m_Panels.size(); ++i)
        if (const GameObject* p = m_Panels[i].get(); p && p->activeSelf()) return static_cast<int>(i);
    return -1;
}

void MainMenuManager::ShowOnly(int index) {
    for (size_t i = 0; i < m_Panels.size(); ++i)
        if (GameObject* p = m_Panels[i].get()) p->SetActive(static_cast<int>(i) == index);
    AfterPageShown(index);
}

void MainMenuManager::AfterPageShown(int index) {
    if (index == lastShown_) return;
    lastShown_ = index;
    // For scripted runs: where the menu is.
    RunReport::Set("menu_page", std::to_string(index));
    // The world plays behind the title page (and the shop and free-flight pages); the other
    // pages sit on the background picture.
    const bool world = index == pages::kTitle || index == pages::kShop ||
                       index == pages::kFreeFlight || index == pages::kSpare;
    // The aircraft pages show their hangar, far from the world: neither the world nor the
    // picture is needed behind them.
    const bool hangar = index == pages::kPlaneSelect || index == pages::kGarage;
    if (GameObject* env = m_Environment.get()) env->SetActive(world || hangar);
    if (Image* bg = background.get()) bg->gameObject()->SetActive(!world && !hangar);
    if (index == pages::kTitle) PlayerPrefsHelper::SetPrevPanel(0);
    // The settings and the shop have the whole screen; every other page has the main panel.
    if (index >= 0) {
        if (index == pages::kSettings || index == pages::kShop)
            UIManager::Instance().HidePanel<MainPanel>();
        else if (!UIManager::Instance().GetPanel<MainPanel>())
            UIManager::Instance().ShowPanel<MainPanel>();
    }
    ShowPilotLevel();
    ShowTopBar();
    // The keyboard's choice starts on the page's main button.
    focused_ = {};
    if (index >= 0 && index < pages::kCount)
        if (Button* b = defaultButton[static_cast<size_t>(index)].get()) focused_ = b;
    PlaceFocusRing();
}

void MainMenuManager::NextScene() {
    const int page = ShowingPage();
    if (page < 0 || switching() || flying_) return;
    Ref<MainMenuManager> self(this);
    auto advance = [self](int i) {
        MainMenuManager* m = self.get();
        if (!m) return;
        ++m->pendingSwitches_;
        m->Invoke(
            [self, i] {
                MainMenuManager* mm = self.get();
                if (!mm) return;
                --mm->pendingSwitches_;
                PlayerPrefsHelper::setActivePanel(i + 1);
                mm->history_.push_back(i);
                mm->panelCheck = true;
            },
            kNextDelay);
        m->ShowPilotLevel();
        AdShow::AdLevelChoose();
    };
    if (page != pages::kTitle) {
        advance(page);
        return;
    }
    flightservices::PlayButtonSound();
    // A new round of play costs a point of stamina; with none left the offer opens instead.
    if (!BrawnManager::Instance().TrySpendBrawn()) {
        UIManager::Instance().ShowPanel<BrawnPanel>();
        return;
    }
    if (MainPanel* p = UIManager::Instance().GetPanel<MainPanel>()) p->ChangeBrawn();
    UIManager::Instance().HidePanel<MainPanel>();
    ++pendingSwitches_;
    auto go = [self, advance] {
        MainMenuManager* m = self.get();
        if (!m) return;
        --m->pendingSwitches_;
        UIManager::Instance().ShowPanel<MainPanel>();
        advance(pages::kTitle);
    };
    if (auto* load = UIManager::Instance().ShowPanel<LoadPanel>())
        load->GoMain(go);
    else
        go();
}

void MainMenuManager::Back() {
    const int page = ShowingPage();
    if (page <= pages::kTitle || switching() || flying_) return;
    flightservices::PlayButtonSound();
    PlayerPrefsHelper::SetPrevPanel(PlayerPrefsHelper::getActivePanel());
    backPressed = true;
    ShowPilotLevel();
    if (page == pages::kMissionList)
        if (MissionManager* mm = missionManager.get()) mm->Back();
    int to = page - 1;
    if (!history_.empty()) {
        to = history_.back();
        history_.pop_back();
    }
    ++pendingSwitches_;
    Ref<MainMenuManager> self(this);
    Invoke(
        [self, to] {
            MainMenuManager* m = self.get();
            if (!m) return;
            --m->pendingSwitches_;
            m->ShowOnly(to);
        },
        kBackDelay);
}

void MainMenuManager::specificPanel(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_Panels.size() || switching()) return;
    if (index == pages::kSpare) AdShow::AdCom();
    ++pendingSwitches_;
    Ref<MainMenuManager> self(this);
    Invoke(
        [self, index] {
            MainMenuManager* m = self.get();
            if (!m) return;
            --m->pendingSwitches_;
            const int from = m->ShowingPage();
            if (from >= 0 && from != index) m->history_.push_back(from);
            m->ShowOnly(index);
            PlayerPrefsHelper::setActivePanel(index);
        },
        kBackDelay);
}

void MainMenuManager::specificPane(int index) {
    if (PlayerPrefsHelper::getActivePanel() != 11)
        PlayerPrefsHelper::SetPrevPanel(PlayerPrefsHelper::getActivePanel());
    flightservices::PlayButtonSound();
    AdShow::AdCom();
    specificPanel(index);
}

void MainMenuManager::OpenGradePage(int grade) {
    // The list of the grade, at once: the flight is over and the player wants to go on.
    PlayerPrefsHelper::setActiveGrade(std::clamp(grade, 0, 4));
    history_ = {pages::kTitle, pages::kMode, pages::kGrade};
    PlayerPrefsHelper::setActivePanel(pages::kMissionList);
    ShowOnly(pages::kMissionList);
}

void MainMenuManager::trun() {
    flightservices::PlayButtonSound();
    OpenIfBuilt("TurnPanel");
}

void MainMenuManager::Sign() {
    flightservices::PlayButtonSound();
    OpenIfBuilt("SignPanel");
}

void MainMenuManager::Shop() {
    AdShow::AdInGame();
    UIManager::Instance().HidePanel<MainPanel>();
    specificPane(pages::kShop);
}

void MainMenuManager::Settings() {
    flightservices::Placement("101");
    UIManager::Instance().HidePanel<MainPanel>();
    specificPane(pages::kSettings);
}

void MainMenuManager::Information() {
    specificPane(pages::kInformation);
}

void MainMenuManager::QUIT() {
    flightservices::PlayButtonSound();
    Ref<GameObject> prompt = quitPrompt;
    Ref<MainMenuManager> self(this);
    AdShow::AdQuitFrom(
        [prompt, self] {
            // The start-up screens' exit confirmation when the build has it, else the menu's own.
            if (OpenIfBuilt("ExitPanel")) return;
            if (GameObject* p = prompt.get()) p->SetActive(true);
            if (MainMenuManager* m = self.get())
                if (Button* b = m->quitStay.get()) m->Focus(b);
        },
        this);
}

void MainMenuManager::CloseQuitPrompt() {
    if (GameObject* p = quitPrompt.get()) p->SetActive(false);
    const int page = ShowingPage();
    if (page >= 0 && page < pages::kCount)
        if (Button* b = defaultButton[static_cast<size_t>(page)].get()) Focus(b);
}

void MainMenuManager::LOGOUT(int) {
    OpenIfBuilt("LogoutPanel");
}

void MainMenuManager::freeModeOpen(int index) {
    UIManager::Instance().ShowPanel<MainPanel>();
    PlayerPrefsHelper::setMissionIndex(index);
    AdShow::AdLevelChoose();
}

void MainMenuManager::setGrade() {
    const int g = PlayerPrefsHelper::getActiveGrade();
    for (size_t i = 0; i < m_Grades.size(); ++i)
        if (GameObject* m = m_Grades[i].get()) m->SetActive(static_cast<int>(i) == g);
}

void MainMenuManager::XpLevelUpClose() {
    if (GameObject* p = levelUpPopup.get()) p->SetActive(false);
}

void MainMenuManager::ShowTopBar() {
    for (auto& t : coinsTexts)
        if (Text* x = t.get()) x->text = std::to_string(PlayerPrefsHelper::GetCoins());
    for (auto& t : goldTexts)
        if (Text* x = t.get()) x->text = std::to_string(PlayerPrefsHelper::GetGold());
    if (Text* x = coinsTexts[0].get()) RunReport::Set("top_coins", x->text);
    // The top bar rides with the pages that show the older counters.
    const int page = ShowingPage();
    if (GameObject* bar = topBar.get())
        bar->SetActive(page == pages::kTitle || page == pages::kMode || page == pages::kGrade ||
                       page == pages::kMissionList || page == pages::kPlaneSelect ||
                       page == pages::kGarage);
}

void MainMenuManager::updateTopBar(int amount, bool isDiamondtrue, bool reduce) {
    if (isDiamondtrue)
        PlayerPrefsHelper::SetGold(PlayerPrefsHelper::GetGold() + (reduce ? -amount : amount));
    else
        PlayerPrefsHelper::SetCoins(PlayerPrefsHelper::GetCoins() + (reduce ? -amount : amount));
    const std::string flash = (reduce ? "-" : "+") + std::to_string(amount);
    Text* anim = isDiamondtrue ? diamondAnimText.get() : coinsAnimText.get();
    if (anim) {
        anim->text = flash;
        anim->gameObject()->SetActive(true);
        anim->color = Color{anim->color.r, anim->color.g, anim->color.b, 1.f};
        Tween::Fade(anim, 0.f, 1.2f).SetDelay(0.4f).UseUnscaledTime();
    }
    if (Animator* a = isDiamondtrue ? diamondAnimator.get() : coinsAnimator.get()) a->SetBool("istrue", true);
    ShowTopBar();
}

void MainMenuManager::ShowPilotLevel() {
    const int xp = PlayerPrefsHelper::getXPLevel();
    const PilotLevel& l = PilotLevelFor(xp);
    if (Text* t = LevelText.get()) t->text = std::string(l.label);
    if (Text* t = xpLevelText.get()) t->text = PilotLevelProgressText(xp);
    if (Image* bar = xpBarFill.get()) bar->fillAmount = PilotLevelBarFill(xp);
}

void MainMenuManager::ShowUnlockOffers() {
    const int lock = PlayerPrefsHelper::getMissionLockIndex();
    for (size_t i = 0; i < unlockAllMissions.size(); ++i)
        if (GameObject* b = unlockAllMissions[i].get()) {
            const int low = 6 * static_cast<int>(i);
            b->SetActive(lock >= low && lock <= low + 6);
        }
}

void MainMenuManager::UnlockAllByVideo() {
    flightservices::PlayButtonSound();
    Ref<MainMenuManager> self(this);
    AdShow::AdVideo(
        "unlock",
        [self](bool watched) {
            if (!watched) {
                AdShow::AdAlert("观看完整视频才能解锁", "Watch the full video to unlock");
                return;
            }
            if (MissionContainer* mc = MissionContainer::instance)
                mc->UnlockAllMissions(PlayerPrefsHelper::getMissionLockIndex());
            AdShow::AdAlert("全部场景解锁成功", "Unlocked successfully");
            if (MainMenuManager* m = self.get()) {
                if (MissionManager* mm = m->missionManager.get()) mm->Redraw();
                m->ShowUnlockOffers();
            }
        },
        this);
}

bool MainMenuManager::Fly(int aircraft) {
    GameManager* gm = GameManager::Ensure();
    if (flying_ || gm->isLoading()) return false;
    if (aircraft >= 0) PlayerPrefsHelper::setAeroplane(aircraft);
    gm->LoadScene(2);
    flying_ = gm->isLoading();
    return flying_;
}

bool MainMenuManager::FreeFlight() {
    PlayerPrefsHelper::setCurrentMission(0);
    PlayerPrefsHelper::setMissionIndex(menu::kMissionCount);
    PlayerPrefsHelper::setCurrentMissionName(flightservices::FanYi("自由飞行", "Free flight"));
    return Fly(-1);
}

void MainMenuManager::ApplyLayout(bool portrait) {
    layout_ = portrait ? 1 : 0;
    // The top bar sits under the main panel's chips, which a tall screen moves down a row; the
    // pilot level goes under both, and the title page's doors two by two.
    if (GameObject* bar = topBar.get())
        RectTransform::Of(bar)->Place({1, 1}, {-60, portrait ? -220.f : -128.f}, {560, 60});
    if (RectTransform* level = titleLevel.get())
        level->Place({0, 1}, portrait ? Vector2{60, -400} : Vector2{60, -206}, {460, 92});
    // Tall: the doors in rows of two (three when there are more than four), PLAY above them.
    const size_t n = titleDoors.size();
    const size_t cols = portrait ? (n > 4 ? 3 : 2) : std::max<size_t>(n, 1);
    const size_t rows = (n + cols - 1) / cols;
    const float gap = 20.f;
    const float w = portrait ? (960.f - gap * static_cast<float>(cols - 1)) / static_cast<float>(cols) : 250.f;
    for (size_t i = 0; i < n; ++i)
        if (RectTransform* d = titleDoors[i].get()) {
            const float col = static_cast<float>(i % cols);
            const float row = static_cast<float>(rows - 1 - i / cols);
            d->Place({0, 0}, {60 + col * (w + gap), 120 + row * 110.f}, {w, 90});
        }
    if (Button* play = defaultButton[pages::kTitle].get())
        RectTransform::Of(play->gameObject())
            ->Place({0, 0}, {60, 120 + static_cast<float>(rows) * 110.f + 20.f},
                    {portrait ? 960.f : 520.f, 120});
}

// ---- keyboard and gamepad ----

void MainMenuManager::Focus(Selectable* b) {
    focused_ = b;
    ringVisible_ = true;
    PlaceFocusRing();
}

bool MainMenuManager::InputBlocked() const {
    if (switching() || flying_) return true;
    if (const GameManager* gm = GameManager::_instance; gm && gm->isLoading()) return true;
    // A key being rebound on the settings page is the page's, not a move or a press.
    if (SettingsBindings::AnyListening()) return true;
    // A pop-up over the menu takes the keys while it is up (the main panel is the menu's own
    // frame, not a pop-up).
    return UIManager::Instance().OpenCount() > (UIManager::Instance().IsOpen(MainPanel::kPanelName) ? 1 : 0);
}

void MainMenuManager::MoveFocus(Vector2 d) {
    const int page = ShowingPage();
    GameObject* root = quitPrompt && quitPrompt->activeSelf() ? quitPrompt.get()
                       : page >= 0 ? m_Panels[static_cast<size_t>(page)].get()
                                   : nullptr;
    if (!root) return;
    // Everything a finger can work: buttons, switches and sliders.
    std::vector<Selectable*> candidates;
    for (Selectable* b : root->GetComponentsInChildren<Selectable>(false))
        if (b->isActiveAndEnabled() && b->interactable()) candidates.push_back(b);
    if (candidates.empty()) return;
    Selectable* cur = focused_.get();
    if (!cur || !cur->isActiveAndEnabled() ||
        std::find(candidates.begin(), candidates.end(), cur) == candidates.end()) {
        Focus(candidates.front());
        return;
    }
    const Vector2 at = ScreenCentre(cur);
    Selectable* best = nullptr;
    float bestScore = 0.f;
    Vector2 bestAt;
    for (Selectable* b : candidates) {
        if (b == cur) continue;
        const Vector2 c = ScreenCentre(b);
        const Vector2 v = c - at;
        const float along = v.x * d.x + v.y * d.y;
        if (along <= 1.f) continue;
        const float across = std::abs(v.x * d.y - v.y * d.x);
        const float score = along + 2.f * across;
        // Between two as near, the one first in reading order: higher, then further left.
        const bool tie = best && std::abs(score - bestScore) < 1.f;
        const bool earlier = c.y > bestAt.y + 1.f || (std::abs(c.y - bestAt.y) <= 1.f && c.x < bestAt.x);
        if (!best || (tie ? earlier : score < bestScore)) {
            best = b;
            bestScore = score;
            bestAt = c;
        }
    }
    if (best) {
        flightservices::PlayButtonSound();
        Focus(best);
    }
}

void MainMenuManager::PlaceFocusRing() {
    RectTransform* ring = focusRing.get();
    if (!ring) return;
    Selectable* f = focused_.get();
    const bool show = ringVisible_ && f && f->isActiveAndEnabled();
    ring->gameObject()->SetActive(show);
    if (!show) return;
    if (ring->transform()->parent() != f->transform()) {
        ring->transform()->SetParent(f->transform(), false);
        ring->Stretch({-10, -10}, {10, 10});
    }
    ring->transform()->SetAsLastSibling();
}

void MainMenuManager::PressFocused() {
    Selectable* f = focused_.get();
    if (!f || !f->isActiveAndEnabled() || !f->interactable()) return;
    if (auto* b = dynamic_cast<Button*>(f))
        b->onClick.Invoke();
    else if (auto* t = dynamic_cast<Toggle*>(f))
        t->setIsOn(t->group() ? true : !t->isOn());
}

void MainMenuManager::HandleKeys() {
    // The mouse or a finger hides the keyboard's ring until a key is used again.
    if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) {
        if (ringVisible_) {
            ringVisible_ = false;
            PlaceFocusRing();
        }
    }
    const bool back = KeyDown({"escape", "backspace"}, {"b"});
    const bool press = KeyDown({"return", "space", "keypad enter"}, {"a"});
    const Vector2 dir = KeyDown({"left"}, {"dpleft"})    ? Vector2{-1, 0}
                        : KeyDown({"right"}, {"dpright"}) ? Vector2{1, 0}
                        : KeyDown({"up"}, {"dpup"})       ? Vector2{0, 1}
                        : KeyDown({"down"}, {"dpdown"})   ? Vector2{0, -1}
                                                          : Vector2{0, 0};
    const bool moved = dir.x != 0 || dir.y != 0;
    // A key pressed says the player is on the keyboard or pad: the ring shows from now on.
    if (back || press) ringVisible_ = true;

    if (quitPrompt && quitPrompt->activeSelf()) {
        if (back) {
            CloseQuitPrompt();
        } else if (moved) {
            MoveFocus(dir);
        } else if (press) {
            PressFocused();
        }
        return;
    }
    const int page = ShowingPage();
    if (page >= 0 && page < pages::kCount && pageOwnsKeys[static_cast<size_t>(page)]) return;
    if (page == pages::kMissionList) {
        if (MissionManager* mm = missionManager.get()) {
            // The list's own keys: left and right choose the mission, up and down or 1 to 5
            // the grade, Return goes on.
            if (dir.x != 0) {
                mm->Step(dir.x > 0 ? 1 : -1);
                return;
            }
            if (dir.y != 0) {
                mm->ShowGrade(mm->grade() + (dir.y > 0 ? -1 : 1));
                return;
            }
            for (int g = 1; g <= 5; ++g)
                if (Input::GetKeyDown(std::to_string(g))) {
                    mm->ShowGrade(g - 1);
                    return;
                }
            if (press) {
                Button* f = dynamic_cast<Button*>(focused_.get());
                if (ringVisible_ && f && f->isActiveAndEnabled() && f != mm->nextButton.get())
                    f->onClick.Invoke();
                else
                    mm->Next();
                return;
            }
            if (Input::GetKeyDown("tab")) {
                MoveFocus({1, 0});
                return;
            }
        }
    } else if (dir.x != 0 && ringVisible_ && dynamic_cast<Slider*>(focused_.get()) &&
               focused_->isActiveAndEnabled()) {
        // A slider in focus takes left and right as a finger's drag: a tenth of its range.
        auto* s = static_cast<Slider*>(focused_.get());
        s->setValue(std::clamp(s->value() + dir.x * (s->maxValue - s->minValue) * 0.1f, s->minValue, s->maxValue));
        return;
    } else if (moved) {
        if (!ringVisible_ && focused_ && focused_->isActiveAndEnabled()) {
            // The first key shows where the choice is before moving it.
            ringVisible_ = true;
            PlaceFocusRing();
        } else {
            MoveFocus(dir);
        }
        return;
    } else if (press) {
        Selectable* f = focused_.get();
        if ((!f || !f->isActiveAndEnabled()) && page >= 0 && page < pages::kCount)
            focused_ = defaultButton[static_cast<size_t>(page)].get();
        PressFocused();
        return;
    }
    if (back) {
        if (page == pages::kTitle)
            QUIT();
        else
            Back();
    }
}

void MainMenuManager::Update() {
    if (const Canvas* canvas = gameObject()->GetComponent<Canvas>()) {
        const bool portrait = canvas->size().y > canvas->size().x;
        if (static_cast<int>(portrait) != layout_) ApplyLayout(portrait);
    }
    // 1. A page change on its way: the page of "ACTIVE_PANEL" replaces the one before it.
    if (panelCheck) {
        const int to = PlayerPrefsHelper::getActivePanel();
        if (to - 1 >= 0 && static_cast<size_t>(to - 1) < m_Panels.size())
            if (GameObject* p = m_Panels[static_cast<size_t>(to - 1)].get()) p->SetActive(false);
        if (to >= 0 && static_cast<size_t>(to) < m_Panels.size())
            if (GameObject* p = m_Panels[static_cast<size_t>(to)].get()) {
                p->SetActive(true);
                if (p->activeSelf()) {
                    panelCheck = false;
                    AfterPageShown(to);
                }
            }
    }
    const int page = ShowingPage();
    if (page != lastShown_) AfterPageShown(page);
    // 2. The low-money prompt belongs to the shop and free-flight pages.
    if (GameObject* low = lowMoneyPrompt.get()) {
        const bool shop = m_Panels.size() > 9 && ((m_Panels[8] && m_Panels[8]->activeSelf()) ||
                                                  (m_Panels[9] && m_Panels[9]->activeSelf()));
        if (!shop && low->activeSelf()) low->SetActive(false);
    }
    // 3. Frames on the title page.
    if (page == pages::kTitle) {
        if (mainMenucounter == 0) PlayerPrefsHelper::SetPrevPanel(0);
        ++mainMenucounter;
    } else {
        mainMenucounter = 0;
    }
    if (levelUpPopup && levelUpPopup->activeSelf()) {
        if (KeyDown({"escape", "return", "space"}, {"a", "b"})) XpLevelUpClose();
        return;
    }
    if (!InputBlocked()) HandleKeys();
    if (ringVisible_) PlaceFocusRing();
}

}  // namespace contrail
