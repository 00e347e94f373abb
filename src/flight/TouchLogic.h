#pragma once
// A touch dispatcher for look-around controls: it tells its subclass when it starts, once
// every frame, and for every moving touch that is not on a HUD widget (a finger on a button
// belongs to the button, not to the view).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace contrail {

class TouchLogic : public engine::Behaviour {
public:
    /// A widget whose touches still belong to the view (the swipe area lies over the whole
    /// screen); touches over any other widget are left to the widgets.
    engine::Ref<engine::GameObject> touchArea;

    void Start() override;
    void Update() override;

    /// Whether this touch lies on a widget other than the touch area.
    bool OverWidget(const engine::Touch& touch) const;

protected:
    virtual void OnTouchStart() {}
    virtual void OnTouchMoved(const engine::Touch& touch) { (void)touch; }
    virtual void OnTouchUpdate() {}
};

}  // namespace contrail
