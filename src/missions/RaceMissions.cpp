/*
 * Registers the builders for the two race slots, 3 and 19. Each adds its mission script to the
 * given object, builds the ordinary mission layout and then the race course, and copies the
 * course's points and rivals into the script's own lists.
 */
#include "missions/RaceMissions.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "flight/AeroplaneRaceAIController.h"
#include "flightscene/EnemyRacePoints.h"
#include "flightscene/RaceCheckedPoint.h"
#include "missions/Mission10.h"
#include "missions/Mission17_Copy.h"
#include "missions/MissionLayout.h"
#include "missions/RaceCourse.h"
#include "scenes/FlightScene.h"

namespace contrail {

using namespace engine;

namespace {

// The slot number is padded to two digits: slot 3 reads missions/03.json. An unreadable file gives
// a race without points.
RaceLayout RaceOf(int slot) {
    char name[16];
    std::snprintf(name, sizeof name, "/%02d.json", slot);
    auto text = AtomicFile::ReadFile(Application::contentPath() + "/missions" + name);
    return text ? ParseRaceLayout(*text) : RaceLayout{};
}

}  // namespace

void RegisterRaceMissions() {
    RegisterMissionScript(3, [](GameObject& go) -> MissionSpecs* {
        const MissionLayout& L = LayoutOf(3);
        auto* s = go.AddComponent<Mission10>();
        BuildMissionCourse(go, *s, L, false);  // the stars
        RaceLayout race = RaceOf(3);
        // Overrides the document, because the script takes only this kind of point and the loop
        // below reads only `checked`.
        race.enemyPoints = false;
        RaceCourse c = BuildRaceCourse(go, *s, race);
        for (RaceCheckedPoint* p : c.checked) s->m_Checkpoints.push_back(p);
        for (AeroplaneRaceAIController* r : c.rivals) s->m_Enemys.push_back(r);
        // Points are stored in race order, so the last one is the finish. Without points it is
        // left unset.
        if (!c.checked.empty()) s->lastPoint = c.checked.back();
        s->AllRacePoint = static_cast<float>(c.checked.size());
        return s;
    });
    RegisterMissionScript(19, [](GameObject& go) -> MissionSpecs* {
        const MissionLayout& L = LayoutOf(19);
        auto* s = go.AddComponent<Mission17_Copy>();
        BuildMissionCourse(go, *s, L, false);
        RaceLayout race = RaceOf(19);
        // The reverse of slot 3: this script takes the points where flying out of turn loses, so
        // `enemy` must be the list that is filled.
        race.enemyPoints = true;
        RaceCourse c = BuildRaceCourse(go, *s, race);
        for (EnemyRacePoints* p : c.enemy) s->checkpoints.push_back(p);
        for (AeroplaneRaceAIController* r : c.rivals) s->rivals.push_back(r);
        if (!c.enemy.empty()) s->lastPoint = c.enemy.back();
        // Counted from the points actually built, so the total cannot differ from the list above.
        s->AllRacePoint = static_cast<int>(c.enemy.size());
        return s;
    });
}

}  // namespace contrail
