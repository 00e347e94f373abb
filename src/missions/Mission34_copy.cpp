/*
 * Runs a bombing mission around one large trigger box that encloses the targets. MissionEnable
 * places the targets and the box from the combat layout, and BombTargetArea forwards what crosses
 * the box to AreaEnter and AreaExit, which drive the drop hint and score the bombs.
 * OnActionButtonPress releases a bomb, holds the aircraft and hands over to the WatchBomb
 * coroutine, which follows the bomb and then gives back the camera, the controls and the button.
 * The bomb count, the hits and the watching flag are the state these steps share.
 */
#include "missions/Mission34_copy.h"

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "events/Events.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/CameraFollow.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "art/ArtCommon.h"
#include "engine/render/MeshBuilder.h"
#include "flightscene/Minimap.h"
#include "flightscene/WorldLayout.h"
#include "missions/CombatLayout.h"
#include "missions/CombatTemplates.h"

namespace contrail {

using namespace engine;

namespace {
}  // namespace

// The reference to the mission can be empty, in which case the crossing is ignored.
void BombTargetArea::OnTriggerEnter(Collider* other) {
    if (Mission34_copy* m = mission.get()) m->AreaEnter(other);
}
void BombTargetArea::OnTriggerExit(Collider* other) {
    if (Mission34_copy* m = mission.get()) m->AreaExit(other);
}

namespace {

/// A fuel depot to bomb: tanks on a pad, red on the radar.
Collider* BombTarget(const Vector3& at, int i, Transform* parent) {
    GameObject* go = GameObject::Create("Target " + std::to_string(i + 1), parent);
    go->setTag("BombTarget");
    go->transform()->setPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->setSize({34.f, 14.f, 34.f});
    // Half the height of 14, so the box spans 0 to 14 above the target's position and stands on
    // the ground instead of being half sunk in it.
    box->setCenter({0.f, 7.f, 0.f});
    art::MeshObject("Pad", Shapes::Box({40.f, 1.f, 40.f}, art::Palette::Asphalt()), art::VertexColourMaterial(), go->transform());
    for (int k = 0; k < 3; ++k) {
        GameObject* tank = art::MeshObject("Tank", Shapes::Cylinder(5.f, 10.f, 12, k == 1 ? art::Palette::Red() : art::Palette::White()),
                                           art::VertexColourMaterial(), go->transform());
        // Spaces the tanks along the pad at x = -12, 0 and 12; the middle one, k = 1, is the red
        // one.
        tank->transform()->setLocalPosition({-12.f + 12.f * static_cast<float>(k), 0.5f, 0.f});
    }
    auto* marker = go->AddComponent<MinimapMarker>();
    marker->kind = MinimapMarker::Kind::Target;
    marker->color = Color::FromHex(0xFF2020);
    marker->size = 26.f;
    marker->markerImage = Sprites::Circle(64);
    return box;
}

}  // namespace

MissionSpecs* Mission34_copy::Build(const MissionBuild& b) {
    auto* s = Add<Mission34_copy>(b);
    s->Bomb = combat::PlayerBomb;
    b.course.Build(b.missionObject, *s, b.layout, false);
    return s;
}

bool Mission34_copy::PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) {
    // The bombing plan applies only in the air; otherwise, or when the planner returns false, the
    // base script takes over.
    if (plane.isInAir && PlanCombatFlight(pilot, plane, CombatLayoutOf(missionNumber))) return true;
    return MissionScript::PlanFlight(pilot, plane);
}

void Mission34_copy::MissionEnable() {
    const CombatLayout& L = CombatLayoutOf(missionNumber);
    const world::Layout& w = world::Get();
    if (L.timeGoal > 0) timeToCompleteMission = static_cast<float>(L.timeGoal);
    noOfGameStar = static_cast<int>(layout.stars.size());
    // The list doubles as the built flag: enabling again finds it filled and does not place a
    // second set of targets.
    if (_colliders.empty()) {
        GameObject* group = GameObject::Create("Targets", transform());
        for (size_t i = 0; i < L.targets.size(); ++i) {
            Vector3 at = L.targets[i];
            // The layout's own height is replaced by the terrain's, so each target rests on the
            // ground at its point.
            at.y = w.TerrainHeight(at.x, at.z);
            _colliders.emplace_back(BombTarget(at, static_cast<int>(i), group->transform()));
        }
        GameObject* area = GameObject::Create("TargetArea", transform());
        Vector3 centre = L.targetArea;
        // Raises the centre by half the box height so that the bottom lies on the terrain: with
        // ground at 30 and a height of 200, the centre is at 130 and the box spans 30 to 230.
        centre.y = w.TerrainHeight(centre.x, centre.z) + L.targetAreaSize.y * 0.5f;
        area->transform()->setPosition(centre);
        auto* box = area->AddComponent<BoxCollider>();
        box->setSize(L.targetAreaSize);
        box->setIsTrigger(true);
        area->AddComponent<BombTargetArea>()->mission = this;
    }
    if (!DropeBombObject)
        DropeBombObject = AddHintCard("DropBombHint", {0, 250}, "目标在下方：按执行键投弹！", "Target below: press GO to drop a bomb!");

    SetInfo(missionDescription_ch, missionDescription);
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfGameStar;
    EnsureMinimap();
}

void Mission34_copy::MissionStart() {
    if (GameObject* o = bombTextObject.get()) o->SetActive(true);
    ShowBombs();
    ShowClock(true);
    ActionButton(true);
    AnimateActionButton(false);
}

// Must be called after each change to noOfBomb, since the text and the button caption hold copies
// of the number.
void Mission34_copy::ShowBombs() {
    const std::string n = std::to_string(noOfBomb);
    if (Text* t = bombText.get()) t->text = n;
    SetActionCaption(Fan("炸弹 ", "Bombs ") + n);
}

void Mission34_copy::ActionButton(bool on) {
    Events* hub = Events::_Instance;
    if (!hub) return;
    if (on) hub->_actionButtonOn.Raise(ActionButtonSprite);
    else hub->_actionButtonOff.Raise(ActionButtonSprite);
}

void Mission34_copy::Track() {
    if (noOfBomb <= 0) {
        MissionFailed(MissionFailTextDisplay, MissionFailHeaderDisplay);
        return;
    }
    timeToCompleteMission -= Time::deltaTime();
    // The clock stops at zero while the countdown itself goes on below it. Running out of time
    // costs the second star but does not end the mission.
    SetClock(TimeFormate::secToMinute(timeToCompleteMission > 0.f ? timeToCompleteMission : 0.f));
    if (timeToCompleteMission <= 0.f) secondObjective = false;
}

void Mission34_copy::OnStarTake() {
    if (stars_.Take()) thirdObjective = true;
}

void Mission34_copy::AreaEnter(Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject();
    if (go->CompareTag("Player")) {
        AnimateActionButton(true);
        if (GameObject* hint = DropeBombObject.get()) hint->SetActive(true);
        return;
    }
    if (!go->CompareTag("PlayerBomb")) return;
    // Targets already down stay in this search, so a bomb that enters nearest to one of them is
    // stopped by the active check below and scores nothing.
    const int i = NearestTarget(other->transform()->position());
    if (i < 0) return;
    Collider* target = _colliders[static_cast<size_t>(i)].get();
    if (!target || !target->gameObject()->activeInHierarchy()) return;
    ++hits;
    if (GameObject* hint = DropeBombObject.get()) hint->SetActive(false);
    // Switching the object off is what marks the target as down; the active check above relies on
    // it to count each target once.
    target->gameObject()->SetActive(false);
    // The lambda reads the objectives when it is called, not here, so it needs the mission to be
    // alive at that time.
    if (hits == 4) DelayedReport(4.f, nullptr, [this] { return std::array<bool, 3>{firstObjective, secondObjective, thirdObjective}; });
}

void Mission34_copy::AreaExit(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    if (GameObject* hint = DropeBombObject.get()) hint->SetActive(false);
    AnimateActionButton(false);
}

int Mission34_copy::NearestTarget(const Vector3& p) const {
    int best = -1;
    float bestD = 0.f;
    for (size_t i = 0; i < _colliders.size(); ++i) {
        const Collider* c = _colliders[i].get();
        if (!c) continue;
        const float d = (c->transform()->position() - p).sqrMagnitude();
        // The first live target is taken whatever its distance. With squared distances 900, 400
        // and 400 the result is index 1, because a tie keeps the earlier one. Squared values are
        // enough for comparing and save the root.
        if (best < 0 || d < bestD) {
            best = static_cast<int>(i);
            bestD = d;
        }
    }
    return best;
}

void Mission34_copy::OnActionButtonPress() {
    // One bomb at a time: a press is ignored while the camera is still following the last one.
    if (isMissionFailed || isWatchingBomb || noOfBomb <= 0) return;
    GameObject* plane = m_aeroplane.get();
    if (!plane || !Prefabs::Exists(Bomb)) return;
    Transform* t = plane->transform();
    // The bomb starts two units below the aircraft along the aircraft's own up axis, so in a bank
    // it leaves from the belly and not straight down.
    GameObject* bomb = Instantiate(Bomb, t->position() - t->up() * 2.f, t->rotation());
    if (!bomb) return;
    // The bomb keeps a tenth of the aircraft's velocity: released at 80 it starts at 8, so it
    // carries forward far less than the aircraft's speed would suggest.
    if (auto* rb = bomb->GetComponent<Rigidbody>())
        if (auto* pb = plane->GetComponent<Rigidbody>()) rb->setVelocity(pb->velocity() / 10.f);
    // The button, the gun sight and the controls taken away from here on are given back at the end
    // of WatchBomb.
    ActionButton(false);
    if (CameraFollow* rig = dynamic_cast<CameraFollow*>(CameraRig())) {
        rig->targetObj = bomb;
        rig->MissionCompleteCamera();
    }
    ShowGunSight(false);
    if (_controller) _controller->Immobilize(true);
    --noOfBomb;
    ShowBombs();
    StartCoroutine(WatchBomb(bomb));
}

// Holds the bomb through a Ref, which reads as null once the object is destroyed; that is what
// ends the loop.
Coroutine Mission34_copy::WatchBomb(Ref<GameObject> bomb) {
    isWatchingBomb = true;
    // The camera rides down behind the bomb, looking at it.
    while (GameObject* b = bomb.get()) {
        if (CameraFollow* rig = dynamic_cast<CameraFollow*>(CameraRig())) {
            Vector3 back = b->transform()->forward();
            back.y = 0.f;
            // Only the level part of the bomb's heading is used. A forward of (0, -0.8, 0.6)
            // becomes (0, 0, 1), which puts the camera at (6, 14, -28) from the bomb. A bomb
            // pointing almost straight down has no usable level part, so world forward stands in.
            back = back.sqrMagnitude() > 1e-4f ? back.normalized() : Vector3::forward();
            rig->transform()->setPosition(b->transform()->position() - back * 28.f + Vector3{6.f, 14.f, 0.f});
        }
        co_await NextFrame();
    }
    // Keeps the view on the spot for a second after the bomb is gone before returning to the
    // aircraft.
    co_await WaitForSeconds(1.f);
    if (CameraFollow* rig = dynamic_cast<CameraFollow*>(CameraRig())) {
        rig->targetObj = m_aeroplane.get();
        rig->isMissionComplete = false;
    }
    ShowGunSight(true);
    if (_controller) _controller->Reset();
    isWatchingBomb = false;
    // The button comes back only if there is a bomb left to drop and the mission has not ended
    // meanwhile.
    if (noOfBomb > 0 && !isMissionFailed) ActionButton(true);
}

}  // namespace contrail
