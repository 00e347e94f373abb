/*
 * Steers and drives a rival's rigid body one physics step at a time and switches its sound with
 * the setting. Start picks the target; Step turns the body towards it, eases the speed, writes the
 * velocity and leans the visible model. The tracker supplies both a target and the progress that
 * selects the speed.
 */
#include "flight/AeroplaneRaceAIController.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "flight/WayPointTracker.h"
#include "events/Events.h"
#include "progress/PlayerPrefsHelper.h"

namespace contrail {

using namespace engine;

void AeroplaneRaceAIController::OnEnable() {
    if (Events::_Instance && !subscribed_) {
        Events::_Instance->soundStateChange.Subscribe(this, &AeroplaneRaceAIController::SoundStateChange);
        subscribed_ = true;
    }
}

void AeroplaneRaceAIController::OnDisable() {
    if (Events::_Instance && subscribed_) Events::_Instance->soundStateChange.Unsubscribe(this, &AeroplaneRaceAIController::SoundStateChange);
    subscribed_ = false;
}

void AeroplaneRaceAIController::SoundStateChange() {
    if (GameObject* s = soundObject.get()) s->SetActive(PlayerPrefsHelper::getSound());
}

void AeroplaneRaceAIController::Start() {
    rb_ = GetComponent<Rigidbody>();
    if (!_wayPointsTracker) _wayPointsTracker = GetComponent<WayPointTracker>();
    // Following the player overrides an assigned target; if no player is found here, Step does not
    // look again.
    if (isFollowPlayer) {
        if (GameObject* player = GameObject::FindWithTag("Player")) m_Target = player->transform();
    } else if (!m_Target) {
        if (WayPointTracker* t = _wayPointsTracker.get()) m_Target = t->target;
    }
    SoundStateChange();
}

void AeroplaneRaceAIController::FixedUpdate() { Step(Time::deltaTime()); }

void AeroplaneRaceAIController::Step(float step) {
    if (!rb_) rb_ = GetComponent<Rigidbody>();
    if (!rb_) return;
    // The tracker makes its target on its own first frame; pick it up once it exists.
    if (!m_Target && !isFollowPlayer)
        if (WayPointTracker* t = _wayPointsTracker.get()) m_Target = t->target;
    Transform* tr = transform();
    Vector3 angular = Vector3::zero();
    if (Transform* target = m_Target.get()) {
        const Vector3 toTarget = (target->position() - tr->position()).normalized();
        // The cross product's length is the sine of the angle off course: 30 degrees gives 0.5
        // rad/s at rotationSpeed 1, and a target straight ahead gives none.
        angular = -Vector3::Cross(toTarget, tr->forward()) * rotationSpeed;
        rb_->setAngularVelocity(angular);
    }
    const WayPointTracker* tracker = _wayPointsTracker.get();
    // Without a tracker the rival stays at take-off speed.
    const bool liftingOff = !tracker || tracker->progressNum <= 0;
    // This also runs during the start delay, so the rival leaves the line with speed already built
    // up.
    currentSpeed = Mathf::Lerp(currentSpeed, liftingOff ? TakeOffSpeed : speed, liftingOff ? step * 0.5f : step);
    if (startingStopTime > 0.f) {
        startingStopTime -= step;
    } else {
        rb_->setVelocity(tr->forward() * currentSpeed);
    }
    if (Transform* model = bankedModel.get()) {
        // Lean into the turn: the rate about the world's up axis, right turns bank right.
        const float yawRate = Vector3::Dot(angular, Vector3::up());
        // A turn of 2 rad/s asks for 80 degrees and is held to 70.
        const float want = Mathf::Clamp(-yawRate * bankPerTurnRate, -maxBank, maxBank);
        bank_ = Mathf::Lerp(bank_, want, step * 3.f);
        model->setLocalRotation(Quaternion::Euler(0.f, 0.f, bank_));
    }
}

}  // namespace contrail
