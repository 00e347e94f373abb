#include "startup/Preloder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/AdShow.h"
#include "services/GameSounds.h"

namespace contrail {

using namespace engine;

void Preloder::Start() {
    if (splashAudio) splashAudio->setEnabled(PlayerPrefsHelper::getMusic());
    // A question on screen is never taken away before it is answered: when the time is up
    // with the prompt still open, the answer loads the menu instead.
    Invoke(
        [this] {
            if (!waitingForConsent()) OpenMainMenu();
        },
        splashTime, "OpenMainMenu");
}

bool Preloder::waitingForConsent() const {
    return AdMobGDPRPrompt && AdMobGDPRPrompt->activeSelf();
}

void Preloder::AdMobGDPROpne() {
    if (AdMobGDPRPrompt) AdMobGDPRPrompt->SetActive(true);
}

void Preloder::AdMobGDPRCosents(int value) {
    PlayerPrefsHelper::setAdMobGDPRPromptOpen(true);
    if (AdMobGDPRPrompt) AdMobGDPRPrompt->SetActive(false);
    PlayerPrefsHelper::setAdMobConsent(value);
    Invoke([this] { OpenMainMenu(); }, 0.f, "OpenMainMenu");
}

void Preloder::playSplashSound() {
    if (splashAudio) splashAudio->Play();
}

void Preloder::playGameMusic() {
    if (!splashAudio) return;
    // The music loop takes a while to make, so it is made only when asked for.
    if (!gameMusic) gameMusic = AudioClips::Load(SoundPaths::Music);
    splashAudio->setClip(gameMusic);
    splashAudio->setLoop(true);
    splashAudio->Play();
}

void Preloder::OpenMainMenu() {
    // The scheduled load and an answer can both come due in one frame; the menu loads once.
    if (menuRequested_) return;
    menuRequested_ = true;
    AdShow::AdLoad();
    SceneManager::LoadScene(kNextScene);
    AdShow::AdLoadEnd();
}

}  // namespace contrail
