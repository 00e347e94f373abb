#pragma once
// The electronic failure of mission 23: from the moment it strikes, the stick's roll and yaw act
// the wrong way round. The pitch and the throttle keep working as before.
namespace contrail {

class InputController;

namespace reversed {
/// Turns roll and yaw round on `controls` and raises its danger alarm.
void Apply(InputController& controls);
/// True once the controls act reversed.
bool Active(const InputController& controls);
/// The "Horizontal" deflection that makes reversed (or normal) controls do what `wanted` would
/// do on healthy ones: a pilot who knows of the failure pushes the other way.
float Compensate(float wanted, const InputController& controls);
}  // namespace reversed

}  // namespace contrail
