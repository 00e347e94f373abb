#include "missions/EmergencyMissions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "flightscene/GamePlayManager.h"
#include "missions/Mission4.h"
#include "missions/MissionLayout.h"
#include "panels/UiKit.h"
#include "scenes/FlightScene.h"

namespace contrail {

using namespace engine;

namespace {

/// A warning card on the HUD, hidden until its mission shows it.
GameObject* Card(Transform* hud, const std::string& name, Vector2 pos, const char* zh, const char* en) {
    Image* card = ui::Card(name, hud, {0.5f, 0.5f}, pos, {860, 130}, Color::FromHex(0x8A1F24, 0.92f), 30);
    card->raycastTarget = false;
    ui::LabelAt("Text", card->transform(), {0.5f, 0.5f}, {0, 0}, {820, 116}, ui::Tr(zh, en), 32, Color::white(),
                ui::kCentre, true);
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

Transform* Hud(const MissionSpecs& s) {
    GamePlayManager* gpm = s.m_GamePlayManager.get();
    return gpm && gpm->m_GameUI ? gpm->m_GameUI->transform() : nullptr;
}

class Mission4Scene : public Mission4 {
protected:
    void MissionEnable() override {
        if (!ThrotelUpEmergencyTutorial)
            if (Transform* hud = Hud(*this))
                ThrotelUpEmergencyTutorial = Card(hud, "EngineOutHint", {0, 250}, "引擎故障！把油门推到底，尽快降落到水面上",
                                                  "Engine failure! Push the throttle up for what power is left and land on the water");
        Mission4::MissionEnable();
    }
};

}  // namespace

void RegisterEmergencyMissions() {
    RegisterMissionScript(6, [](GameObject& go) -> MissionSpecs* {
        const MissionLayout& L = LayoutOf(6);
        auto* s = go.AddComponent<Mission4Scene>();
        MissionCourse c = BuildMissionCourse(go, *s, L, false);
        s->noOfStars = static_cast<int>(c.stars.size());
        if (L.timeGoal > 0.f) s->timerToReachGround = L.timeGoal;
        return s;
    });
}

}  // namespace contrail
