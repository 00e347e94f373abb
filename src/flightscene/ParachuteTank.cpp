/*
 * Plays the fall, then swaps the tank model for the parachute once the animator is missing,
 * disabled or out of the fall state.
 */
#include "flightscene/ParachuteTank.h"

#include "engine/ui/Animator.h"

namespace contrail {

using namespace engine;

void ParachuteTank::Start() {
    if (Animator* a = _animation.get()) a->Play(fallState);
}

void ParachuteTank::Update() {
    if (landed_) return;
    Animator* a = _animation.get();
    if (a && a->enabled() && a->IsInState(fallState)) return;
    // Set once and tested first, so the swap happens a single time.
    landed_ = true;
    if (a) a->setEnabled(false);
    if (GameObject* t = tankModel.get()) t->SetActive(false);
    if (GameObject* p = _parachute.get()) p->SetActive(true);
}

}  // namespace contrail
