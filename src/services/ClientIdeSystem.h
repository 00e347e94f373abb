#pragma once
// Requests to the native services of the phone. Every request is a command with one string;
// the ones that expect an answer leave a callback here until ClientIdeMessage hears back:
//   - a rewarded video: one pending callback, replaced by a newer request;
//   - channel settings: callbacks answered oldest first;
//   - pictures: callbacks answered by request number.
// A callback registered with an owner is skipped once that owner is destroyed, so a panel that
// closed while its video played is never called.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Object;
class Texture2D;
}  // namespace engine

namespace contrail {

/// The channel's settings. Fields the native side leaves out read as false, 0 or "".
struct ChannelObj {
    std::string channelName;
    std::string platform;
    std::string mail;
    bool moreGames = false;
    bool ysclBtn = false;
    bool showMail = false;
    bool showAdIcon = false;
    /// True: the game's own exit panel; false: the native quit dialog.
    bool showExit = false;
    bool showLogout = false;
    bool showSideCard = false;
    int safeSize = 0;
    std::string entrance;
    int AGE = 0;

    /// Reads the JSON object of a channel answer; nothing for text that is not a JSON object.
    /// Values are read leniently, as SDKs like to send everything as text: a flag may be
    /// true/false, 0/1 or "true"/"1"; a number may be a number or a numeric string.
    static std::optional<ChannelObj> Parse(std::string_view json);
};

using VideoCallback = std::function<void(bool watched)>;
using ChannelCallback = std::function<void(const ChannelObj&)>;
/// Null when no picture came.
using PictureCallback = std::function<void(std::shared_ptr<engine::Texture2D>)>;

class ClientIdeSystem {
public:
    /// Calls the native entry point named by `command` with one string.
    static void ClientCell(std::string_view command, std::string_view parameter);

    static void Control(std::string_view command);
    /// `test` sends the test form of the command: "Test" followed by it.
    static void Control(std::string_view command, std::string_view parameter, bool test = false);
    static void Control(std::string_view command, int parameter, bool test = false);
    static void Control(std::string_view command, std::string_view parameter, bool test,
                        VideoCallback callback, const engine::Object* owner = nullptr);
    static void Control(std::string_view command, std::string_view parameter, bool test,
                        ChannelCallback callback, const engine::Object* owner = nullptr);
    /// `parameter` is the picture's request number; the answer names it again.
    static void Control(std::string_view command, std::string_view parameter, bool test,
                        PictureCallback callback, const engine::Object* owner = nullptr);

    // The answer side, used by ClientIdeMessage.
    /// Calls and clears the pending video callback; false when none was pending.
    static bool AnswerVideo(bool watched);
    /// Hands the settings to the oldest pending channel callback; false when none was pending.
    static bool AnswerChannel(const ChannelObj& channel);
    /// Hands the picture (or null) to the oldest pending callback of request `number`, or to
    /// the oldest pending one of any number when the answer's number could not be read.
    /// False when no callback matched.
    static bool AnswerPicture(std::optional<int> number, std::shared_ptr<engine::Texture2D> picture);

    static bool hasPendingVideo();
    static size_t pendingChannelCount();
    static size_t pendingPictureCount();
    /// Forgets every pending callback (a new run in the same process, tests).
    static void ResetPending();
};

}  // namespace contrail
