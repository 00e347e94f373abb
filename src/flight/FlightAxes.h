#pragma once
// The three stick and lever axes every control scheme writes and the flight reads, each looked
// up once for the whole game rather than by name every frame.
#include "engine/input/Input.h"

namespace contrail::axes {

inline const engine::InputAxis Horizontal{"Horizontal"};
inline const engine::InputAxis Pitch{"Pitch"};
inline const engine::InputAxis Throttle{"Throttle"};

}  // namespace contrail::axes
