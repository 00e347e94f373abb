#pragma once
// Look around by dragging (the Swipeable view): either orbit the aircraft (LookAtTarget) or
// turn the rig in place (LookAround). In the garage the same script turns the display camera,
// starting from the pose saved for the selected aircraft.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "flight/TouchLogic.h"

namespace engine {
class Transform;
}

namespace contrail {

class SwipeInput;

class SwipeRotation : public TouchLogic {
public:
    enum class SwipeType { LookAtTarget = 0, LookAround = 1 };

    SwipeType _swipeType = SwipeType::LookAtTarget;
    float SwipeRotateSpeed = 5.f;
    float minX = -30.f, maxX = 60.f;
    float minY = -180.f, maxY = 180.f;
    /// Targets and their smoothed values, in degrees.
    float x = 0.f, y = 0.f, xx = 0.f, yy = 0.f;

    /// What the look turns about; the flight aircraft when left empty.
    engine::Ref<engine::Transform> target;

    // The garage variant.
    bool isGarage = false;
    float m_GarageRotationSpeed = 15.f;
    /// Supplies the saved camera pose of the selected aircraft; false when there is none.
    std::function<bool(engine::Vector3& position, engine::Quaternion& rotation)> garageCameraPose;

    /// The drag of one moving touch, in pixels this frame (tests and the dispatcher call it).
    void Drag(engine::Vector2 delta);

protected:
    void OnTouchStart() override;
    void OnTouchMoved(const engine::Touch& touch) override;
    void OnTouchUpdate() override;

private:
    void FindTarget();
    void PlaceInGarage();
    bool DragAllowed() const;
    float Speed() const { return isGarage ? m_GarageRotationSpeed : SwipeRotateSpeed; }
    bool firstFrame_ = true;
    engine::Ref<SwipeInput> swipeArea_;
};

}  // namespace contrail
