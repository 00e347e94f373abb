#pragma once
// The grade page: five grades of six missions, each button with the stars won in it.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace contrail {

class GradeManager : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::Button>, 5> grades;
    std::array<engine::Ref<engine::Text>, 5> gradeStars;

    void OnEnable() override;
    /// A grade button ("Grade1" to "Grade5"): stores the grade, then the mission list.
    void GradeSelection(const std::string& target);
    void Back();

private:
    bool pending_ = false;
};

}  // namespace contrail
