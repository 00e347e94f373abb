#pragma once
// The flyable aircraft of the flight scene: one template per entry of the aircraft list, each
// the shared airframe (with its systems and crash handling) retuned for its kind of
// aircraft and given its own look.
namespace contrail {

/// Registers "Aircraft/<model>" for every aircraft of the list. Safe to call again.
void RegisterFlightAircraft();

}  // namespace contrail
