#pragma once
// The native services of a desktop computer, which has no ad SDK: toasts, a stand-in rewarded
// video the player can watch to the end or close, channel settings from the game's own file,
// quit, and a privacy-policy panel. This class keeps the state; the game's overlay draws it
// (in the current language) and reports the player's clicks back through the actions below.
// Headless runs never wait for a player: a rewarded video answers by itself.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NativeServices.h"

namespace engine {

struct DesktopServicesOptions {
    /// No player is there to click: videos answer by themselves and no panel opens.
    bool headless = false;
    /// What "onChannelInfo" answers, as the SDK would: a JSON object in text.
    std::string channelJson = R"({"showExit":true})";
    /// How long a toast stays on screen.
    float toastSeconds = 3.f;
    /// Length of the stand-in rewarded video.
    float videoSeconds = 5.f;
    /// Headless: whether a video counts as watched, and after how many seconds it answers.
    bool headlessVideoWatched = true;
    float headlessVideoDelay = 0.5f;
};

class DesktopNativeServices : public NativeServices {
public:
    struct Toast {
        std::string text;
        float remaining = 0;  // seconds on screen left
    };
    struct Video {
        std::string tag;
        float remaining = 0;  // seconds left to watch
        float length = 0;
    };

    explicit DesktopNativeServices(DesktopServicesOptions options = {});

    void Send(std::string_view command, std::string_view parameter) override;
    void Tick(float realSeconds) override;

    const DesktopServicesOptions& options() const { return options_; }
    void setChannelJson(std::string json) { options_.channelJson = std::move(json); }

    /// Toasts on screen, oldest first (a few at most).
    const std::vector<Toast>& toasts() const { return toasts_; }
    /// The rewarded video being shown, if any.
    const std::optional<Video>& video() const { return video_; }
    bool privacyPolicyOpen() const { return privacyOpen_; }

    // The player's clicks.
    /// Closes the video before its end: the game hears "not watched".
    void CloseVideo();
    void ClosePrivacyPolicy() { privacyOpen_ = false; }

    static constexpr size_t kMaxToasts = 4;
    static constexpr size_t kMaxToastLength = 512;

private:
    void ShowToast(std::string_view text);
    void ShowVideo(std::string_view tag);

    DesktopServicesOptions options_;
    std::vector<Toast> toasts_;
    std::optional<Video> video_;
    std::optional<Video> headlessVideo_;  // a video that answers without a panel
    bool privacyOpen_ = false;
};

}  // namespace engine
