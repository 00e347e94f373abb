/*
 * Grows the parachute by half a unit of scale per second, stopping after the step that passes 1.
 */
#include "flightscene/Parachute.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace contrail {

using namespace engine;

void Parachute::Update() {
    if (scalValue > 1.f) return;
    scalValue += Time::deltaTime() * 0.5f;
    if (GameObject* p = parachute.get()) p->transform()->setLocalScale(Vector3::one() * scalValue);
}

}  // namespace contrail
