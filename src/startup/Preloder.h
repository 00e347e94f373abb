#pragma once
// The splash: the game's title card with its sound (silent when the music is off), the
// advertising-consent prompt when the scene shows it, and then the main menu.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

namespace contrail {

class Preloder : public engine::Behaviour {
public:
    engine::Ref<engine::Text> textGraphicRam;
    engine::Ref<engine::GameObject> AdMobGDPRPrompt;
    engine::Ref<engine::AudioSource> splashAudio;
    /// The game's music loop when left empty.
    engine::AudioClipPtr gameMusic;
    /// Seconds on the splash before the main menu.
    float splashTime = 2.f;
    static constexpr const char* kNextScene = "MainMenu";

    /// The sound only with the music on; the main menu after splashTime.
    void Start() override;

    void AdMobGDPROpne();
    /// The player's answer to the prompt (1 yes, 0 no): remembered, then the main menu at once.
    void AdMobGDPRCosents(int value);
    void playSplashSound();
    void playGameMusic();
    /// The scene-load placements round the load of the main menu.
    void OpenMainMenu();

    /// The prompt is up and not yet answered: the splash waits for the player.
    bool waitingForConsent() const;
    bool menuRequested() const { return menuRequested_; }

private:
    bool menuRequested_ = false;
};

}  // namespace contrail
