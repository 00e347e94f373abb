#pragma once
// A rival racer: it waits on the line for its start delay, then flies at the target its
// waypoint tracker moves along the course, slow while it is still lifting off and at its race
// speed from the first waypoint on. Its collider carries the tag "NormalEnemy" so that the race
// points can count it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace contrail {

class WayPointTracker;

class AeroplaneRaceAIController : public engine::Behaviour {
public:
    int EnmeyIndex = 1;
    engine::Ref<WayPointTracker> _wayPointsTracker;
    float startingStopTime = 3.f;
    engine::Ref<engine::GameObject> soundObject;
    bool isFollowPlayer = false;
    engine::Ref<engine::Transform> m_Target;
    float speed = 60.f;
    float TakeOffSpeed = 40.f;
    float rotationSpeed = 1.f;
    float currentSpeed = 0.f;
    /// The model under the body: it leans into turns the way a pilot banks, so the rival looks
    /// flown rather than slid. The body itself steers flat.
    engine::Ref<engine::Transform> bankedModel;
    float bankPerTurnRate = 40.f;  // degrees of lean per radian a second of turn
    float maxBank = 70.f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    /// One physics step, public for tests.
    void Step(float step);

private:
    void SoundStateChange();
    engine::Rigidbody* rb_ = nullptr;
    bool subscribed_ = false;
    float bank_ = 0.f;
};

}  // namespace contrail
