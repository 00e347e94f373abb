#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Sequential passes over the wheels: enough for a few wheels sharing one body to agree.
constexpr int kSuspensionPasses = 8;
constexpr int kFrictionPasses = 4;
}  // namespace

struct WheelCollider::Contact {
    WheelCollider* wheel;
    Vector3 point, r, up, forward, side, groundVelocity;
    float load = 0;          // N·s of suspension impulse this step
    float stop = 0;          // N·s of the end stop
    // For a compression speed u the wanted suspension force is base + soft * u; massUp is the
    // body's effective mass at the contact along up.
    float base = 0, soft = 0, massUp = 0;
    bool atStop = false;
    float massForward = 0, massSide = 0;
    float gripForward = 0, gripSide = 0;  // impulse limits
    float brake = 0;         // impulse limit of the brake
    float brakeImpulse = 0, sideImpulse = 0;  // accumulated
    float slipSide = 0;
};

void WheelCollider::setMotorTorque(float t) {
    motorTorque_ = t;
    if (t != 0.f)
        if (Rigidbody* rb = attachedRigidbody()) rb->wakeRequested_ = true;
}

float WheelCollider::rpm() const { return angularSpeed_ * 60.f / (2.f * Mathf::PI); }

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    Transform* t = transform();
    Vector3 up = t->up();
    // The hub hangs below the top of the travel by the unused part of it: with 0.3 of travel and
    // 0.1 compressed, it sits 0.2 down.
    position = t->TransformPoint(center_) - up * (suspensionDistance_ - compression_);
    rotation = t->rotation() * Quaternion::AngleAxis(steerAngle_, Vector3::up()) *
               Quaternion::AngleAxis(rotationDeg_, Vector3::right());
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

Bounds WheelCollider::bounds() const {
    Vector3 p;
    Quaternion q;
    GetWorldPose(p, q);
    return Bounds(p, Vector3::one() * (2.f * radius_));
}

void WheelCollider::Probe() {
    // rayOrigin_ and rayDir_ are this step's, set by the body's step.
    float length = suspensionDistance_ + radius_;
    PhysicsWorld::WheelRay ray;
    PhysicsWorld* w = world();
    grounded_ = w && w->CastWheelRay(rayOrigin_, rayDir_, length, attachedRigidbody(), ray);
    if (!grounded_) {
        compression_ = 0;
        hitDistance_ = length;
        groundBody_ = nullptr;
        return;
    }
    hitDistance_ = ray.distance;
    compression_ = std::clamp(length - ray.distance, 0.f, suspensionDistance_);
    groundBody_ = ray.body;
    hit_ = {};
    hit_.point = ray.point;
    hit_.normal = ray.normal;
    hit_.collider = ray.collider;
}

void WheelCollider::SpinInAir(float dt) {
    // Moment of inertia of a solid disc: 20 kg at radius 0.5 gives 2.5 kg·m². A zero radius gives
    // zero, which the next line keeps out of the divisions.
    float inertia = 0.5f * mass_ * radius_ * radius_;
    if (inertia <= 0) return;
    angularSpeed_ += motorTorque_ / inertia * dt;
    float brake = brakeTorque_ / inertia * dt;
    // A brake step larger than the remaining speed stops the wheel instead of reversing it.
    angularSpeed_ = std::fabs(angularSpeed_) <= brake ? 0.f : angularSpeed_ - std::copysign(brake, angularSpeed_);
    angularSpeed_ *= 1.f / (1.f + dt * wheelDampingRate_);
}

void WheelCollider::AssignSprungMasses(Rigidbody& rb, const Vector3& com) {
    // The least-squares split of the mass that balances about the centre of mass: exact for three
    // wheels, the most even one for more. Wheels on one line simply share.
    // Reads rayOrigin_, each wheel's top of travel this step.
    const Quaternion toLocal = Quaternion::Inverse(rb.transform()->rotation());
    double g[3][3] = {};
    int n = 0;
    for (WheelCollider* w : rb.wheels_) {
        if (!w->isActiveAndEnabled()) continue;
        Vector3 p = toLocal * (w->rayOrigin_ - com);
        double a[3] = {1.0, p.x, p.z};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) g[i][j] += a[i] * a[j];
        ++n;
    }
    if (n == 0) return;
    double eps = 1e-6 * (g[0][0] + g[1][1] + g[2][2]);
    for (int i = 0; i < 3; ++i) g[i][i] += eps;
    // y = G^-1 (M, 0, 0): the first column of the inverse, scaled.
    double c00 = g[1][1] * g[2][2] - g[1][2] * g[2][1];
    double c10 = -(g[1][0] * g[2][2] - g[1][2] * g[2][0]);
    double c20 = g[1][0] * g[2][1] - g[1][1] * g[2][0];
    double det = g[0][0] * c00 + g[0][1] * c10 + g[0][2] * c20;
    double y[3] = {static_cast<double>(rb.mass_) / n, 0, 0};
    if (std::fabs(det) > 1e-12) {
        double m = rb.mass_ / det;
        y[0] = c00 * m;
        y[1] = c10 * m;
        y[2] = c20 * m;
    }
    for (WheelCollider* w : rb.wheels_) {
        if (!w->isActiveAndEnabled()) continue;
        Vector3 p = toLocal * (w->rayOrigin_ - com);
        w->sprungMass_ = static_cast<float>(std::max(0.0, y[0] + y[1] * p.x + y[2] * p.z));
    }
}

void WheelCollider::SimulateBody(Rigidbody& rb, float dt, const Vector3& gravity) {
    // Scratch kept between steps so that a step allocates nothing.
    static std::vector<Contact> contacts;
    contacts.clear();
    const Vector3 com = rb.worldCenterOfMass();
    const float invMass = 1.f / rb.mass_;
    auto effectiveMass = [&](const Vector3& r, const Vector3& d) {
        Vector3 rd = Vector3::Cross(r, d);
        float k = invMass + Vector3::Dot(rd, rb.InvInertiaTimes(rd));
        return k > 0 ? 1.f / k : 0.f;
    };
    auto pointVelocity = [&](const Contact& c) {
        return rb.velocity_ + Vector3::Cross(rb.angularVelocity_, c.r) - c.groundVelocity;
    };

    // Where each wheel hangs from and which way its ray points, found once for the split of the
    // weight and the ray; the world gathers what lies around all the rays once.
    PhysicsWorld* world = rb.world_;
    Vector3 lo, hi;
    bool any = false;
    for (WheelCollider* w : rb.wheels_) {
        if (!w->isActiveAndEnabled()) continue;
        Transform* t = w->transform();
        w->rayOrigin_ = t->TransformPoint(w->center_);
        w->rayDir_ = -t->up();
        const Vector3 end = w->rayOrigin_ + w->rayDir_ * (w->suspensionDistance_ + w->radius_);
        const Vector3 a = Vector3::Min(w->rayOrigin_, end), b = Vector3::Max(w->rayOrigin_, end);
        lo = any ? Vector3::Min(lo, a) : a;
        hi = any ? Vector3::Max(hi, b) : b;
        any = true;
    }
    if (world && any) world->BeginWheelRays(lo, hi);
    AssignSprungMasses(rb, com);
    for (WheelCollider* w : rb.wheels_) {
        if (!w->isActiveAndEnabled()) {
            w->grounded_ = false;
            continue;
        }
        w->Probe();
        if (!w->grounded_) {
            w->SpinInAir(dt);
            continue;
        }
        Contact c;
        c.wheel = w;
        c.point = w->hit_.point;
        c.r = c.point - com;
        c.up = -w->rayDir_;
        c.groundVelocity = w->groundBody_ ? w->groundBody_->GetPointVelocity(c.point) : Vector3{};
        contacts.push_back(c);
    }
    if (world) world->EndWheelRays();

    // Suspension: soft constraints solved together, so that stiff springs on light bodies stay
    // calm and wheels on one body share its weight instead of taking turns.
    for (Contact& c : contacts) {
        WheelCollider& w = *c.wheel;
        float weight = rb.useGravity_ ? w.sprungMass_ * std::max(0.f, -Vector3::Dot(gravity, c.up)) : 0.f;
        float k = std::max(0.f, w.spring_.spring), d = std::max(0.f, w.spring_.damper);
        float rest = Mathf::Clamp01(w.spring_.targetPosition) * w.suspensionDistance_;
        c.base = weight + k * (w.compression_ - rest);
        c.soft = k * dt + d;
        c.massUp = effectiveMass(c.r, c.up);
        c.atStop = w.compression_ >= w.suspensionDistance_ - 1e-4f;
    }
    for (int pass = 0; pass < kSuspensionPasses; ++pass)
        for (Contact& c : contacts) {
            if (c.massUp <= 0) continue;
            float u = -Vector3::Dot(pointVelocity(c), c.up);  // compression speed
            float delta = (dt * (c.base + c.soft * u) - c.load) / (1.f + dt * c.soft / c.massUp);
            float load = std::max(0.f, c.load + delta);
            rb.ApplyImpulseAt(c.up * (load - c.load), c.r);
            c.load = load;
            if (c.atStop) {
                // At the end of its travel the suspension stops compressing, whatever the spring says.
                u = -Vector3::Dot(pointVelocity(c), c.up);
                float stop = std::max(0.f, c.stop + u * c.massUp);
                rb.ApplyImpulseAt(c.up * (stop - c.stop), c.r);
                c.stop = stop;
            }
        }
    for (Contact& c : contacts) c.load += c.stop;

    // Tyres: drive, brake and sideways grip against the load just found.
    for (Contact& c : contacts) {
        WheelCollider& w = *c.wheel;
        Vector3 n = w.hit_.normal;
        Vector3 heading = Quaternion::AngleAxis(w.steerAngle_, c.up) * w.transform()->forward();
        Vector3 fwd = (heading - n * Vector3::Dot(heading, n)).normalized();
        if (fwd == Vector3::zero()) fwd = w.transform()->forward();
        c.forward = fwd;
        c.side = Vector3::Cross(n, fwd).normalized();
        c.massForward = effectiveMass(c.r, c.forward);
        c.massSide = effectiveMass(c.r, c.side);
        c.gripForward = std::max(0.f, w.forwardFriction_.extremumValue * w.forwardFriction_.stiffness) * c.load;
        c.gripSide = std::max(0.f, w.sidewaysFriction_.extremumValue * w.sidewaysFriction_.stiffness) * c.load;
        c.slipSide = Vector3::Dot(pointVelocity(c), c.side);
        float r = std::max(w.radius_, 1e-3f);
        float drive = std::clamp(w.motorTorque_ / r * dt, -c.gripForward, c.gripForward);
        if (drive != 0.f) rb.ApplyImpulseAt(c.forward * drive, c.r);
        c.brake = std::min(w.brakeTorque_ / r * dt, c.gripForward);
    }
    for (int pass = 0; pass < kFrictionPasses; ++pass)
        for (Contact& c : contacts) {
            Vector3 v = pointVelocity(c);
            float total = std::clamp(c.sideImpulse - Vector3::Dot(v, c.side) * c.massSide, -c.gripSide, c.gripSide);
            float delta = total - c.sideImpulse;
            c.sideImpulse = total;
            if (delta != 0.f) rb.ApplyImpulseAt(c.side * delta, c.r);
            if (c.brake > 0) {
                v = pointVelocity(c);
                // Never past a standstill: the brake only ever cancels rolling speed.
                total = std::clamp(c.brakeImpulse - Vector3::Dot(v, c.forward) * c.massForward, -c.brake, c.brake);
                delta = total - c.brakeImpulse;
                c.brakeImpulse = total;
                if (delta != 0.f) rb.ApplyImpulseAt(c.forward * delta, c.r);
            }
        }

    for (Contact& c : contacts) {
        WheelCollider& w = *c.wheel;
        Vector3 v = pointVelocity(c);
        float rolling = Vector3::Dot(v, c.forward);
        w.angularSpeed_ = rolling / std::max(w.radius_, 1e-3f);
        w.hit_.forwardDir = c.forward;
        w.hit_.sidewaysDir = c.side;
        w.hit_.force = c.load / dt;
        w.hit_.sidewaysSlip = c.slipSide;
        w.hit_.forwardSlip = std::fabs(c.brakeImpulse) >= c.brake && c.brake > 0 ? rolling : 0.f;
    }
    for (WheelCollider* w : rb.wheels_) {
        w->rotationDeg_ = Mathf::Repeat(w->rotationDeg_ + w->angularSpeed_ * dt * Mathf::Rad2Deg, 360.f);
    }
}

}  // namespace engine
