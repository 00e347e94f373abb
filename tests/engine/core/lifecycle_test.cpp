/*
 * Pins down when and in what order the engine calls component hooks, and how time scaling,
 * destruction, lookups, prefabs and timed invokes fit into a frame. Components write events
 * through note into the log that CoreTest owns; a test steps the engine and compares the whole
 * log, so an extra or misplaced call fails as surely as a lacking one. The global pointer to the
 * log must be set before the engine exists and cleared only after it is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// Components have no route to the fixture, so they reach its log through this pointer. While it is
// null, note drops the event.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// Logs the lifecycle events but only counts the per-frame hooks, so expected logs stay short
// however many frames run. The id is read at each call: changing it after AddComponent leaves the
// Awake and OnEnable lines already written under "r".
struct Recorder : Behaviour {
    std::string id = "r";
    int fixedCount = 0, updateCount = 0, lateCount = 0;
    void Awake() override { note(id + ".Awake"); }
    void OnEnable() override { note(id + ".OnEnable"); }
    void Start() override { note(id + ".Start"); }
    void FixedUpdate() override { ++fixedCount; }
    void Update() override {
        // Compares the count from before the increment, so only the first update is logged.
        if (updateCount++ == 0) note(id + ".Update");
    }
    void LateUpdate() override { ++lateCount; }
    void OnDisable() override { note(id + ".OnDisable"); }
    void OnDestroy() override { note(id + ".OnDestroy"); }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes first, so that hooks called during its teardown still write to a live
        // log.
        engine.reset();
        g_log = nullptr;
    }
    std::vector<std::string> log;
    std::unique_ptr<Engine> engine;
};

TEST_F(CoreTest, AwakeEnableStartComeBeforeTheFirstUpdate) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    // On an active object Awake and OnEnable run inside AddComponent, while Start waits for the
    // next step.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine->Step();
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
    EXPECT_EQ(r->updateCount, 1);
    EXPECT_EQ(r->lateCount, 1);
}

TEST_F(CoreTest, ComponentOnInactiveObjectWakesWhenActivated) {
    auto* go = GameObject::Create("a");
    // Switched off before the component is added, which is what holds back Awake; even a whole
    // frame does not bring it on.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    engine->Step();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(r->isAwake());
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(CoreTest, DisabledComponentIsAwakeButGetsNoCalls) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // Disabled while the object is still inactive, so activation finds it disabled: Awake depends
    // on the object alone, OnEnable on the component too.
    r->setEnabled(false);
    go->SetActive(true);
    engine->Step();
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake"}));
    EXPECT_EQ(r->updateCount, 0);
    r->setEnabled(true);
    engine->Step();
    EXPECT_EQ(r->updateCount, 1);
}

// Fixed steps follow game time: 50 frames of 0.02 s at scale 0.5 make 0.5 s, which is 25 steps of
// 0.02 s.
struct FixedCase {
    float timeScale;
    int frames;
    int expectedFixed;
};

class FixedStepCount : public CoreTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepCount, FollowsScaledTime) {
    auto c = GetParam();
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    Time::setTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) engine->Step(0.02f);
    EXPECT_EQ(r->fixedCount, c.expectedFixed);
    // Update follows frames, not game time, so it runs even at scale 0.
    EXPECT_EQ(r->updateCount, c.frames);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepCount,
                         ::testing::Values(FixedCase{0.f, 50, 0}, FixedCase{0.5f, 50, 25},
                                           FixedCase{1.f, 50, 50}, FixedCase{2.f, 50, 100}));

TEST_F(CoreTest, FixedStepsAtSixtyFramesASecond) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    // A frame of 1/60 s is shorter than a fixed step of 0.02 s, so some frames run no fixed step;
    // over one second there must still be 50.
    for (int i = 0; i < 60; ++i) engine->Step(1.f / 60.f);
    EXPECT_EQ(r->fixedCount, 50);
    EXPECT_NEAR(Time::time(), 1.f, 1e-4f);
}

TEST_F(CoreTest, DeltaTimeIsFixedInsideFixedUpdateAndClampedOutside) {
    struct Probe : Behaviour {
        // A value of -1 left standing would show that the hook never ran.
        float inFixed = -1, inUpdate = -1;
        void FixedUpdate() override { inFixed = Time::deltaTime(); }
        void Update() override { inUpdate = Time::deltaTime(); }
    };
    auto* p = GameObject::Create("a")->AddComponent<Probe>();
    engine->Step(5.f);  // a stall
    EXPECT_FLOAT_EQ(p->inFixed, 0.02f);
    // The stall is cut down only in the scaled delta that Update sees; the unscaled one still
    // reports the full 5 s.
    EXPECT_FLOAT_EQ(p->inUpdate, Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.f);
}

TEST_F(CoreTest, SetActiveCascadesThroughChildren) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    auto* grandchild = GameObject::Create("g", child->transform());
    auto* rc = child->AddComponent<Recorder>();
    rc->id = "c";
    auto* rg = grandchild->AddComponent<Recorder>();
    rg->id = "g";
    // Drops the wake-up lines, which were written before the ids were changed.
    log.clear();
    parent->SetActive(false);
    // The cascade runs from the top down, the child before the grandchild.
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "g.OnDisable"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    log.clear();
    // Neither call logs anything: the child is already inactive through its parent, and once the
    // parent is back its own switch holds it off, and the grandchild with it.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(log.empty());  // the child is still switched off itself
    child->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnEnable", "g.OnEnable"}));
}

TEST_F(CoreTest, DestroyHappensAtTheEndOfTheFrame) {
    // Destroys the victim and then uses it within the same Update, which works only because
    // destruction is put off. Clearing the pointer keeps later frames from touching a dead object.
    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        bool stillThereAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim);
            stillThereAfterDestroy = victim->GetComponent<Recorder>() != nullptr;
            victim = nullptr;
        }
    };
    auto* victim = GameObject::Create("v");
    victim->AddComponent<Recorder>();
    Ref<GameObject> ref(victim);
    auto* k = GameObject::Create("k")->AddComponent<Killer>();
    k->victim = victim;
    log.clear();
    engine->Step();
    EXPECT_TRUE(k->stillThereAfterDestroy);
    EXPECT_FALSE(ref);
    // The victim was enabled before the killer, so it has its own update first; at the end of the
    // frame OnDisable comes before OnDestroy.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Start", "r.Update", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(CoreTest, DelayedDestroyWaitsForGameTime) {
    auto* go = GameObject::Create("v");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 1.0f);
    // 59 frames are about 0.983 s, just short of the delay.
    for (int i = 0; i < 59; ++i) engine->Step(1.f / 60.f);
    EXPECT_TRUE(ref);
    Time::setTimeScale(0);
    for (int i = 0; i < 120; ++i) engine->Step(1.f / 60.f);
    EXPECT_TRUE(ref) << "paused game time must hold a delayed destroy";
    Time::setTimeScale(1);
    // Two steps, since the first brings game time only to about 1 s and float rounding may leave
    // it a little below.
    engine->Step(1.f / 60.f);
    engine->Step(1.f / 60.f);
    EXPECT_FALSE(ref);
}

TEST_F(CoreTest, DestroyingAParentTakesItsChildren) {
    auto* p = GameObject::Create("p");
    auto* c = GameObject::Create("c", p->transform());
    c->AddComponent<Recorder>();
    Ref<GameObject> cref(c);
    Object::Destroy(p);
    engine->Step();
    EXPECT_FALSE(cref);
    // Counts the objects in the scene, so a child left behind without its parent would show up
    // here.
    EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), 0);
}

TEST_F(CoreTest, DestroyingAComponentKeepsTheObject) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Object::Destroy(r);
    engine->Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
}

TEST_F(CoreTest, FindByNameTagAndType) {
    auto* a = GameObject::Create("Plane");
    a->setTag("Player");
    auto* b = GameObject::Create("Wing", a->transform());
    b->AddComponent<Recorder>();
    auto* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("Plane"), a);
    // A slash walks down the hierarchy, from the parent's name to the child's.
    EXPECT_EQ(GameObject::Find("Plane/Wing"), b);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    // The one on the inactive object is left out unless asked for, as it is in the lookup by name
    // above.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), b->GetComponent<Recorder>());
    // The search upwards begins at the object itself, so it gives b's own transform and not that
    // of a.
    EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
}

TEST_F(CoreTest, PrefabsAwakeWithTheirHierarchyBuilt) {
    // The builder adds this component before it creates the child, so Awake can see "Prop" only if
    // it is held back until the builder has returned.
    struct NeedsChild : Behaviour {
        bool sawChild = false;
        void Awake() override { sawChild = transform()->Find("Prop") != nullptr; }
    };
    Prefabs::Register("plane", [](GameObject& root) {
        root.AddComponent<NeedsChild>();
        GameObject::Create("Prop", root.transform());
    });
    auto* parent = GameObject::Create("holder");
    parent->transform()->setPosition({10, 0, 0});
    GameObject* go = Instantiate("plane", {1, 2, 3}, Quaternion::Euler(0, 90, 0), parent->transform());
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->GetComponent<NeedsChild>()->sawChild);
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    // The position given is a world position: under a holder at x = 10 the instance still ends up
    // at x = 1, which makes its local x -9.
    EXPECT_NEAR(go->transform()->position().x, 1, 1e-5);
    EXPECT_EQ(Instantiate("no such"), nullptr);
    // Prefabs are registered statically and would otherwise stay for the tests that follow.
    Prefabs::Clear();
}

TEST_F(CoreTest, InvokeRunsOnGameTimeAndCancels) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    int once = 0, repeated = 0;
    r->Invoke([&] { ++once; }, 0.5f);
    // The last argument is the name by which CancelInvoke and IsInvoking find this call again.
    r->InvokeRepeating([&] { ++repeated; }, 0.f, 0.25f, "tick");
    for (int i = 0; i < 60; ++i) engine->Step(1.f / 60.f);  // one second
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);  // at 0, 0.25, 0.5, 0.75, 1.0
    r->CancelInvoke("tick");
    EXPECT_FALSE(r->IsInvoking("tick"));
    for (int i = 0; i < 60; ++i) engine->Step(1.f / 60.f);
    EXPECT_EQ(repeated, 5);
}

}  // namespace

// The frame passes visit a component only for the hooks its type defines.
namespace hooks {
// Start is not one of the frame hooks, so the mask of this type is 0.
struct StartOnly : Component {
    int starts = 0;
    void Start() override { ++starts; }
};
struct LateOnly : Component {
    void LateUpdate() override { note(name() + ".Late"); }
};
struct Updater : Component {
    void Update() override { note(name() + ".Update"); }
};
// Defines no hook itself, yet must be visited for the one it inherits, or its updates would be
// lost.
struct InheritsUpdate : Updater {};
// The override is private, so it can't be named from outside the class; the mask has to find it
// all the same.
class PrivateFixed : public Component {
    void FixedUpdate() override {}
};
}  // namespace hooks

TEST(ComponentHooks, TheMaskNamesExactlyTheHooksATypeDefines) {
    using C = Component;
    EXPECT_EQ(C::CallbacksOf<hooks::StartOnly>(), 0);
    EXPECT_EQ(C::CallbacksOf<hooks::LateOnly>(), C::kLateUpdate);
    EXPECT_EQ(C::CallbacksOf<hooks::Updater>(), C::kUpdate);
    EXPECT_EQ(C::CallbacksOf<hooks::InheritsUpdate>(), C::kUpdate);
    EXPECT_EQ(C::CallbacksOf<hooks::PrivateFixed>(), C::kFixedUpdate);
    EXPECT_EQ(C::CallbacksOf<Recorder>(), C::kAllCallbacks);
}

TEST_F(CoreTest, AComponentWithoutFrameHooksIsStartedOnceAndPassesKeepTheEnablingOrder) {
    auto* s = GameObject::Create("s")->AddComponent<hooks::StartOnly>();
    auto* a = GameObject::Create("a")->AddComponent<hooks::Updater>();
    GameObject::Create("b")->AddComponent<hooks::LateOnly>();
    GameObject::Create("c")->AddComponent<hooks::Updater>();
    engine->Step();
    engine->Step();
    EXPECT_EQ(s->starts, 1);
    // Each pass finishes before the next begins: b was enabled before c, yet its late update
    // follows both updates. Within a pass the order is that of enabling.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "c.Update", "b.Late", "a.Update", "c.Update", "b.Late"}));
    // Switched off and on again, a component joins the end of its pass, as a newly enabled one.
    log.clear();
    a->setEnabled(false);
    a->setEnabled(true);
    s->setEnabled(false);
    s->setEnabled(true);
    engine->Step();
    // Enabling again does not repeat Start, which comes once in a component's life.
    EXPECT_EQ(s->starts, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Update", "a.Update", "b.Late"}));
}

TEST_F(CoreTest, AComponentEnabledDuringAnUpdateStartsAndUpdatesFromTheNextFrame) {
    // Enables a new component while the update pass is running. That one must wait for the next
    // frame, so the first step logs nothing.
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            GameObject::Create("late")->AddComponent<hooks::Updater>();
        }
    };
    GameObject::Create("spawner")->AddComponent<Spawner>();
    engine->Step();
    EXPECT_TRUE(log.empty());
    engine->Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late.Update"}));
}
