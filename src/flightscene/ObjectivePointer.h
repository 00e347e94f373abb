#pragma once
// A HUD marker that follows a target in the world: pinned to the screen's edge when the target
// is off screen, shown only while the target lies within 50 degrees of the aircraft's nose, with
// the target's health beside it when the mission wants it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "flightscene/FlightSceneLinks.h"

namespace engine {
class Image;
class Text;
class Camera;
}  // namespace engine

namespace contrail {

class ObjectivePointer : public engine::Behaviour, public IObjectivePointer {
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Image> m_Image;  // the marker on the HUD
    engine::Ref<engine::Image> helthBar;
    engine::Ref<engine::Text> health;
    bool showHealth = false;
    engine::Camera* _camera = nullptr;
    engine::Ref<engine::Image> image;
    float angle = 0.f;
    /// Who the angle is measured from; the flight manager's aircraft when unset.
    engine::Ref<engine::Transform> aircraft;

    void setShowHealth(bool on) override { showHealth = on; }

    void Start() override;
    void Update() override;

    /// The marker's screen position (pixels, origin bottom left) for a target projected to
    /// viewport point (vx, vy) on a W x H screen, after the edge rules.
    static engine::Vector2 Place(float vx, float vy, float W, float H);
    /// What the angle between nose and target does to the marker: 1 show, -1 hide, 0 leave.
    static int Visibility(float angleDegrees);

    /// Shown by the last frame's visibility rule.
    bool markerShown() const { return shown_; }
    engine::Vector2 markerPosition() const { return position_; }

private:
    void Show(bool on);
    bool shown_ = true;
    engine::Vector2 position_;
};

}  // namespace contrail
