/*
 * Counts up to the strike, then drains the seconds left and mirrors half of them in `health`.
 */
#include "missions/StrikeCountdown.h"

namespace contrail {

StrikeCountdown::Event StrikeCountdown::Tick(float dt, float& health) {
    timer += dt;
    Event e = Event::None;
    if (!struck && timer > static_cast<float>(explosionTime)) {
        struck = true;
        e = Event::Strike;
    }
    if (!struck) return e;
    // Written before the subtraction: 200 seconds left give 100 on the strike frame.
    health = timeTOReachGround * 0.5f;
    timeTOReachGround -= dt;
    if (timeTOReachGround <= 0.f) return Event::OutOfTime;
    return e;
}

}  // namespace contrail
