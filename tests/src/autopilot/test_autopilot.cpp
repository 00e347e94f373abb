/*
 * Checks the autopilot's steering arithmetic: a direction becomes a signed heading in degrees, and
 * the gap between two headings becomes a bank angle clamped to a limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "autopilot/Autopilot.h"
#include "engine/core/Core.h"

using namespace contrail;
using engine::Vector3;

namespace {

TEST(AutopilotSteering, HeadingIsClockwiseFromNorth) {
    EXPECT_FLOAT_EQ(Autopilot::HeadingOf({0, 0, 1}), 0.f);
    EXPECT_FLOAT_EQ(Autopilot::HeadingOf({1, 0, 0}), 90.f);
    EXPECT_FLOAT_EQ(Autopilot::HeadingOf({-1, 0, 0}), -90.f);
    // South may come out as 180 or -180, so the sign is dropped.
    EXPECT_FLOAT_EQ(std::fabs(Autopilot::HeadingOf({0, 0, -1})), 180.f);
}

TEST(AutopilotSteering, BanksTowardsTheShorterTurnUpToItsLimit) {
    engine::Engine eng;
    auto* p = engine::GameObject::Create("p")->AddComponent<Autopilot>();
    p->maxBank = 50.f;
    p->bankPerDegree = 2.f;
    EXPECT_FLOAT_EQ(p->BankFor(0.f, 10.f), 20.f);      // a little right
    EXPECT_FLOAT_EQ(p->BankFor(0.f, -10.f), -20.f);    // a little left
    EXPECT_FLOAT_EQ(p->BankFor(170.f, -170.f), 40.f);  // across south: 20 degrees right
    EXPECT_FLOAT_EQ(p->BankFor(0.f, 120.f), 50.f);     // capped
    // A gap of -179 degrees times 2 gives -358, clamped to -50.
    EXPECT_FLOAT_EQ(p->BankFor(0.f, -179.f), -50.f);
}

}  // namespace
