/*
 * Marks the aircraft as refuelling while it touches the volume, and slows time until the timer
 * runs out.
 */
#include "flightscene/ReFuelingArea.h"

#include "engine/core/Time.h"
#include "flightscene/TriggerPoint.h"

namespace contrail {

using namespace engine;

void ReFuelingArea::Inside(float dt) {
    isRefueling = true;
    // Tested before the subtraction: with a timer of 1 and steps of 0.02, about 50 steps run
    // slowly.
    Time::setTimeScale(timer > 0.f ? 0.2f : 1.f);
    timer -= dt;
}

void ReFuelingArea::Leave() {
    isRefueling = false;
    Time::setTimeScale(1.f);
}

void ReFuelingArea::OnTriggerStay(Collider* other) {
    if (!triggers::IsPlayer(other)) return;
    const double now = Time::fixedTime();
    if (now == steppedAt_) return;  // several colliders of one aircraft: one step is one step
    steppedAt_ = now;
    inside_ = 1;
    Inside(Time::fixedDeltaTime());
}

void ReFuelingArea::OnTriggerExit(Collider* other) {
    // The first collider to leave ends the refuelling; further exits are ignored until another
    // stay step sets inside_ again.
    if (!triggers::IsPlayer(other) || inside_ == 0) return;
    inside_ = 0;
    Leave();
}

}  // namespace contrail
