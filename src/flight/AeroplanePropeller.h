#pragma once
// The propeller aircraft's engine sound and its propellers: each spins with the revs, and past
// a quarter throttle its solid blades give way to a blur disc that grows smoother with power.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "flight/AeroplaneEngineSound.h"

namespace engine {
class MeshRenderer;
class Texture2D;
}  // namespace engine

namespace contrail {

class AeroplanePropeller : public AeroplaneEngineSound {
public:
    struct Propellor {
        engine::Ref<engine::GameObject> m_PropellorModel;
        engine::Ref<engine::GameObject> m_PropellorBlur;
        /// Slow to fast.
        std::vector<std::shared_ptr<engine::Texture2D>> m_PropellorBlurTextures;
        engine::Ref<engine::MeshRenderer> modelRenderer;
        engine::Ref<engine::MeshRenderer> blurRenderer;
        int m_PropellorBlurState = -1;
    };

    float m_ThrottleBlurStart = 0.25f;
    float m_ThrottleBlurEnd = 0.5f;
    std::vector<Propellor> _propellors;

    void Awake() override;
    void Update() override;
    /// Parents each blur disc to its blades and finds their renderers (done at creation; call
    /// again after filling `_propellors` later).
    void SetupPropellors();

    /// The blur state for a throttle value with `textures` blur pictures.
    static int BlurState(float throttle, float blurStart, float blurEnd, int textures);
};

}  // namespace contrail
