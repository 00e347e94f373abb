#include "garage/GarageSwipeRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "progress/AeroplanesContainer.h"

namespace contrail {

using namespace engine;

namespace {
constexpr float kFieldOfView = 65.f;
}

void GarageSwipeRotation::Focus(Transform* model, Vector3 home, const AeroplaneObject& aircraft) {
    model_ = model;
    home_ = home;
    aircraft_ = &aircraft;
    Place();
    frameCounter = 1;
}

void GarageSwipeRotation::Place() {
    Transform* t = target ? target.get() : transform();
    Transform* m = model_.get();
    if (!t || !m || !aircraft_) return;
    t->setPosition(home_ + Vector3{xAxis, yAxis, zAxis});
    t->setRotation(Quaternion::Euler(aircraft_->m_CameraRotation));
    yawRequest_ = pitchRequest_ = yawApplied_ = pitchApplied_ = 0.f;
    yawTotal_ = 0.f;
    pitchTotal_ = aircraft_->m_CameraRotation.x;
    cameraLocalPosition_ = aircraft_->m_CameraPosition;
    // The camera looks at the target from its placement, whatever tilt the data gives the
    // target itself.
    cameraLocalRotation_ = Quaternion::LookRotation(-aircraft_->m_CameraPosition);
    if (Camera* c = cam.get()) c->fieldOfView = kFieldOfView;
    Follow();
}

void GarageSwipeRotation::Follow() {
    // The camera rides the target without being parented to it: the camera stays where its
    // scene keeps it in the hierarchy.
    Transform* t = target ? target.get() : transform();
    Camera* c = cam.get();
    if (!t || !c) return;
    c->transform()->SetPositionAndRotation(t->TransformPoint(cameraLocalPosition_),
                                           t->rotation() * cameraLocalRotation_);
}

void GarageSwipeRotation::Drag(Vector2 delta, bool touch) {
    const float dt = Time::unscaledDeltaTime();
    // About half a turn for a drag across a third of a desktop screen; a phone's pixels are
    // finer, so a finger moves more of them for the same sweep.
    const float k = touch ? speed * dt * 0.3f : speed * dt * 0.6f;
    yawRequest_ += delta.x * k;
    pitchRequest_ -= delta.y * k;
}

void GarageSwipeRotation::Steer(float yawAxis, float pitchAxis) {
    const float dt = Time::unscaledDeltaTime();
    // A held key settles at about a quarter turn a second.
    yawRequest_ += yawAxis * speed * 1.5f * dt;
    pitchRequest_ += pitchAxis * speed * 1.5f * dt;
}

void GarageSwipeRotation::Update() {
    if (frameCounter == 0) Place();
    ++frameCounter;
    Transform* t = target ? target.get() : transform();
    Transform* m = model_.get();
    if (!t || !m) return;
    const float dt = Time::unscaledDeltaTime();
    yawApplied_ = Mathf::LerpAngle(yawApplied_, yawRequest_, 10.f * dt);
    pitchApplied_ = Mathf::LerpAngle(pitchApplied_, pitchRequest_, 10.f * dt);
    t->RotateAround(home_, Vector3::up(), yawApplied_);
    yawTotal_ += yawApplied_;
    // The tilt folded into -180..180; it may only leave the range back towards it.
    float tilt = pitchTotal_;
    while (tilt > 180.f) tilt -= 360.f;
    while (tilt < -180.f) tilt += 360.f;
    const float next = tilt + pitchApplied_;
    const bool inside = next >= minX && next <= maxX;
    const bool returning = (tilt < minX && pitchApplied_ > 0.f) || (tilt > maxX && pitchApplied_ < 0.f);
    if (inside || returning) {
        t->RotateAround(t->position(), t->right(), pitchApplied_);
        pitchTotal_ = next;
    }
    yawRequest_ = Mathf::Lerp(yawRequest_, 0.f, 5.f * dt);
    pitchRequest_ = Mathf::Lerp(pitchRequest_, 0.f, 5.f * dt);
    Follow();
}

}  // namespace contrail
