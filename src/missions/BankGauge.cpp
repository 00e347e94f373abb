/*
 * Each loss is a share of the level left, so the same bank costs less as the level falls.
 */
#include "missions/BankGauge.h"

namespace contrail {

BankGauge::Step BankGauge::Tick(float folded, float dt) {
    Step s;
    if (folded <= static_cast<float>(maxTurnAngle)) {
        bankTimer = 0.f;
        return s;
    }
    s.banked = true;
    bankTimer += dt;
    if (bankTimer < 3.f) {
        s.warning = true;
        level -= level * 0.0005f;
    } else {
        // At level 100 and dt 0.02 this takes 0.102, against 0.05 during the warning.
        level -= level * (dt + 1.f) * 0.001f;
    }
    return s;
}

}  // namespace contrail
