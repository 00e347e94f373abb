/*
 * Exercises the hub's event lists: who is called, in what order, and how entries are told apart
 * and removed. The list tests build a list on the stack and, where order matters, let the handlers
 * write to one shared log, so a single comparison shows both who was called and when. Two of them
 * change the list from inside a handler, to pin down that a running raise keeps the subscribers it
 * began with. The last test needs an engine and registered scenes, because there the hub is
 * reached through a static pointer that follows the life of the scene holding it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "events/Events.h"

using contrail::Events;

namespace {

// A subscriber that records what it hears.
struct Listener {
    // Not owned. Listeners share the test's vector, so the order between them can be read from it.
    std::vector<std::string>* log;
    std::string name;
    void OnBrake(bool on) { log->push_back(name + (on ? ":on" : ":off")); }
    void OnSwipe() { log->push_back(name); }
};

TEST(EventHub, RaiseCallsHandlersInSubscriptionOrderWithThePayload) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Events::BreakDelegate list;
    list.Subscribe(&a, &Listener::OnBrake);
    list.Subscribe(&b, &Listener::OnBrake);
    list.Raise(true);
    list.Raise(false);
    // Grouped by raise, not by listener: both handlers get true before either gets false.
    EXPECT_EQ(log, (std::vector<std::string>{"a:on", "b:on", "a:off", "b:off"}));
}

TEST(EventHub, DoubleSubscribeHearsTwiceAndOneDetachLeavesOnce) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Events::SwipeInput list;
    list.Subscribe(&a, &Listener::OnSwipe);
    list.Subscribe(&a, &Listener::OnSwipe);
    list.Raise();
    EXPECT_EQ(log.size(), 2u);
    // Takes away one of the two equal entries, so the next raise is heard once and not zero times.
    list.Unsubscribe(&a, &Listener::OnSwipe);
    log.clear();
    list.Raise();
    EXPECT_EQ(log.size(), 1u);
    list.Unsubscribe(&a, &Listener::OnSwipe);
    list.Unsubscribe(&a, &Listener::OnSwipe);  // not in the list any more: nothing happens
    log.clear();
    list.Raise();
    EXPECT_TRUE(log.empty());
}

TEST(EventHub, UnsubscribeRemovesTheLastEqualEntryOnly) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Events::SwipeInput list;
    list.Subscribe(&a, &Listener::OnSwipe);
    list.Subscribe(&b, &Listener::OnSwipe);
    list.Subscribe(&a, &Listener::OnSwipe);
    // The list is a, b, a here. Removing the first match would leave b, a and removing the last
    // leaves a, b, so the order in the log tells which one went.
    list.Unsubscribe(&a, &Listener::OnSwipe);
    list.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));  // the first "a" keeps its place
}

TEST(EventHub, EntriesAreToldApartByOwnerAndByHandler) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Events::SwipeInput list;
    list.Subscribe(&a, &Listener::OnSwipe);
    list.Unsubscribe(&b, &Listener::OnSwipe);  // same handler, other owner
    // A lambda cannot be compared with another, so the string key next to the owner is what a
    // later Unsubscribe has to name.
    list.Subscribe(&a, "extra", [&] { log.push_back("a-extra"); });
    list.Unsubscribe(&a, "other");  // same owner, other key
    list.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a-extra"}));
    EXPECT_EQ(list.Count(&a, &Listener::OnSwipe), 1);
    list.Unsubscribe(&a, "extra");
    // Without arguments Count covers the whole list; only the member function entry is left.
    EXPECT_EQ(list.Count(), 1);
}

TEST(EventHub, DetachDuringARaiseTakesEffectFromTheNextRaise) {
    std::vector<std::string> log;
    Listener later{&log, "later"};
    Events::SwipeInput list;
    int first = 0;
    list.Subscribe(&first, "detacher", [&] {
        log.push_back("first");
        // The detacher was subscribed first, so "later" is still waiting for its turn in this very
        // raise when it is removed, and it is called once more all the same.
        list.Unsubscribe(&later, &Listener::OnSwipe);
    });
    list.Subscribe(&later, &Listener::OnSwipe);
    list.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "later"}));
    log.clear();
    list.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST(EventHub, AttachDuringARaiseTakesEffectFromTheNextRaise) {
    std::vector<std::string> log;
    Listener late{&log, "late"};
    Events::SwipeInput list;
    int owner = 0;
    list.Subscribe(&owner, "attacher", [&] {
        log.push_back("attacher");
        // The Count check keeps the second raise from adding "late" a second time.
        if (list.Count(&late, &Listener::OnSwipe) == 0) list.Subscribe(&late, &Listener::OnSwipe);
    });
    list.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"attacher"}));
    log.clear();
    list.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"attacher", "late"}));
}

TEST(EventHub, RaiseWithNoSubscribersDoesNothingAndTheCallerCarriesOn) {
    Events::FreeModePoints points;
    Events::Sounds sounds;
    points.Raise(nullptr);
    sounds.Raise();
    EXPECT_TRUE(points.Empty());
    // Emptied again after use.
    int owner = 0;
    sounds.Subscribe(&owner, "k", [] {});
    sounds.Unsubscribe(&owner, "k");
    sounds.Raise();
    EXPECT_TRUE(sounds.Empty());
}

// A component that forgot to detach before it was destroyed is not called afterwards.
struct Deaf : engine::Behaviour {
    // Points at a counter in the test, which can still be read once the component is gone.
    int* heard = nullptr;
    void Hear() { ++*heard; }
};

TEST(EventHub, HubRegistersWhenCreatedAndClearsWhenDestroyed) {
    engine::Engine eng;
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::RegisterScene(
        "hub", [](engine::Scene& s) { s.CreateGameObject("Events")->AddComponent<Events>(); });
    engine::SceneManager::RegisterScene("empty", [](engine::Scene&) {});
    EXPECT_EQ(Events::_Instance, nullptr);
    engine::SceneManager::LoadScene("hub");
    // The hub's pointer is looked at only after a step has followed LoadScene.
    eng.Step();
    ASSERT_NE(Events::_Instance, nullptr);
    EXPECT_TRUE(Events::_Instance->_planeDestroyed.Empty());

    int heard = 0;
    auto* go = engine::GameObject::Create("listener");
    auto* deaf = go->AddComponent<Deaf>();
    deaf->heard = &heard;
    Events::_Instance->_planeDestroyed.Subscribe(deaf, &Deaf::Hear);
    Events::_Instance->_planeDestroyed.Raise();
    EXPECT_EQ(heard, 1);
    engine::Object::Destroy(go);
    // The step lets the destruction happen. Nothing was unsubscribed, so a count that stays at 1
    // shows that the list passes over an owner that no longer exists.
    eng.Step();
    Events::_Instance->_planeDestroyed.Raise();
    EXPECT_EQ(heard, 1);

    engine::SceneManager::LoadScene("empty");
    eng.Step();
    EXPECT_EQ(Events::_Instance, nullptr);
    engine::SceneManager::ClearRegistry();
}

}  // namespace
