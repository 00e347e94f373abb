/*
 * Moves a pair of guide arrows: for five seconds they only wait, then their carrier closes in on
 * the player and they turn to the target. Update does the moving each frame, while GuideRoutine
 * only times the flags that make the arrows shoot forward and puts them back afterwards. The timer
 * never restarts, so the routine is started once.
 */
#include "flightscene/PointingTo.h"

#include <sstream>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace contrail {

using namespace engine;

void PointingTo::Awake() {
    pointerTransform = transform();
    if (GameObject* p = m_Pointer1.get()) {
        pointer1Trans = p->transform();
        if (pointer1Trans->childCount() > 0) pointer1ChildTrans = pointer1Trans->GetChild(0);
    }
    if (GameObject* p = m_Pointer2.get()) {
        pointer2Trans = p->transform();
        if (pointer2Trans->childCount() > 0) pointer2ChildTrans = pointer2Trans->GetChild(0);
    }
}

void PointingTo::Start() {
    if (!m_Player) m_Player = GameObject::FindWithTag("Player");
    // The tag search runs only here. If it finds no player, playerTrans stays null and the arrows
    // neither gather nor shoot.
    if (GameObject* p = m_Player.get()) playerTrans = p->transform();
}

void PointingTo::Update() {
    timer += Time::deltaTime();
    if (Text* t = m_TimerText.get()) {
        std::ostringstream s;
        s << "Timer :: " << timer;
        t->text = s.str();
    }
    if (pointer1Trans && m_Pointer2) {
        // This is a quaternion component, not degrees: for a pure turn about y, 0.3 means about 35
        // degrees. Exactly at the limit the second arrow is left as it is.
        const float r = pointer1Trans->localRotation().y;
        if (-minimumAngle < r && r < minimumAngle) {
            m_Pointer2->SetActive(true);
            isLinear = true;
        } else if (r > minimumAngle || r < -minimumAngle) {
            m_Pointer2->SetActive(false);
        }
    }
    if (timer > 5.f && playerTrans && pointerTransform) {
        updatedPos = playerTrans->position();
        // The step is a share of the remaining gap per frame, not per second: at the default speed
        // it is 0.09, so a gap of 100 shrinks to 91 after one frame.
        pointerTransform->setPosition(Vector3::LerpUnclamped(pointerTransform->position(), updatedPos,
                                                             pointerSpeed * 0.9f));
        pointerTransform->setRotation(playerTrans->rotation());
        // Without this flag every frame after the fifth second would start another routine.
        if (!isGuideLinesActive) {
            isGuideLinesActive = true;
            StartCoroutine(GuideRoutine());
        }
        if (Transform* target = m_Target.get()) {
            if (pointer1Trans) pointer1Trans->LookAt(target);
            if (pointer2Trans) pointer2Trans->LookAt(target);
        }
    }
    if (guideEffect && playerTrans) {
        const Vector3 f = playerTrans->forward();
        // One unit per frame along the player's nose; the second arrow moves 0.99 and so falls
        // slightly behind.
        if (pointer1Trans) pointer1Trans->setPosition(pointer1Trans->position() + f);
        if (pointer2Trans) pointer2Trans->setPosition(pointer2Trans->position() + f * 0.99f);
        if (superGuideEffect) {
            if (pointer1Trans) pointer1Trans->setPosition(pointer1Trans->position() + pointer1Trans->forward() * 0.99f);
            if (pointer2Trans) pointer2Trans->setPosition(pointer2Trans->position() + pointer2Trans->forward() * 0.99f);
        }
    }
}

Coroutine PointingTo::GuideRoutine() {
    guideEffect = true;
    // Read once, at the start: a linear guide shoots for 1 second, the other for 1.5, the last
    // second of it with the extra push along each arrow's own heading.
    if (isLinear) {
        co_await WaitForSeconds(1.f);
    } else {
        co_await WaitForSeconds(0.5f);
        superGuideEffect = true;
        co_await WaitForSeconds(1.f);
    }
    guideEffect = false;
    superGuideEffect = false;
    ++counter;
    // The offsets follow world axes, not the aircraft's heading: from (100, 50, 200) the arrows go
    // to (105, 50, 205) and (95, 50, 205).
    if (pointer1Trans) pointer1Trans->setPosition(updatedPos + Vector3{5.f, 0.f, 5.f});
    if (pointer2Trans) pointer2Trans->setPosition(updatedPos + Vector3{-5.f, 0.f, 5.f});
}

}  // namespace contrail
