/*
 * Turns a mission layout into scene objects under the mission object: rings, stars, stop zones and
 * an end point. Rings, stars and zones get a trigger collider and the component that handles it,
 * while the end point is just a marked position. The returned course lists them in layout order
 * for the mission script. With `chain` set, the objects meant to come later start inactive, and
 * this code does not wake them. SceneCourseBuilder offers the same work through the CourseBuilder
 * interface.
 */
#include "scenes/MissionCourse.h"

#include <string>

#include "art/ArtCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "flightscene/Checkpoint.h"
#include "flightscene/Minimap.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/StarProp.h"
#include "flightscene/StopPoint.h"
#include "scenes/CombatMissions.h"

namespace contrail {

using namespace engine;

namespace {

GameObject* Group(const char* name, GameObject& parent) {
    GameObject* g = GameObject::Create(name, parent.transform());
    return g;
}

// Adds the radar marker and hands the object back. Stars get a triangle and the other kinds a
// circle, so the shape follows from the kind and callers choose just colour and size.
GameObject* Marked(GameObject* go, MinimapMarker::Kind kind, Color colour, float size) {
    auto* m = go->AddComponent<MinimapMarker>();
    m->kind = kind;
    m->color = colour;
    m->size = size;
    m->markerImage = kind == MinimapMarker::Kind::Star ? Sprites::Triangle(64) : Sprites::Circle(64);
    return go;
}

}  // namespace

MissionCourse BuildMissionCourse(GameObject& missionObject, MissionSpecs& script, const MissionLayout& L,
                                 bool chain) {
    MissionCourse course;
    const Color ringColour = art::Palette::Orange();
    const Color passedColour = Color::FromHex(0x7CFC9A);

    // The group object is made only when there is something to put in it, here and for the stars
    // and zones below.
    if (!L.checkpoints.empty()) {
        GameObject* group = Group("Checkpoints", missionObject);
        for (size_t i = 0; i < L.checkpoints.size(); ++i) {
            GameObject* go = GameObject::Create("Checkpoint " + std::to_string(i + 1), group->transform());
            // Each ring faces along the way from the one before it.
            const Vector3 from = i == 0 ? (L.checkpoints.size() > 1 ? L.checkpoints[0] * 2.f - L.checkpoints[1]
                                                                     : L.checkpoints[0] - Vector3::forward())
                                        : L.checkpoints[i - 1];
            // For the first ring `from` is the second one mirrored through it, so the ring faces
            // towards the second: P0 = (0, 50, 0) and P1 = (0, 60, 400) give from = (0, 40, -400)
            // and dir = (0, 10, 400). Dropping y leaves (0, 0, 400), which keeps the ring upright
            // however much the course climbs. A lone ring faces world forward.
            Vector3 dir = L.checkpoints[i] - from;
            dir.y = 0.f;
            go->transform()->SetPositionAndRotation(L.checkpoints[i], Quaternion::LookRotation(dir.normalized()));
            auto* box = go->AddComponent<BoxCollider>();
            box->setSize(L.checkpointSize);
            box->setIsTrigger(true);
            auto* cp = go->AddComponent<Checkpoint>();
            cp->mission = &script;
            // The drawn ring takes its radius from the width of the trigger box, so a box 60 wide
            // gets a ring of radius 30 and the two stay matched when the layout changes.
            const float r = L.checkpointSize.x * 0.5f;
            cp->currentPartical = art::MeshObject("Ring", Shapes::Torus(r, 2.6f, 40, 8, ringColour),
                                                  art::VertexColourMaterial(), go->transform());
            cp->checkedPartical = art::MeshObject("RingPassed", Shapes::Torus(r, 1.6f, 40, 8, passedColour),
                                                  art::VertexColourMaterial(), go->transform());
            // Both looks are built up front and the passed one starts hidden, so the ring begins
            // in its unpassed colour.
            cp->checkedPartical->SetActive(false);
            cp->m_ChangeMarkerSprite = Sprites::Ring(64, 10);
            Marked(go, MinimapMarker::Kind::Checkpoint, ringColour, 30.f);
            // In a chain the first ring alone stays active among the checkpoints.
            if (chain && i > 0) go->SetActive(false);
            course.checkpoints.push_back(cp);
        }
    }
    if (!L.stars.empty()) {
        GameObject* group = Group("Stars", missionObject);
        for (size_t i = 0; i < L.stars.size(); ++i) {
            GameObject* go = GameObject::Create("Star " + std::to_string(i + 1), group->transform());
            go->transform()->setPosition(L.stars[i]);
            auto* sphere = go->AddComponent<SphereCollider>();
            // The trigger's size comes from the layout, apart from the drawn star, whose size is
            // fixed below.
            sphere->setRadius(L.starRadius);
            sphere->setIsTrigger(true);
            auto* star = go->AddComponent<StarProp>();
            star->speed = 3;
            star->look = art::MeshObject("Look", Shapes::Star(7.f, 3.2f, 2.f, art::Palette::Gold()),
                                         art::VertexColourMaterial(), go->transform())
                             ->transform();
            Marked(go, MinimapMarker::Kind::Star, art::Palette::Gold(), 24.f);
            course.stars.push_back(star);
        }
    }
    if (!L.zones.empty()) {
        GameObject* group = Group("StopZones", missionObject);
        for (const MissionLayout::Zone& z : L.zones) {
            GameObject* go = GameObject::Create(z.name, group->transform());
            // Lifts the box by half its height less 1, so its floor lies 1 below the zone's
            // centre. With a height of 10 it is centred 4 above and reaches from -1 to 9, which
            // keeps the surface itself inside the trigger.
            go->transform()->SetPositionAndRotation(z.centre + Vector3{0.f, z.size.y * 0.5f - 1.f, 0.f},
                                                    Quaternion::Euler(0.f, z.heading, 0.f));
            auto* box = go->AddComponent<BoxCollider>();
            box->setSize(z.size);
            box->setIsTrigger(true);
            auto* stop = go->AddComponent<StopPoint>();
            stop->mission = &script;
            stop->m_ChangeMarkerSprite = Sprites::Ring(64, 12);
            const Color c = z.kind == "green" ? Color::FromHex(0x34C77B)
                          : z.kind == "red"   ? Color::FromHex(0xE5484D)
                                              : Color::FromHex(0x2F9BFF);
            // A painted box on the surface so the zone can be seen from the approach.
            GameObject* paint = art::MeshObject("Paint", Shapes::Box({z.size.x, 0.08f, z.size.z}, Color{c.r, c.g, c.b, 1.f}),
                                                art::VertexColourMaterial(), go->transform());
            // Undoes that lift from within the child's frame: for a height of 10 the local y is
            // -3.94, which is 0.06 above the zone's centre. The sheet is 0.08 thick, so its
            // underside clears the surface by 0.02 and does not flicker against it.
            paint->transform()->setLocalPosition({0.f, -z.size.y * 0.5f + 1.06f, 0.f});
            Marked(go, MinimapMarker::Kind::StopZone, c, 30.f);
            // Unlike the rings, every zone is hidden in a chain, the first included.
            if (chain) go->SetActive(false);
            course.zones.push_back(stop);
        }
    }
    if (L.hasEndPoint) {
        GameObject* go = GameObject::Create("EndPoint", missionObject.transform());
        go->transform()->setPosition(L.endPoint);
        Marked(go, MinimapMarker::Kind::EndPoint, Color::white(), 26.f);
        // Set only when the layout has an end point, so readers of the course must allow for its
        // absence.
        course.endPoint = go->transform();
    }
    return course;
}


MissionCourse SceneCourseBuilder::Build(GameObject& missionObject, MissionSpecs& script, const MissionLayout& layout,
                                        bool chain) {
    return BuildMissionCourse(missionObject, script, layout, chain);
}

void SceneCourseBuilder::BuildBattlefield(MissionSpecs& script, const CombatLayout& layout, Transform* hud) {
    // The qualifier is needed: a plain BuildBattlefield would find this member first and call
    // itself without end.
    contrail::BuildBattlefield(script, layout, hud);
}

SceneCourseBuilder& SceneCourseBuilder::Instance() {
    // Created on the first call and shared from then on; it holds no state of its own, so missions
    // cannot disturb one another through it.
    static SceneCourseBuilder builder;
    return builder;
}

}  // namespace contrail
