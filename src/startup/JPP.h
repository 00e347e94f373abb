#pragma once
// The first screen of every start: the privacy-policy consent (until the player has agreed
// once), then the health advice with the channel's age rating, then the next start-up scene.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace contrail {

struct ChannelObj;

class JPP : public engine::Behaviour {
public:
    /// The consent view and the health-advice view.
    engine::Ref<engine::GameObject> ppView;
    engine::Ref<engine::GameObject> hdView;
    /// The age-rating picture's holder, and the four pictures in it (ages 1 to 4).
    engine::Ref<engine::GameObject> AGE;
    std::array<engine::Ref<engine::GameObject>, 4> AGEImgArr;
    /// How long the health advice stays before the next scene.
    float healthAdviceTime = 1.5f;
    /// The build position of the scene that follows.
    static constexpr int kNextScene = 1;

    /// Straight to the health advice once the player has agreed; else the consent view.
    void Start() override;

    void showPP();
    /// The player agrees: remembered, then on into the game.
    void onEnter();
    /// The player declines: the app closes.
    void onExit();
    void openGame();
    void showHealthAdvice();
    /// The channel's answer: its age rating, if it is one of the four, shows its picture.
    void OnChannel(const ChannelObj& channel);

    /// Whether the player agreed in some earlier run or this one.
    static bool HasAgreed();
    bool showingHealthAdvice() const { return adviceShown_; }

private:
    bool adviceShown_ = false;
};

}  // namespace contrail
