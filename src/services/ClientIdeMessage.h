#pragma once
// The one receiver of the native side's answers. It lives for the whole run (a second copy
// destroys itself) and hands each answer to the request waiting for it. Answers come from
// outside the game, so each is checked: oversized or malformed text is refused with a log line,
// and the waiting request still hears back ("not watched", default settings, no picture).
#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
struct NativeMessage;
}

namespace contrail {

class ClientIdeMessage : public engine::Behaviour {
public:
    /// The receiver of this run; null before it is created.
    static ClientIdeMessage* _instance;

    /// A picture's text (request number, "_Zov_", Base64) may not be longer than this.
    static constexpr size_t kMaxPictureText = 4u << 20;
    /// Channel settings are a handful of fields; anything this long is not them.
    static constexpr size_t kMaxChannelText = 64u << 10;

    /// Non-empty `info`: the pending video was watched. An empty one counts as not watched.
    void callMsg(const std::string& info);
    /// The pending video was not watched.
    void callFail(const std::string& info);
    /// Channel settings as a JSON object, for the oldest pending channel request.
    void callChannel(const std::string& json);
    /// A request number and a Base64 PNG joined by "_Zov_"; an empty picture means none.
    void callImgArr(const std::string& text);

    /// Dispatches one answer by the receiver method it names; unknown names are logged.
    void Receive(const engine::NativeMessage& message);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace contrail
