/*
 * Receives native answers, checks their text and passes them to the matching Answer function of
 * ClientIdeSystem, which holds the waiting callbacks. Awake registers the receiver, and Receive
 * picks a handler by method name. Refused content is replaced by a fallback value rather than
 * dropped, so a waiting request is not left hanging.
 */
#include "services/ClientIdeMessage.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/platform/NativeServices.h"
#include "services/ClientIdeSystem.h"

namespace contrail {

using namespace engine;

ClientIdeMessage* ClientIdeMessage::_instance = nullptr;

namespace {

constexpr std::string_view kPictureSeparator = "_Zov_";

// Accepts only text that is a number from start to end: "2" gives 2, while "", "2x", " 2" and
// values too large for int give nothing.
std::optional<int> ParseNumber(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

void ClientIdeMessage::Awake() {
    if (_instance && _instance != this) {
        Destroy(gameObject());
        return;
    }
    _instance = this;
    DontDestroyOnLoad(gameObject());
    // Registered before "onReady" is sent, so an answer to that command already finds a receiver.
    NativeServices::SetReceiver([this](const NativeMessage& m) { Receive(m); });
    ClientIdeSystem::Control("onReady");
}

void ClientIdeMessage::OnDestroy() {
    // A duplicate never registered itself, so its end must not disconnect the real receiver.
    if (_instance != this) return;
    _instance = nullptr;
    NativeServices::ClearReceiver();
}

void ClientIdeMessage::Receive(const NativeMessage& m) {
    if (m.method == "callMsg") callMsg(m.info);
    else if (m.method == "callFail") callFail(m.info);
    else if (m.method == "callChannel") callChannel(m.info);
    else if (m.method == "callImgArr") callImgArr(m.info);
    else Log::Warning("native answer: unknown method '" + m.method.substr(0, 64) + "' ignored");
}

void ClientIdeMessage::callMsg(const std::string& info) {
    // An empty "watched" is no proof of a watched video: no reward for it.
    bool watched = !info.empty();
    if (!watched) Log::Warning("native answer: empty video result, counted as not watched");
    if (!ClientIdeSystem::AnswerVideo(watched)) Log::Info("native answer: video result without a request");
}

void ClientIdeMessage::callFail(const std::string& info) {
    if (!ClientIdeSystem::AnswerVideo(false)) Log::Info("native answer: video result without a request");
}

void ClientIdeMessage::callChannel(const std::string& json) {
    std::optional<ChannelObj> channel;
    // Size is checked before parsing, so text above 65536 bytes never reaches the JSON parser.
    if (json.size() > kMaxChannelText)
        Log::Warning("native answer: channel settings of " + std::to_string(json.size()) + " bytes refused");
    else if (!(channel = ChannelObj::Parse(json)))
        Log::Warning("native answer: channel settings are not a JSON object, defaults used");
    // Default settings have `showExit` false, so after a refused answer AdShow::AdQuitFrom asks
    // for the native quit dialog.
    if (!ClientIdeSystem::AnswerChannel(channel.value_or(ChannelObj{})))
        Log::Info("native answer: channel settings without a request");
}

// Example: "2_Zov_" followed by Base64 has its separator at 1, so the number is 2 and the data
// starts at 1 + 5 = 6. The number and the picture fail independently: a bad picture still answers
// request 2 with null, and a bad number still delivers the picture, to the oldest request.
void ClientIdeMessage::callImgArr(const std::string& text) {
    std::optional<int> number;
    std::shared_ptr<Texture2D> picture;
    size_t sep = text.find(kPictureSeparator);
    if (sep == std::string::npos) {
        Log::Warning("native answer: picture without its request number");
    } else {
        // Parses at most 16 characters. A longer prefix is rejected below even if its first 16
        // happen to form a number, as that would be a cut-off value.
        number = ParseNumber(std::string_view(text).substr(0, std::min<size_t>(sep, 16)));
        if (!number || sep > 16) {
            number.reset();
            Log::Warning("native answer: unreadable picture request number");
        }
        std::string_view data = std::string_view(text).substr(sep + kPictureSeparator.size());
        if (data.empty()) {
            // No picture on purpose: the caller keeps its default.
        } else if (text.size() > kMaxPictureText) {
            // The limit covers the whole text, number and separator included, and is tested before
            // any decoding.
            Log::Warning("native answer: picture of " + std::to_string(text.size()) + " bytes refused");
        } else if (auto bytes = DecodeBase64(data, kMaxPictureText)) {
            picture = DecodePicture(*bytes);
            if (!picture) Log::Warning("native answer: picture is not a readable PNG");
        } else {
            Log::Warning("native answer: picture is not valid Base64");
        }
    }
    if (!ClientIdeSystem::AnswerPicture(number, std::move(picture)))
        Log::Info("native answer: picture without a request");
}

}  // namespace contrail
