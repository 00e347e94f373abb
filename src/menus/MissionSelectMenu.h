#pragma once
// The main menu "MainMenu" until the full menu pages arrive: five grade tabs, six mission cards
// a grade with their stars and locks, the details of the chosen mission with its objectives
// and aircraft, a FLY button that loads the flight behind the loading screen, free flight, and
// a quit prompt. The three-dimensional airfield plays behind it.
#include <array>
#include <string>
#include <vector>

#include "menus/MissionCards.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace contrail {

class MissionSelectMenu : public engine::Behaviour {
public:
    static inline MissionSelectMenu* instance = nullptr;

    /// One of the six card slots; it shows whichever mission of the open grade sits there.
    struct CardView {
        engine::Ref<engine::GameObject> root, ring, stars, lock, comingSoon;
        engine::Ref<engine::Image> background, strip;
        engine::Ref<engine::Text> number, name, description, lockText;
        std::array<engine::Ref<engine::Text>, 3> star;
        engine::Ref<engine::Button> button;
    };
    struct TabView {
        engine::Ref<engine::Image> background, marker;
        engine::Ref<engine::Text> label, stars;
        engine::Ref<engine::Button> button;
    };
    struct DetailsView {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Text> title, gradeText, description, aircraft, message, flyLabel;
        engine::Ref<engine::Image> gradePill;
        std::array<engine::Ref<engine::Text>, 3> objective, objectiveStar;
        engine::Ref<engine::Button> fly;
    };

    std::array<CardView, menu::kMissionsPerGrade> cardViews;
    std::array<TabView, menu::kGrades> tabs;
    DetailsView details;
    engine::Ref<engine::Text> coinsText, starsText;
    /// Stamina beside the wallet ("7/10") and the time since the last refill ("4:7"), shown
    /// only below the cap.
    engine::Ref<engine::Text> staminaText, staminaTimer;
    engine::Ref<engine::GameObject> quitPrompt;
    /// What moves between the wide layout and the tall one of a phone held upright.
    engine::Ref<engine::GameObject> keysHint, freeFlight, starsChip, coinsChip, staminaChip;
    /// Which missions have scripts of their own; the flight scene's registry unless a test
    /// hands in another.
    menu::ScriptCheck hasScript;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Reads the catalogue again (after the unlock pass) and redraws everything.
    void Refresh();
    /// Opens grade `grade` (1 to 5) on its default card.
    void ShowGrade(int grade);
    /// Chooses mission `number`, opening its grade first if needed.
    void Select(int number);
    /// Moves the choice by `step` cards, across grades at the ends.
    void Move(int step);
    /// Flies the chosen mission: stores the selection, spends one point of stamina and loads
    /// the flight. False, with a word to the player, when the mission cannot be flown; with no
    /// stamina left, false with the stamina offer open instead.
    bool Fly();
    /// Opens the stamina offer.
    void OpenStaminaOffer();
    /// Opens the free-flight sandbox.
    void FreeFlight();
    /// Escape: the quit prompt as the channel wants it, or closes the prompt when it shows.
    void Back();
    void CloseQuitPrompt();

    int grade() const { return grade_; }
    bool portraitLayout() const { return layout_ == 1; }
    int selected() const { return selected_; }
    const std::vector<menu::MissionCard>& cards() const { return cards_; }
    /// The card of mission `number`, or null.
    const menu::MissionCard* Card(int number) const;

private:
    void DrawCards();
    void DrawDetails();
    void DrawTabs();
    void DrawTotals();
    /// The per-frame stamina refill and its chip.
    void DrawStamina();
    /// Places the tabs, cards, details and chips for a wide or a tall screen.
    void ApplyLayout(bool portrait);
    void UnlockPass();
    void Deny(const std::string& message);
    void Click();

    std::vector<menu::MissionCard> cards_;
    int grade_ = 1;
    int selected_ = 0;
    bool pendingNext_ = false;
    bool flying_ = false;
    int layout_ = -1;  // 0 wide, 1 tall, -1 not laid out yet
    std::array<engine::Vector2, menu::kMissionsPerGrade> cardHome_{};
};

/// Registers the menu as "MainMenu" in place of the flight scene's stand-in (its build
/// position stays). Call after RegisterFlightScene.
void RegisterMissionSelectMenu();
void BuildMissionSelectMenu(engine::Scene& scene);

}  // namespace contrail
