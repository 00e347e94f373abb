// The scripted player: what its lines mean, and that it plays through the same devices a
// person uses, so a click reaches only a button a finger could reach.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "scenes/InputScript.h"

using namespace contrail;
using namespace engine;

// The text has nine lines but yields seven commands: the comment and the blank line produce none,
// yet both still count as lines. The trailing comment after quit is dropped too, since quit
// accepts no argument.
TEST(InputScriptParse, ReadsEveryCommandAndRefusesBadLines) {
    std::string error;
    auto ok = ParseInputScript(
        "# a comment\n\nwait 1.5\nkey return\npad dpleft\nclick Mode/Flying Mission\n"
        "until scene GamePlay within 120\nuntil button Next\nquit  # done\n",
        error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->size(), 7u);
    using K = InputCommand::Kind;
    const K kinds[] = {K::Wait, K::Key, K::Pad, K::Click, K::UntilScene, K::UntilButton, K::Quit};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ((*ok)[i].kind, kinds[i]) << i;
    EXPECT_DOUBLE_EQ((*ok)[0].seconds, 1.5);
    // A name may hold spaces and a path slash; for a click it runs to the end of the line or to
    // the word "within".
    EXPECT_EQ((*ok)[3].name, "Mode/Flying Mission");
    EXPECT_EQ((*ok)[4].name, "GamePlay");
    EXPECT_DOUBLE_EQ((*ok)[4].seconds, 120);
    EXPECT_DOUBLE_EQ((*ok)[5].seconds, 30) << "the default limit";
    EXPECT_EQ((*ok)[6].line, 9);

    struct Bad {
        const char* text;
        const char* says;
    } bad[] = {
        {"fly 3\n", "line 1: unknown command 'fly'"},
        {"wait\n", "line 1: wait takes seconds"},
        {"\nwait -2\n", "line 2: wait takes seconds"},
        {"click\n", "line 1: click needs a button name"},
        {"until GamePlay\n", "line 1: until takes"},
        {"click Next within soon\n", "line 1: 'within' takes seconds"},
        {"quit now\n", "line 1: quit takes nothing"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        // Cleared for every case, so that a message left by the previous one cannot satisfy the
        // search below.
        error.clear();
        EXPECT_FALSE(ParseInputScript(b.text, error));
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

namespace {

// A canvas with two counting buttons, one of them under a card. The engine is a member
// initialiser, so it exists before the constructor body creates any objects. The buttons hold
// references to the counters, so a Playground must stay where it was built while they can still be
// clicked.
struct Playground {
    std::unique_ptr<Engine> eng = std::make_unique<Engine>();
    int openClicks = 0, coveredClicks = 0;
    Playground() {
        Input::Feed::Reset();
        ui::EnsureSystem();
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        RectTransform::Of(root);
        auto button = [&](const char* name, Vector2 at, int& count) {
            RectTransform* rt = RectTransform::Create(name, root->transform());
            rt->Place({0.5f, 0.5f}, at, {200, 100});
            auto* img = rt->gameObject()->AddComponent<Image>();
            auto* b = rt->gameObject()->AddComponent<Button>();
            b->targetGraphic = img;
            b->onClick.AddListener([&count] { ++count; });
        };
        button("Open", {-400, 0}, openClicks);
        button("Covered", {400, 0}, coveredClicks);
        // A card over the second button, as a pop-up would lie over the page.
        RectTransform* cover = RectTransform::Create("Cover", root->transform());
        // Centred on the same point as "Covered" and larger: the card spans x 200 to 600 and y
        // -150 to 150, the button x 300 to 500 and y -50 to 50. "Open", at x -500 to -300, stays
        // clear.
        cover->Place({0.5f, 0.5f}, {400, 0}, {400, 300});
        cover->gameObject()->AddComponent<Image>();
    }
    // Plays the script until it finishes or the frame budget runs out; 120 frames are two seconds
    // of game time. A script that does not parse ends only this function, leaving player null.
    void Run(const std::string& script, int frames) {
        std::string error;
        auto commands = ParseInputScript(script, error);
        ASSERT_TRUE(commands) << error;
        player = std::make_shared<InputScriptPlayer>(std::move(*commands));
        eng->AddSystem(player);
        for (int i = 0; i < frames && !player->finished(); ++i) eng->Step(1.f / 60.f);
        // One frame beyond the finish, so that input from the last command can still be handled
        // before the caller reads the counters.
        eng->Step(1.f / 60.f);
    }
    std::shared_ptr<InputScriptPlayer> player;
};

}  // namespace

TEST(InputScriptPlayer, ClicksReachTheButtonOnTopAndKeysReachTheInputLayer) {
    Playground p;
    bool sawReturn = false;
    // Latches the key press, because GetKeyDown holds only for the frame in which the key goes
    // down. The pointer has no check in Update, so it must be set before the first Step.
    struct Probe : Behaviour {
        bool* saw = nullptr;
        void Update() override {
            if (Input::GetKeyDown("return")) *saw = true;
        }
    };
    GameObject::Create("Probe")->AddComponent<Probe>()->saw = &sawReturn;
    // One click gives a path and the other a bare name. The closing wait keeps the engine stepping
    // for about 30 frames after the key.
    p.Run("click Canvas/Open\nclick Covered\nkey return\nwait 0.5\n", 120);
    EXPECT_TRUE(p.player->finished());
    EXPECT_EQ(p.player->failure(), "");
    EXPECT_EQ(p.openClicks, 1);
    EXPECT_EQ(p.coveredClicks, 0) << "the card over it took the click";
    EXPECT_TRUE(sawReturn);
}

TEST(InputScriptPlayer, AnOptionalClickGoesOnWithoutItsButton) {
    Playground p;
    // The first click gives up after half a second, about 30 of the 120 frames, which leaves time
    // for the second.
    p.Run("click? Elsewhere within 0.5\nclick? Open\n", 120);
    EXPECT_TRUE(p.player->finished());
    EXPECT_EQ(p.player->failure(), "");
    EXPECT_EQ(p.openClicks, 1);
    std::string error;
    auto c = ParseInputScript("click? Start\n", error);
    ASSERT_TRUE(c);
    EXPECT_TRUE((*c)[0].optional);
    EXPECT_DOUBLE_EQ((*c)[0].seconds, 3) << "a short wait for a button that may not come";
}

TEST(InputScriptPlayer, GivesUpOnAButtonThatNeverComes) {
    Playground p;
    p.Run("click Elsewhere within 0.5\nclick Open\n", 120);
    EXPECT_NE(p.player->failure().find("line 1: no button 'Elsewhere'"), std::string::npos)
        << p.player->failure();
    EXPECT_EQ(p.openClicks, 0) << "a failed script stops";
    // The report carries the line of the command that failed, here the first.
    EXPECT_EQ(RunReport::Get("input_script"), "failed@1");
}
