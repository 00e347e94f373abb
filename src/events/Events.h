#pragma once
// The flight scene's event hub: cockpit buttons, sensors and settings raise named events here,
// and whoever cares attaches a handler. The hub keeps no game state of its own.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
class Texture2D;
}  // namespace engine

namespace contrail {

/// A multicast list of handlers. An entry is identified by the pair (owner, handler): for a
/// member function that is the object and the member pointer; for a free-standing callable it
/// is the owner and a key string the subscriber chooses. Equal pairs compare equal however
/// often they were added, which gives the list its rules:
///   - subscribing the same pair twice calls it twice per raise;
///   - unsubscribing removes the last equal entry only, and a pair not in the list is ignored;
///   - a raise calls the list as it stood when the raise began, in subscription order, so
///     handlers that attach or detach during a raise take effect from the next one.
/// Handlers whose owner is a scene object that has been destroyed are skipped: a component that
/// forgot to detach must not be called after it is gone.
template <class... Args>
class CallbackList {
public:
    using Function = std::function<void(Args...)>;

    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        if (!owner || !method) return;
        Add(Entry{owner, MethodKey(method), [owner, method](Args... a) { (owner->*method)(a...); },
                  AliveOf(owner)});
    }
    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        if (!owner || !method) return;
        Remove(owner, MethodKey(method));
    }
    /// A callable under a key of the subscriber's choosing (lambdas, tests).
    template <class T>
    void Subscribe(T* owner, std::string_view key, Function fn) {
        if (!fn) return;
        Add(Entry{owner, "k:" + std::string(key), std::move(fn), AliveOf(owner)});
    }
    template <class T>
    void Unsubscribe(T* owner, std::string_view key) {
        Remove(owner, "k:" + std::string(key));
    }

    /// Calls every entry with the payload. Nothing happens when the list is empty.
    void Raise(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) {
            if (e.alive && !*e.alive) continue;
            e.fn(args...);
        }
    }

    /// Number of entries, counting repeats.
    int Count() const { return entries_ ? static_cast<int>(entries_->size()) : 0; }
    bool Empty() const { return Count() == 0; }
    template <class T>
    int Count(T* owner, void (T::*method)(Args...)) const {
        return CountOf(owner, MethodKey(method));
    }
    template <class T>
    int Count(T* owner, std::string_view key) const {
        return CountOf(owner, "k:" + std::string(key));
    }
    void Clear() { entries_.reset(); }

private:
    struct Entry {
        const void* owner;
        std::string key;
        Function fn;
        std::shared_ptr<bool> alive;  // null for owners that are not scene objects
    };

    template <class M>
    static std::string MethodKey(M method) {
        // Member pointers have no ordering or hash, but their bytes together with their type
        // identify them exactly.
        std::string key = "m:";
        key += typeid(M).name();
        key += ':';
        char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        key.append(bytes, sizeof(M));
        return key;
    }
    template <class T>
    static std::shared_ptr<bool> AliveOf(T* owner) {
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            return owner ? static_cast<const engine::Object*>(owner)->aliveToken() : nullptr;
        } else {
            return nullptr;
        }
    }

    void Add(Entry e) {
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_)
                             : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(e));
        entries_ = std::move(next);
    }
    void Remove(const void* owner, const std::string& key) {
        if (!entries_) return;
        for (size_t i = entries_->size(); i-- > 0;) {
            const Entry& e = (*entries_)[i];
            if (e.owner == owner && e.key == key) {
                // Copy on write: a raise in progress keeps its own snapshot.
                auto next = std::make_shared<std::vector<Entry>>(*entries_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                entries_ = std::move(next);
                return;
            }
        }
    }
    int CountOf(const void* owner, const std::string& key) const {
        int n = 0;
        if (entries_)
            for (const Entry& e : *entries_)
                if (e.owner == owner && e.key == key) ++n;
        return n;
    }

    std::shared_ptr<const std::vector<Entry>> entries_;
};

/// The hub component. One sits in the flight scene, added before any component that attaches
/// to it, and `_Instance` points at it from the moment it is created until it is destroyed.
class Events : public engine::Behaviour {
public:
    // Callback shapes. Each is its own type so that a handler list says what it carries.
    struct BreakDelegate : CallbackList<bool> {};  // brake on
    struct ShootDelegate : CallbackList<> {};
    struct GearDelegate : CallbackList<bool> {};  // gear down
    struct Speed2xDelegate : CallbackList<> {};
    struct FighterDelegate : CallbackList<> {};
    struct EnemyFound : CallbackList<engine::GameObject*> {};  // the enemy
    struct EnemyFoundForBullet : CallbackList<engine::GameObject*> {};
    struct EnemyDestroy : CallbackList<> {};
    struct MissileTargeted : CallbackList<> {};
    struct ActionButtonOn : CallbackList<std::shared_ptr<engine::Texture2D>> {};  // button picture
    struct ActionButtonPress : CallbackList<> {};
    struct PlaneDestroyed : CallbackList<> {};
    struct SwipeInput : CallbackList<> {};
    struct StarTake : CallbackList<> {};
    struct AirShowButtons : CallbackList<> {};
    struct FreeModeObjects : CallbackList<> {};
    struct FreeModePoints : CallbackList<engine::Transform*> {};  // the point passed
    struct Sounds : CallbackList<> {};

    Events();
    ~Events() override;

    /// The hub of the current flight scene; null in every other scene.
    static Events* _Instance;

    BreakDelegate _breakDelegate;
    ShootDelegate _shootMissle;
    ShootDelegate _shootBullet;
    GearDelegate _gearDelegate;
    Speed2xDelegate _speed2xDelegate;
    FighterDelegate _flipDown;
    FighterDelegate _flipUp;
    FighterDelegate _rollDown;
    FighterDelegate _rollUp;
    EnemyFound _enemyFound;
    EnemyFound _enemyGone;
    EnemyFoundForBullet _enemyFoundForBullet;
    EnemyFoundForBullet _enemyGoneForBullet;
    EnemyDestroy _enemyDestroy;
    MissileTargeted _missileTargeted;
    ActionButtonOn _actionButtonOn;
    ActionButtonOn _actionButtonOff;
    ActionButtonPress _actionButtonPress;
    PlaneDestroyed _planeDestroyed;
    SwipeInput _leftSwipe;
    SwipeInput _rightSwipe;
    StarTake _starTake;
    AirShowButtons _redButton;
    AirShowButtons _greemButton;
    FreeModeObjects freeModeRefule;
    FreeModeObjects freeModeCheckpoint;
    FreeModeObjects freeModeGiftPoint;
    FreeModePoints freeModespeedTrapPoint;
    Sounds aeroplaneSoundOn;
    Sounds aeroplaneSoundOFF;
    Sounds intriorSoundOn;
    Sounds intriorSoundOFF;
    Sounds soundStateChange;
    Sounds musicStateChange;

    void OnDestroy() override;
};

}  // namespace contrail
