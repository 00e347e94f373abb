/*
 * Each frame, sets the start speed of up to two exhausts from the throttle input of the aircraft
 * found in Start.
 */
#include "flight/AeroplaneJetEngine.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "flight/AeroplaneCustomeController.h"

namespace contrail {

using namespace engine;

void AeroplaneJetEngine::Start() {
    plane_ = GetComponentInParent<AeroplaneCustomeController>();
}

void AeroplaneJetEngine::Update() {
    if (!plane_) return;
    // An input of 0.5 gives 2, full throttle 4.
    const float m = plane_->ThrottleInput() * 4.f;
    for (ParticleSystem* p : {exhaust1.get(), exhaust2.get()})
        if (p) p->startSpeedMultiplier = m;
}

}  // namespace contrail
