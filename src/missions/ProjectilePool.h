#pragma once
// Shots are many and short-lived: a burst every half second from each fighter, eight enemies
// firing back. Each template keeps a free list of switched-off copies in the scene; a shot takes
// one, and going "destroyed" hands it back. After the first bursts nothing is allocated per shot.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace contrail {

class ProjectilePool {
public:
    /// A copy of template `prefab`, switched on at the pose given (world, or under `parent` in
    /// its local frame when a parent is given). A free copy is reused when there is one.
    static engine::GameObject* Take(std::string_view prefab, const engine::Vector3& position,
                                    const engine::Quaternion& rotation, engine::Transform* parent = nullptr);
    /// Switches the copy off and puts it back on its template's free list. Objects that did not
    /// come from a pool are destroyed instead.
    static void Give(engine::GameObject* go);
    /// Makes `count` copies ahead of the first shot.
    static void Warm(std::string_view prefab, int count);
    /// Copies ever made of `prefab` in the scenes alive (for the benchmark and tests).
    static int Made(std::string_view prefab);
    /// Copies of `prefab` handed out so far (every shot, since the program started).
    static long long Taken(std::string_view prefab);
    /// Copies of `prefab` waiting on the free list.
    static int Free(std::string_view prefab);
    /// Whether `go` is a pooled copy.
    static bool Pooled(const engine::GameObject* go);
    /// Copies of `prefab` handed back stay switched on, parked far below the world with their
    /// behaviours off, instead of being switched off: switching a body off and on again costs
    /// the physics world a fresh body each time, parking costs nothing. For the rounds, which
    /// come and go by the hundred.
    static void Park(std::string_view prefab);
};

}  // namespace contrail
