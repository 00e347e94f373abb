/*
 * Runs an airdrop mission as a series of unloading passes. Build turns the course's checkpoints
 * into drop zones, and TankDropeTrigger offers the action button. A press holds the aircraft,
 * switches to the view in the hold and opens the ramp; Track then releases packages one by one and
 * closes the pass. The drops left, the packages left and the unloading flag carry a pass from the
 * press through Track to its end, and the last pass starts the report.
 */
#include "missions/Mission36_II.h"

#include <cstdio>

#include "autopilot/Autopilot.h"
#include "engine/core/Core.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "events/Events.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneExplossion.h"
#include "flightscene/FlightHud.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/MissionFailedManager.h"
#include "art/ArtCommon.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "flightscene/Minimap.h"
#include "flightscene/TankDropePoint.h"
#include "missions/MissionLayout.h"

namespace contrail {

using namespace engine;

namespace {

/// A care package: a crate under a small canopy that drifts down at a few metres a second.
void RegisterCarePackage(const std::string& name) {
    // The registry outlives one build of the mission, so a name already present is left as it is.
    if (Prefabs::Exists(name)) return;
    Prefabs::Register(name, [](GameObject& root) {
        root.setName("CarePackage");
        auto* rb = root.AddComponent<Rigidbody>();
        rb->setMass(60.f);
        rb->setDrag(2.f);
        rb->setFreezeRotation(true);
        // A trigger: the crate leaves the hold without knocking against the aircraft.
        auto* box = root.AddComponent<BoxCollider>();
        box->setSize({1.4f, 1.4f, 1.4f});
        box->setIsTrigger(true);
        art::MeshObject("Crate", Shapes::Box({1.4f, 1.4f, 1.4f}, Color::FromHex(0xA0703C)), art::VertexColourMaterial(),
                        root.transform());
        art::MeshObject("Band", Shapes::Box({1.46f, 0.25f, 1.46f}, Color::FromHex(0xE23B2E)), art::VertexColourMaterial(),
                        root.transform());
        GameObject* canopy = art::MeshObject("Canopy", Shapes::Sphere(1.9f, 1, Color::FromHex(0xF5F5F0)),
                                             art::VertexColourMaterial(), root.transform());
        canopy->transform()->setLocalPosition({0.f, 3.2f, 0.f});
        // Flattens the sphere to under half its height, which gives the canopy its shape.
        canopy->transform()->setLocalScale({1.f, 0.45f, 1.f});
        // Limits each crate to 60 seconds, so dropped packages do not pile up in the scene.
        Object::Destroy(&root, 60.f);
    });
}

/// The drop zones at the layout's points: a wide volume in the air with a green ring to fly
/// through, each switched off once flown into.
void BuildDropZones(GameObject& missionObject, MissionSpecs& script, const std::vector<Vector3>& at) {
    GameObject* group = GameObject::Create("DropZones", missionObject.transform());
    for (size_t i = 0; i < at.size(); ++i) {
        GameObject* go = GameObject::Create("DropZone " + std::to_string(i + 1), group->transform());
        // Each zone faces along the path from the one before it. The first has none, so a point
        // 100 units behind it is made up and it faces world forward.
        const Vector3 from = i == 0 ? at[0] - Vector3::forward() * 100.f : at[i - 1];
        Vector3 dir = at[i] - from;
        // Drops the height difference so that the ring stands upright even when the next zone is
        // higher or lower.
        dir.y = 0.f;
        go->transform()->SetPositionAndRotation(at[i], Quaternion::LookRotation(dir.normalized()));
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize({180.f, 140.f, 60.f});
        box->setIsTrigger(true);
        go->AddComponent<TankDropePoint>()->_mission = &script;
        art::MeshObject("Ring", Shapes::Torus(70.f, 3.f, 48, 8, Color::FromHex(0x34C77B)), art::VertexColourMaterial(),
                        go->transform());
        auto* m = go->AddComponent<MinimapMarker>();
        m->kind = MinimapMarker::Kind::Checkpoint;
        m->color = Color::FromHex(0x34C77B);
        m->size = 30.f;
        m->markerImage = Sprites::Circle(64);
    }
}

}  // namespace

MissionSpecs* Mission36_II::Build(const MissionBuild& b) {
    auto* s = Add<Mission36_II>(b);
    // The data file's checkpoints are the drop zones here, not rings.
    MissionLayout course = b.layout;
    // Only the copy is cleared; the zones and the number of drops below still come from the
    // untouched layout.
    course.checkpoints.clear();
    MissionCourse c = b.course.Build(b.missionObject, *s, course, false);
    BuildDropZones(b.missionObject, *s, b.layout.checkpoints);
    // Done here so that the prefab exists under the name in FoodPackage before Track creates the
    // first package.
    RegisterCarePackage(s->FoodPackage);
    s->noOFDrops = static_cast<int>(b.layout.checkpoints.size());
    s->noOfInGameStar = static_cast<int>(c.stars.size());
    return s;
}

void Mission36_II::MissionEnable() {
    if (m_GamePlayManager) {
        SetInfo(missionDescription_ch, missionDescription);
        SetActionCaption("Drop CarePackage");
    }
    // Both totals below come from Build, which must have filled them before this runs.
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfInGameStar;
    dropsLeft = noOFDrops;
}

void Mission36_II::MissionStart() {
    ShowHealth();
    if (m_aeroplane)
        if (auto* damage = m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true)) damage->minHealth = 70;
}

Transform* Mission36_II::Bay(int child) const {
    // Child 0 of ExtraTransform holds the view in the hold and child 1 the point where packages
    // leave. Callers must accept null, which is returned when the aircraft, the node or the child
    // is absent.
    Transform* extra = m_aeroplane ? m_aeroplane->transform()->FindDeep("ExtraTransform") : nullptr;
    if (!extra || extra->childCount() <= child) return nullptr;
    return extra->GetChild(child);
}

// True restores the normal flight view and false moves to the hold, so each false call needs a
// true call after it to bring the hidden camera back.
void Mission36_II::FlightCamera(bool on) {
    // The view moves into the hold while the ramp is open.
    Transform* view = Bay(0);
    if (!on) {
        // The main camera is looked up before the view in the hold is switched on, and is hidden
        // only if that view exists, so the screen is not left without a camera. Comparing the
        // objects keeps the hold's own camera from being hidden if it is already the main one.
        if (Camera* main = Camera::main(); main && view && main->gameObject() != view->gameObject()) {
            hiddenCamera_ = main;
            main->setEnabled(false);
        }
        if (view) {
            // The camera is added on the first pass and reused on later ones.
            if (!view->GetComponent<Camera>()) {
                auto* cam = view->gameObject()->AddComponent<Camera>();
                cam->fieldOfView = 70.f;
                cam->farClipPlane = 6000.f;
            }
            view->gameObject()->SetActive(true);
        }
    } else {
        if (view) view->gameObject()->SetActive(false);
        if (Camera* cam = hiddenCamera_.get()) cam->setEnabled(true);
        hiddenCamera_ = nullptr;
    }
}

void Mission36_II::BayAnimation(const char* state) {
    if (!m_aeroplane) return;
    // Only animators that have the named state are played; others on the aircraft are left alone.
    for (Animator* a : m_aeroplane->GetComponentsInChildren<Animator>(true))
        if (a->GetState(state)) a->Play(state);
}

void Mission36_II::TankDropeTrigger(GameObject*) {
    if (isMissionFailed) return;
    SlowMotion(1.5f);
    Warning("Drop the Care Package", "运送一些空投包");
    if (Events* hub = Events::_Instance) hub->_actionButtonOn.Raise(dropButton);
}

void Mission36_II::OnActionButtonPress() {
    // The button is taken away before the checks below, so a press that starts nothing still
    // clears it.
    if (Events* hub = Events::_Instance) hub->_actionButtonOff.Raise(dropButton);
    // A press with no pass left has nothing to unload: the ramp stays shut and the aircraft
    // flies on (holding it there would leave it hanging in the air for good).
    if (dropsLeft <= 0 || isUnloading) return;
    // Counted at the press and not at the end of the pass, so during the last pass dropsLeft is
    // already zero.
    --dropsLeft;
    isUnloading = true;
    packagesLeft = packagesPerPass;
    // Starting from zero delays the first package by one full interval after the ramp begins to
    // open.
    intervalClock = 0.f;
    ShowFighterSight(false);
    if (_controller) _controller->Immobilize(true);
    FlightCamera(false);
    BayAnimation("c130LoadingBayOpen");
}

void Mission36_II::OnStarTake() {
    if (stars_.Take()) secondObjective = true;
}

void Mission36_II::Track() {
    const float health = Health();
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", health);
    // The bar takes a fraction and the text a percentage: health 50 gives 0.5 and "50.0%".
    SetBar(health / 100.f, text);
    // Failure comes at 2 or below, before the unloading step, so no further package leaves once
    // health is that low.
    if (health <= 2.f) {
        SetExploded();
        if (MissionFailedManager* f = MissionFailedManager::_instance) f->isHealthEmpty = true;
        MissionFailed();
        return;
    }
    if (!isUnloading) return;
    intervalClock += Time::deltaTime();
    // One package leaves per interval. With three in a pass they go after the first, second and
    // third intervals, and the pass closes after a fourth.
    if (intervalClock > dropeTimeDifrance && packagesLeft > 0) {
        --packagesLeft;
        ++released;
        intervalClock = 0.f;
        // The package leaves by the ramp and falls on its own, whatever the aircraft does next.
        if (Transform* drop = Bay(1); drop && Prefabs::Exists(FoodPackage))
            Instantiate(FoodPackage, drop->position(), drop->rotation());
        RunReport::Set("packages", std::to_string(released));
        return;
    }
    if (packagesLeft > 0 || intervalClock <= dropeTimeDifrance) return;
    // The pass is over.
    if (dropsLeft <= 0 && !reporting_) {
        reporting_ = true;
        thirdObjective = Health() >= 50.f;
        DelayedReport(5.f, nullptr, [this] { return std::array<bool, 3>{firstObjective, secondObjective, thirdObjective}; });
    }
    // Undoes what OnActionButtonPress set up: controls, view and ramp. Clearing isUnloading last
    // lets the next press begin a new pass.
    if (_controller) _controller->Immobilize(false);
    FlightCamera(true);
    BayAnimation("c130LoadingBayClose");
    isUnloading = false;
}

void Mission36_II::FlyStep(Autopilot&) {
    // The drop is offered with the game slowed: read it, then press it.
    GameObject* button = ShownActionButton();
    // Without a button on screen the wait returns to zero, so time from an earlier offer does not
    // carry over.
    if (!button) {
        offerShown_ = 0.f;
        return;
    }
    // Real time is used because the offer slows the game, which would stretch the wait if it were
    // measured in game time.
    offerShown_ += Time::unscaledDeltaTime();
    // Taps after 0.8 seconds and starts the wait again, so a button that is still shown gets
    // another tap 0.8 seconds later.
    if (offerShown_ > 0.8f) {
        KeyFinger::Tap(button);
        offerShown_ = 0.f;
    }
}

}  // namespace contrail
