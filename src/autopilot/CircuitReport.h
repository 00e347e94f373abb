#pragma once
// The airfield circuit's summary for headless runs: what the aircraft's autopilot flew (its
// landings, its height and its steepest banks), and the end of the run once it has stopped.
#include "engine/core/Behaviour.h"

namespace contrail {

/// On the aircraft, beside its `Autopilot`.
class CircuitReport : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    bool finished() const { return finished_; }

private:
    void Publish(bool done);
    bool finished_ = false;
};

}  // namespace contrail
