// The airframe under every flyable aircraft, read from its data file: measures are taken as
// written, missing ones keep the built-in airframe's, and one that cannot fly is refused whole.
#include <gtest/gtest.h>

#include "scenes/Airframe.h"

using namespace contrail;

namespace {

TEST(Airframe, ReadsItsMeasuresAndRefusesOneThatCannotFly) {
    Airframe a;
    ASSERT_TRUE(ParseAirframe(R"({"prefab": "Test", "mass": 2, "inertia": [8, 3.5, 1.5],
        "wheels": {"radius": 0.4, "nose": [0, -0.6, 2.6], "left": [1, 2]}})",
                              a));
    EXPECT_EQ(a.prefab, "Test");
    EXPECT_FLOAT_EQ(a.mass, 2.f);
    EXPECT_FLOAT_EQ(a.inertia.x, 8.f);
    EXPECT_FLOAT_EQ(a.wheelRadius, 0.4f);
    EXPECT_FLOAT_EQ(a.noseWheel.z, 2.6f);
    EXPECT_FLOAT_EQ(a.leftWheel.x, Airframe{}.leftWheel.x);  // the malformed point keeps its default
    EXPECT_FLOAT_EQ(a.drag, Airframe{}.drag);

    Airframe untouched;
    untouched.mass = 7.f;
    EXPECT_FALSE(ParseAirframe(R"({"mass": 0})", untouched));
    EXPECT_FALSE(ParseAirframe(R"({"wheels": {"radius": -1}})", untouched));
    EXPECT_FALSE(ParseAirframe("not json", untouched));
    EXPECT_FLOAT_EQ(untouched.mass, 7.f);
}

TEST(Airframe, TheShippedAirframeStandsOnThreeWheelsUnderItsWing) {
    const Airframe& a = AirframeLayout();
    EXPECT_GT(a.mass, 0.f);
    // A nose wheel ahead of the main wheels, which sit either side of the centre line, all
    // below the body: the aircraft stands level and steers on the ground.
    EXPECT_GT(a.noseWheel.z, a.leftWheel.z);
    EXPECT_LT(a.leftWheel.x, 0.f);
    EXPECT_GT(a.rightWheel.x, 0.f);
    EXPECT_LT(a.noseWheel.y, 0.f);
    EXPECT_LT(a.restHeight, a.noseWheel.y);
}

}  // namespace
