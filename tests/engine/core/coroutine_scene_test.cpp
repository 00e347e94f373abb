/*
 * Runs coroutines, scene loads, weak references, hierarchy searches and seeded random numbers
 * against a real engine that is stepped by hand. A RoutineTest case gets a fresh Engine, starts
 * routines or queues a load, calls Frames to let time pass, and then reads counters or traces that
 * the routine bodies wrote. Those counters are locals of the test, held by reference in the
 * routines, so no frame may be stepped once the test body has returned. Scene names live in a
 * static registry that outlasts the engine and is emptied between tests.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// Adds no behaviour of its own: the tests need some component that StartCoroutine can be called on
// and that searches can find.
struct Host : Behaviour {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { engine = std::make_unique<Engine>(); }
    void TearDown() override {
        engine.reset();
        // The registry is static, so scenes left in it would shift the build indices of the next
        // test, and their builders may hold references to locals that are gone.
        SceneManager::ClearRegistry();
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    std::unique_ptr<Engine> engine;
};

// Stage 1 means the body has begun, stage 2 that its wait has ended. The coroutine keeps a
// reference to the caller's int, not a copy, so that int must outlive the routine.
Coroutine Waits(int& stage, bool realtime, float seconds) {
    stage = 1;
    if (realtime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    stage = 2;
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsRun) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int game = 0, real = 0;
    h->StartCoroutine(Waits(game, false, 1.f));
    h->StartCoroutine(Waits(real, true, 1.f));
    EXPECT_EQ(game, 1);  // runs synchronously to its first wait
    Time::setTimeScale(0);
    // 90 frames of 1/60 s are 1.5 s of real time, enough for the real-time wait of 1 s, while game
    // time gains nothing.
    Frames(90);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 2);
    Time::setTimeScale(1);
    // One frame more than a second holds, because sixty float additions of 1/60 need not reach
    // exactly 1.
    Frames(61);
    EXPECT_EQ(game, 2);
}

TEST_F(RoutineTest, WaitUntilNextFrameAndNesting) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    bool flag = false;
    std::vector<int> trace;
    // A coroutine lambda finds its captures through the closure object, not in its own frame. Both
    // lambdas are therefore named locals that outlive the routine; one called as a temporary would
    // leave dangling captures.
    auto inner = [&]() -> Coroutine {
        trace.push_back(10);
        co_await NextFrame();
        trace.push_back(11);
    };
    auto outer = [&]() -> Coroutine {
        trace.push_back(1);
        co_await WaitUntil([&] { return flag; });
        trace.push_back(2);
        co_await inner();
        trace.push_back(3);
    };
    h->StartCoroutine(outer());
    Frames(3);
    EXPECT_EQ(trace, (std::vector<int>{1}));
    flag = true;
    // One frame carries the routine past the condition and straight into the nested one, which
    // runs to its own first wait: 2 and 10 land together.
    Frames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 10}));
    // When the inner routine ends, the outer goes on in the same frame, so 11 and 3 arrive
    // together and nothing is left running.
    Frames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 10, 11, 3}));
    EXPECT_EQ(h->runningCoroutines(), 0);
}

TEST_F(RoutineTest, NextFrameNeverResumesInTheFrameItBegan) {
    // Starts its routine from inside Update, so the wait begins in the middle of a frame. The flag
    // keeps later updates from starting more.
    struct Starter : Behaviour {
        int resumed = 0;
        bool started = false;
        Coroutine Run() {
            co_await NextFrame();
            ++resumed;
        }
        void Update() override {
            if (!started) {
                started = true;
                StartCoroutine(Run());
            }
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Starter>();
    Frames(1);
    EXPECT_EQ(s->resumed, 0);
    Frames(1);
    EXPECT_EQ(s->resumed, 1);
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectButNotWithTheComponent) {
    auto* go = GameObject::Create("h");
    auto* h = go->AddComponent<Host>();
    int a = 0, b = 0;
    h->StartCoroutine(Waits(a, false, 0.1f));
    h->setEnabled(false);
    // Ten frames are about 0.167 s, past the 0.1 s wait.
    Frames(10);
    EXPECT_EQ(a, 2) << "a disabled component's routines keep running";
    h->setEnabled(true);
    h->StartCoroutine(Waits(b, false, 0.1f));
    // No frame runs between off and on, so the routine is dropped by the deactivation itself and
    // activating again does not bring it back.
    go->SetActive(false);
    go->SetActive(true);
    Frames(10);
    EXPECT_EQ(b, 1) << "deactivating the object stops its routines";
}

TEST_F(RoutineTest, StopCoroutineAndStopAll) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int a = 0, b = 0;
    CoroutineId id = h->StartCoroutine(Waits(a, false, 0.1f));
    h->StartCoroutine(Waits(b, false, 0.1f));
    // The id picks out one routine; the other one on the same component must still finish.
    h->StopCoroutine(id);
    Frames(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    int c = 0;
    h->StartCoroutine(Waits(c, false, 0.1f));
    h->StopAllCoroutines();
    Frames(10);
    EXPECT_EQ(c, 1);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndDestroyItsObject) {
    struct SelfStopper : Behaviour {
        int after = 0;
        Coroutine Run() {
            co_await NextFrame();
            StopAllCoroutines();
            Destroy(gameObject());
            ++after;  // still runs: stopping takes effect at the next wait
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
    // Taken before any frame runs, because the raw pointer dangles once the object is destroyed
    // and only the Ref may be asked afterwards.
    Ref<SelfStopper> ref(s);
    s->StartCoroutine(s->Run());
    Frames(3);
    EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, ScenesLoadByNameAndIndexAndKeepPersistentObjects) {
    int built = 0;
    SceneManager::RegisterScene("Menu", [&](Scene& s) {
        ++built;
        s.CreateGameObject("MenuThing");
    });
    // Build indices follow the order of registration, from 0: Menu is 0 and Flight is 1. An alias
    // answers with the index of its target.
    SceneManager::RegisterScene("Flight", [&](Scene& s) { s.CreateGameObject("Runway"); });
    SceneManager::RegisterAlias("FlightAlias", "Flight");
    EXPECT_EQ(SceneManager::GetBuildIndex("FlightAlias"), 1);
    SceneManager::LoadScene("Menu");
    Frames(1);
    ASSERT_NE(GameObject::Find("MenuThing"), nullptr);
    auto* keeper = GameObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Flight");
    EXPECT_EQ(GameObject::Find("MenuThing"), nullptr);
    EXPECT_NE(GameObject::Find("Runway"), nullptr);
    // Comparing pointers shows that the very same object came through the load, not a new one of
    // the same name.
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(built, 1);
}

TEST_F(RoutineTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    SceneManager::RegisterScene("A", [](Scene& s) { s.CreateGameObject("a"); });
    SceneManager::RegisterScene("B", [](Scene& s) { s.CreateGameObject("b"); });
    SceneManager::LoadScene("A");
    Frames(1);
    AsyncOperation* op = SceneManager::LoadSceneAsync("B");
    ASSERT_NE(op, nullptr);
    // Must be set before the next frame, or the load could finish before the test has held it
    // back.
    op->allowSceneActivation = false;
    // Lies below any real progress, so the first comparison holds even at 0.
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    // While activation is held back, progress stops at 0.9 and the old scene stays in place.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("a"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("b"), nullptr);
}

TEST_F(RoutineTest, RefNullsWhenTheObjectGoes) {
    auto* go = GameObject::Create("x");
    // Refers to a component, although it is the object that gets destroyed: the reference must
    // empty for both.
    Ref<Transform> t(go->transform());
    EXPECT_TRUE(t);
    Object::Destroy(go);
    Frames(1);
    EXPECT_FALSE(t);
    EXPECT_EQ(t.get(), nullptr);
}

// What a search of a hierarchy found stands while the structure version stays: every change
// that could change the answer must move it, or a cached answer would outlive its object.
TEST_F(RoutineTest, EveryChangeOfAHierarchysMakeUpMovesTheStructureVersion) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    Host* host = nullptr;
    // The rows run in order and build on each other: the first one sets host, which a later one
    // destroys. The lambdas capture by reference, so they see host as it is when they are called.
    // Destroying rows step a frame because destruction waits for its end.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a component added", [&] { host = a->AddComponent<Host>(); }},
        {"switched off", [&] { a->SetActive(false); }},
        {"switched on", [&] { a->SetActive(true); }},
        {"off through its parent", [&] { root->SetActive(false); }},
        {"on through its parent", [&] { root->SetActive(true); }},
        {"another layer", [&] { a->setLayer(8); }},
        {"another parent", [&] { a->transform()->SetParent(b->transform()); }},
        {"another place among siblings", [&] { b->transform()->SetAsFirstSibling(); }},
        {"a component destroyed", [&] {
             Object::Destroy(host);
             Frames(1);
         }},
        {"an object destroyed", [&] {
             Object::Destroy(a);
             Frames(1);
         }},
    };
    for (const auto& c : changes) {
        const uint64_t before = GameObject::structureVersion();
        c.make();
        EXPECT_GT(GameObject::structureVersion(), before) << c.change;
    }
    const uint64_t still = GameObject::structureVersion();
    // Setting a value that is already there must not count as a change, and neither must a move,
    // since a position has no part in what a search finds.
    b->setLayer(b->layer());
    b->SetActive(true);  // already on
    b->transform()->setLocalPosition({1, 2, 3});
    Frames(2);
    EXPECT_EQ(GameObject::structureVersion(), still) << "what changes nothing moves nothing";
}

TEST_F(RoutineTest, FindComponentInChildrenIsTheFirstOfTheListThatIsTaken) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* a1 = GameObject::Create("a1", a->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    for (GameObject* g : {root, a, a1, b}) g->AddComponent<Host>();
    b->SetActive(false);
    // The plain list is the yardstick for the search. "none" matches no object, so both sides must
    // come out null there; b is inactive and is asked for again below with the flag that includes
    // such objects.
    for (const char* wanted : {"root", "a", "a1", "b", "none"}) {
        auto accept = [&](const Host& h) { return h.gameObject()->name() == wanted; };
        Host* listed = nullptr;
        for (Host* h : root->GetComponentsInChildren<Host>())
            if (accept(*h)) {
                listed = h;
                break;
            }
        EXPECT_EQ(root->FindComponentInChildren<Host>(accept), listed) << wanted;
    }
    EXPECT_EQ(root->FindComponentInChildren<Host>([](const Host& h) { return h.gameObject()->name() == "b"; }, true),
              b->GetComponent<Host>())
        << "inactive ones on request";
}

TEST(RandomTest, SeededStreamsRepeat) {
    Random::InitState(42);
    float a = Random::Range(0.f, 10.f);
    int b = Random::Range(0, 100);
    // The same seed restarts the stream, so the draws must be repeated in the same order and with
    // the same kinds, float first and then int.
    Random::InitState(42);
    EXPECT_EQ(a, Random::Range(0.f, 10.f));
    EXPECT_EQ(b, Random::Range(0, 100));
    for (int i = 0; i < 1000; ++i) {
        // The int range leaves out its upper bound, so (3, 5) gives 3 or 4, while the float range
        // may return it. An empty int range such as (5, 5) gives its lower bound.
        int v = Random::Range(3, 5);
        EXPECT_TRUE(v == 3 || v == 4);
        float f = Random::Range(-1.f, 1.f);
        EXPECT_TRUE(f >= -1.f && f <= 1.f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
