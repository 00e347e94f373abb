#pragma once
// A short buzz for what the player should feel (a crash, a hit), when the vibration switch of
// the settings is on: the phone's motor through the native side and, at a desktop, the
// gamepad's rumble.
namespace contrail::vibration {

/// Whether the settings' vibration switch is on ("Vibration_State" 1).
bool Enabled();
/// A pulse of `strength` (0..1) for `seconds`; nothing when the switch is off.
void Pulse(float strength, float seconds);

// The pulses of the flight.
inline void Hit() { Pulse(0.45f, 0.12f); }
inline void HeavyHit() { Pulse(0.75f, 0.25f); }
inline void Crash() { Pulse(1.f, 0.45f); }

}  // namespace contrail::vibration
