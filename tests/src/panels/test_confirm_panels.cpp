// The quit and log-out confirmations as pop-ups: what each answer asks of the native side,
// that either way out closes the question, and that keys and gamepad answer it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/NativeServices.h"
#include "engine/platform/NativeServicesScripted.h"
#include "engine/ui/UI.h"
#include "panels/ExitPanel.h"
#include "panels/KeyNav.h"
#include "panels/LogoutPanel.h"
#include "panels/StartupPanels.h"
#include "panels/UIManager.h"
#include "panels/UiKit.h"
#include "services/ClientIdeSystem.h"

using namespace engine;
using namespace contrail;

namespace {

// Turns queued names into presses that last one frame. A name queued before a step goes down at
// the start of that step and comes up at the start of the next.
struct Presses : EngineSystem {
    std::vector<std::string> keys, pad, held, heldPad;
    void BeginFrame() override {
        Gamepad::Feed::BeginFrame();
        // Last frame's keys are released before new ones go down, so the same key queued twice in
        // a row gives two presses instead of one long hold.
        for (auto& k : held) Input::Feed::Key(k, false);
        for (auto& b : heldPad) Gamepad::Feed::Button(0, b, false);
        // The exchange empties the queue as it is taken, so each queued press is fed once.
        held = std::exchange(keys, {});
        heldPad = std::exchange(pad, {});
        for (auto& k : held) Input::Feed::Key(k, true);
        for (auto& b : heldPad) Gamepad::Feed::Button(0, b, true);
    }
};

class ConfirmPanels : public ::testing::Test {
protected:
    void SetUp() override {
        // The input feeds are static and outlive the engine, so they are reset at both ends of a
        // test.
        Input::Feed::Reset();
        Gamepad::Feed::Reset();
        // Pad 0 is the one Presses feeds its buttons to.
        Gamepad::Feed::Connect(0, "test pad");
        ClientIdeSystem::ResetPending();
        eng = std::make_unique<Engine>();
        engine::ui::EnsureSystem();
        // Shared between the engine, which steps it, and Press(), which queues on it.
        presses = std::make_shared<Presses>();
        eng->AddSystem(presses);
        scripted = &NativeServices::Install<ScriptedNativeServices>();
        RegisterStartupPanels();
    }
    void TearDown() override {
        // The engine goes first, so that whatever it tears down still finds the native services
        // installed.
        eng.reset();
        NativeServices::Uninstall();
        ClientIdeSystem::ResetPending();
        Input::Feed::Reset();
        Gamepad::Feed::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Step(1.f / 60.f);
    }
    // A "pad:" prefix sends the rest of the name to the gamepad, so "pad:dpleft" presses dpleft;
    // other names are keys.
    void Press(const std::string& what) {
        if (what.rfind("pad:", 0) == 0) presses->pad.push_back(what.substr(4));
        else presses->keys.push_back(what);
        // One frame for the press and one for the release.
        Frames(2);
    }
    std::unique_ptr<Engine> eng;
    std::shared_ptr<Presses> presses;
    ScriptedNativeServices* scripted = nullptr;
};

}  // namespace

TEST_F(ConfirmPanels, EachAnswerAsksTheNativeSideForItsOwnThingOrNothing) {
    struct Case {
        const char* panel;
        bool confirm;
        const char* command;  // "" for nothing
        bool closes;
    };
    const Case cases[] = {
        {"ExitPanel", true, "ADShowQuit", false},  // the app goes; nothing to close
        {"ExitPanel", false, "", true},
        {"LogoutPanel", true, "onLogout", true},
        {"LogoutPanel", false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + (c.confirm ? " yes" : " no"));
        // The recorder lasts for the whole test, so each row starts with an empty list.
        scripted->ClearRequests();
        BasePanel* p = UIManager::Instance().ShowPanel(c.panel);
        ASSERT_NE(p, nullptr);
        Frames(30);
        // The panel comes back as its base type. Only the cast that matches its real class
        // succeeds, so one of these two lines acts.
        if (auto* e = dynamic_cast<ExitPanel*>(p)) c.confirm ? e->Confirm() : e->Close();
        if (auto* l = dynamic_cast<LogoutPanel*>(p)) c.confirm ? l->Confirm() : l->Close();
        if (*c.command) {
            EXPECT_EQ(scripted->Count(c.command), 1);
            // The count proves that the command was sent once, and the total that nothing else was
            // sent with it.
            EXPECT_EQ(scripted->requests().size(), 1u);
        } else {
            EXPECT_TRUE(scripted->requests().empty());
        }
        Frames(40);
        EXPECT_EQ(UIManager::Instance().IsOpen(c.panel), !c.closes);
        // Hides the quit panel left open by its yes answer, so the next row opens a new question.
        UIManager::Instance().HidePanel(c.panel);
        Frames(40);
    }
}

TEST_F(ConfirmPanels, KeysAndGamepadAnswer) {
    struct Case {
        const char* panel;
        std::vector<std::string> presses;
        const char* command;  // "" when the answer is no
    };
    // Return alone confirms, so the yes button is selected at first. Left, or dpleft on the pad,
    // moves to the no button before the press that answers.
    const Case cases[] = {
        {"ExitPanel", {"return"}, "ADShowQuit"},   {"ExitPanel", {"pad:a"}, "ADShowQuit"},
        {"ExitPanel", {"escape"}, ""},             {"ExitPanel", {"pad:b"}, ""},
        {"ExitPanel", {"left", "return"}, ""},     {"LogoutPanel", {"return"}, "onLogout"},
        {"LogoutPanel", {"pad:dpleft", "pad:a"}, ""}, {"LogoutPanel", {"escape"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " " + c.presses.front());
        scripted->ClearRequests();
        ASSERT_NE(UIManager::Instance().ShowPanel(c.panel), nullptr);
        Frames(30);
        for (const std::string& p : c.presses) Press(p);
        if (*c.command) {
            EXPECT_EQ(scripted->Count(c.command), 1);
        } else {
            EXPECT_TRUE(scripted->requests().empty());
        }
        Frames(40);
        // Only the no answers are checked for closing, because a confirmed quit leaves its panel
        // open.
        if (!*c.command) {
            EXPECT_FALSE(UIManager::Instance().IsOpen(c.panel));
        }
        UIManager::Instance().HidePanel(c.panel);
        Frames(40);
    }
}

// The key that opens a question must not also answer it, and a question over a screen takes
// the keys from the screen until it closes.
TEST_F(ConfirmPanels, TheNewestScreenHasTheKeysAndNotOnTheFrameItCame) {
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<Canvas>();
    RectTransform::Of(screen);
    int screenPresses = 0;
    // The handler opens the question while return is still down, which is the case where one press
    // could reach both screens.
    Button* b = contrail::ui::MakeButton("Quit", screen->transform(), {0.5f, 0.5f}, {0, 0}, {300, 100}, "QUIT",
                               Color::white(), [&] {
                                   ++screenPresses;
                                   UIManager::Instance().ShowPanel<ExitPanel>();
                               });
    auto* nav = screen->AddComponent<KeyNav>();
    nav->buttons = {b};
    Frames(2);
    Press("return");
    EXPECT_EQ(screenPresses, 1);
    ASSERT_TRUE(UIManager::Instance().IsOpen("ExitPanel"));
    // Press() steps two frames, so the question has already lived through the frame it came on
    // without taking return as its yes.
    EXPECT_EQ(scripted->Count("ADShowQuit"), 0);
    EXPECT_FALSE(nav->hasKeys());
    Frames(30);
    Press("escape");
    Frames(40);
    EXPECT_FALSE(UIManager::Instance().IsOpen("ExitPanel"));
    // The escape went to the question alone, and the screen's own button was not pressed again.
    EXPECT_EQ(screenPresses, 1);
    EXPECT_TRUE(nav->hasKeys());
}
