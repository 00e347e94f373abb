#include <gtest/gtest.h>

#include <cmath>

#include "autopilot/Autopilot.h"
#include "scenes/Sandbox.h"
#include "engine/core/Core.h"

using namespace contrail;
using engine::Vector3;

namespace {

TEST(AutopilotSteering, HeadingIsClockwiseFromNorth) {
    EXPECT_FLOAT_EQ(Autopilot::HeadingOf({0, 0, 1}), 0.f);
    EXPECT_FLOAT_EQ(Autopilot::HeadingOf({1, 0, 0}), 90.f);
    EXPECT_FLOAT_EQ(Autopilot::HeadingOf({-1, 0, 0}), -90.f);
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
    EXPECT_FLOAT_EQ(p->BankFor(0.f, -179.f), -50.f);
}

TEST(SandboxData, ReadsTheLayoutAndRefusesAnUnflyableOne) {
    SandboxData d;
    ASSERT_TRUE(ParseSandbox(R"({"seaLevel": 36, "ground": {"top": 40},
        "runway": {"centre": [10, 20], "length": 1800, "width": 40, "heading": 90, "raise": 0.5},
        "circuit": {"route": [[1, 2, 3], [4, 5]]}})",
                             d));
    EXPECT_FLOAT_EQ(d.seaLevel, 36.f);
    EXPECT_FLOAT_EQ(d.runway.surfaceY, 40.5f);
    EXPECT_NEAR(d.runway.direction.x, 1.f, 1e-6f);
    EXPECT_NEAR(d.runway.threshold().x, 10.f - 900.f, 1e-3f);
    EXPECT_EQ(d.circuit.route.size(), 1u);  // the malformed point is skipped

    SandboxData untouched;
    untouched.seaLevel = 7.f;
    EXPECT_FALSE(ParseSandbox("{\"runway\": {\"length\": 20}}", untouched));
    EXPECT_FALSE(ParseSandbox("not json", untouched));
    EXPECT_FLOAT_EQ(untouched.seaLevel, 7.f);
}

TEST(SandboxData, TheShippedLayoutHasALongRunwayAndTheSeaAtThirtySix) {
    const SandboxData& d = SandboxLayout();
    EXPECT_GE(d.runway.length, 1500.f);
    EXPECT_FLOAT_EQ(d.seaLevel, 36.f);
    EXPECT_GT(d.groundTop, d.seaLevel);
    EXPECT_GE(d.circuit.route.size(), 3u);
}

}  // namespace
