#pragma once
// A tutorial card on the flight HUD: a line of text in the player's language and, on the cards
// that wait for the player, a button that closes them. Missions show and hide them through the
// mission frame; the autopilot reads a shown card and taps its button as a player would.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace contrail {

class HintCard : public engine::Behaviour {
public:
    /// The card's button; null on a card that goes by itself.
    engine::Ref<engine::GameObject> button;

    /// The cards on screen now, in the order they came up.
    static const std::vector<HintCard*>& Shown();

    /// A hidden card under `hud` at `pos` from the centre. With a `buttonText` it gets a button
    /// that calls `onTap`.
    static HintCard* Build(engine::Transform* hud, const std::string& name, engine::Vector2 pos,
                           const std::string& text, const std::string& buttonText = {},
                           std::function<void()> onTap = {});

    /// A hidden red warning card (an emergency) that takes no taps.
    static HintCard* BuildWarning(engine::Transform* hud, const std::string& name, engine::Vector2 pos,
                                  const std::string& text);

    void OnEnable() override;
    void OnDisable() override;
    ~HintCard() override;
};

}  // namespace contrail
