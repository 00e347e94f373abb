// Answers of the phone's native side, which the game does not control: channel settings as
// JSON, pictures as a request number and Base64 PNG joined by "_Zov_", and the video results.
// The first input byte picks the receiver method, the rest is its one string; each answer goes
// through the same queue and receiver the game uses. Whatever arrives, the request waiting for
// it must hear back exactly once, and a picture handed over must be one the game can draw.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Texture2D.h"
#include "engine/platform/NativeServices.h"
#include "engine/platform/NativeServicesScripted.h"
#include "services/ClientIdeMessage.h"
#include "services/ClientIdeSystem.h"

using namespace engine;
using contrail::ChannelObj;
using contrail::ClientIdeMessage;
using contrail::ClientIdeSystem;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "native answer: %s\n", what);
    std::abort();
}

// The stand-in for the phone's side; it records every request, so each input starts afresh.
ScriptedNativeServices& Native() {
    static ScriptedNativeServices* native = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        ScriptedNativeServices& s = NativeServices::Install<ScriptedNativeServices>();
        static ClientIdeMessage receiver;  // answers need no scene
        NativeServices::SetReceiver([](const NativeMessage& m) { receiver.Receive(m); });
        return &s;
    }();
    native->ClearRequests();
    return *native;
}

void CheckPicture(const std::shared_ptr<Texture2D>& t) {
    if (!t) return;
    if (t->width() <= 0 || t->height() <= 0 || t->width() > 4096 || t->height() > 4096)
        Fail("picture of a refused size handed over");
    if (t->pixels().size() != static_cast<size_t>(t->width()) * t->height() * 4)
        Fail("picture pixels do not match its size");
}

// Base64 on its own: what decodes must encode to text that decodes to the same bytes, and any
// bytes must survive our own encoder.
void Base64(std::string_view bytes) {
    if (auto decoded = DecodeBase64(bytes, 1u << 20)) {
        auto again = DecodeBase64(EncodeBase64(*decoded), 1u << 20);
        if (!again || *again != *decoded) Fail("base64 does not survive a re-encode");
        if (decoded->size() > 1u << 20) Fail("base64 cap not kept");
        CheckPicture(DecodePicture(*decoded));
    }
    auto round = DecodeBase64(EncodeBase64(bytes), bytes.size());
    if (!round || *round != bytes) Fail("base64 loses bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    ScriptedNativeServices& native = Native();
    static constexpr const char* kMethods[] = {"callChannel", "callImgArr", "callMsg", "callFail"};
    const uint8_t pick = data[0];
    const std::string info(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string method = pick < 240 ? kMethods[pick % 4] : info.substr(0, 8);

    ClientIdeSystem::ResetPending();
    int videos = 0, channels = 0, pictures = 0;
    ClientIdeSystem::Control("Video", "", false, [&](bool) { ++videos; });
    ClientIdeSystem::Control("Channel", "", false, [&](const ChannelObj& c) {
        ++channels;
        (void)c.channelName.size();
    });
    // Two pictures waiting; an answer whose number is unreadable goes to the older one.
    for (const char* number : {"3", "7"})
        ClientIdeSystem::Control("Image", number, false, [&](std::shared_ptr<Texture2D> t) {
            ++pictures;
            CheckPicture(t);
        });

    native.Post(method, info);
    if (native.DeliverAnswers() != 1) Fail("the answer was not delivered");

    if (method == "callChannel" && channels != 1) Fail("the channel request did not hear back");
    if ((method == "callMsg" || method == "callFail") && videos != 1)
        Fail("the video request did not hear back");
    if (method == "callImgArr") {
        // An unreadable request number goes to the oldest waiting picture; a readable one to
        // the request of that number, and to nobody when none waits for it.
        const size_t sep = info.find("_Zov_");
        std::optional<int> number;
        if (sep != std::string::npos && sep > 0 && sep <= 16) {
            int v = 0;
            auto [end, ec] = std::from_chars(info.data(), info.data() + sep, v);
            if (ec == std::errc() && end == info.data() + sep) number = v;
        }
        const int answered = !number || *number == 3 || *number == 7 ? 1 : 0;
        if (pictures != answered) Fail("the picture answer reached the wrong number of requests");
    }
    if (videos > 1 || channels > 1) Fail("one answer called back twice");

    if (pick >= 200 && pick < 240) Base64(info);
    ClientIdeSystem::ResetPending();
    return 0;
}
