#include "engine/platform/NativeServicesDesktop.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Requests a desktop has nothing to do for (no ads, no account, no vibration motor, no
// anti-addiction timer to start on entering): they are accepted quietly so that the log shows
// only what is really wrong.
constexpr std::array<std::string_view, 10> kQuietCommands = {
    "onReady",         "ADShowNative",       "ADInterstitial",
    "onLogout",        "ADShowMoreExciting", "onShowSideCardView",
    "onVibrateShort",  "onReqOperate",       "showIconNavtive",
    "onEnterGame",
};

}  // namespace

DesktopNativeServices::DesktopNativeServices(DesktopServicesOptions options)
    : options_(std::move(options)) {}

void DesktopNativeServices::Send(std::string_view command, std::string_view parameter) {
    // The test form of a command ("TestADShowVideo") does the same as the command itself here.
    std::string_view cmd = command;
    if (cmd.starts_with("Test") && cmd.size() > 4) cmd.remove_prefix(4);

    if (cmd == "ADShowAlert") {
        ShowToast(parameter);
    } else if (cmd == "ADShowVideo") {
        ShowVideo(parameter);
    } else if (cmd == "onChannelInfo") {
        Post("callChannel", options_.channelJson);
    } else if (cmd == "CustomizeImg") {
        // No pictures on this platform: the game keeps its own background.
        Post("callImgArr", std::string(parameter) + "_Zov_");
    } else if (cmd == "ADShowQuit") {
        if (Engine* e = Engine::current()) e->Quit();
    } else if (cmd == "YinSiZhengCe") {
        if (!options_.headless) privacyOpen_ = true;
    } else if (std::find(kQuietCommands.begin(), kQuietCommands.end(), cmd) != kQuietCommands.end()) {
        // nothing to show on a desktop
    } else {
        Log::Warning("native services: unknown command '" + std::string(command) + "'");
    }
}

void DesktopNativeServices::ShowToast(std::string_view text) {
    if (text.empty()) return;
    std::string t(text.substr(0, kMaxToastLength));
    Log::Info("toast: " + t);
    if (toasts_.size() >= kMaxToasts) toasts_.erase(toasts_.begin());
    toasts_.push_back({std::move(t), options_.toastSeconds});
}

void DesktopNativeServices::ShowVideo(std::string_view tag) {
    // A new video replaces the one on screen without an answer for it: the game has already
    // replaced its pending callback, and an answer now would reach the new request.
    Video v{std::string(tag), 0, 0};
    if (options_.headless) {
        v.remaining = v.length = options_.headlessVideoDelay;
        headlessVideo_ = std::move(v);
    } else {
        v.remaining = v.length = options_.videoSeconds;
        video_ = std::move(v);
    }
}

void DesktopNativeServices::CloseVideo() {
    if (!video_) return;
    std::string tag = video_->tag;
    video_.reset();
    Post("callFail", tag.empty() ? "closed" : tag);
}

void DesktopNativeServices::Tick(float dt) {
    for (auto& t : toasts_) t.remaining -= dt;
    std::erase_if(toasts_, [](const Toast& t) { return t.remaining <= 0; });

    // The answer of a watched video names its tag; it must not be empty, which would read as
    // "not watched".
    if (video_) {
        video_->remaining -= dt;
        if (video_->remaining <= 0) {
            std::string tag = video_->tag;
            video_.reset();
            Post("callMsg", tag.empty() ? "watched" : tag);
        }
    }
    if (headlessVideo_) {
        headlessVideo_->remaining -= dt;
        if (headlessVideo_->remaining <= 0) {
            std::string tag = headlessVideo_->tag.empty() ? "video" : headlessVideo_->tag;
            headlessVideo_.reset();
            if (options_.headlessVideoWatched)
                Post("callMsg", tag);
            else
                Post("callFail", tag);
        }
    }
}

}  // namespace engine
