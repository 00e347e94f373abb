/*
 * Takes the first screen from consent through the health advice to the next scene. Start goes
 * straight on when the stored answer matches; otherwise onEnter stores it and joins the same path
 * through openGame. Once adviceShown_ is set, later calls return early, so the next scene is
 * scheduled once.
 */
#include "startup/JPP.h"

#include "engine/core/Core.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/ProgressKeys.h"
#include "services/AdShow.h"
#include "services/ClientIdeSystem.h"

namespace contrail {

using namespace engine;

bool JPP::HasAgreed() {
    return PlayerPrefs::GetString(keys::PrivacyPolicy) == keys::PrivacyPolicyAgreed;
}

void JPP::Start() {
    if (HasAgreed()) {
        openGame();
        return;
    }
    if (hdView) hdView->SetActive(false);
    if (ppView) ppView->SetActive(true);
}

void JPP::showPP() { AdShow::AdYscl(); }

void JPP::onEnter() {
    if (adviceShown_) return;
    PlayerPrefs::SetString(keys::PrivacyPolicy, keys::PrivacyPolicyAgreed);
    // Written at once: a consent given and then lost to a crash would be asked for again.
    PlayerPrefs::Save();
    openGame();
}

void JPP::onExit() { AdShow::AdQuit(); }

void JPP::openGame() {
    if (adviceShown_) return;
    ClientIdeSystem::Control("onEnterGame");
    showHealthAdvice();
}

void JPP::showHealthAdvice() {
    if (adviceShown_) return;
    adviceShown_ = true;
    if (ppView) ppView->SetActive(false);
    if (hdView) hdView->SetActive(true);
    if (AGE) AGE->SetActive(false);
    // The channel's answer may come after this object is gone, so the callback tests a Ref first.
    Ref<JPP> self(this);
    AdShow::AdChannel(
        [self](const ChannelObj& c) {
            if (JPP* j = self.get()) j->OnChannel(c);
        },
        this);
    Invoke([] { SceneManager::LoadScene(kNextScene); }, healthAdviceTime, "next");
}

void JPP::OnChannel(const ChannelObj& channel) {
    if (channel.AGE < 1 || channel.AGE > 4) return;
    // Ratings count from 1, pictures from 0: rating 3 shows picture 2 and hides the rest.
    const size_t shown = static_cast<size_t>(channel.AGE - 1);
    for (size_t i = 0; i < AGEImgArr.size(); ++i)
        if (AGEImgArr[i]) AGEImgArr[i]->SetActive(i == shown);
    if (AGE) AGE->SetActive(true);
}

}  // namespace contrail
