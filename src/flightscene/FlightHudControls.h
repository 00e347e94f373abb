#pragma once
// The cockpit controls that only some flights show: the swipe area of the stunt flights, the
// tilt calibration button and its read-out, and the yoke picture of the stick scheme.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace contrail {

class GamePlayManager;
class TilltController;

/// Shows the swipe area exactly while the running mission allows swipe rolls.
class SwipeAreaSwitch : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> area;
    void Update() override;
};

/// The swipe area: a clear field over the middle of the screen, under every button, with a
/// faint hint; swipes on it (and K / L on a keyboard) roll the aircraft through 90 degrees.
engine::GameObject* BuildSwipeArea(engine::Transform* hud);
/// The yoke beside the on-screen stick; it leans with the stick's two axes.
engine::GameObject* BuildYoke(engine::Transform* hud);
/// The calibration button on the tilt card: the phone's present attitude becomes level, and a
/// read-out of the two tilt angles shows for a moment.
engine::GameObject* BuildCalibration(engine::Transform* tiltCard, engine::Transform* hud,
                                     const std::vector<engine::Ref<TilltController>>& tilt);

}  // namespace contrail
