/*
 * Sets the global render look, then builds a world in order of dependence: the runway's place and
 * heading define a level area, the terrain is shaped with it, and sea, runway and clouds are
 * placed by the same numbers. The objects are made without a parent and handed back together with
 * the ground's heights.
 */
#include "art/SceneryArt.h"

#include <cmath>

#include "art/SkyArt.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace contrail::art {

using namespace engine;

void ApplyDayLook() {
    RenderSettings::skybox.top = Color::FromHex(0x2F74D0);
    RenderSettings::skybox.horizon = Color::FromHex(0xB7D9F2);
    RenderSettings::skybox.bottom = Color::FromHex(0xA9CDE8);
    RenderSettings::skybox.horizonExponent = 3.f;
    RenderSettings::ambientLight = Color(0.55f, 0.6f, 0.68f);
    RenderSettings::ambientIntensity = 1.f;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    // Close to the horizon colour, so distant ground and sea fade into the sky.
    RenderSettings::fogColor = Color::FromHex(0xB2D4EE);
    RenderSettings::fogDensity = 0.00024f;
}

Scenery BuildScenery(const SceneryDesc& d) {
    ApplyDayLook();
    Scenery out;

    out.sun = GameObject::Create("Directional Light");
    out.sun->transform()->setEulerAngles({42, 28, 0});
    auto* light = out.sun->AddComponent<Light>();
    light->color = Color(1.f, 0.96f, 0.88f);
    light->intensity = 0.85f;

    Vector3 dir = Vector3{d.runwayDirection.x, 0, d.runwayDirection.z}.normalized();
    // A direction with no horizontal part falls back to +z. The heading runs from +z towards +x,
    // so {1, 0, 0} gives 90 degrees.
    if (dir.sqrMagnitude() < 1e-6f) dir = Vector3::forward();
    float heading = std::atan2(dir.x, dir.z) * Mathf::Rad2Deg;

    TerrainDesc td = d.terrain;
    td.seaLevel = d.seaLevel;
    FlatArea field;
    field.centre = {d.runwayCentre.x, d.runwayCentre.z};
    field.halfSize = {d.runway.width * 0.5f + d.airfieldMargin.x, d.runway.length * 0.5f + d.airfieldMargin.y};
    field.headingDegrees = heading;
    field.height = d.runwayCentre.y;
    // Has to be in the list before the heights are made. By default it reaches 152.5 m to each
    // side of the runway's centre and 1300 m each way along it.
    td.flats.push_back(field);
    for (const FlatArea& f : d.extraFlats) td.flats.push_back(f);
    out.heights = MakeTerrainHeights(td);
    out.terrain = BuildTerrain(td, out.heights);

    out.sea = BuildSea(d.seaSize);
    out.sea->transform()->setPosition({d.runwayCentre.x, d.seaLevel, d.runwayCentre.z});
    out.sea->setTag("Water");

    out.runway = BuildRunway(d.runway);
    // A hair above the level ground, so the paint never flickers with the grass.
    out.runway->transform()->SetPositionAndRotation(d.runwayCentre + Vector3{0, 0.15f, 0},
                                                   Quaternion::Euler(0, heading, 0));
    out.runway->setTag("RunWay");

    // With no clouds asked for, the field stays null. The fixed seed gives the same sky each time.
    if (d.clouds > 0)
        out.clouds = BuildCloudField({d.runwayCentre.x, 0, d.runwayCentre.z}, 6000.f, d.clouds,
                                     d.runwayCentre.y + d.cloudBase, d.runwayCentre.y + d.cloudTop, 11u);
    return out;
}

}  // namespace contrail::art
