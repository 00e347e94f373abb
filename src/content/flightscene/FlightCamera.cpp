#include "content/flightscene/FlightCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flightscene/GamePlayManager.h"

namespace contrail {

using namespace engine;

void FlightCamera::SetFraming(float d, float h, bool, float a, float minD) {
    distance = std::max(d, 3.f);
    height = h;
    angle = a;
    minDistance = minD;
}

void FlightCamera::SetAircraft(GameObject* t, GameObject*, AeroplaneCustomeController*,
                               InputController*, float) {
    target = t ? t->transform() : nullptr;
    isMissionComplete = isAeroplaneDestroy = false;
    placed_ = false;
}

void FlightCamera::AeroplaneDestroyCamera(GameObject* t) {
    isAeroplaneDestroy = true;
    if (t) target = t->transform();
    if (target) transform()->setPosition(target->position() + Vector3{0.f, 3.f, 0.f} -
                                         target->forward() * distance);
}

void FlightCamera::CameraButtonClick(int type) { view = type; }

void FlightCamera::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    const Vector3 focus = t->position();
    if (isMissionComplete || isAeroplaneDestroy) {
        // The end shots drift slowly past the aircraft (or what is left of it).
        const Vector3 drift = isMissionComplete ? Vector3{1.f, 0.5f, -1.f} * 0.1f
                                                : Vector3{1.f, 0.1f, -1.f} * 0.02f;
        transform()->setPosition(transform()->position() + drift);
        transform()->LookAt(focus);
        return;
    }
    // Behind the aircraft along its heading, not its roll, so banks read as banks.
    Vector3 fwd = t->forward();
    Vector3 flat{fwd.x, 0.f, fwd.z};
    if (flat.magnitude() < 0.05f) flat = Vector3::forward();
    flat = flat.normalized();
    const float pitch = std::clamp(std::asin(std::clamp(fwd.y, -1.f, 1.f)), -0.6f, 0.6f);
    // The list's views: 0 far and high, 1 the chase, 2 close behind.
    const float d = view == 0 ? distance * 2.2f : (view == 2 ? std::max(minDistance, distance * 0.6f) : distance);
    const float h = view == 0 ? height * 3.f : height;
    const Vector3 back = (flat * std::cos(pitch) + Vector3{0.f, std::sin(pitch), 0.f}) * -d;
    const Vector3 wanted = focus + back + Vector3{0.f, h + d * 0.12f, 0.f};
    const float k = placed_ ? std::min(1.f, Time::deltaTime() * stiffness) : 1.f;
    // This rig has no opening sweep: the mission clocks run from its first shot after the
    // briefing has been read.
    if (GamePlayManager* gpm = GamePlayManager::_Instance; gpm && !gpm->startTimer && !gpm->briefingPending)
        gpm->startTimer = true;
    placed_ = true;
    transform()->setPosition(Vector3::Lerp(transform()->position(), wanted, k));
    transform()->LookAt(focus + fwd * 6.f + Vector3{0.f, height * 0.4f, 0.f});
}

}  // namespace contrail
