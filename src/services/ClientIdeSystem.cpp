/*
 * Sends commands to the native services and holds the callbacks of requests that wait for an
 * answer. Each Control overload ends in ClientCell, and those with a callback first store it in
 * one process-wide Pending record. The Answer methods later take the matching callback out, call
 * it if its owner still exists, and report whether a request was waiting. Storing comes before
 * sending and clearing before calling, so an answer given at once, or a callback that makes a new
 * request, finds the record in order.
 */
#include "services/ClientIdeSystem.h"

#include <charconv>
#include <deque>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/NativeServices.h"
#include "engine/storage/Json.h"
#include "progress/PlayerPrefManager.h"
#include "services/PersistentServices.h"

namespace contrail {

using namespace engine;

namespace {

// An owner's liveness as it was when the request was made; no owner means "always call".
struct Guard {
    // Shared with the owner, so ok() can read it after the owner itself has gone.
    std::shared_ptr<bool> alive;
    bool ok() const { return !alive || *alive; }
};
Guard GuardOf(const Object* owner) { return Guard{owner ? owner->aliveToken() : nullptr}; }

struct PendingPicture {
    std::optional<int> number;
    PictureCallback callback;
    Guard guard;
};

struct Pending {
    VideoCallback video;
    Guard videoGuard;
    std::deque<std::pair<ChannelCallback, Guard>> channels;
    std::deque<PendingPicture> pictures;
};
Pending& pending() {
    static Pending p;
    return p;
}

// The whole text must be one number that fits an int: "12" gives 12, while "", "12a", "+5" and
// "3000000000" give nothing.
std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string Command(std::string_view command, bool test) {
    return test ? "Test" + std::string(command) : std::string(command);
}

bool ReadFlag(const Json& v) {
    if (v.isBool()) return v.asBool();
    if (v.isNumber()) return v.asDouble() != 0.0;
    if (v.isString()) return v.str() == "true" || v.str() == "True" || v.str() == "1";
    return false;
}
int ReadInt(const Json& v) {
    if (v.isNumber()) return v.asInt(0);
    if (v.isString()) return ParseInt(v.str()).value_or(0);
    return 0;
}
std::string ReadText(const Json& v) {
    if (v.isString()) return v.str();
    if (v.isInt()) return std::to_string(v.asInt64());
    if (v.isBool()) return v.asBool() ? "true" : "false";
    return {};
}

}  // namespace

std::optional<ChannelObj> ChannelObj::Parse(std::string_view json) {
    auto doc = Json::Parse(json, 16);
    if (!doc || !doc->isObject()) return std::nullopt;
    const Json& j = *doc;
    ChannelObj c;
    c.channelName = ReadText(j["channelName"]);
    c.platform = ReadText(j["platform"]);
    c.mail = ReadText(j["mail"]);
    c.moreGames = ReadFlag(j["moreGames"]);
    c.ysclBtn = ReadFlag(j["ysclBtn"]);
    c.showMail = ReadFlag(j["showMail"]);
    c.showAdIcon = ReadFlag(j["showAdIcon"]);
    c.showExit = ReadFlag(j["showExit"]);
    c.showLogout = ReadFlag(j["showLogout"]);
    c.showSideCard = ReadFlag(j["showSideCard"]);
    c.safeSize = ReadInt(j["safeSize"]);
    c.entrance = ReadText(j["entrance"]);
    c.AGE = ReadInt(j["AGE"]);
    return c;
}

// Installs the platform's services if none are current, so a request needs no set-up call before
// it.
void ClientIdeSystem::ClientCell(std::string_view command, std::string_view parameter) {
    NativeServices* s = NativeServices::current();
    if (!s) s = &services::InstallPlatformServices();
    s->Send(command, parameter);
}

void ClientIdeSystem::Control(std::string_view command) { ClientCell(command, ""); }

void ClientIdeSystem::Control(std::string_view command, std::string_view parameter, bool test) {
    ClientCell(Command(command, test), parameter);
}

void ClientIdeSystem::Control(std::string_view command, int parameter, bool test) {
    Control(command, std::to_string(parameter), test);
}

void ClientIdeSystem::Control(std::string_view command, std::string_view parameter, bool test,
                              VideoCallback callback, const Object* owner) {
    // One video at a time: a newer request takes the place of one still waiting.
    pending().video = std::move(callback);
    // Replaced together with the callback, or the new request would be judged by the old owner.
    pending().videoGuard = GuardOf(owner);
    Control(command, parameter, test);
}

void ClientIdeSystem::Control(std::string_view command, std::string_view parameter, bool test,
                              ChannelCallback callback, const Object* owner) {
    // An empty callback is not queued, because calling an empty std::function throws; the command
    // still goes out.
    if (callback) pending().channels.emplace_back(std::move(callback), GuardOf(owner));
    Control(command, parameter, test);
}

void ClientIdeSystem::Control(std::string_view command, std::string_view parameter, bool test,
                              PictureCallback callback, const Object* owner) {
    // A parameter that is not a number leaves the entry's number empty, so only an answer without
    // a readable number can reach it.
    if (callback) pending().pictures.push_back({ParseInt(parameter), std::move(callback), GuardOf(owner)});
    Control(command, parameter, test);
}

bool ClientIdeSystem::AnswerVideo(bool watched) {
    Pending& p = pending();
    if (!p.video) return false;
    VideoCallback cb = std::move(p.video);
    Guard guard = std::move(p.videoGuard);
    // A moved-from std::function has no specified content, so the slot is emptied by hand. This
    // comes before the call because the callback may ask for the next video, which must stay
    // pending.
    p.video = nullptr;
    p.videoGuard = {};
    // A video watched to the end counts for the daily tasks even when the screen that asked
    // for it has gone meanwhile: the player sat through it.
    if (watched) PlayerPrefManager::setAdWatchCount(PlayerPrefManager::getAdWatchCount() + 1);
    if (guard.ok()) cb(watched);
    return true;
}

bool ClientIdeSystem::AnswerChannel(const ChannelObj& channel) {
    Pending& p = pending();
    if (p.channels.empty()) return false;
    auto [cb, guard] = std::move(p.channels.front());
    p.channels.pop_front();
    if (guard.ok()) cb(channel);
    return true;
}

bool ClientIdeSystem::AnswerPicture(std::optional<int> number, std::shared_ptr<Texture2D> picture) {
    Pending& p = pending();
    auto it = p.pictures.begin();
    // With 1, 2, 2 waiting, an answer for 2 takes the second entry, an answer for 3 takes none,
    // and one without a number takes the first.
    if (number) {
        while (it != p.pictures.end() && it->number != number) ++it;
    }
    if (it == p.pictures.end()) return false;
    PendingPicture entry = std::move(*it);
    // Erased before the call, since a callback that queues another picture would invalidate the
    // iterator.
    p.pictures.erase(it);
    if (entry.guard.ok()) entry.callback(std::move(picture));
    return true;
}

bool ClientIdeSystem::hasPendingVideo() { return static_cast<bool>(pending().video); }
size_t ClientIdeSystem::pendingChannelCount() { return pending().channels.size(); }
size_t ClientIdeSystem::pendingPictureCount() { return pending().pictures.size(); }

// Waiting callbacks are dropped without being called, and an answer that comes afterwards finds
// nothing and gets false.
void ClientIdeSystem::ResetPending() { pending() = Pending{}; }

}  // namespace contrail
