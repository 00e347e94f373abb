#pragma once
// The mission list of one grade: six entries side by side, each with its lock or stars, and a
// summary of the chosen one (its briefing, its three objectives, the aircraft it brings) with
// the button that goes on to the flight. The list remembers per grade which mission was
// chosen last and reopens on it.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace contrail {

class MissionConfig;

class MissionManager : public engine::Behaviour {
public:
    static inline MissionManager* instance = nullptr;

    /// The entries of each grade, in slot order; `allConfig` is those of the open grade.
    std::array<std::vector<engine::Ref<MissionConfig>>, 5> gradeSlots;
    std::array<engine::Ref<engine::GameObject>, 5> gradeContents;
    std::vector<engine::Ref<MissionConfig>> allConfig;
    bool isGrade1 = false, isGrade2 = false, isGrade3 = false, isGrade4 = false, isGrade5 = false;
    engine::Ref<MissionConfig> currentConfig;
    bool isSelected = false;
    int selectedTarget = 0;
    int missionSelectedNumber = 0;

    engine::Ref<engine::Image> headerImage;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::CanvasGroup> summary;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> summaryName, summaryBriefing, summaryGrade, aircraftText;
    engine::Ref<engine::Image> summaryGradePill;
    std::array<engine::Ref<engine::Text>, 3> objectives, objectiveStars;
    /// The list's content, whose horizontal place is kept in "XPOS_CONTENT".
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::GameObject> keysHint;
    /// What moves with the tall layout: the grade's band and markers, the unlock offers.
    engine::Ref<engine::RectTransform> gradeMarkers;
    std::array<engine::Ref<engine::RectTransform>, 5> unlockButtons;
    /// What NEXT does after storing the choice (the plane selection, or the flight).
    std::function<void()> onNext;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    /// An entry was tapped.
    void SetCurrentConfig(MissionConfig* config);
    /// Stores the choice and goes on: the training mission straight to the flight in its own
    /// aircraft, any other through `onNext`.
    void Next();
    /// Leaving the list: the grade and the list's place are stored.
    void Back();
    void SetMission(int number);
    void SetMissionIndex(int index);
    void SetContentPosition();
    /// The next button and the summary show only with an open mission chosen.
    void NextButtonDisplay();

    /// Keyboard and gamepad: the chosen mission moves by `step` among the open ones of the grade.
    void Step(int step);
    /// Opens the list of grade `grade` (from 0) in place.
    void ShowGrade(int grade);
    /// The grade showing, from 0.
    int grade() const { return grade_; }
    /// Mission number of the entry chosen, 0 with none.
    int selectedNumber() const;
    /// The entry of mission `number` (1 to 30), or null.
    MissionConfig* Entry(int number) const;
    /// Redraws every entry from the catalogue (after an unlock).
    void Redraw();

    /// Forgets which grades this run has visited, as a new start of the game would.
    static void ResetRunMemory();

    /// The tall layout of a phone held upright: two rows of three.
    void ApplyLayout(bool portrait);
    bool portraitLayout() const { return layout_ == 1; }

private:
    void ApplyTheme();
    void InitialSelection();
    void DrawSummary();

    int grade_ = 0;
    bool returnedFromFlight_ = false;
    bool leaving_ = false;
    int layout_ = -1;
};

}  // namespace contrail
