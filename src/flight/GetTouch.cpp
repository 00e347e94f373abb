/*
 * Hands a single click to exactly one tutorial, or to none if the scene has none.
 */
#include "flight/GetTouch.h"

#include "engine/core/GameObject.h"

namespace contrail {

bool GetTouch::OnPointerClick(int clickCount) {
    if (clickCount != 1) return false;
    ITutorialTap* flight = nullptr;
    for (ITutorialTap* t : engine::FindObjectsOfType<ITutorialTap>()) {
        if (t->isMainMenuTutorial()) {
            t->OnTutorialTap();
            return true;
        }
        // Only a fallback for now, since a main menu tutorial may still follow in the list.
        if (!flight) flight = t;
    }
    if (!flight) return false;
    flight->OnTutorialTap();
    return true;
}

}  // namespace contrail
