#pragma once
// Turns the touching pairs of each physics step into enter / stay / exit hooks.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class GameObject;

class ContactEvents {
public:
    /// One contact point between two colliders found in the last step.
    struct Touch {
        Collider* a = nullptr;
        Collider* b = nullptr;
        Vector3 point;
        Vector3 normalOnB;  ///< points from b towards a
        float separation = 0.f;
        float impulse = 0.f;  ///< pushes a along normalOnB
        bool trigger = false;
    };

    /// Filled by the world after each step; cleared by Process.
    std::vector<Touch>& touches() { return touches_; }
    /// Compares this step's pairs with the last step's and calls the hooks. Safe against hooks
    /// that disable, destroy or create colliders.
    void Process();
    /// The collider left the world: its pairs end without exit hooks.
    void Forget(const Collider* c);
    void Clear();
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Pair {
        uint64_t idA = 0, idB = 0;  // idA < idB
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        int first = 0, count = 0;  // range in touches_ (this step only)
        Vector3 impulse;           // on a
    };
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        Collider* a;
        Collider* b;
        int first, count;
        Vector3 impulse;
    };

    static bool Registered(const Collider* c);
    static bool Awake(const Collider* c);
    static Vector3 VelocityOf(const Collider* c);
    void Deliver(const Event& e);
    void DeliverCollision(const Event& e, bool toA);
    static void CallTrigger(GameObject* go, Phase phase, Collider* other);
    static void CallCollision(GameObject* go, Phase phase, const Collision& c);

    std::vector<Touch> touches_;
    std::vector<Pair> pairs_;    // live pairs after the last step, sorted by (idA, idB)
    std::vector<Pair> current_;  // scratch
    std::vector<Event> events_;  // scratch
    Collision scratch_;
};

}  // namespace engine
