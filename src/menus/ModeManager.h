#pragma once
// The mode page: flying missions, free flight and the daily missions.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}  // namespace engine

namespace contrail {

class ModeManager : public engine::Behaviour {
public:
    engine::Ref<engine::Button> flyingMission, freeFlight, dailyMission;

    void OnEnable() override;
    /// A button of the page by its name: "Flying Mission", "Free Flight", "Daily Mission",
    /// "Back".
    void Pressed(const std::string& target);
    void SettingHomeScreen();
    void SetMission(int mission);
    /// Shows (1) or hides (0) the daily tasks.
    void ShortTaskOpen(int value);
    /// Whether this build has the daily tasks' panel.
    static bool HasDailyTasks();

private:
    bool pending_ = false;
};

}  // namespace contrail
