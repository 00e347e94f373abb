#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional };

/// The sun: shines along its transform's forward axis.
class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.f;

    /// The direction the light travels, in world space.
    Vector3 direction() const;

    /// The brightest enabled directional light, or null.
    static Light* sun();
    static const std::vector<Light*>& all();
    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace engine
