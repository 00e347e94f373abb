#include "scenes/CombatMissions.h"

#include <string>

#include "autopilot/Autopilot.h"
#include "autopilot/CombatPilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "flight/WayPoints.h"
#include "flightscene/GamePlayManager.h"
#include "missions/CombatLayout.h"
#include "missions/Enemys.h"
#include "missions/Mission33.h"
#include "missions/Mission35.h"
#include "missions/Mission37.h"
#include "missions/Mission40.h"
#include "engine/ui/RectTransform.h"
#include "missions/Mission34_copy.h"
#include "art/ArtCommon.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "flightscene/Minimap.h"
#include "flightscene/WorldLayout.h"
#include "missions/MissionLayout.h"
#include "flight/WayPointTracker.h"
#include "panels/UiKit.h"
#include "scenes/CombatPrefabs.h"
#include "scenes/FlightScene.h"

namespace contrail {

using namespace engine;

namespace {

/// The enemy side, its circuits and its missile sites, for the running mission only.
void BuildBattlefield(MissionSpecs& script, int n) {
    GamePlayManager* gpm = script.m_GamePlayManager.get();
    Transform* hud = gpm && gpm->m_GameUI ? gpm->m_GameUI->transform() : nullptr;
    if (!Enemys::Instance) BuildEnemySide(hud);
    Enemys* side = Enemys::Instance;
    const CombatLayout& L = CombatLayoutOf(n);
    for (size_t c = 0; c < L.circuits.size(); ++c) {
        GameObject* circuit = GameObject::Create("Circuit " + std::to_string(c), script.transform());
        WaypointList list;
        for (size_t i = 0; i < L.circuits[c].size(); ++i) {
            GameObject* p = GameObject::Create("Waypoint " + std::to_string(i), circuit->transform());
            const Vector3 next = L.circuits[c][(i + 1) % L.circuits[c].size()];
            p->transform()->SetPositionAndRotation(L.circuits[c][i],
                                                   Quaternion::LookRotation((next - L.circuits[c][i]).normalized()));
            list.items.emplace_back(p->transform());
        }
        auto* route = circuit->AddComponent<WayPoints>();
        route->waypointList.items = list.items;
        route->waypointList.circuit = route;
        route->CachePositionsAndDistances();
        if (side) side->wayPoints.emplace_back(route);
    }
    for (const Vector3& at : L.sites) Instantiate(combat::MissileSite, at);
}

GameObject* HintCard(Transform* hud, const std::string& name, Vector2 pos, const char* zh, const char* en) {
    if (!hud) return nullptr;
    Image* card = ui::Card(name, hud, {0.5f, 0.5f}, pos, {820, 130}, ui::colours::CardSolid(), 30);
    ui::LabelAt("Text", card->transform(), {0.5f, 0.5f}, {0, 0}, {780, 110}, ui::Tr(zh, en), 32, Color::white(),
                ui::kCentre);
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

class Mission33Scene : public Mission33 {
protected:
    void MissionEnable() override {
        BuildBattlefield(*this, 13);
        const CombatLayout& L = CombatLayoutOf(13);
        noOfEnemy = L.noOfEnemy;
        if (L.timeGoal > 0) missionTimeforStar = L.timeGoal;
        Transform* hud = m_GamePlayManager && m_GamePlayManager->m_GameUI ? m_GamePlayManager->m_GameUI->transform() : nullptr;
        if (!missileTraningTutorial)
            missileTraningTutorial = HintCard(hud, "MissileTutorial", {0, 250}, "红圈锁定了敌机：按导弹键（M）发射！",
                                              "The red ring has locked on: press MISSILE (M) to fire!");
        if (!bulletTraningTutorial)
            bulletTraningTutorial = HintCard(hud, "GunTutorial", {0, 250}, "敌机在准星里：按住机炮键（空格）射击！",
                                             "Enemy in the sights: hold GUN (Space) to fire!");
        Mission33::MissionEnable();
    }
};

template <class Script>
class Mission35Scene : public Script {
public:
    int number = 24;

protected:
    void MissionEnable() override {
        BuildBattlefield(*this, number);
        const CombatLayout& L = CombatLayoutOf(number);
        this->noOfEnemy = L.noOfEnemy;
        if (L.timeGoal > 0) this->MissionCompleteTimer = L.timeGoal;
        Script::MissionEnable();
    }
};

class Mission37Scene : public Mission37 {
protected:
    void MissionEnable() override {
        BuildBattlefield(*this, 14);
        const CombatLayout& L = CombatLayoutOf(14);
        if (L.timeGoal > 0) missionEndTimer = L.timeGoal;
        if (!enemy && Enemys::Instance && !Enemys::Instance->wayPoints.empty()) {
            WayPoints* route = Enemys::Instance->wayPoints[0].get();
            Transform* w = route && !route->Waypoints().empty() ? route->Waypoints()[0].get() : nullptr;
            if (w) {
                GameObject* plane = Instantiate(combat::FleeingPlane, w->position(), w->rotation());
                if (auto* tracker = plane->GetComponent<WayPointTracker>()) tracker->circuit = route;
                enemy = plane;
            }
        }
        Mission37::MissionEnable();
    }
};

/// A fuel depot to bomb: tanks on a pad, red on the radar.
Collider* BombTarget(const Vector3& at, int i, Transform* parent) {
    GameObject* go = GameObject::Create("Target " + std::to_string(i + 1), parent);
    go->setTag("BombTarget");
    go->transform()->setPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->setSize({34.f, 14.f, 34.f});
    box->setCenter({0.f, 7.f, 0.f});
    art::MeshObject("Pad", Shapes::Box({40.f, 1.f, 40.f}, art::Palette::Asphalt()), art::VertexColourMaterial(), go->transform());
    for (int k = 0; k < 3; ++k) {
        GameObject* tank = art::MeshObject("Tank", Shapes::Cylinder(5.f, 10.f, 12, k == 1 ? art::Palette::Red() : art::Palette::White()),
                                           art::VertexColourMaterial(), go->transform());
        tank->transform()->setLocalPosition({-12.f + 12.f * static_cast<float>(k), 0.5f, 0.f});
    }
    auto* marker = go->AddComponent<MinimapMarker>();
    marker->kind = MinimapMarker::Kind::Target;
    marker->color = Color::FromHex(0xFF2020);
    marker->size = 26.f;
    marker->markerImage = Sprites::Circle(64);
    return box;
}

class Mission34Scene : public Mission34_copy {
protected:
    void MissionEnable() override {
        const CombatLayout& L = CombatLayoutOf(18);
        const world::Layout& w = world::Get();
        if (L.timeGoal > 0) timeToCompleteMission = static_cast<float>(L.timeGoal);
        noOfGameStar = static_cast<int>(LayoutOf(18).stars.size());
        if (_colliders.empty()) {
            GameObject* group = GameObject::Create("Targets", transform());
            for (size_t i = 0; i < L.targets.size(); ++i) {
                Vector3 at = L.targets[i];
                at.y = w.TerrainHeight(at.x, at.z);
                _colliders.emplace_back(BombTarget(at, static_cast<int>(i), group->transform()));
            }
            GameObject* area = GameObject::Create("TargetArea", transform());
            Vector3 centre = L.targetArea;
            centre.y = w.TerrainHeight(centre.x, centre.z) + L.targetAreaSize.y * 0.5f;
            area->transform()->setPosition(centre);
            auto* box = area->AddComponent<BoxCollider>();
            box->setSize(L.targetAreaSize);
            box->setIsTrigger(true);
            area->AddComponent<BombTargetArea>()->mission = this;
        }
        Transform* hud = m_GamePlayManager && m_GamePlayManager->m_GameUI ? m_GamePlayManager->m_GameUI->transform() : nullptr;
        if (!DropeBombObject)
            DropeBombObject = HintCard(hud, "DropBombHint", {0, 250}, "目标在下方：按执行键投弹！",
                                       "Target below: press GO to drop a bomb!");
        Mission34_copy::MissionEnable();
    }
};

/// The timing beacon's bar: a track, the perfect middle and the swinging pointer.
void BuildBeaconBar(GamePlayManager& gpm) {
    if (gpm.SpecialBarUIObject || !gpm.m_GameUI) return;
    Transform* hud = gpm.m_GameUI->transform();
    Image* bar = ui::Card("SpecialBar", hud, {0.5f, 1.f}, {0, -150}, {360, 44}, ui::colours::CardSolid(), 18);
    Image* good = ui::Card("GoodWindow", bar->transform(), {0.5f, 0.5f}, {0, 0}, {66, 36}, Color::FromHex(0xF2C94C, 0.9f), 6);
    (void)good;
    Image* perfect = ui::Card("PerfectWindow", bar->transform(), {0.5f, 0.5f}, {0, 0}, {33, 36}, Color::FromHex(0x34C77B), 6);
    Image* pointer = ui::Card("Pointer", bar->transform(), {0.5f, 0.5f}, {0, 0}, {8, 56}, Color::white(), 3);
    ui::LabelAt("Caption", bar->transform(), {0.5f, 0.f}, {0, -36}, {520, 40}, ui::Tr("在绿色区域弹射！", "Eject in the green!"), 28,
                Color::white(), ui::kCentre, true);
    gpm.SpecialBarUIObject = bar->gameObject();
    gpm.perfectEject = perfect->gameObject();
    gpm.MultiUseLoaderBar = pointer;
    bar->gameObject()->SetActive(false);
}

class Mission40Scene : public Mission40 {
protected:
    void MissionEnable() override {
        BuildBattlefield(*this, 22);
        const CombatLayout& L = CombatLayoutOf(22);
        if (L.timeGoal > 0) MissionCompletTime = static_cast<float>(L.timeGoal);
        prefectEjectTimer = L.prefectEjectTimer;
        playerWithParachuteObject = combat::Parachutist;
        if (GamePlayManager* gpm = m_GamePlayManager.get()) {
            BuildBeaconBar(*gpm);
            if (gpm->MultiUseLoaderBar) beaconRectTransform = gpm->MultiUseLoaderBar->GetComponent<RectTransform>();
        }
        Mission40::MissionEnable();
    }
};

}  // namespace

void RegisterCombatMissions() {
    RegisterCombatPrefabs();
    RegisterMissionScript(13, [](GameObject& go) -> MissionSpecs* { return go.AddComponent<Mission33Scene>(); });
    RegisterMissionScript(14, [](GameObject& go) -> MissionSpecs* {
        auto* s = go.AddComponent<Mission37Scene>();
        BuildMissionCourse(go, *s, LayoutOf(14), false);
        return s;
    });
    RegisterMissionScript(18, [](GameObject& go) -> MissionSpecs* {
        auto* s = go.AddComponent<Mission34Scene>();
        s->Bomb = combat::PlayerBomb;
        BuildMissionCourse(go, *s, LayoutOf(18), false);
        return s;
    });
    RegisterMissionScript(22, [](GameObject& go) -> MissionSpecs* { return go.AddComponent<Mission40Scene>(); });
    RegisterMissionScript(24, [](GameObject& go) -> MissionSpecs* {
        auto* s = go.AddComponent<Mission35Scene<Mission35>>();
        s->number = 24;
        return s;
    });
    RegisterMissionScript(30, [](GameObject& go) -> MissionSpecs* {
        auto* s = go.AddComponent<Mission35Scene<Mission35_II>>();
        s->number = 30;
        return s;
    });
}

bool AttachCombatPilot(Autopilot& pilot, GameObject& plane, int missionNo) {
    const CombatLayout& L = CombatLayoutOf(missionNo);
    if (!L.found) return false;
    auto* hands = plane.AddComponent<CombatPilot>();
    hands->pilot = &pilot;
    hands->cruiseSpeed = L.cruiseSpeed;
    hands->bombing = !L.targets.empty();
    Vector3 centre;
    int n = 0;
    for (const auto& c : L.circuits)
        for (const Vector3& p : c) {
            centre = centre + p;
            ++n;
        }
    hands->holdAt = n ? centre / static_cast<float>(n) : plane.transform()->position();
    return true;
}

}  // namespace contrail
