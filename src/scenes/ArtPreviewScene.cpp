#include "scenes/ArtPreviewScene.h"

#include <cmath>

#include "art/AircraftArt.h"
#include "art/RunwayArt.h"
#include "art/SceneryArt.h"
#include "art/SkyArt.h"
#include "art/TerrainArt.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatching.h"

namespace contrail {

using namespace engine;
using namespace contrail::art;

namespace {

constexpr float kSeaLevel = 36.f;
constexpr float kAirfieldHeight = 40.f;

/// Flies its object along a gentle banked turn and works the moving parts, so the preview
/// shows the aircraft as it looks in flight.
class PreviewFlight : public Behaviour {
public:
    float speed = 45.f;         // m/s
    float turnRate = 2.5f;      // degrees per second, to the right
    float bank = 14.f;          // degrees
    float heading = 0.f;
    float propellerRpm = 1400.f;

    void Start() override {
        heading = transform()->eulerAngles().y;
        propeller_ = transform()->Find("Propeller");
        aileronL_ = transform()->Find("AileronLeft");
        aileronR_ = transform()->Find("AileronRight");
        Update();
    }
    void Update() override {
        float dt = Time::deltaTime();
        heading += turnRate * dt;
        Quaternion rot = Quaternion::Euler(-2.f, heading, -bank);
        Vector3 flatForward = Quaternion::Euler(0, heading, 0) * Vector3::forward();
        transform()->SetPositionAndRotation(transform()->position() + flatForward * speed * dt, rot);
        if (propeller_) propeller_->Rotate({0, 0, propellerRpm * 6.f * dt});
        // Holding the bank takes a touch of opposite aileron.
        if (aileronL_) aileronL_->setLocalEulerAngles({-4.f, 0, 0});
        if (aileronR_) aileronR_->setLocalEulerAngles({4.f, 0, 0});
    }

private:
    Transform* propeller_ = nullptr;
    Transform* aileronL_ = nullptr;
    Transform* aileronR_ = nullptr;
};

/// Sits behind and above its target, looking a little ahead of it: the chase view.
class PreviewChase : public Behaviour {
public:
    Transform* target = nullptr;
    float distance = 13.f;
    float height = 3.2f;
    float lookAhead = 20.f;

    void LateUpdate() override {
        if (!target) return;
        Vector3 f = target->forward();
        Vector3 flat = Vector3{f.x, 0, f.z}.normalized();
        Vector3 pos = target->position() - flat * distance + Vector3::up() * height;
        transform()->setPosition(pos);
        transform()->LookAt(target->position() + flat * lookAhead - Vector3::up() * 1.5f);
    }
};

}  // namespace

void BuildArtPreview(Scene&, bool coastView) {
    SceneryDesc scenery;
    scenery.seaLevel = kSeaLevel;
    scenery.runwayCentre = {0, kAirfieldHeight, 0};
    scenery.terrain.centre = {2600.f, 600.f};  // the airfield near the west coast, the sea in view
    BuildScenery(scenery);

    // The apron: hangars, the tower and a parked trainer in other colours (the same builder,
    // other data).
    GameObject* apron = GameObject::Create("Apron");
    BuildHangar({34, 11, 26}, Palette::Grey(), Palette::Red(), apron->transform())
        ->transform()->SetPositionAndRotation({118, kAirfieldHeight, -820}, Quaternion::Euler(0, -90, 0));
    BuildHangar({34, 11, 26}, Palette::White(), Palette::Blue(), apron->transform())
        ->transform()->SetPositionAndRotation({118, kAirfieldHeight, -770}, Quaternion::Euler(0, -90, 0));
    BuildControlTower(20.f, apron->transform())->transform()->setPosition({110, kAirfieldHeight, -690});
    CombineStatic(apron);  // the buildings never move: one mesh, one draw
    AircraftStyle parked;
    parked.body = Palette::Yellow();
    parked.wing = Palette::Yellow();
    parked.accent = Palette::Navy();
    parked.stripe = Palette::Red();
    GameObject* parkedPlane = BuildPropAircraft(parked);
    parkedPlane->transform()->SetPositionAndRotation({78, kAirfieldHeight, -850},
                                                     Quaternion::Euler(0, -60, 0));
    auto* parkedShadow = parkedPlane->AddComponent<BlobShadow>();
    parkedShadow->groundLevel = kAirfieldHeight;

    // The star of the show, and a jet keeping formation off its right wing.
    GameObject* plane = BuildPropAircraft({});
    plane->setTag("Player");
    plane->transform()->SetPositionAndRotation({-70, 118, -1250}, Quaternion::Euler(0, 6, 0));
    plane->AddComponent<PreviewFlight>();

    GameObject* jet = BuildJetFighter();
    jet->transform()->SetPositionAndRotation({-42, 124, -1228}, Quaternion::Euler(0, 6, 0));
    auto* jetFlight = jet->AddComponent<PreviewFlight>();
    jetFlight->propellerRpm = 0;
    if (Transform* exhaust = jet->transform()->Find("Exhaust")) {
        GameObject* flame = GameObject::Create("ExhaustFlame", exhaust);
        flame->transform()->setLocalEulerAngles({0, 180, 0});  // blowing out of the back
        auto* ps = flame->AddComponent<ParticleSystem>();
        ps->startColor = Color(1.f, 0.55f, 0.15f, 0.9f);
        ps->startSize = 0.8f;
        ps->endSizeScale = 0.3f;
        ps->startLifetime = 0.08f;
        ps->startSpeed = 10.f;
        ps->rateOverTime = 400.f;
        ps->shapeAngle = 4.f;
        ps->shapeRadius = 0.25f;
        ps->simulationSpace = ParticleSystemSimulationSpace::World;
    }

    // The next gate on the course, with its star.
    GameObject* ring = BuildCheckpointRing(10.f);
    ring->transform()->SetPositionAndRotation({-38, 117, -1040}, Quaternion::Euler(0, 12, 0));
    GameObject* star = BuildStar(5.f);
    star->transform()->setPosition({-38, 117, -1040});

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 60.f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 8000.f;
    if (coastView) {
        // High over the fields west of the runway, looking out over the beach to the sea.
        camGo->transform()->setPosition({-600, 320, -1500});
        camGo->transform()->LookAt(Vector3{-2700, 30, -200});
    } else {
        auto* chase = camGo->AddComponent<PreviewChase>();
        chase->target = plane->transform();
        chase->LateUpdate();
    }
}

void RegisterArtPreviewScene() {
    if (SceneManager::GetBuildIndex("artpreview") >= 0) return;
    SceneManager::RegisterScene("artpreview", [](Scene& scene) { BuildArtPreview(scene, false); });
    SceneManager::RegisterScene("artpreview-coast", [](Scene& scene) { BuildArtPreview(scene, true); });
}

}  // namespace contrail
