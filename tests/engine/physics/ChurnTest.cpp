// Many bodies, triggers and wheels coming and going, re-parented, switched and destroyed, some of
// it from inside hooks: the world must keep its books straight (run it under the sanitizers).
#include <cstdlib>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Every hook ends in Act, so the world is changed while it is still handing out hooks. Enters
// always act, stays only now and then.
class Chaos : public Behaviour {
public:
    // Points at the test's own counter. Act dereferences it unchecked, so it must be set before
    // the first step that can report a contact.
    int* calls = nullptr;
    void OnCollisionEnter(const Collision& c) override { Act(c.collider); }
    void OnTriggerEnter(Collider* other) override { Act(other); }
    void OnTriggerStay(Collider* other) override {
        // A stay can come at every step of an overlap, so only about one in twenty acts. Otherwise
        // lasting overlaps would be torn down almost at once.
        if (Random::Range(0, 20) == 0) Act(other);
    }

private:
    // Picks one of six equally likely changes, five on the other side and one on its own object.
    // The ground has no Chaos but can be the other side, so it may be destroyed or switched off
    // too.
    void Act(Collider* other) {
        ++*calls;
        switch (Random::Range(0, 6)) {
            case 0: Object::Destroy(other->gameObject()); break;
            case 1: other->gameObject()->SetActive(false); break;
            case 2: other->setEnabled(false); break;
            case 3: other->setIsTrigger(!other->isTrigger()); break;
            case 4:
                if (Rigidbody* rb = other->attachedRigidbody()) rb->setIsKinematic(!rb->isKinematic());
                break;
            default: Object::Destroy(gameObject()); break;
        }
    }
};

TEST_F(PhysicsTest, ChurnKeepsTheWorldConsistent) {
    // CHURN_SEED=n replays another sequence (handy under the sanitizers).
    Random::InitState(getenv("CHURN_SEED") ? std::strtoull(getenv("CHURN_SEED"), nullptr, 10) : 7);
    Ground();
    int calls = 0;
    // Refs turn null once their object is destroyed. Dead entries stay in the list, so each use
    // has to test for null.
    std::vector<Ref<GameObject>> things;
    // The index alone fixes the make-up. For example 9 gives a trigger box (9 % 4 = 1, 9 % 3 = 0)
    // without a body (9 % 5 = 4), and 7 a flat box with a kinematic body.
    auto spawn = [&](int i) {
        GameObject* go = Make("Thing", {Random::Range(-10.f, 10.f), Random::Range(1.f, 8.f), Random::Range(-10.f, 10.f)});
        switch (i % 4) {
            case 0: go->AddComponent<SphereCollider>(); break;
            case 1: go->AddComponent<BoxCollider>()->setIsTrigger(i % 3 == 0); break;
            case 2: {
                GameObject* part = Make("Part", {0, 0, 1}, go->transform());
                part->AddComponent<CapsuleCollider>();
                part->AddComponent<WheelCollider>()->setMotorTorque(5);
                break;
            }
            default: go->AddComponent<BoxCollider>()->setSize({2, 0.5f, 1}); break;
        }
        if (i % 5 != 4) go->AddComponent<Rigidbody>()->setIsKinematic(i % 7 == 0);
        go->AddComponent<Chaos>()->calls = &calls;
        things.emplace_back(go);
    };
    for (int i = 0; i < 60; ++i) spawn(i);
    for (int frame = 0; frame < 400; ++frame) {
        Step();
        // Multiples of 10 only reach cases 0 and 2 and always get a body. Spawning stays outside
        // the loop below, because growing the vector there would invalidate its iterators.
        if (frame % 10 == 0) spawn(frame);
        for (auto& r : things) {
            GameObject* go = r.get();
            if (!go || Random::Range(0, 100) != 0) continue;
            switch (Random::Range(0, 5)) {
                case 0: go->SetActive(!go->activeSelf()); break;
                case 1: {
                    GameObject* other = things[static_cast<size_t>(Random::Range(0, static_cast<int>(things.size())))].get();
                    if (other && other != go) go->transform()->SetParent(other->transform());
                    break;
                }
                case 2: go->transform()->SetParent(nullptr); break;
                case 3:
                    if (auto* rb = go->GetComponent<Rigidbody>()) Object::Destroy(rb);
                    else go->AddComponent<Rigidbody>();
                    break;
                default: go->transform()->setLocalScale(Vector3::one() * Random::Range(0.5f, 2.f)); break;
            }
        }
        if (frame % 50 == 0) {
            RaycastHit hit;
            Physics::Raycast({0, 20, 0}, Vector3::down(), hit);
            Physics::OverlapSphere({0, 1, 0}, 5.f);
        }
    }
    // Guards against an empty pass: the counts below prove little if the hooks hardly ever ran.
    EXPECT_GT(calls, 10);
    // Every registered collider and body still belongs to a live, active object.
    PhysicsWorld* w = PhysicsWorld::Active();
    ASSERT_NE(w, nullptr);
    Physics::SyncTransforms();
    int live = 0, bodies = 0;
    for (auto& go : SceneManager::GetActiveScene()->objects()) {
        if (!go->activeInHierarchy()) continue;
        for (auto* c : go->GetComponents<Collider>()) {
            if (!c->enabled()) continue;
            ++live;
            // ... and moves with the nearest enabled body above it.
            Rigidbody* owner = nullptr;
            // The walk starts at the object itself and stops at the first enabled body. Ancestors
            // need no active check, since activeInHierarchy already covers them.
            for (Transform* t = go->transform(); t && !owner; t = t->parent())
                for (auto* rb : t->gameObject()->GetComponents<Rigidbody>())
                    if (rb->enabled()) owner = rb;
            EXPECT_EQ(c->attachedRigidbody(), owner) << go->name();
        }
        // Counted without asking for enabled, which is enough here because nothing in the test
        // disables a body.
        bodies += static_cast<int>(go->GetComponents<Rigidbody>().size());
    }
    EXPECT_EQ(w->colliderCount(), live);
    EXPECT_EQ(w->bodyCount(), bodies);
}

}  // namespace
}  // namespace physics_test
