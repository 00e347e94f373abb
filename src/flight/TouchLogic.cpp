/*
 * Filters moving touches against the UI and hands the rest to the subclass hooks.
 */
#include "flight/TouchLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"

namespace contrail {

using namespace engine;

void TouchLogic::Start() {
    OnTouchStart();
}

bool TouchLogic::OverWidget(const Touch& touch) const {
    const auto hits = EventSystem::RaycastAll(touch.position);
    // Only the front hit decides. With no touchArea set, any object hit there blocks the touch;
    // otherwise the area and its children let it through.
    if (hits.empty() || !hits.front().gameObject) return false;
    GameObject* area = touchArea.get();
    if (!area) return true;
    const Transform* hit = hits.front().gameObject->transform();
    return !(hit == area->transform() || hit->IsChildOf(area->transform()));
}

void TouchLogic::Update() {
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Moved && !OverWidget(t)) OnTouchMoved(t);
    // Runs after the moves, so a subclass can apply this frame's drags in the same frame.
    OnTouchUpdate();
}

}  // namespace contrail
