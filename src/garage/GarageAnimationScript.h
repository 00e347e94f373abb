#pragma once
// The garage's opening flourish: the chosen aircraft and its neighbours in the list glide from
// the back of the hangar onto their places.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace contrail {

class GarageAnimationScript : public engine::Behaviour {
public:
    /// The garage model of every aircraft, in list order.
    std::vector<engine::Ref<engine::GameObject>> models;
    /// The places: [0] the previous aircraft's, [1] the chosen one's, [2] the next one's; and
    /// how far behind them a slide starts.
    std::vector<engine::Vector3> cyclePoints;
    engine::Vector3 startOffset{0.f, 0.f, 24.f};
    float speedFactor = 4.f;

    /// Reads "AEROPLANE_INDEX" and starts the slides: each time a garage page opens.
    void PlayStored();
    void Play(int selected);
    void Update() override;
    bool sliding() const { return !slides_.empty(); }

private:
    struct Slide {
        engine::Ref<engine::GameObject> model;
        engine::Vector3 to;
    };
    std::vector<Slide> slides_;
};

}  // namespace contrail
