/*
 * Gives each test a fresh engine that moves only when the test calls Step, so results depend on
 * step counts and not on real time. A test builds its scene with Make, Ground, Ball or Crate, adds
 * Recorder components to the objects it wants to listen to, steps, and then reads transforms,
 * velocities and logs. Physics settings are global, so they are reset on both sides of every test.
 */
#pragma once
// A headless engine at 50 frames a second, one physics step per frame, and helpers that build
// the small scenes the physics tests need.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

using namespace engine;

// Used for both the frame time and the physics step. Tests count on the two being equal: Step(50)
// is then 50 physics steps, or one second.
constexpr float kDt = 0.02f;

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Physics::ResetSettings();
        EngineConfig cfg;
        cfg.fixedFrameTime = kDt;
        engine_ = std::make_unique<Engine>(cfg);
        Time::setFixedDeltaTime(kDt);
    }
    void TearDown() override {
        // Destroyed by hand so that the engine is gone before the settings are reset. Left to the
        // member's own destruction it would go after them.
        engine_.reset();
        Physics::ResetSettings();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }

    // The position is local to the parent if there is one, and in world space otherwise.
    GameObject* Make(const std::string& name, const Vector3& pos = {}, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        if (parent)
            go->transform()->setLocalPosition(pos);
        else
            go->transform()->setPosition(pos);
        return go;
    }
    /// A static box with its top face at y = top.
    BoxCollider* Ground(float top = 0.f, float half = 50.f) {
        // The box is 1 m high, so its centre goes half a metre below the wanted top. By default it
        // fills y = -1 to 0.
        GameObject* go = Make("Ground", {0, top - 0.5f, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize({2 * half, 1, 2 * half});
        return box;
    }
    Rigidbody* Ball(const Vector3& pos, float radius = 0.5f, float mass = 1.f) {
        GameObject* go = Make("Ball", pos);
        go->AddComponent<SphereCollider>()->setRadius(radius);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setMass(mass);
        return rb;
    }
    Rigidbody* Crate(const Vector3& pos, const Vector3& size = {1, 1, 1}, float mass = 1.f) {
        GameObject* go = Make("Crate", pos);
        go->AddComponent<BoxCollider>()->setSize(size);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setMass(mass);
        return rb;
    }

    std::unique_ptr<Engine> engine_;
};

/// Writes down every trigger and collision hook its object receives, in order.
class Recorder : public Behaviour {
public:
    struct Entry {
        std::string what;  // "TriggerEnter", "CollisionStay", ...
        // A plain pointer, which must not be followed once a test has destroyed that collider.
        Collider* other;
        Collision collision;
        int frame;
    };
    std::vector<Entry> log;

    void OnTriggerEnter(Collider* o) override { Add("TriggerEnter", o, {}); }
    void OnTriggerStay(Collider* o) override { Add("TriggerStay", o, {}); }
    void OnTriggerExit(Collider* o) override { Add("TriggerExit", o, {}); }
    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c.collider, c); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.collider, c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.collider, c); }

    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : log) n += e.what == what;
        return n;
    }
    // Returns null if nothing matches. The pointer leads into log and goes stale when a later hook
    // makes the vector grow.
    const Entry* First(const std::string& what) const {
        for (auto& e : log)
            if (e.what == what) return &e;
        return nullptr;
    }
    /// The log as one string of initials with run lengths, e.g. "E1 S29 X1" (enter, stay, exit).
    std::string Runs(const std::string& prefix) const {
        std::string out;
        std::string last;
        int n = 0;
        auto flush = [&] {
            // Writes nothing before the first run, when n is still 0.
            if (n) out += (out.empty() ? "" : " ") + last + std::to_string(n);
        };
        for (auto& e : log) {
            if (e.what.rfind(prefix, 0) != 0) continue;
            std::string tag = e.what.substr(prefix.size(), 1);
            // Enter and Exit share their first letter, so an exit is renamed to X to keep the two
            // apart.
            if (tag == "E" && e.what.find("Exit") != std::string::npos) tag = "X";
            if (tag != last) {
                flush();
                last = tag;
                n = 0;
            }
            ++n;
        }
        // A run is written when the next one begins, so the last one is still waiting here.
        flush();
        return out;
    }

private:
    void Add(const char* what, Collider* o, const Collision& c) {
        log.push_back({what, o, c, static_cast<int>(Time::frameCount())});
    }
};

}  // namespace physics_test
