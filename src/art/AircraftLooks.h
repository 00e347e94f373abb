#pragma once
// How each aircraft of the list looks: its colours and proportions, and its model built from
// the two airframe builders. The flight and the garage show the same aircraft the same way.
#include "art/AircraftArt.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace contrail {
struct AeroplaneObject;
}

namespace contrail::art {

/// The look of aircraft `index` of the list, in the skin in use.
AircraftStyle StyleFor(const AeroplaneObject& aircraft, int index);
/// Its model, nose along +z, wheels on y = 0: the fighter airframe for fighters, the propeller
/// one for everything else.
engine::GameObject* BuildAircraftModel(const AeroplaneObject& aircraft, int index,
                                       engine::Transform* parent = nullptr);

}  // namespace contrail::art
