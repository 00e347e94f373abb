#pragma once
// People for the missions that carry them outside the cabin: the wing walker standing on the
// wing with arms free to wave, and the ejected pilot hanging under an open parachute. Each is a
// few boxes and spheres about 1.8 m tall, with named pivots an animation can turn.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace contrail::art {

/// A standing figure: "Body" (turns at the hips), under it "LeftArm" and "RightArm" (turn at
/// the shoulders) and "Head"; its feet at the origin.
engine::GameObject* BuildWingWalker(engine::Transform* parent = nullptr);
/// A pilot in harness under a canopy: child 0 is the point a camera follows, "Canopy" the
/// parachute; the pilot's feet at the origin.
engine::GameObject* BuildParachutist(engine::Transform* parent = nullptr);

}  // namespace contrail::art
