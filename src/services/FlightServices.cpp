/*
 * Forwards the flight scene's requests to the ad, sound and language services. Ad and sound
 * requests are first written to a shared in-memory journal, then passed on, so an entry records
 * that something was asked for, not that it was carried out. Language queries and the master
 * volume pass straight through without an entry.
 */
#include "services/FlightServices.h"

#include "engine/audio/AudioListener.h"
#include "services/AdShow.h"
#include "services/BKMusic.h"
#include "services/LanguageManager.h"
#include "services/SoundManager.h"

namespace contrail::flightservices {

namespace {

// Built on first use, so a call made during static initialisation still finds a constructed list.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

void Note(std::string entry) {
    auto& j = journal();
    // Dropping the front before appending holds the size at 256: the 257th entry pushes out the
    // first.
    if (j.size() >= 256) j.erase(j.begin());
    j.push_back(std::move(entry));
}

}  // namespace

void Placement(std::string_view code) {
    // Noted before the code is matched, so a code with no branch below, such as "107", still
    // appears in the journal but shows nothing.
    Note("ADShowNative " + std::string(code));
    if (code == "101") AdShow::AdCom();
    else if (code == "102") AdShow::AdLoad();
    else if (code == "103") AdShow::AdWin();
    else if (code == "104") AdShow::AdLost();
    else if (code == "105") AdShow::AdLevelChoose();
    else if (code == "106") AdShow::AdHome();
    else if (code == "108") AdShow::AdInGame();
    else if (code == "144") AdShow::AdLoadEnd();
}

void AdPause() {
    Note("TestADInterstitial");
    AdShow::AdPause();
}

void OperateRequest(std::string_view n) {
    Note("onReqOperate " + std::string(n));
    // The length test comes first, so empty text never reaches n[0]. "3" passes 3 on; "0", "5" and
    // "12" are only noted.
    if (n.size() == 1 && n[0] >= '1' && n[0] <= '4') AdShow::AdOperate(n[0] - '0');
}

void Toast(std::string_view zh, std::string_view en) {
    // The journal gets the one text FanYi picks, while the alert receives both.
    Note("ADShowAlert " + FanYi(zh, en));
    AdShow::AdAlert(zh, en);
}

bool IsChinese() { return LanguageManager::IsChinese(); }

std::string FanYi(std::string_view zh, std::string_view en) { return AdShow::AdFanYi(zh, en); }

void RequestVideo(std::string_view tag, std::function<void(bool)> done) {
    Note("TestADShowVideo " + std::string(tag));
    AdShow::AdVideo(tag, std::move(done));
}

void RequestPicture(int which, std::function<void(std::shared_ptr<engine::Texture2D>)> done) {
    Note("CustomizeImg " + std::to_string(which));
    AdShow::AdImage(which, std::move(done));
}

// The prompt and gun sounds belong to the flight scene's effects board.
void PromptSoundOpen() {
    Note("sound prompt open");
    // Without a sound manager the request leaves only its journal entry.
    if (SoundManager::_Instance) SoundManager::_Instance->OpenPromptSounds();
}
void PromptSoundClose() {
    Note("sound prompt close");
    if (SoundManager::_Instance) SoundManager::_Instance->ClosePromptSound();
}
void PlayButtonSound() {
    Note("sound Sounds/Button");
    // This literal must match SoundPaths::Button, under which the click is registered.
    if (BKMusic::instance) BKMusic::instance->PlaySound("Sounds/Button");
}
void StopGunSound() {
    Note("sound gun stop");
    if (SoundManager::_Instance) SoundManager::_Instance->stopShootFx();
}

void SetMasterVolume(float v) { engine::AudioListener::setVolume(v); }
float MasterVolume() { return engine::AudioListener::volume(); }

// This is the live list, not a snapshot: a later request or ClearJournal can invalidate references
// to its entries, so copy what must be kept.
const std::vector<std::string>& Journal() { return journal(); }
void ClearJournal() { journal().clear(); }

}  // namespace contrail::flightservices
