#pragma once
// The flyable aircraft of the flight scene: one template per entry of the aircraft list, each
// the sandbox's airframe with the list's tuning and its own look.
#include <string>

namespace engine {
class GameObject;
struct Collision;
}  // namespace engine

#include "engine/core/Behaviour.h"
#include "flight/FlightLinks.h"

namespace contrail {

/// Registers "Aircraft/<model>" for every aircraft of the list. Safe to call again.
void RegisterFlightAircraft();

/// Hard impacts wreck the aircraft and hand the loss to the mission-failed screen. A stand-in
/// for the crash handler of the damage model, kept to what a failure needs: a collision faster
/// than `minimumExplosion` (or a forbidden surface) freezes the aircraft, reports "Exploed" and
/// removes it.
class ImpactStandIn : public engine::Behaviour, public ICrashHandler {
public:
    float minimumExplosion = 10.f;
    bool isExplode = false;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void Explosion() override;
};

}  // namespace contrail
