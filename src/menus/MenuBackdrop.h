#pragma once
// The world behind the mission list: the airfield on a bright day, aircraft parked on the
// apron, one more circling overhead, and a camera drifting slowly round them.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace contrail::menu {

/// Flies its object round a level circle, turning right, banked, propeller turning.
class MenuFlyby : public engine::Behaviour {
public:
    engine::Vector3 centre;
    float radius = 320.f;
    float speed = 48.f;   // m/s
    float bank = 22.f;    // degrees
    float heading = 0.f;  // degrees; where on the circle it starts

    void Start() override;
    void Update() override;
    /// Where the aircraft is at `headingDegrees` on its circle.
    engine::Vector3 PositionAt(float headingDegrees) const;

private:
    engine::Transform* propeller_ = nullptr;
};

/// Swings slowly to and fro round a point at a height, keeping it in view: the menu's camera.
class MenuOrbitCamera : public engine::Behaviour {
public:
    engine::Vector3 focus;
    float distance = 44.f;
    float height = 4.5f;
    /// Degrees round the focus at the middle of the swing (0: on the focus's +z side), how
    /// far it swings each way and how long one swing there and back takes.
    float angle = 90.f;
    float sweep = 18.f;
    float period = 70.f;
    /// Where the focus sits in the picture: the camera aims this far to its right of the focus
    /// and below it, so the focus lands left of and above the middle, clear of the cards.
    float aimRight = 15.f;
    float aimDown = 3.5f;

    void LateUpdate() override;
    /// Places the camera `seconds` into its swing.
    void Place(float seconds);

private:
    float time_ = 0.f;
};

/// Builds the world and the camera. Without `withWorld` (headless runs), only the camera: no
/// one sees the rest.
engine::GameObject* BuildMenuBackdrop(bool withWorld);

}  // namespace contrail::menu
