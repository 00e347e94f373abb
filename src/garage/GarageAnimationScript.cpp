/*
 * Eases up to three garage models onto their places over several frames. Play drops the slides in
 * progress, sets the chosen model and its list neighbours back by startOffset and queues them;
 * Update moves each one and takes it off the queue on arrival, so sliding() turns false by itself.
 */
#include "garage/GarageAnimationScript.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "progress/PlayerPrefsHelper.h"

namespace contrail {

using namespace engine;

void GarageAnimationScript::PlayStored() { Play(PlayerPrefsHelper::getAeroplane()); }

void GarageAnimationScript::Play(int selected) {
    slides_.clear();
    const int n = static_cast<int>(models.size());
    if (n == 0 || cyclePoints.size() < 3) return;
    if (selected < 0 || selected >= n) selected = 0;
    // k picks both the neighbour and its place: with selected 0, k = -1 is skipped and models 0
    // and 1 take cyclePoints[1] and [2].
    for (int k = -1; k <= 1; ++k) {
        const int p = selected + k;
        if (p < 0 || p >= n || !models[static_cast<size_t>(p)]) continue;
        GameObject* go = models[static_cast<size_t>(p)].get();
        const Vector3 to = cyclePoints[static_cast<size_t>(k + 1)];
        go->transform()->setPosition(to + startOffset);
        go->SetActive(true);
        slides_.push_back({go, to});
    }
}

void GarageAnimationScript::Update() {
    // The share of the remaining gap covered this frame: 4 times 0.02 s gives 8%. The clamp keeps
    // a long frame from overshooting.
    const float t = Mathf::Clamp01(speedFactor * Time::unscaledDeltaTime());
    for (size_t i = 0; i < slides_.size();) {
        GameObject* go = slides_[i].model.get();
        if (!go) {
            // The model is gone; i stays, because the next slide now fills this slot.
            slides_.erase(slides_.begin() + static_cast<long>(i));
            continue;
        }
        Transform* tr = go->transform();
        const Vector3 to = slides_[i].to;
        tr->setPosition(Vector3::Lerp(tr->position(), to, t));
        // Close enough in depth: the slide ends on its place (a model left short of the
        // turntable's centre would turn off-centre).
        if (std::fabs(tr->position().z - to.z) < 1.f) {
            tr->setPosition(to);
            slides_.erase(slides_.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

}  // namespace contrail
