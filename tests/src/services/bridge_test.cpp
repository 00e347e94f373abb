// The game's side of the native bridge: what each request sends, and how each answer reaches
// the request waiting for it, including answers that are broken or hostile.
#include <functional>
#include <optional>

#include "ServicesFixture.h"
#include "engine/core/Texture2D.h"
#include "progress/PlayerPrefManager.h"
#include "services/AdShow.h"

namespace contrail::testing {
namespace {

using namespace engine;
using Request = ScriptedNativeServices::Request;

// A 2x2 PNG, as the native side would send it.
constexpr const char* kTinyPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAE0lEQVR4nGP4z8DwHwyBNAg0AABJSQl4KKDbdwAAAABJRU5ErkJggg==";

// --- Requests --------------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    std::function<void()> call;
    // The complete list in order, so an additional or missing request fails the row as surely as a
    // wrong one.
    std::vector<Request> sent;
};

// Each row runs one call on a fresh fixture without a receiver. The scripted services record what
// was sent, and no answer comes, so only the outgoing half of the bridge is tested here.
class Requests : public ServicesTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Requests, EachOccasionSendsItsCommand) {
    GetParam().call();
    EXPECT_EQ(scripted->requests(), GetParam().sent);
}

// Each row pairs an occasion with its exact command and text. `AdPause` sends two commands, and
// their order counts. The last row shows the rule behind the names with a prefix: passing true to
// `Control` puts `Test` before the command, and the number 7 travels as text.
INSTANTIATE_TEST_SUITE_P(
    AdShowTable, Requests,
    ::testing::Values(
        PlacementCase{"AdCom", AdShow::AdCom, {{"ADShowNative", "101"}}},
        PlacementCase{"AdLoad", AdShow::AdLoad, {{"ADShowNative", "102"}}},
        PlacementCase{"AdLoadEnd", AdShow::AdLoadEnd, {{"ADShowNative", "144"}}},
        PlacementCase{"AdWin", AdShow::AdWin, {{"TestADShowNative", "103"}}},
        PlacementCase{"AdLost", AdShow::AdLost, {{"TestADShowNative", "104"}}},
        PlacementCase{"AdLevelChoose", AdShow::AdLevelChoose, {{"ADShowNative", "105"}}},
        PlacementCase{"AdHome", AdShow::AdHome, {{"ADShowNative", "106"}}},
        PlacementCase{"AdInGame", AdShow::AdInGame, {{"ADShowNative", "108"}}},
        PlacementCase{"AdPause", AdShow::AdPause, {{"ADShowNative", "101"}, {"TestADInterstitial", ""}}},
        PlacementCase{"AdQuit", AdShow::AdQuit, {{"ADShowQuit", ""}}},
        PlacementCase{"AdLogout", AdShow::AdLogout, {{"onLogout", ""}}},
        PlacementCase{"AdYscl", AdShow::AdYscl, {{"YinSiZhengCe", ""}}},
        PlacementCase{"AdMore", AdShow::AdMore, {{"ADShowMoreExciting", ""}}},
        PlacementCase{"AdSideBar", AdShow::AdSideBar, {{"onShowSideCardView", ""}}},
        PlacementCase{"AdvibShort", AdShow::AdvibShort, {{"onVibrateShort", ""}}},
        PlacementCase{"AdIcon", AdShow::AdIcon, {{"showIconNavtive", "0_100"}}},
        PlacementCase{"AdOperate", [] { AdShow::AdOperate(3); }, {{"onReqOperate", "3"}}},
        PlacementCase{"AdAlertEnglish",
                      [] {
                          // The language is set inside the call because `SetUp` runs before it and
                          // puts it back to 0. With 0 the second text is sent, with 1 the first.
                          LanguageManager::mLanguage = 0;
                          AdShow::AdAlert("领取金币失败!", "Failed to collect coins!");
                      },
                      {{"ADShowAlert", "Failed to collect coins!"}}},
        PlacementCase{"AdAlertChinese",
                      [] {
                          LanguageManager::mLanguage = 1;
                          AdShow::AdAlert("领取金币失败!", "Failed to collect coins!");
                      },
                      {{"ADShowAlert", "领取金币失败!"}}},
        PlacementCase{"AdVideo", [] { AdShow::AdVideo("Brawns", [](bool) {}); }, {{"TestADShowVideo", "Brawns"}}},
        PlacementCase{"AdChannel", [] { AdShow::AdChannel([](const ChannelObj&) {}); }, {{"onChannelInfo", ""}}},
        PlacementCase{"AdImage", [] { AdShow::AdImage(3, [](std::shared_ptr<Texture2D>) {}); },
                      {{"CustomizeImg", "3"}}},
        PlacementCase{"ControlTestFlag", [] { ClientIdeSystem::Control("Foo", 7, true); }, {{"TestFoo", "7"}}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// --- Receiver ---------------------------------------------------------------------------------

using Receiver = ServicesTest;

// The receiver announces itself while it is being made, before any frame. The second copy must
// leave `_instance` alone and send no `onReady`. It is given one frame to go, after which one
// receiver is left.
TEST_F(Receiver, AnnouncesItselfOnceAndASecondCopyRemovesItself) {
    ClientIdeMessage* first = MakeReceiver();
    EXPECT_EQ(ClientIdeMessage::_instance, first);
    EXPECT_EQ(scripted->Count("onReady"), 1);
    ClientIdeMessage* second = MakeReceiver();
    Step();
    EXPECT_EQ(ClientIdeMessage::_instance, first);
    EXPECT_EQ(scripted->Count("onReady"), 1);
    EXPECT_EQ(FindObjectsOfType<ClientIdeMessage>(true).size(), 1u);
    (void)second;
}

TEST_F(Receiver, UnknownAnswersAreLoggedAndTouchNothing) {
    MakeReceiver();
    int calls = 0;
    AdShow::AdVideo("coin", [&](bool) { ++calls; });
    // Capturing starts after the request, so the line found below comes from the answer. The video
    // must stay pending, since an answer of an unknown kind says nothing about it.
    CaptureLog();
    scripted->Answer("callSomethingElse", "1");
    Step();
    EXPECT_TRUE(Logged("callSomethingElse"));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ClientIdeSystem::hasPendingVideo());
}

// --- Rewarded videos ---------------------------------------------------------------------------

using Videos = ServicesTest;

// Only `callMsg` with some text counts as watched. `callFail` gives false with or without a
// reason, and so does `callMsg` with empty text.
TEST_F(Videos, TheAnswerReachesTheCallbackOnceAndClearsIt) {
    MakeReceiver();
    struct Case {
        const char* method;
        const char* info;
        bool watched;
    };
    // An empty "watched" proves nothing and pays nothing.
    for (Case c : {Case{"callMsg", "Coins", true}, Case{"callFail", "closed", false}, Case{"callFail", "", false},
                   Case{"callMsg", "", false}}) {
        std::vector<bool> got;
        AdShow::AdVideo("Coins", [&](bool w) { got.push_back(w); });
        scripted->Answer(c.method, c.info);
        // Both answers are waiting when the frame runs, so the first must clear the pending
        // request before the second is handled. Otherwise `got` would hold two entries.
        scripted->Answer(c.method, c.info);  // a repeated answer finds nothing pending
        Step();
        ASSERT_EQ(got.size(), 1u) << c.method << " '" << c.info << "'";
        EXPECT_EQ(got[0], c.watched) << c.method << " '" << c.info << "'";
        EXPECT_FALSE(ClientIdeSystem::hasPendingVideo());
    }
}

TEST_F(Videos, ANewRequestReplacesThePendingOne) {
    MakeReceiver();
    int first = 0, second = 0;
    AdShow::AdVideo("sign", [&](bool) { ++first; });
    // A watched answer adds 1 and any other adds 100, so a final 1 proves a single call with true.
    // Two calls would give 2, 101 or 200.
    AdShow::AdVideo("Draws", [&](bool w) { second += w ? 1 : 100; });
    scripted->Answer("callMsg", "Draws");
    Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Videos, AnAnswerForAClosedPanelIsNotDelivered) {
    MakeReceiver();
    GameObject* panel = GameObject::Create("GetCoinsPanel");
    bool called = false;
    // The panel is passed as the owner of the request. Once it is destroyed the callback must not
    // run, as it may use what went with the panel, but the answer still uses up the request.
    AdShow::AdVideo("Coins", [&](bool) { called = true; }, panel);
    Object::Destroy(panel);
    Step();
    scripted->Answer("callMsg", "Coins");
    Step();
    EXPECT_FALSE(called);
    EXPECT_FALSE(ClientIdeSystem::hasPendingVideo());
}

// The count goes 0, 1, 2: a failed video adds nothing, a repeated answer adds nothing, and a video
// whose panel has gone still adds one. Counting therefore cannot be left to the callback, which
// does not run in that last case.
TEST_F(Videos, OnlyVideosWatchedToTheEndCountForTheDailyTasks) {
    MakeReceiver();
    AdShow::AdVideo("Coins", [](bool) {});
    scripted->Answer("callFail", "closed");
    Step();
    EXPECT_EQ(PlayerPrefManager::getAdWatchCount(), 0);
    AdShow::AdVideo("Coins", [](bool) {});
    scripted->Answer("callMsg", "Coins");
    scripted->Answer("callMsg", "Coins");  // nothing pending for the repeat
    Step();
    EXPECT_EQ(PlayerPrefManager::getAdWatchCount(), 1);
    // Watched, though the screen that asked has gone: the player still sat through it.
    GameObject* panel = GameObject::Create("SignPanel");
    AdShow::AdVideo("sign", [](bool) {}, panel);
    Object::Destroy(panel);
    Step();
    scripted->Answer("callMsg", "sign");
    Step();
    EXPECT_EQ(PlayerPrefManager::getAdWatchCount(), 2);
}

TEST_F(Videos, AnswersBeforeTheReceiverExistsWaitForIt) {
    bool got = false;
    AdShow::AdVideo("claim", [&](bool w) { got = w; });
    // The answer arrives while nothing can take it. It must be kept through the frame that follows
    // and be delivered in the first frame after the receiver is made.
    scripted->Answer("callMsg", "claim");
    Step();
    EXPECT_FALSE(got);
    MakeReceiver();
    Step();
    EXPECT_TRUE(got);
}

// --- Channel settings --------------------------------------------------------------------------

using Channel = ServicesTest;

TEST_F(Channel, MissingKeysReadAsFalseZeroAndEmpty) {
    // Besides the missing keys, this shows that a number sent as text is read: `AGE` is "3" in
    // quotes and comes out as 3.
    auto c = ChannelObj::Parse(R"({"showExit":true,"mail":"help@example.org","AGE":"3"})");
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->showExit);
    EXPECT_EQ(c->mail, "help@example.org");
    EXPECT_EQ(c->AGE, 3);
    EXPECT_FALSE(c->showLogout);
    EXPECT_FALSE(c->showSideCard);
    EXPECT_FALSE(c->moreGames);
    EXPECT_EQ(c->safeSize, 0);
    EXPECT_EQ(c->channelName, "");
    EXPECT_EQ(c->entrance, "");
}

TEST_F(Channel, FlagsAndNumbersAreReadLeniently) {
    struct Case {
        const char* json;
        bool showExit;
        int safeSize;
    };
    // For the flag, 1, "1" and "true" count as true, while 0, "false" and an array count as false.
    // For the number, "12" gives 12, while "x" and null give 0. None of these makes the whole text
    // fail, so one odd value does not cost the others.
    for (Case c : {Case{R"({"showExit":1,"safeSize":40})", true, 40}, Case{R"({"showExit":"true","safeSize":"12"})", true, 12},
                   Case{R"({"showExit":"1"})", true, 0}, Case{R"({"showExit":"false","safeSize":"x"})", false, 0},
                   Case{R"({"showExit":0,"safeSize":null})", false, 0}, Case{R"({"showExit":[true]})", false, 0}}) {
        auto ch = ChannelObj::Parse(c.json);
        ASSERT_TRUE(ch) << c.json;
        EXPECT_EQ(ch->showExit, c.showExit) << c.json;
        EXPECT_EQ(ch->safeSize, c.safeSize) << c.json;
    }
}

// Channel requests form a queue, unlike videos, where a new request replaces the old one. The
// first answer goes to `a` and the second to `b`. The third finds the queue empty and is dropped.
TEST_F(Channel, TheOldestPendingRequestGetsTheAnswerThenIsDropped) {
    MakeReceiver();
    std::vector<std::string> order;
    AdShow::AdChannel([&](const ChannelObj& c) { order.push_back("a:" + c.mail); });
    AdShow::AdChannel([&](const ChannelObj& c) { order.push_back("b:" + c.mail); });
    scripted->Answer("callChannel", R"({"mail":"1"})");
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"a:1"}));
    scripted->Answer("callChannel", R"({"mail":"2"})");
    scripted->Answer("callChannel", R"({"mail":"3"})");
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"a:1", "b:2"}));
    EXPECT_EQ(ClientIdeSystem::pendingChannelCount(), 0u);
}

TEST_F(Channel, BrokenOrOversizedSettingsAreRefusedAndTheRequestGetsDefaults) {
    MakeReceiver();
    // The padding alone is as long as the limit, so the whole text is over it. It is otherwise
    // well formed and sets `showExit` to true, so only a refusal because of its length can lead to
    // the false expected below.
    const std::string oversized = R"({"showExit":true,"pad":")" + std::string(ClientIdeMessage::kMaxChannelText, 'x') + "\"}";
    for (const std::string& bad : {std::string("{\"showExit\":tru"), std::string("[1,2,3]"), std::string(""),
                                   std::string("\"text\""), oversized}) {
        std::optional<ChannelObj> got;
        AdShow::AdChannel([&](const ChannelObj& c) { got = c; });
        // Lines from the case before are removed, so each bad text must produce its own log entry.
        logLines.clear();
        CaptureLog();
        scripted->Answer("callChannel", bad);
        Step();
        ASSERT_TRUE(got) << bad.substr(0, 40);
        EXPECT_FALSE(got->showExit) << bad.substr(0, 40);
        EXPECT_TRUE(Logged("channel settings")) << bad.substr(0, 40);
    }
}

TEST_F(Channel, QuittingFollowsTheChannelsExitSetting) {
    MakeReceiver();
    struct Case {
        const char* json;
        bool ownPanel;
    };
    for (Case c : {Case{R"({"showExit":true})", true}, Case{R"({"showExit":false})", false}, Case{"{}", false}}) {
        // Requests from earlier rounds are forgotten, so `Last` and `Count` speak of this round
        // only.
        scripted->ClearRequests();
        bool panel = false;
        // Quitting first asks for the channel settings and decides when they arrive. Just one of
        // two things then happens: the game's own panel opens or `ADShowQuit` is sent. Empty
        // settings read as false and so lead to the native quit.
        AdShow::AdQuitFrom([&] { panel = true; });
        EXPECT_EQ(scripted->Last(), (Request{"onChannelInfo", ""}));
        scripted->Answer("callChannel", c.json);
        Step();
        EXPECT_EQ(panel, c.ownPanel) << c.json;
        EXPECT_EQ(scripted->Count("ADShowQuit"), c.ownPanel ? 0 : 1) << c.json;
    }
}

// Ten frames without an answer must neither open the panel nor send the native quit. The request
// stays in the queue, so a later answer can still settle it.
TEST_F(Channel, WithoutAnAnswerTheQuitRequestWaits) {
    MakeReceiver();
    bool panel = false;
    AdShow::AdQuitFrom([&] { panel = true; });
    Step(10);
    EXPECT_FALSE(panel);
    EXPECT_EQ(scripted->Count("ADShowQuit"), 0);
    EXPECT_EQ(ClientIdeSystem::pendingChannelCount(), 1u);
}

// --- Pictures ---------------------------------------------------------------------------------

using Pictures = ServicesTest;

TEST_F(Pictures, APictureReachesTheRequestOfItsNumber) {
    MakeReceiver();
    std::shared_ptr<Texture2D> menu, loading;
    bool menuCalled = false, loadingCalled = false;
    AdShow::AdImage(2, [&](std::shared_ptr<Texture2D> t) { loading = t; loadingCalled = true; });
    AdShow::AdImage(3, [&](std::shared_ptr<Texture2D> t) { menu = t; menuCalled = true; });
    // An answer is the request number, the separator `_Zov_` and the picture in Base64. Picture 3
    // is answered first though it was asked for second, so the match is by number and not by age
    // as with channel settings.
    scripted->Answer("callImgArr", std::string("3_Zov_") + kTinyPng);
    Step();
    ASSERT_TRUE(menuCalled);
    ASSERT_TRUE(menu);
    // The width of 2 shows that the picture was really decoded.
    EXPECT_EQ(menu->width(), 2);
    EXPECT_FALSE(loadingCalled);
    scripted->Answer("callImgArr", "2_Zov_");
    Step();
    EXPECT_TRUE(loadingCalled);
    EXPECT_FALSE(loading) << "an empty picture means none: the caller keeps its default";
}

TEST_F(Pictures, HostilePicturesAreRefusedAndTheRequestHearsNoPicture) {
    MakeReceiver();
    struct Case {
        const char* name;
        std::string text;
        const char* log;
    };
    // The payload is made of a valid Base64 character and is already as long as the limit, so with
    // the prefix it goes over. It is the size that must be refused, before the content matters.
    const std::string huge = "3_Zov_" + std::string(ClientIdeMessage::kMaxPictureText, 'A');
    // This decodes as Base64 but is not a PNG, so it gets past the first check and must fail at
    // the next.
    const std::string notPng = std::string("3_Zov_") + EncodeBase64("GIF89a and so on");
    for (const Case& c : {Case{"bad base64", "3_Zov_iVBOR$$$$", "Base64"}, Case{"oversized", huge, "refused"},
                          Case{"not a png", notPng, "PNG"}, Case{"no separator", "3iVBORw0KGgo", "request number"},
                          Case{"bad number", std::string("x_Zov_") + kTinyPng, "request number"}}) {
        bool called = false;
        // It starts as a real texture, so finding it empty afterwards proves that the callback ran
        // and was handed no picture.
        std::shared_ptr<Texture2D> got = Texture2D::Create(1, 1);
        AdShow::AdImage(3, [&](std::shared_ptr<Texture2D> t) { called = true; got = t; });
        logLines.clear();
        CaptureLog();
        scripted->Answer("callImgArr", c.text);
        Step();
        EXPECT_TRUE(called) << c.name;
        // In this row the picture itself is sound and only the number is unreadable, so what the
        // callback receives is left open. The call, the log line and the emptied queue are still
        // checked.
        if (std::string(c.name) != "bad number") {
            EXPECT_FALSE(got) << c.name;
        }
        EXPECT_TRUE(Logged(c.log)) << c.name;
        EXPECT_EQ(ClientIdeSystem::pendingPictureCount(), 0u) << c.name;
    }
}

}  // namespace
}  // namespace contrail::testing
