#pragma once
// The menu scene's controller: a stack of full-screen pages (title, mode, grade, mission list,
// plane selection, garage, settings, information, ...) with the main panel over them. It moves
// between the pages, spends stamina on the title page's play, runs the unlock pass, shows the
// pilot level and the top bar's coins and gold, and takes the keyboard and gamepad: arrows or
// the D-pad move between the buttons of the page, Return or A presses, Escape or B goes back
// one page (on the title page it asks to quit).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "flightscene/FlightSceneLinks.h"
#include "garage/TopBarLink.h"
#include "menus/MenuPages.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Selectable;
class Text;
}  // namespace engine

namespace contrail {

class MissionConfig;
class MissionManager;
class ModeManager;

class MainMenuManager : public engine::Behaviour, public IGradePages, public ITopBar {
public:
    static inline MainMenuManager* instance = nullptr;

    std::vector<engine::Ref<engine::GameObject>> m_Panels;
    engine::Ref<engine::GameObject> m_MainMenu, m_ModeSelect, m_GradeSelect, m_MissionSelect,
        m_Garage, m_PlaneSelect, m_Settings, m_info, shopPanel;
    /// One marker per grade in the mission list's header.
    std::vector<engine::Ref<engine::GameObject>> m_Grades;
    /// The rewarded unlock of the missions from the last chosen one on, one per group of six.
    std::vector<engine::Ref<engine::GameObject>> unlockAllMissions;
    std::vector<engine::Ref<MissionConfig>> allMissionRef;
    engine::Ref<engine::Text> LevelText, xpLevelText;
    engine::Ref<engine::Image> xpBarFill;
    /// The top bar's coins ("COINS") and gold, two fields each, with the "+500" flashes.
    std::array<engine::Ref<engine::Text>, 2> coinsTexts, goldTexts;
    engine::Ref<engine::Text> coinsAnimText, diamondAnimText;
    engine::Ref<engine::Animator> coinsAnimator, diamondAnimator;
    engine::Ref<engine::GameObject> topBar;
    /// What the title page moves for a tall screen: the pilot level and the doors under PLAY.
    engine::Ref<engine::RectTransform> titleLevel;
    std::vector<engine::Ref<engine::RectTransform>> titleDoors;
    engine::Ref<engine::GameObject> lowMoneyPrompt;
    engine::Ref<engine::GameObject> levelUpPopup;
    engine::Ref<engine::Text> levelUpText;
    engine::Ref<engine::CanvasGroup> levelUpGroup;
    /// The menu's own quit prompt, for a channel that wants one and a build without the exit
    /// panel.
    engine::Ref<engine::GameObject> quitPrompt;
    engine::Ref<engine::Button> quitConfirm, quitStay;
    /// The three-dimensional background: the world and the aircraft flying over it.
    engine::Ref<engine::GameObject> m_Aeroplanes, m_Environment;
    /// The picture behind the pages that hide the world.
    engine::Ref<engine::Image> background;
    /// Where the keyboard's choice sits on each page when it opens.
    std::array<engine::Ref<engine::Button>, menu::pages::kCount> defaultButton;
    engine::Ref<engine::RectTransform> focusRing;
    /// Pages whose builder (another part of the game) reads the keys itself; the menu leaves
    /// them alone there.
    std::array<bool, menu::pages::kCount> pageOwnsKeys{};
    engine::Ref<MissionManager> missionManager;
    engine::Ref<ModeManager> modeManager;

    // Working state.
    int activeIndex = 0;
    bool panelCheck = false;
    int mainMenucounter = 0;
    bool backPressed = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- pages ----
    /// From the title page: costs a point of stamina, then the mode page behind the loading
    /// bar. From any other page: the page after it, a moment later.
    void NextScene();
    /// The page before the one showing (for a page opened by a direct jump, the page it was
    /// opened from), a moment later.
    void Back();
    /// Shows page `index` alone, a moment later.
    void specificPanel(int index);
    void SpecificGrade(int index) { specificPanel(index + 3); }
    /// A direct jump that remembers where it came from.
    void specificPane(int index);
    /// The page showing, or -1 while none does.
    int ShowingPage() const;
    /// True while a page change is on its way.
    bool switching() const { return pendingSwitches_ > 0 || panelCheck; }

    // ---- buttons ----
    void trun();
    void Sign();
    void Shop();
    void Settings();
    void Information();
    /// Quitting as the channel wants it: the exit panel (or the menu's own prompt), or the
    /// native quit dialog.
    void QUIT();
    void CloseQuitPrompt();
    void LOGOUT(int index);
    void freeModeOpen(int index);
    void setGrade();
    void XpLevelUpClose();
    /// Changes "COINS" (or "GOLD") by `amount` and shows it on the top bar.
    void updateTopBar(int amount, bool isDiamondtrue, bool reduce) override;
    /// Redraws the top bar's coins and gold from the store.
    void ShowTopBar();
    /// The pilot level: label, points and bar.
    void ShowPilotLevel();
    /// Shows each unlock-offer button whose group holds "Mission Lock Index".
    void ShowUnlockOffers();
    /// The rewarded unlock of every mission from "Mission Lock Index" on.
    void UnlockAllByVideo();
    /// Every record after the first is open up to one past "Index", locked after it.
    void UnlockPass();

    /// IGradePages: back from a flight, the mission list of grade `grade` (from 0) opens.
    void OpenGradePage(int grade) override;

    /// The flight of the chosen mission in aircraft `aircraft`, behind the loading screen;
    /// false when a load is already under way.
    bool Fly(int aircraft);
    /// Free flight: slot 0 of the flight scene, in the aircraft last chosen.
    bool FreeFlight();

    /// The page a keyboard press acts on, and its focused button.
    engine::Selectable* focused() const { return focused_.get(); }
    /// Moves the keyboard's choice to `b`.
    void Focus(engine::Selectable* b);

    /// The pages' history: where Back goes.
    const std::vector<int>& history() const { return history_; }

private:
    void ShowOnly(int index);
    void AfterPageShown(int index);
    void HandleKeys();
    void MoveFocus(engine::Vector2 direction);
    /// Return or A on the keyboard's choice: a button is pressed, a switch flipped.
    void PressFocused();
    void PlaceFocusRing();
    bool InputBlocked() const;
    void ApplyLayout(bool portrait);

    std::vector<int> history_;
    int pendingSwitches_ = 0;
    int lastShown_ = -1;
    bool flying_ = false;
    bool ringVisible_ = false;
    int layout_ = -1;
    engine::Ref<engine::Selectable> focused_;
};

}  // namespace contrail
