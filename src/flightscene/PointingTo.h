#pragma once
// The 3D guide arrows: two arrows that gather at the aircraft after five seconds, swing round to
// the target and shoot off towards it, showing the way.
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace contrail {

class PointingTo : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> m_Target;
    engine::Ref<engine::GameObject> m_Player;
    engine::Ref<engine::Text> m_TimerText;
    float pointerSpeed = 0.1f;
    engine::Ref<engine::GameObject> m_Pointer1, m_Pointer2;
    float minimumAngle = 0.3f;
    engine::Transform* pointerTransform = nullptr;
    engine::Vector3 updatedPos;
    engine::Transform* playerTrans = nullptr;
    float timer = 0.f;
    engine::Transform* pointer1Trans = nullptr;
    engine::Transform* pointer2Trans = nullptr;
    engine::Transform* pointer1ChildTrans = nullptr;
    engine::Transform* pointer2ChildTrans = nullptr;
    bool isGuideLinesActive = false;
    bool guideEffect = false;
    bool superGuideEffect = false;
    bool isLinear = false;
    int counter = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Coroutine GuideRoutine();
};

}  // namespace contrail
