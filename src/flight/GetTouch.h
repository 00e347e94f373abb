#pragma once
// The tutorial's tap area: one single click moves the tutorial on.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace contrail {

/// A tutorial that listens to the tap area.
class ITutorialTap {
public:
    virtual ~ITutorialTap() = default;
    /// True for the main menu's tutorial, which takes precedence over the flight's.
    virtual bool isMainMenuTutorial() const = 0;
    virtual void OnTutorialTap() = 0;
};

class GetTouch : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& e) override { OnPointerClick(e.clickCount); }
    /// A click on the area; only single clicks count. Returns whether a tutorial heard it.
    bool OnPointerClick(int clickCount);
};

}  // namespace contrail
