#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

/// Templates are named builders: a builder receives a fresh, still inactive root object and
/// gives it children and components; Instantiate then switches it on, so every Awake sees
/// the finished hierarchy with its fields set.
class Prefabs {
public:
    using Builder = std::function<void(GameObject& root)>;
    static void Register(std::string name, Builder builder);
    static bool Exists(std::string_view name);
    /// The builder registered under `name` (empty when there is none), so that a template can
    /// be built on top of another one.
    static Builder Get(std::string_view name);
    /// Forgets one template (tests that stand in for a template another module owns).
    static void Unregister(std::string_view name);
    static void Clear();
};

GameObject* Instantiate(std::string_view prefab, const Vector3& position = {},
                        const Quaternion& rotation = {}, Transform* parent = nullptr);
/// Instantiates under `parent` keeping the template's local pose.
GameObject* Instantiate(std::string_view prefab, Transform* parent);

}  // namespace engine
