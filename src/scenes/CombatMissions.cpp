/*
 * Lays out the circuits and missile sites of a combat mission and sees to it that there is an
 * enemy side to use them. Each circuit becomes a ring of waypoint objects under the script, and
 * its finished route is handed to the enemy side.
 */
#include "scenes/CombatMissions.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "flight/WayPoints.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/WorldLayout.h"
#include "missions/CombatLayout.h"
#include "missions/Enemys.h"
#include "scenes/CombatPrefabs.h"

namespace contrail {

using namespace engine;


void BuildBattlefield(MissionSpecs& script, const CombatLayout& L, Transform* hud) {
    // An existing side is kept, and the new circuits are added to those it already lists.
    if (!Enemys::Instance) BuildEnemySide(hud);
    Enemys* side = Enemys::Instance;
    for (size_t c = 0; c < L.circuits.size(); ++c) {
        GameObject* circuit = GameObject::Create("Circuit " + std::to_string(c), script.transform());
        WaypointList list;
        for (size_t i = 0; i < L.circuits[c].size(); ++i) {
            GameObject* p = GameObject::Create("Waypoint " + std::to_string(i), circuit->transform());
            // The modulo closes the loop: with 4 points, the last one (i = 3) faces point 4 % 4 =
            // 0.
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
    // Missile sites stand on the ground under their place.
    const world::Layout& w = world::Get();
    for (Vector3 at : L.sites) {
        // The higher of sea and terrain, so a site placed over water stands at sea level, not on
        // the bed.
        at.y = std::max(w.seaLevel, w.TerrainHeight(at.x, at.z));
        Instantiate(combat::MissileSite, at);
    }
}

}  // namespace contrail
