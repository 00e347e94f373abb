#pragma once
// The flight scene's calls out to the platform services: ad placements and operation requests
// of the native bridge, toasts, rewarded videos, the prompt and button sounds and the master
// volume. Every manager of the scene goes through here, so the flight reads the same whether
// the services of the phone, of the desktop or of a test answer.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture2D;
}

namespace contrail::flightservices {

/// A native ad placement by its code ("102" scene load starts, "108" in-flight button, ...).
void Placement(std::string_view code);
/// The interstitial that follows the pause screen.
void AdPause();
/// "onReqOperate" with "1".."4".
void OperateRequest(std::string_view n);
/// A toast in the current language.
void Toast(std::string_view zh, std::string_view en);
/// The current language's text of a pair.
std::string FanYi(std::string_view zh, std::string_view en);
bool IsChinese();
/// A rewarded video; `done` hears true once it was watched to the end.
void RequestVideo(std::string_view tag, std::function<void(bool)> done);

/// Asks the native side for a picture ("CustomizeImg"); `done` hears null when it has none.
void RequestPicture(int which, std::function<void(std::shared_ptr<engine::Texture2D>)> done);

// Sounds of the flight screens.
void PromptSoundOpen();
void PromptSoundClose();
void PlayButtonSound();
void StopGunSound();
void SetMasterVolume(float v);
float MasterVolume();

/// The last requests made, oldest first (at most 256), for the headless report and tests.
const std::vector<std::string>& Journal();
void ClearJournal();

}  // namespace contrail::flightservices
