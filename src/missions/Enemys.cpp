/*
 * Spawns enemy aircraft on waypoint circuits and links each one to its HUD pointer. SpawnEnemy
 * checks its indices, builds a copy at the circuit's first waypoint, sets it up while inactive and
 * then activates and records it. setPointer also works alone for aircraft made elsewhere, and
 * Alive filters the recorded list.
 */
#include "missions/Enemys.h"

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "flightscene/ObjectivePointer.h"
#include "missions/AeroplaneCustomAIController.h"
#include "flight/WayPointTracker.h"

namespace contrail {

using namespace engine;

Enemys* Enemys::Instance = nullptr;

Enemys::Enemys() { Instance = this; }
Enemys::~Enemys() {
    // Only the current holder clears the pointer, so destroying an older instance leaves a newer
    // one in place.
    if (Instance == this) Instance = nullptr;
}

GameObject* Enemys::SpawnEnemy(int EnemyType, int wayPointIndex) {
    if (EnemyType < 0 || EnemyType >= static_cast<int>(allEnemyType.size())) return nullptr;
    if (wayPointIndex < 0 || wayPointIndex >= static_cast<int>(wayPoints.size())) return nullptr;
    WayPoints* circuit = wayPoints[static_cast<size_t>(wayPointIndex)].get();
    if (!circuit || circuit->Waypoints().empty()) return nullptr;
    Transform* w = circuit->Waypoints()[0].get();
    if (!w) return nullptr;
    GameObject* copy = Instantiate(allEnemyType[static_cast<size_t>(EnemyType)], w->position(), w->rotation());
    if (!copy) return nullptr;
    // Held inactive until the name, circuit and pointer are set, so the copy does not start flying
    // half configured.
    copy->SetActive(false);
    // Each enemy has a name of its own: the weapons tell targets apart by name.
    copy->setName(copy->name() + " " + std::to_string(++serial_));
    if (auto* tracker = copy->GetComponent<WayPointTracker>()) tracker->circuit = circuit;
    setPointer(copy);
    copy->SetActive(true);
    spawned_.emplace_back(copy);
    return copy;
}

void Enemys::setPointer(GameObject* EnemyObject) {
    if (!EnemyObject) return;
    // Without a pointer template the copy is still made, but with no parent.
    Transform* parent = pointer ? pointer->transform()->parent() : nullptr;
    GameObject* copy = Prefabs::Exists(pointerPrefab) ? Instantiate(pointerPrefab, parent) : nullptr;
    if (!copy) return;
    copy->SetActive(true);
    if (auto* op = copy->GetComponent<ObjectivePointer>()) op->target = EnemyObject;
    auto* ai = EnemyObject->GetComponent<AeroplaneCustomAIController>();
    // The health bar must be the first child of the pointer prefab and carry the Image itself.
    if (ai && copy->transform()->childCount() > 0)
        ai->HelthBarImage = copy->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
}

std::vector<GameObject*> Enemys::Alive() const {
    std::vector<GameObject*> out;
    // Entries are not removed from spawned_, so destroyed enemies and those awaiting destruction
    // are skipped here.
    for (const auto& r : spawned_)
        if (GameObject* g = r.get(); g && !g->isPendingDestroy()) out.push_back(g);
    return out;
}

}  // namespace contrail
