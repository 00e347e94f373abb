#pragma once
// One entry of the mission list: a mission's card with its number, name, stars or lock, and
// the selected look. The texts come from the mission's data in both languages; the state from
// its catalogue record.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "progress/MissionsObjectConfig.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace contrail {

class MissionConfig : public engine::Behaviour {
public:
    int index = 0;            // the record's position in the catalogue
    int positionInGrade = 0;  // 0 to 5
    int grade = 1;            // 1 to 5
    std::string missionName, missionName_ch;
    std::string Objective1, Objective2, Objective3;
    std::string Objective1_ch, Objective2_ch, Objective3_ch;
    /// The card's short line and the briefing of the summary, both languages.
    std::string description, description_ch, briefing, briefing_ch;

    // What the card is drawn with.
    engine::Ref<engine::GameObject> selectedFrame, unselectedFrame, lockPicture;
    engine::Ref<engine::Text> levelText, nameText, numberText, descriptionText;
    std::array<engine::Ref<engine::Text>, 3> stars;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> background, levelTab;

    /// The catalogue record, as last read.
    MissionsObjectConfig config;
    bool isSelected = false;
    int counter = 0;

    void OnEnable() override;

    /// Reads the record again and draws the card: name, stars or the lock.
    void SetMissionData();
    /// The selected look; stores the entry as the current choice ("Mission Lock Index",
    /// "Current Mission Name").
    void Selection();
    void Deselection();
    /// Clears the selection without the look's animation.
    void UnSelected();

    int number() const { return index + 1; }
    bool unlocked() const { return config.isUnlocked; }
    /// The name, objective and briefing texts in the current language.
    std::string Name() const;
    std::array<std::string, 3> Objectives() const;
    std::string Briefing() const;
    /// Stars lit from the record: objective 1; objective 2 or 3; objectives 2 and 3.
    std::array<bool, 3> LitStars() const;
};

}  // namespace contrail
