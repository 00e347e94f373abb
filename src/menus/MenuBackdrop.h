#pragma once
// The world behind the mission list: the airfield on a bright day, aircraft parked on the
// apron, one more circling overhead, and a camera drifting slowly round them.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "flight/WayPoints.h"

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

/// Flies its object round a closed route at a steady speed, nose along the route, banked into
/// its turns: the aircraft that cross the title page.
class MenuRouteFlyer : public engine::Behaviour {
public:
    engine::Ref<WayPoints> route;
    float speed = 45.f;     // m/s
    float distance = 0.f;   // along the route
    float maxBank = 40.f;   // degrees

    void Update() override;

private:
    engine::Transform* propeller_ = nullptr;
    float lastHeading_ = 0.f;
    float bank_ = 0.f;
    bool started_ = false;
};

struct BackdropParts {
    engine::GameObject* camera = nullptr;
    /// The aircraft in the air (empty without the world).
    engine::GameObject* aircraft = nullptr;
};

/// Builds the world and the camera. Without `withWorld` (headless runs), only the camera: no
/// one sees the rest.
BackdropParts BuildMenuBackdrop(bool withWorld);

}  // namespace contrail::menu
