/*
 * Turns finger drags into a camera look. Drag moves the clamped targets x and y, and OnTouchUpdate
 * eases xx and yy towards them every frame. In LookAround these are the rig's own angles; in
 * LookAtTarget they are turning steps about the target, which fade out once the finger rests.
 */
#include "flight/SwipeRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/SwipeInput.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/FlightLinks.h"

namespace contrail {

using namespace engine;

// Keeps a target that is already set. The orbit asks again each frame, so an aircraft that appears
// late is still picked up.
void SwipeRotation::FindTarget() {
    if (target) return;
    if (IFlightScene::current && IFlightScene::current->playerAircraft())
        target = IFlightScene::current->playerAircraft()->transform();
}

void SwipeRotation::PlaceInGarage() {
    if (!isGarage || !garageCameraPose) return;
    Vector3 p;
    Quaternion q;
    if (garageCameraPose(p, q)) transform()->SetPositionAndRotation(p, q);
}

void SwipeRotation::OnTouchStart() {
    FindTarget();
    PlaceInGarage();
    swipeArea_ = FindObjectOfType<SwipeInput>();
    if (!touchArea && swipeArea_) touchArea = swipeArea_->gameObject();
    // Read after PlaceInGarage, so the look starts from the saved pose and not from the scene's.
    const Vector3 e = transform()->localEulerAngles();
    x = xx = e.x;
    y = yy = e.y;
    if (minY > maxY) {
        // A window that crosses north: count it on past 360 so that the clamp still works.
        maxY += 360.f;
        // With minY 300 and maxY 60 the window becomes 300 to 420, and a start yaw of 10 becomes
        // 370, which lies inside it.
        y += 360.f;
        yy += 360.f;
    }
}

bool SwipeRotation::DragAllowed() const {
    const bool pointerDown = Input::GetMouseButton(0) || Input::touchCount() > 0;
    // A scene without the flight's swipe area (the garage) looks around with any drag.
    const bool areaPressed = swipeArea_ ? swipeArea_->touchAreaPressed : true;
    return pointerDown && areaPressed;
}

void SwipeRotation::OnTouchMoved(const Touch& touch) {
    if (!DragAllowed()) return;
    Drag(touch.deltaPosition);
}

void SwipeRotation::Drag(Vector2 delta) {
    // At speed 5 and a 0.02 s frame k is 0.1, so a 40 pixel sideways drag adds 4 degrees in
    // LookAround and sets a rate of 2 in the orbit.
    const float k = Speed() * Time::deltaTime();
    if (_swipeType == SwipeType::LookAround) {
        x -= delta.y * k;
        y += delta.x * k;
    } else {
        // Rates, not angles: the orbit turns while the finger moves.
        x = delta.y * k * 0.5f;
        y = delta.x * k * 0.5f;
    }
    x = Mathf::Clamp(x, minX, maxX);
    y = Mathf::Clamp(y, minY, maxY);
}

void SwipeRotation::OnTouchUpdate() {
    if (firstFrame_) {
        firstFrame_ = false;
        PlaceInGarage();
    }
    const float dt = Time::deltaTime();
    xx = Mathf::LerpAngle(xx, x, dt * 10.f);
    yy = Mathf::LerpAngle(yy, y, dt * 10.f);
    Transform* t = transform();
    if (_swipeType == SwipeType::LookAround) {
        t->setLocalEulerAngles({xx, yy, 0.f});
        return;
    }
    FindTarget();
    Transform* aim = target.get();
    if (!aim) return;
    const Vector3 centre = aim->position();
    t->RotateAround(centre, Vector3::up(), yy);
    // Without this fade the orbit would go on turning after the drag ends.
    x = Mathf::Lerp(x, 0.f, dt * 5.f);
    y = Mathf::Lerp(y, 0.f, dt * 5.f);
    // Tilt only inside the pitch window, or back towards it.
    const float pitch = t->eulerAngles().x;
    // With maxX 60, a pitch of 65 accepts only a negative step and a pitch of 0.5 only a positive
    // one.
    if ((pitch >= 1.f && pitch <= maxX) || (pitch > maxX && xx < 0.f) || (pitch < 1.f && xx > 0.f))
        t->RotateAround(centre, t->right(), xx);
}

}  // namespace contrail
