/*
 * Copies the autopilot's figures into the run report each frame, then, when the autopilot signals
 * its stop, writes them a last time and requests the end of the run.
 */
#include "autopilot/CircuitReport.h"

#include <algorithm>
#include <string>

#include "autopilot/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"

namespace contrail {

using namespace engine;

void CircuitReport::Start() {
    if (auto* pilot = GetComponent<Autopilot>()) {
        pilot->onStopped = [this] {
            // Set so that no later Update puts "flying" back over the final "landed".
            finished_ = true;
            Publish(true);
            RunReport::RequestStop();
        };
    }
}

void CircuitReport::Update() {
    if (!finished_) Publish(false);
}

void CircuitReport::Publish(bool done) {
    auto* pilot = GetComponent<Autopilot>();
    if (!pilot) return;
    RunReport::Set("result", done ? "landed" : "flying");
    RunReport::Set("landings", std::to_string(pilot->landings));
    RunReport::Set("max_alt", pilot->maxAltitude, 1);
    // The larger side counts: 30 left and 42 right give 42.
    RunReport::Set("max_bank", std::max(pilot->maxBankLeft, pilot->maxBankRight), 1);
    RunReport::Set("bank_left", pilot->maxBankLeft, 1);
    RunReport::Set("bank_right", pilot->maxBankRight, 1);
}

}  // namespace contrail
