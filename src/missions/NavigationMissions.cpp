/*
 * Registers the script builders of missions 2, 5, 7 and 15. Each builder fetches its layout by
 * number, adds the script to the mission object, builds the course around it and copies into the
 * script what it needs from both. Missions 2 and 7 use small subclasses that put their tutorial
 * cards on the HUD when the mission is enabled, before the base class's own enable step runs.
 */
#include "missions/NavigationMissions.h"

#include "flightscene/FlightHud.h"

#include "scenes/FlightScene.h"
#include "panels/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "flightscene/Checkpoint.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/StopPoint.h"
#include "missions/Mission2.h"
#include "missions/Mission3.h"
#include "missions/Mission7.h"
#include "missions/Mission9.h"
#include "missions/MissionLayout.h"

namespace contrail {

using namespace engine;

namespace {

// Pairs layout zones with built zones by index, so both lists must be in the same order; the
// shorter one bounds the search. With kinds "green" and "stop", asking for "stop" gives the second
// built zone. An unmatched kind falls back to the first zone, and the result is null only when no
// zone was built or the matching entry is itself null.
StopPoint* ZoneOfKind(const MissionLayout& L, const MissionCourse& c, const std::string& kind) {
    for (size_t i = 0; i < L.zones.size() && i < c.zones.size(); ++i)
        if (L.zones[i].kind == kind) return c.zones[i];
    return c.zones.empty() ? nullptr : c.zones.front();
}

/// A hint card on the HUD, hidden until its mission shows it.
GameObject* HintCard(Transform* hud, const std::string& name, Vector2 pos, const char* zh, const char* en) {
    Image* card = ui::Card(name, hud, {0.5f, 0.5f}, pos, {820, 150}, ui::colours::CardSolid(), 30);
    ui::LabelAt("Text", card->transform(), {0.5f, 0.5f}, {0, 0}, {780, 130}, ui::Tr(zh, en), 32,
                Color::white(), ui::kCentre);
    // The label is a child of the card, so switching this one object on or off shows or hides
    // both.
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

/// The radar lesson of mission 2: a card that explains the disc, and a frame that moves from
/// its resting place to around the disc while the lesson is on.
void BuildMinimapTutorial(Mission2& m, Transform* hud) {
    GamePlayManager* gpm = GamePlayManager::_Instance;
    GameObject* panel = HintCard(hud, "MiniMapTutorial", {-120, 120},
                                 "这是雷达：橙色圆点是下一个检查点，朝它飞去。",
                                 "This is your radar: the orange dot is the next checkpoint. Fly towards it.");
    // The button keeps its callback after this function returns, and the callback holds a plain
    // pointer, so the mission must still exist whenever the button can be pressed.
    Mission2* mp = &m;
    Button* ok = ui::MakeButton("Ok", panel->transform(), {0.5f, 0.f}, {0, -40}, {220, 76}, ui::Tr("知道了", "GOT IT"),
                                ui::colours::Accent(), [mp] { mp->MinMapTutorialDone(); }, 30);
    ok->gameObject()->AddComponent<contrail::ReturnPresses>();
    // Both holders share the same anchor and offset and differ in being active. The frame starts
    // under the inactive one and comes into view once it hangs under the active one.
    RectTransform* rest = ui::Node("MinimapTutorialRest", hud, {1.f, 1.f}, {-200, -350}, {1, 1});
    RectTransform* onMap = ui::Node("MinimapTutorialAnchor", hud, {1.f, 1.f}, {-200, -350}, {1, 1});
    RectTransform* frame = ui::Node("MinimapHighlight", rest->transform(), {0.5f, 0.5f}, {0, 0}, {360, 360});
    auto* ring = frame->gameObject()->AddComponent<Image>();
    ring->sprite = Sprites::Ring(256, 14);
    ring->color = ui::colours::Accent();
    // The ring only decorates; as a raycast target its 360 by 360 rectangle would catch touches
    // meant for what lies beneath it.
    ring->raycastTarget = false;
    rest->gameObject()->SetActive(false);  // resting, the frame is out of sight
    // Four near-identical names take four different objects: the card, the frame, the active
    // holder and the resting holder. The first also tells Mission2Scene that the tutorial is
    // already built.
    m.miniMapTutorialObject = panel;
    m.minMapTutorialObject = frame->gameObject();
    m.minimap_TutorialObj = onMap->gameObject();
    m.initialMinimapTutorial = rest->gameObject();
    (void)gpm;
}

class Mission2Scene : public Mission2 {
protected:
    void MissionEnable() override {
        // A second enable finds the card and does not build another. Without a HUD nothing is
        // built, the base step still runs, and the next enable tries again.
        if (!miniMapTutorialObject)
            if (GamePlayManager* gpm = m_GamePlayManager.get(); gpm && gpm->m_GameUI)
                BuildMinimapTutorial(*this, gpm->m_GameUI->transform());
        Mission2::MissionEnable();
    }
};

class Mission9Scene : public Mission9 {
protected:
    void MissionEnable() override {
        // The same build-once guard as in mission 2, with the returned card itself as the marker.
        if (!gearTutorial)
            if (GamePlayManager* gpm = m_GamePlayManager.get(); gpm && gpm->m_GameUI)
                gearTutorial = HintCard(gpm->m_GameUI->transform(), "GearTutorial", {0, 260},
                                        "放下起落架再着陆！", "Lower the gear before you land!");
        Mission9::MissionEnable();
    }
};

}  // namespace

void RegisterNavigationMissions() {
    RegisterMissionScript(2, [](GameObject& go) -> MissionSpecs* {
        const MissionLayout& L = LayoutOf(2);
        // The script has to exist before the course, because BuildMissionCourse takes it as an
        // argument.
        auto* s = go.AddComponent<Mission2Scene>();
        MissionCourse c = BuildMissionCourse(go, *s, L, true);
        // Checkpoints are appended in the order the course lists them.
        for (Checkpoint* cp : c.checkpoints) s->checkpointScript.push_back(cp);
        s->stopPoint = ZoneOfKind(L, c, "stop");
        // Counted from the stars actually built rather than from the layout, so the goal matches
        // what can be collected.
        s->noOfStars = static_cast<int>(c.stars.size());
        // Zero or a negative value in the layout keeps the script's own default.
        if (L.safeTimer > 0) s->safeTimer = L.safeTimer;
        return s;
    });
    // Slot number and class number differ: slot 5 flies Mission3, slot 7 a Mission9 and slot 15
    // Mission7, as in the mission table.
    RegisterMissionScript(5, [](GameObject& go) -> MissionSpecs* {
        const MissionLayout& L = LayoutOf(5);
        auto* s = go.AddComponent<Mission3>();
        MissionCourse c = BuildMissionCourse(go, *s, L, false);
        s->noOfStars = static_cast<int>(c.stars.size());
        // As with safeTimer, only a positive goal replaces the script's default time.
        if (L.timeGoal > 0.f) s->timeToCompleteMission = L.timeGoal;
        return s;
    });
    RegisterMissionScript(7, [](GameObject& go) -> MissionSpecs* {
        const MissionLayout& L = LayoutOf(7);
        auto* s = go.AddComponent<Mission9Scene>();
        MissionCourse c = BuildMissionCourse(go, *s, L, false);
        s->noOfStars = static_cast<int>(c.stars.size());
        s->endPoint = c.endPoint;
        return s;
    });
    RegisterMissionScript(15, [](GameObject& go) -> MissionSpecs* {
        const MissionLayout& L = LayoutOf(15);
        auto* s = go.AddComponent<Mission7>();
        MissionCourse c = BuildMissionCourse(go, *s, L, false);
        s->noOfStarInGame = static_cast<int>(c.stars.size());
        // If no zone is marked "green", the first built zone serves as the green one.
        s->greenZone = ZoneOfKind(L, c, "green");
        return s;
    });
}

}  // namespace contrail
