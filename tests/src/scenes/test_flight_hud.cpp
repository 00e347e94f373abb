// What the flight HUD tells a player in the first minutes, in the real flight scene: one clock,
// a checkpoint count that sits in its card beside a bar it fills, the hull bar following the
// aircraft's health down to a wreck, the mission's task line whole, the keys spelled out at a
// desktop, and Return answering the radar lesson like its button.
#include <gtest/gtest.h>

#include <string>

#include "KeyFlight.h"
#include "engine/ui/UI.h"
#include "flightscene/FlightHud.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/Checkpoint.h"
#include "missions/Mission2.h"
#include "services/LanguageManager.h"

using namespace contrail;
using namespace engine;
using keyflight::KeyFeel;

namespace {

struct Box {
    float x0, y0, x1, y1;
};

Box WorldBox(Component* c) {
    RectTransform* rt = RectTransform::Find(c->gameObject());
    rt->ForceUpdate();
    Vector3 w[4];
    rt->GetWorldCorners(w);
    return {w[0].x, w[0].y, w[2].x, w[2].y};
}

bool Inside(const Box& in, const Box& out) {
    return in.x0 >= out.x0 - 0.5f && in.x1 <= out.x1 + 0.5f && in.y0 >= out.y0 - 0.5f && in.y1 <= out.y1 + 0.5f;
}

std::string Shown(const Text* t) {
    std::string s;
    for (const auto& line : t->layout().lines)
        for (const auto& p : line.pieces) s += p.text;
    return s;
}

std::string WithoutSpaces(std::string s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

}  // namespace

TEST(FlightHud, OneClockACountInItsCardAndAHullBarThatFollowsTheAircraft) {
    KeyFeel f(2);
    ASSERT_TRUE(f.plane);
    GamePlayManager* gpm = GamePlayManager::_Instance;
    ASSERT_NE(gpm, nullptr);
    auto* mission = FindObjectOfType<Mission2>();
    ASSERT_NE(mission, nullptr);
    f.Seconds(1.f);
    // One clock: the mission's own stands where the flight clock would.
    ASSERT_TRUE(gpm->timeUIText);
    EXPECT_TRUE(gpm->timeUIText->gameObject()->activeInHierarchy());
    EXPECT_FALSE(gpm->missionTimerTextGamePlay->gameObject()->activeInHierarchy());

    // The count reads inside its card, and the bar beside it fills with it.
    ASSERT_TRUE(gpm->LeftBar && gpm->LeftBar->activeInHierarchy());
    ASSERT_FALSE(mission->chain.points.empty());
    mission->chain.points[0]->Pass();  // the first ring, flown through
    f.Frames(1);
    EXPECT_EQ(gpm->TopLeftBarInfo->text, "1/4");
    const Box card = WorldBox(gpm->LeftBar->GetComponent<RectTransform>());
    EXPECT_TRUE(Inside(WorldBox(gpm->TopLeftBarInfo.get()), card)) << "the count sits inside its card";
    EXPECT_TRUE(Inside(WorldBox(gpm->TopLeftBar.get()), card));
    EXPECT_NEAR(hud::GetFill(gpm->greenBarImage.get()), 0.25f, 1e-4f);

    // The hull bar follows the aircraft's health, and empties when it is a wreck.
    f.plane->HEALTH = 40.f;
    f.Frames(1);
    EXPECT_EQ(gpm->healthPercentage->text, "40%");
    EXPECT_NEAR(hud::GetFill(gpm->HealthImageBar.get()), 0.4f, 1e-4f);
    Object::Destroy(f.plane->gameObject());
    f.Run(2);
    EXPECT_EQ(gpm->healthPercentage->text, "0%");
}

TEST(FlightHud, TheTaskLineShowsWholeAndTheKeysAreSpelledOut) {
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        const int saved = LanguageManager::mLanguage;
        LanguageManager::mLanguage = std::string(lang) == "zh" ? 1 : 0;
        KeyFeel f(5, -1, false);
        GamePlayManager* gpm = GamePlayManager::_Instance;
        ASSERT_NE(gpm, nullptr);
        auto* mission = FindObjectOfType<MissionSpecs>();
        ASSERT_NE(mission, nullptr);
        const Text* line = gpm->infoText.get();
        ASSERT_NE(line, nullptr);
        const std::string& task =
            std::string(lang) == "zh" ? mission->missionDescription_ch : mission->missionDescription;
        ASSERT_FALSE(task.empty());
        EXPECT_EQ(WithoutSpaces(Shown(line)), WithoutSpaces(task)) << "the task line is cut";
        // At a desktop, on a landscape screen, the keys line sits along the bottom.
        auto* controls = FindObjectOfType<FlightControls>();
        ASSERT_NE(controls, nullptr);
        ASSERT_TRUE(controls->keysHint);
        f.Press("return");
        f.Frames(2);
        EXPECT_TRUE(controls->keysHint->activeInHierarchy());
        LanguageManager::mLanguage = saved;
    }
}

TEST(FlightHud, ReturnAnswersTheRadarLessonLikeItsButton) {
    KeyFeel f(2);
    ASSERT_TRUE(f.plane);
    auto* mission = FindObjectOfType<Mission2>();
    ASSERT_NE(mission, nullptr);
    // The lesson comes up once the first ring is passed, long after the opening sweep.
    GamePlayManager* gpm = GamePlayManager::_Instance;
    for (int i = 0; i < 60 * 30 && !gpm->startTimer; ++i) f.Frames(1);
    ASSERT_TRUE(gpm->startTimer);
    ASSERT_FALSE(mission->chain.points.empty());
    mission->chain.points[0]->Pass();  // the first ring, flown through
    for (int i = 0; i < 60 * 30 && !mission->isMinimapTutorialShowing; ++i) f.Frames(1);
    ASSERT_TRUE(mission->isMinimapTutorialShowing);
    ASSERT_LT(Time::timeScale(), 0.01f) << "the flight waits behind the lesson";
    f.Press("return");
    EXPECT_FALSE(mission->isMinimapTutorialShowing);
    EXPECT_TRUE(mission->isMinimapTutorialDone);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}
