#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A ray-cast wheel for vehicles and landing gear. It sits on the body's object or a child of it;
/// the wheel hangs below `center` along the object's down axis, at most `suspensionDistance`, and
/// touches the ground with a circle of `radius`. While grounded, every step it
///   - holds up its share of the body's weight (sprungMass) when the suspension is at the
///     spring's target position, plus spring * (compression - target) + damper * compression
///     speed; it pushes, never pulls,
///   - drives with motorTorque / radius along its rolling direction (turned by steerAngle),
///   - brakes with up to brakeTorque / radius, never past a standstill,
///   - grips sideways so that the tyre does not slide,
/// the last three limited to the tyre's grip times the load on the wheel.
/// The wheel itself collides with nothing but the ground under it and is not part of the body's
/// shape.
class WheelCollider final : public Collider {
public:
    WheelCollider() : Collider(Kind::Wheel) {}

    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c) { center_ = c; }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r > 0 ? r : 0.f; }
    float suspensionDistance() const { return suspensionDistance_; }
    void setSuspensionDistance(float d) { suspensionDistance_ = d > 0 ? d : 0.f; }
    const JointSpring& suspensionSpring() const { return spring_; }
    void setSuspensionSpring(const JointSpring& s) { spring_ = s; }
    const WheelFrictionCurve& forwardFriction() const { return forwardFriction_; }
    void setForwardFriction(const WheelFrictionCurve& f) { forwardFriction_ = f; }
    const WheelFrictionCurve& sidewaysFriction() const { return sidewaysFriction_; }
    void setSidewaysFriction(const WheelFrictionCurve& f) { sidewaysFriction_ = f; }
    /// Mass of the wheel, kg: how fast it spins up or down while in the air.
    float mass() const { return mass_; }
    void setMass(float m) { mass_ = m > 0 ? m : 0.01f; }
    float wheelDampingRate() const { return wheelDampingRate_; }
    void setWheelDampingRate(float r) { wheelDampingRate_ = r < 0 ? 0.f : r; }

    /// N·m; positive drives forwards.
    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float t);
    /// N·m, never negative.
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float t) { brakeTorque_ = t < 0 ? 0.f : t; }
    /// Degrees about the wheel's up axis; positive turns right.
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float deg) { steerAngle_ = deg; }

    bool isGrounded() const { return grounded_; }
    /// The part of the body's mass this wheel carries, from where the wheels sit around the
    /// centre of mass.
    float sprungMass() const { return sprungMass_; }
    /// Revolutions per minute, positive when rolling forwards.
    float rpm() const;
    /// Where the wheel's centre is and how it is turned (steering and rolling), for the visuals.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    /// The last contact with the ground; false while the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;

    Bounds bounds() const override;

private:
    friend class PhysicsWorld;
    // Steps of one body's wheels, called by the world between force integration and damping.
    struct Contact;
    static void SimulateBody(Rigidbody& body, float dt, const Vector3& gravity);
    static void AssignSprungMasses(Rigidbody& body, const Vector3& com);
    void Probe();                    // ray cast and compression
    void SpinInAir(float dt);

    Vector3 center_{};
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    JointSpring spring_{};
    WheelFrictionCurve forwardFriction_{};
    WheelFrictionCurve sidewaysFriction_{};
    float mass_ = 20.f;
    float wheelDampingRate_ = 0.25f;
    float motorTorque_ = 0.f;
    float brakeTorque_ = 0.f;
    float steerAngle_ = 0.f;

    // State of the last step.
    bool grounded_ = false;
    float hitDistance_ = 0.f;   // along the ray from the top of the travel
    float compression_ = 0.f;   // metres, 0 = fully extended
    float sprungMass_ = 0.f;
    float angularSpeed_ = 0.f;  // rad/s
    float rotationDeg_ = 0.f;
    WheelHit hit_{};
    Rigidbody* groundBody_ = nullptr;
    Vector3 rayOrigin_{}, rayDir_{};
};

}  // namespace engine
