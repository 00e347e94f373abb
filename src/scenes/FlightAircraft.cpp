#include "scenes/FlightAircraft.h"

#include <vector>

#include "art/AircraftArt.h"
#include "art/AircraftLooks.h"
#include "flightscene/WorldLayout.h"
#include "scenes/Airframe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "flight/AeroplaneCustomeController.h"
#include "scenes/CombatPrefabs.h"
#include "flight/GearController.h"
#include "flight/GroundAeroplane.h"
#include "flight/WaterAeroplane.h"
#include "flight/InputController.h"
#include "progress/Catalogues.h"
#include "progress/AeroplanesContainer.h"

namespace contrail {

using namespace engine;

namespace {

/// Vapour from the wing tips in hard manoeuvres at height (the flight model switches them): on
/// the aircraft built to be thrown about, the stunt planes and the fighters.
GameObject* BuildWingTipTrails(Transform* root, float wingspan, float height) {
    GameObject* trails = GameObject::Create("Trails", root);
    for (float side : {-1.f, 1.f}) {
        GameObject* tip = GameObject::Create(side < 0.f ? "LeftTip" : "RightTip", trails->transform());
        tip->transform()->setLocalPosition({side * wingspan * 0.5f, height, -0.4f});
        auto* trail = tip->AddComponent<TrailRenderer>();
        trail->time = 0.9f;
        trail->startWidth = 0.35f;
        trail->endWidth = 0.05f;
        trail->minVertexDistance = 0.5f;
        trail->colorGradient = Gradient::TwoColors(Color(1, 1, 1, 0.75f), Color(1, 1, 1, 0));
    }
    trails->SetActive(false);
    return trails;
}

}  // namespace

void RegisterFlightAircraft() {
    const auto& list = AeroplanesContainer::StaticList();
    const world::Layout& w = world::Get();
    for (size_t i = 0; i < list.size(); ++i) {
        const AeroplaneObject& a = list[i];
        const std::string name = catalogue::AircraftPrefabName(a.model);
        if (Prefabs::Exists(name)) continue;
        const world::FlightTuning& t =
            a.isFighter ? w.fighter : (a.engine == EngineKind::Jet ? w.jet : w.prop);

        // The shared airframe, retuned for this kind of aircraft.
        Airframe airframe = AirframeLayout();
        airframe.prefab = name + "/Airframe";
        airframe.mass = t.mass;
        airframe.drag = t.drag;
        airframe.angularDrag = t.angularDrag;
        airframe.wheelTorque = t.wheelTorque;
        airframe.escalation = t.escalation;
        airframe.highAltitudeModeStart = t.highAltitudeModeStart;
        RegisterAirframe(airframe);
        Prefabs::Builder base = Prefabs::Get(airframe.prefab);

        const art::AircraftStyle style = art::StyleFor(a, static_cast<int>(i));
        const bool fighter = a.isFighter;
        // Jets fold their wheels away; the propeller aircraft of the list keep theirs down.
        const bool retractable = a.engine == EngineKind::Jet;
        const float power = t.maxEnginePower;
        const float restHeight = airframe.restHeight;
        const bool seaplane = a.surface == Surface::Sea;
        const bool trails = a.isStunt || a.isFighter;
        // The light fighter carries four missiles, the multirole six; the heavy one reloads its
        // rail without end.
        FighterArms arms;
        arms.restHeight = restHeight;
        arms.mountedMissiles = a.model == "heavy_fighter" ? 0 : a.model == "multirole_fighter" ? 6 : 4;
        if (fighter) RegisterCombatPrefabs();
        Prefabs::Register(name, [base, style, fighter, retractable, power, restHeight, seaplane, trails, arms](GameObject& root) {
            if (base) base(root);
            auto* model = root.GetComponent<AeroplaneCustomeController>();
            // The airframe comes with the light aircraft's look; this aircraft wears its own.
            // The systems find the moving parts by name when the aircraft is created, so the
            // old look must be gone from the hierarchy before then.
            GameObject* look = fighter ? art::BuildJetFighter(style, root.transform())
                                       : art::BuildPropAircraft(style, root.transform());
            for (Transform* child : std::vector<Transform*>(root.transform()->children())) {
                GameObject* go = child->gameObject();
                if (go == look || !child->FindDeep("CockpitCamera")) continue;
                go->SetActive(false);
                child->SetParent(nullptr, true);
                Object::Destroy(go);
            }
            if (look) {
                look->transform()->setLocalPosition({0.f, restHeight, 0.f});
                if (Transform* cockpit = look->transform()->FindDeep("CockpitCamera"); cockpit && model)
                    model->InteriorCamera = cockpit->gameObject();
            }
            if (model) model->m_MaxEnginePower = power;
            if (model && trails && !model->Trails)
                model->Trails = BuildWingTipTrails(root.transform(), style.wingspan, restHeight + (style.highWing ? 1.9f : 0.9f));
            if (auto* controls = root.GetComponent<InputController>()) {
                controls->isFighting = fighter;
                controls->isGear = retractable;
            }
            if (retractable && !root.GetComponent<GearController>()) root.AddComponent<GearController>();
            if (fighter) ArmFighter(root, arms);
            // A seaplane's sensor takes the sea for its runway and land for the hazard.
            if (seaplane)
                if (auto* sensor = root.GetComponentInChildren<GroundAeroplane>(true)) {
                    sensor->waterTagName.clear();
                    if (!sensor->GetComponent<WaterAeroplane>()) sensor->gameObject()->AddComponent<WaterAeroplane>();
                }
        });
    }
}

}  // namespace contrail
