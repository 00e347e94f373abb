/*
 * Adds propeller visuals to the shared engine sound. SetupPropellors caches the renderers for the
 * entries in _propellors; Update then spins the models and swaps blades for a disc when BlurState
 * changes. Entries without a model are skipped in both.
 */
#include "flight/AeroplanePropeller.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "flight/AeroplaneCustomeController.h"

namespace contrail {

using namespace engine;

int AeroplanePropeller::BlurState(float throttle, float blurStart, float blurEnd, int textures) {
    // With four pictures and limits of 0.25 and 0.5, throttle 0.4 gives 0.6 * 3 = 1.8, so state 1;
    // throttle 0.3 gives 0.6, which is still state 0 with solid blades.
    if (throttle <= blurStart || textures < 2) return 0;
    const int s = static_cast<int>(std::floor(Mathf::InverseLerp(blurStart, blurEnd, throttle) *
                                              static_cast<float>(textures - 1)));
    return Mathf::Clamp(s, 0, textures - 1);
}

void AeroplanePropeller::Awake() {
    SetupPropellors();
}

void AeroplanePropeller::SetupPropellors() {
    for (Propellor& p : _propellors) {
        GameObject* model = p.m_PropellorModel.get();
        GameObject* blur = p.m_PropellorBlur.get();
        if (!model) continue;
        // The disc turns with the blades it stands in for.
        if (blur && blur->transform()->parent() != model->transform())
            blur->transform()->SetParent(model->transform(), true);
        MeshRenderer* r = model->GetComponent<MeshRenderer>();
        // The blades' mesh may sit on the first child; deeper levels are not searched.
        if (!r && model->transform()->childCount() > 0)
            r = model->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>();
        p.modelRenderer = r;
        if (blur) p.blurRenderer = blur->GetComponent<MeshRenderer>();
    }
}

void AeroplanePropeller::Update() {
    // Runs first because the spin below uses this frame's rotateValue as its angle. No dt is
    // applied there: FollowRevs already puts the frame length into its target.
    AeroplaneEngineSound::Update();
    const float throttle = plane_ ? plane_->Throttle() : 0.f;
    for (Propellor& p : _propellors) {
        GameObject* model = p.m_PropellorModel.get();
        if (!model) continue;
        // The blades are all looks: headless they stay put.
        if (Engine::presenting()) model->transform()->Rotate({0.f, 0.f, rotateValue}, Space::Self);
        const int state = BlurState(throttle, m_ThrottleBlurStart, m_ThrottleBlurEnd,
                                    static_cast<int>(p.m_PropellorBlurTextures.size()));
        // The initial -1 matches no state, so the first pass sets the renderers.
        if (state == p.m_PropellorBlurState) continue;
        p.m_PropellorBlurState = state;
        MeshRenderer* solid = p.modelRenderer.get();
        MeshRenderer* disc = p.blurRenderer.get();
        if (state == 0) {
            if (solid) solid->setEnabled(true);
            if (disc) disc->setEnabled(false);
        } else {
            if (solid) solid->setEnabled(false);
            if (disc) {
                disc->setEnabled(true);
                // BlurState stays below the texture count, so the index is valid.
                if (auto m = disc->material())
                    m->mainTexture = p.m_PropellorBlurTextures[static_cast<size_t>(state)];
            }
        }
    }
}

}  // namespace contrail
