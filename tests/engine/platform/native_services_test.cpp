// The native-services bridge of the engine: the answer queue, the desktop stand-in for the
// phone's SDK, the scripted double for tests, and the decoders for pictures sent as text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Texture2D.h"
#include "engine/platform/NativeServices.h"
#include "engine/platform/NativeServicesDesktop.h"
#include "engine/platform/NativeServicesScripted.h"

using namespace engine;

namespace {

// A 2x2 RGBA picture: red, green / blue, half-transparent white.
constexpr const char* kTinyPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAE0lEQVR4nGP4z8DwHwyBNAg0AABJSQl4KKDbdwAAAABJRU5ErkJggg==";
// A well-formed header claiming 5000x5000 pixels, with next to no data behind it.
constexpr const char* kHugeHeaderPng =
    "iVBORw0KGgoAAAANSUhEUgAAE4gAABOICAYAAABdmIfLAAAADElEQVR4nGNgoAwAAABAAAG3NHzvAAAAAElFTkSuQmCC";

struct Received {
    std::vector<NativeMessage> messages;
};

// Installs the scripted services as the engine's current ones, so both direct calls and the
// engine's own frame reach the same queue.
class NativeQueue : public ::testing::Test {
protected:
    void SetUp() override {
        services = &NativeServices::Install<ScriptedNativeServices>();
        NativeServices::SetReceiver([this](const NativeMessage& m) { got.messages.push_back(m); });
    }
    void TearDown() override {
        // The receiver holds `this`, so it is dropped before the fixture is destroyed. `services`
        // must not be used after Uninstall.
        NativeServices::ClearReceiver();
        NativeServices::Uninstall();
    }
    ScriptedNativeServices* services = nullptr;
    Received got;
};

TEST_F(NativeQueue, AnswersReachTheReceiverInArrivalOrder) {
    services->Answer("callMsg", "Coins");
    services->Answer("callChannel", "{}");
    EXPECT_TRUE(got.messages.empty()) << "answers must wait for the frame";
    EXPECT_EQ(services->DeliverAnswers(), 2);
    ASSERT_EQ(got.messages.size(), 2u);
    EXPECT_EQ(got.messages[0].method, "callMsg");
    EXPECT_EQ(got.messages[0].info, "Coins");
    EXPECT_EQ(got.messages[1].method, "callChannel");
}

TEST_F(NativeQueue, AnswersWaitWhileNoReceiverExists) {
    NativeServices::ClearReceiver();
    services->Answer("callFail", "x");
    // With no receiver the call delivers nothing and keeps the answer queued instead of losing it.
    EXPECT_EQ(services->DeliverAnswers(), 0);
    EXPECT_EQ(services->queuedAnswers(), 1u);
    NativeServices::SetReceiver([this](const NativeMessage& m) { got.messages.push_back(m); });
    // The frame pump delivers the waiting answer by itself; zero elapsed time is enough.
    NativeServices::PumpFrame(0.f);
    ASSERT_EQ(got.messages.size(), 1u);
    EXPECT_EQ(got.messages[0].method, "callFail");
}

TEST_F(NativeQueue, AnAnswerPostedByTheReceiverWaitsForTheNextFrame) {
    // This receiver posts to the queue while it is being emptied. If a delivery also took what
    // arrived during it, a receiver that always replies would never let the frame end.
    NativeServices::SetReceiver([this](const NativeMessage& m) {
        got.messages.push_back(m);
        if (m.method == "first") services->Answer("second", "");
    });
    services->Answer("first", "");
    // Each call returns 1: the first delivers only what was queued when it began, the second
    // delivers the reply.
    EXPECT_EQ(services->DeliverAnswers(), 1);
    EXPECT_EQ(services->DeliverAnswers(), 1);
    ASSERT_EQ(got.messages.size(), 2u);
    EXPECT_EQ(got.messages[1].method, "second");
}

TEST_F(NativeQueue, AFloodOfAnswersKeepsOnlyTheNewest) {
    NativeServices::ClearReceiver();
    // Ten more than the queue holds, so answers "0" to "9" are pushed out and "10" becomes the
    // oldest left.
    const size_t n = NativeServices::kMaxQueuedAnswers + 10;
    for (size_t i = 0; i < n; ++i) services->Answer("callMsg", std::to_string(i));
    EXPECT_EQ(services->queuedAnswers(), NativeServices::kMaxQueuedAnswers);
    NativeServices::SetReceiver([this](const NativeMessage& m) { got.messages.push_back(m); });
    services->DeliverAnswers();
    EXPECT_EQ(got.messages.front().info, "10");
    EXPECT_EQ(got.messages.back().info, std::to_string(n - 1));
}

TEST_F(NativeQueue, TheEngineDeliversAnswersEveryFrame) {
    Engine eng;
    services->Answer("callMsg", "claim");
    // No explicit DeliverAnswers: one engine step must pump the installed services.
    eng.Step();
    ASSERT_EQ(got.messages.size(), 1u);
    EXPECT_EQ(got.messages[0].info, "claim");
}

TEST(ScriptedServices, RecordsRequestsAndAnswersByRule) {
    // Never installed, only used directly. The receiver is static, so this object's answers still
    // reach it.
    ScriptedNativeServices s;
    std::vector<NativeMessage> got;
    NativeServices::SetReceiver([&](const NativeMessage& m) { got.push_back(m); });
    // A rule ties a command to an answer. Only one of the three requests below matches it, so
    // three are recorded but one answer arrives.
    s.AnswerWith("onChannelInfo", "callChannel", R"({"showExit":true})");
    s.Send("onReady", "");
    s.Send("onChannelInfo", "");
    s.Send("ADShowNative", "101");
    EXPECT_EQ(s.requests().size(), 3u);
    EXPECT_EQ(s.Count("onChannelInfo"), 1);
    EXPECT_EQ(s.Last(), (ScriptedNativeServices::Request{"ADShowNative", "101"}));
    s.DeliverAnswers();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "callChannel");
    // The lambda refers to the local `got`, so it cannot stay registered after the test returns.
    NativeServices::ClearReceiver();
}

// --- Desktop stand-in -------------------------------------------------------------------

class DesktopServices : public ::testing::Test {
protected:
    void SetUp() override {
        NativeServices::SetReceiver([this](const NativeMessage& m) { got.push_back(m); });
    }
    void TearDown() override { NativeServices::ClearReceiver(); }
    // Imitates frames: time advances, then answers go out, so an answer caused by a tick arrives
    // in the same round.
    void Run(DesktopNativeServices& s, float seconds, float step = 0.1f) {
        // The small slack stops rounding in the summed steps from adding one tick too many; 1.9 s
        // at 0.1 should be 19 ticks.
        for (float t = 0; t < seconds - 1e-4f; t += step) {
            s.Tick(step);
            s.DeliverAnswers();
        }
    }
    std::vector<NativeMessage> got;
};

TEST_F(DesktopServices, AToastStaysForItsTimeThenGoes) {
    DesktopServicesOptions o;
    o.toastSeconds = 2.f;
    DesktopNativeServices s(o);
    s.Send("ADShowAlert", "领取金币失败!");
    ASSERT_EQ(s.toasts().size(), 1u);
    EXPECT_EQ(s.toasts()[0].text, "领取金币失败!");
    // Still up at 1.9 s of 2; the next call takes it to 2.1 s and past its end.
    Run(s, 1.9f);
    EXPECT_EQ(s.toasts().size(), 1u);
    Run(s, 0.2f);
    EXPECT_TRUE(s.toasts().empty());
}

TEST_F(DesktopServices, ManyToastsKeepTheNewestFew) {
    DesktopNativeServices s;
    // Sent with no time passing, so only the limit on their number can remove toasts, not their
    // age.
    for (int i = 0; i < 10; ++i) s.Send("ADShowAlert", "t" + std::to_string(i));
    ASSERT_EQ(s.toasts().size(), DesktopNativeServices::kMaxToasts);
    EXPECT_EQ(s.toasts().back().text, "t9");
}

TEST_F(DesktopServices, AVideoWatchedToTheEndAnswersWatched) {
    DesktopServicesOptions o;
    o.videoSeconds = 3.f;
    DesktopNativeServices s(o);
    s.Send("TestADShowVideo", "Coins");
    ASSERT_TRUE(s.video());
    EXPECT_EQ(s.video()->tag, "Coins");
    // At 2.5 s of 3 the video is still on screen and silent. The 0.6 s that follow carry it over
    // the end, and that is when the answer is queued.
    Run(s, 2.5f);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(s.video());
    Run(s, 0.6f);
    EXPECT_FALSE(s.video());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "callMsg");
    EXPECT_FALSE(got[0].info.empty()) << "an empty answer would read as not watched";
}

TEST_F(DesktopServices, AVideoClosedEarlyAnswersNotWatched) {
    DesktopNativeServices s;
    s.Send("TestADShowVideo", "sign");
    Run(s, 1.f);
    // Closing queues the failure answer at once, with no Tick needed to produce it.
    s.CloseVideo();
    s.DeliverAnswers();
    EXPECT_FALSE(s.video());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "callFail");
    Run(s, 10.f);
    EXPECT_EQ(got.size(), 1u) << "a closed video must not answer again";
}

TEST_F(DesktopServices, ANewVideoReplacesTheOneOnScreenWithoutAnAnswer) {
    DesktopServicesOptions o;
    o.videoSeconds = 2.f;
    DesktopNativeServices s(o);
    s.Send("TestADShowVideo", "Coins");
    Run(s, 1.5f);
    s.Send("TestADShowVideo", "Brawns");
    EXPECT_EQ(s.video()->tag, "Brawns");
    // The first video would have ended by now, at 1.5 + 1.0 = 2.5 s. The second has its own clock
    // and is only at 1.0 of 2 s.
    Run(s, 1.f);
    EXPECT_TRUE(got.empty()) << "the replaced video must not answer";
    Run(s, 1.1f);
    ASSERT_EQ(got.size(), 1u);
    // The answer carries the tag of the request, which is how the game can tell which reward was
    // earned.
    EXPECT_EQ(got[0].info, "Brawns");
}

TEST_F(DesktopServices, HeadlessVideosAnswerBySettingWithoutAPanel) {
    struct Case {
        bool watched;
        const char* method;
    };
    for (Case c : {Case{true, "callMsg"}, Case{false, "callFail"}}) {
        // The fixture's list outlives each case, so it is emptied for the counts below to start
        // from zero.
        got.clear();
        DesktopServicesOptions o;
        o.headless = true;
        o.headlessVideoWatched = c.watched;
        o.headlessVideoDelay = 0.5f;
        DesktopNativeServices s(o);
        s.Send("TestADShowVideo", "claim");
        EXPECT_FALSE(s.video()) << "no panel when nobody can click it";
        // 0.4 s is short of the 0.5 s delay, and the next 0.2 s passes it. Even without a panel
        // the answer is not immediate.
        Run(s, 0.4f);
        EXPECT_TRUE(got.empty());
        Run(s, 0.2f);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].method, c.method);
    }
}

TEST_F(DesktopServices, ChannelPictureAndQuitRequestsAreAnswered) {
    DesktopServicesOptions o;
    o.channelJson = R"({"showExit":true,"mail":"x@y"})";
    DesktopNativeServices s(o);
    // Both requests queue their answers without a Tick, and they are delivered in the order the
    // requests were sent.
    s.Send("onChannelInfo", "");
    s.Send("CustomizeImg", "3");
    s.DeliverAnswers();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].method, "callChannel");
    EXPECT_EQ(got[0].info, o.channelJson);
    EXPECT_EQ(got[1].method, "callImgArr");
    EXPECT_EQ(got[1].info, "3_Zov_") << "no picture on the desktop, for request 3";

    Engine eng;
    EXPECT_FALSE(eng.quitRequested());
    // Quitting goes straight to the engine: the flag is set before any Tick or delivery.
    s.Send("ADShowQuit", "");
    EXPECT_TRUE(eng.quitRequested());
}

TEST_F(DesktopServices, PrivacyPolicyOpensAPanelUntilClosed) {
    DesktopNativeServices s;
    s.Send("YinSiZhengCe", "");
    EXPECT_TRUE(s.privacyPolicyOpen());
    s.ClosePrivacyPolicy();
    EXPECT_FALSE(s.privacyPolicyOpen());
}

TEST_F(DesktopServices, UnknownCommandsAreLoggedAndIgnored) {
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    DesktopNativeServices s;
    s.Send("onVibrateShort", "");
    EXPECT_TRUE(lines.empty()) << "known requests without a desktop meaning stay quiet";
    s.Send("FormatTheDisk", "now");
    // The sink refers to the local `lines`, so it is removed before the ASSERT below, which could
    // leave the test early.
    Log::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("FormatTheDisk"), std::string::npos);
    EXPECT_TRUE(got.empty());
}

// --- Pictures as text ------------------------------------------------------------------------

TEST(Base64, DecodesTheStandardVectors) {
    struct Case {
        const char* text;
        const char* bytes;
    };
    // Besides the padded forms, line breaks are skipped and missing padding is accepted, as in
    // "Zm9vYg".
    for (Case c : {Case{"", ""}, Case{"Zg==", "f"}, Case{"Zm8=", "fo"}, Case{"Zm9v", "foo"},
                   Case{"Zm9vYg==", "foob"}, Case{"Zm9vYmE=", "fooba"}, Case{"Zm9vYmFy", "foobar"},
                   Case{"Zm9v\nYmFy", "foobar"}, Case{"Zm9vYg", "foob"}}) {
        auto out = DecodeBase64(c.text, 1024);
        ASSERT_TRUE(out) << c.text;
        EXPECT_EQ(*out, c.bytes) << c.text;
        const std::string text = c.text;
        // Only text in the encoder's own form can be compared back: it writes no line breaks and
        // always pads to a multiple of four.
        if (text.find('\n') == std::string::npos && text.size() % 4 == 0) {
            EXPECT_EQ(EncodeBase64(c.bytes), text);
        }
    }
}

TEST(Base64, RefusesWhatNoEncoderWrites) {
    // Covers foreign characters, padding in the middle or of the wrong length, and a lone
    // character, whose 6 bits cannot fill a byte. "Zh==" and "Zm9=" have the right shape but leave
    // non-zero spare bits: h is 33, binary 100001, of which the last four bits belong to no byte.
    for (const char* bad : {"Zm9v!", "Zm=9v", "Z", "Zm9vY===", "Zh==", "Zm9=", "Zg=", "Zm9vYmFy\x01"}) {
        EXPECT_FALSE(DecodeBase64(bad, 1024)) << bad;
    }
}

TEST(Base64, RefusesTextThatDecodesPastTheCap) {
    std::string text = EncodeBase64(std::string(300, 'x'));
    // The cap counts decoded bytes, not characters, and is inclusive: 300 bytes pass at 300 and
    // fail at 299.
    EXPECT_TRUE(DecodeBase64(text, 300));
    EXPECT_FALSE(DecodeBase64(text, 299));
}

TEST(Base64, RoundTripsAnyBytes) {
    std::mt19937 rng(7);
    // Lengths 0 to 299 cover all three padding cases many times, and the fixed seed makes a
    // failure repeatable. The cap passed is the exact size, so it is 0 for the empty string.
    for (int len = 0; len < 300; ++len) {
        std::string bytes(static_cast<size_t>(len), '\0');
        for (char& c : bytes) c = static_cast<char>(rng() & 0xFF);
        auto back = DecodeBase64(EncodeBase64(bytes), bytes.size());
        ASSERT_TRUE(back) << len;
        EXPECT_EQ(*back, bytes) << len;
    }
}

TEST(Picture, DamagedPicturesNeverDecodeToSomethingElse) {
    // Every single-byte corruption either still reads as the same 2x2 picture (the byte was in
    // a part the reader skips) or is refused; it never crashes or yields another size.
    const std::string good = *DecodeBase64(kTinyPng, 1 << 20);
    // Keeps messages below Error about the refused pictures out of the test output; the level is
    // set back to Info at the end.
    Log::SetMinimumLevel(LogLevel::Error);
    std::mt19937 rng(11);
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        // The mask is between 1 and 255, never 0, so the byte really does change every time.
        bad[i] = static_cast<char>(bad[i] ^ static_cast<char>(1 + rng() % 255));
        if (auto tex = DecodePicture(bad)) {
            EXPECT_EQ(tex->width(), 2) << i;
            EXPECT_EQ(tex->height(), 2) << i;
        }
    }
    Log::SetMinimumLevel(LogLevel::Info);
}

TEST(Picture, DecodesAPngIntoPixels) {
    auto bytes = DecodeBase64(kTinyPng, 1 << 20);
    ASSERT_TRUE(bytes);
    auto tex = DecodePicture(*bytes);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 2);
    const auto& px = tex->pixels();
    // Four bytes per pixel, rows from the top: pixel n starts at 4n. Index 5 is therefore green of
    // pixel 1, 10 is blue of pixel 2 and 15 is alpha of pixel 3.
    ASSERT_EQ(px.size(), 16u);
    EXPECT_EQ(px[0], 255);   // top left red
    EXPECT_EQ(px[5], 255);   // top right green
    EXPECT_EQ(px[10], 255);  // bottom left blue
    EXPECT_EQ(px[15], 128);  // bottom right half transparent
}

TEST(Picture, RefusesGarbageTruncationAndGiantHeaders) {
    auto bytes = *DecodeBase64(kTinyPng, 1 << 20);
    EXPECT_FALSE(DecodePicture("not a picture at all"));
    EXPECT_FALSE(DecodePicture(bytes.substr(0, bytes.size() / 2)));
    // The picture is 2 pixels wide, one over the limit of 1 given here.
    EXPECT_FALSE(DecodePicture(bytes, 1)) << "larger than the caller's limit";
    auto huge = DecodeBase64(kHugeHeaderPng, 1 << 20);
    // The text itself is valid Base64, so the refusal below comes from the picture decoder, under
    // its default limit.
    ASSERT_TRUE(huge);
    EXPECT_FALSE(DecodePicture(*huge));
}

// --- Locale ---------------------------------------------------------------------------------

TEST(SystemLocale, ReadsTheEnvironmentWithoutEncoding) {
    struct Saved {
        const char* name;
        std::string value;
        // Tells a variable that was unset from one set to an empty string, since both are stored
        // with an empty value.
        bool had;
    };
    std::vector<Saved> saved;
    for (const char* n : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        const char* v = std::getenv(n);
        // The value is copied into a std::string before unsetenv, because the pointer from getenv
        // may not survive a change to the environment.
        saved.push_back({n, v ? v : "", v != nullptr});
        // All four are cleared so that the machine's own settings cannot outweigh the one variable
        // under test.
        unsetenv(n);
    }
    setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(SystemLocale(), "zh_CN");
    unsetenv("LANG");
    setenv("LC_ALL", "fr_FR.UTF-8@euro", 1);
    // Everything from the dot on is dropped, the "@euro" modifier included.
    EXPECT_EQ(SystemLocale(), "fr_FR");
    unsetenv("LC_ALL");
    setenv("LANG", "C", 1);
    // "C" names no language, so it reads as an empty locale.
    EXPECT_EQ(SystemLocale(), "");
    // The checks above are EXPECTs, which carry on after a failure, so the environment is restored
    // even then.
    for (auto& s : saved) {
        if (s.had) {
            setenv(s.name, s.value.c_str(), 1);
        } else {
            unsetenv(s.name);
        }
    }
}

}  // namespace
