#pragma once
// The garage pages on their own: "Garage" (browse every aircraft) and "PlaneSelect" (the
// aircraft for the stored mission), each its own scene until the menu hosts them as pages.
namespace contrail {

void RegisterGarageScenes();

}  // namespace contrail
