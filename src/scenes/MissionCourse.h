#pragma once
// The 3D course of a mission layout: rings, stars, painted stop zones and the end point, with
// their colliders, radar markers and looks.
#include "missions/MissionLayout.h"

namespace contrail {

/// Builds the trigger points of `layout` under `missionObject` (see `CourseBuilder::Build`).
MissionCourse BuildMissionCourse(engine::GameObject& missionObject, MissionSpecs& script,
                                 const MissionLayout& layout, bool chain);

/// The flight scene's course builder, handed to the mission scripts' builders.
class SceneCourseBuilder : public CourseBuilder {
public:
    MissionCourse Build(engine::GameObject& missionObject, MissionSpecs& script,
                        const MissionLayout& layout, bool chain) override;
    void BuildBattlefield(MissionSpecs& script, const CombatLayout& layout, engine::Transform* hud) override;
    static SceneCourseBuilder& Instance();
};

}  // namespace contrail
