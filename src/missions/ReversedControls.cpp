/*
 * Reverses roll and yaw with multipliers of -1; the roll multiplier's sign then tells Active, and
 * through it Compensate, that the failure has struck.
 */
#include "missions/ReversedControls.h"

#include "flight/InputController.h"

namespace contrail::reversed {

void Apply(InputController& controls) {
    controls.isDanger = true;
    controls.yawMultiplier = -1.f;
    controls.rollMultipier = -1.f;
}

bool Active(const InputController& controls) { return controls.rollMultipier < 0.f; }

float Compensate(float wanted, const InputController& controls) { return Active(controls) ? -wanted : wanted; }

}  // namespace contrail::reversed
