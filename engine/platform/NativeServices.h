#pragma once
// The phone's native services SDK (ads, rewarded videos, toasts, vibration, quit, channel
// settings) behind one narrow interface. Requests go out as a command with one string; answers
// come back as a message naming a receiver method with one string. Answers may be posted from
// any thread (the phone's SDK calls back on its own), but they reach the receiver only on the
// main thread, at the start of a frame, in the order they arrived.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Texture2D;

/// One answer of the native side: the receiver method it names and its one string.
struct NativeMessage {
    std::string method;
    std::string info;
};

class NativeServices {
public:
    using Receiver = std::function<void(const NativeMessage&)>;

    NativeServices() = default;
    virtual ~NativeServices() = default;
    NativeServices(const NativeServices&) = delete;
    NativeServices& operator=(const NativeServices&) = delete;

    /// A request: `command` names the SDK's entry point, `parameter` is its one string.
    virtual void Send(std::string_view command, std::string_view parameter) = 0;
    /// Once a frame on the main thread, before answers are delivered, with the real seconds
    /// since the last call. Implementations that stand in for the SDK run their timers here.
    virtual void Tick(float realSeconds) {}

    /// Queues an answer for the receiver. Safe from any thread. A flood from a misbehaving SDK
    /// is capped: past kMaxQueuedAnswers the oldest answer is dropped, with a log line.
    void Post(std::string method, std::string info);
    /// Hands queued answers to the receiver, oldest first; answers posted by a receiver while
    /// it runs wait for the next call. Without a receiver they stay queued. Returns how many
    /// were delivered.
    int DeliverAnswers();
    size_t queuedAnswers() const;

    static constexpr size_t kMaxQueuedAnswers = 256;

    /// Makes `services` the implementation every request goes to, replacing (and destroying)
    /// the one before. Queued answers of the old one are dropped with it.
    static NativeServices& Install(std::unique_ptr<NativeServices> services);
    template <class T, class... Args>
    static T& Install(Args&&... args) {
        auto p = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *p;
        Install(std::move(p));
        return ref;
    }
    /// The installed implementation, or null before the first Install.
    static NativeServices* current();
    /// Removes the installed implementation (tests, shutdown).
    static void Uninstall();

    /// The one receiver of answers (the game's answer component). Process-wide, so that it
    /// survives a change of implementation.
    static void SetReceiver(Receiver receiver);
    static void ClearReceiver();
    static bool hasReceiver();

    /// What the frame hook does every frame: Tick the current implementation with the real
    /// time since the previous frame, then deliver its answers. Public for tests that run
    /// without an engine.
    static void PumpFrame(float realSeconds);

private:
    mutable std::mutex mutex_;
    std::deque<NativeMessage> queue_;
};

/// The device's preferred language as a locale tag ("zh_CN", "en_US", "zh-Hant"): the first
/// of the system's preferred locales, else $LC_ALL, $LC_MESSAGES or $LANG; empty when nothing
/// says. Encoding and modifier ("zh_CN.UTF-8@x") are cut off.
std::string SystemLocale();

/// Strict Base64 (standard alphabet, '=' padding optional, whitespace ignored). Nothing when a
/// character is outside the alphabet, the padding is wrong, or the decoded bytes would exceed
/// `maxDecodedBytes`.
std::optional<std::string> DecodeBase64(std::string_view text, size_t maxDecodedBytes);
std::string EncodeBase64(std::string_view bytes);

/// A PNG picture from memory as RGBA pixels; null for anything that is not a readable PNG or
/// is larger than `maxSide` pixels on a side (a hostile header must not allocate gigabytes).
std::shared_ptr<Texture2D> DecodePicture(std::string_view bytes, int maxSide = 4096);

}  // namespace engine
