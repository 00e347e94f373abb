// What the emergency missions share: the comfort and quality gauge that drains while the
// aircraft banks too far, and the reversed controls of the electronic failure.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/InputController.h"
#include "missions/BankGauge.h"
#include "missions/ReversedControls.h"

using namespace contrail;
using namespace engine;

TEST(BankGauge, DrainsOnlyBeyondTheLimitSlowlyWithAWarningThenFaster) {
    struct Case {
        float folded;
        float heldBefore;  // seconds of steep bank already behind
        bool banked, warning;
        float lossPerFrame;  // of the current level
    } cases[] = {
        {25.f, 0.f, false, false, 0.f},  // exactly the limit: no loss
        {10.f, 5.f, false, false, 0.f},
        {25.5f, 0.f, true, true, 0.0005f},
        {40.f, 2.9f, true, true, 0.0005f},
        {40.f, 3.1f, true, false, (1.f / 60.f + 1.f) * 0.001f},
    };
    for (const Case& c : cases) {
        BankGauge g;
        g.level = 80.f;
        g.bankTimer = c.heldBefore;
        const BankGauge::Step s = g.Tick(c.folded, 1.f / 60.f);
        EXPECT_EQ(s.banked, c.banked) << c.folded;
        EXPECT_EQ(s.warning, c.warning) << c.folded << " after " << c.heldBefore;
        EXPECT_NEAR(g.level, 80.f * (1.f - c.lossPerFrame), 1e-4f) << c.folded;
    }
}

TEST(BankGauge, LevellingOffRestartsTheBankClockAndTheBarFollowsTheLevel) {
    BankGauge g;
    for (int i = 0; i < 240; ++i) g.Tick(40.f, 1.f / 60.f);
    EXPECT_GT(g.bankTimer, 3.f);
    const float afterSteep = g.level;
    EXPECT_LT(afterSteep, 100.f);
    g.Tick(20.f, 1.f / 60.f);
    EXPECT_FLOAT_EQ(g.bankTimer, 0.f);
    EXPECT_FLOAT_EQ(g.level, afterSteep);
    // Back into a steep bank it warns again, and drains slowly again.
    EXPECT_TRUE(g.Tick(40.f, 1.f / 60.f).warning);
    EXPECT_FLOAT_EQ(g.fill(), g.level / 100.f);
    // A minute of steep bank at 60 frames a second leaves well under half.
    BankGauge long_;
    for (int i = 0; i < 3600; ++i) long_.Tick(60.f, 1.f / 60.f);
    EXPECT_LT(long_.level, 5.f);
    EXPECT_GT(long_.level, 0.f);
}

namespace {

/// One physics step of the controls with the stick at `horizontal`; the roll and yaw handed to
/// the flight model.
std::pair<float, float> RollAndYaw(bool reversedOn, float horizontal) {
    Engine eng;
    Input::RegisterAxis("Horizontal", 0.f);
    Input::RegisterAxis("Pitch", 0.f);
    Input::RegisterAxis("Throttle", 0.f);
    GameObject* go = GameObject::Create("Plane");
    go->AddComponent<Rigidbody>()->setIsKinematic(true);
    go->AddComponent<AeroplaneCustomeController>();
    auto* ic = go->AddComponent<InputController>();
    eng.Step();
    if (reversedOn) reversed::Apply(*ic);
    Input::SetAxis("Horizontal", horizontal);
    eng.Step(0.05f);
    return {ic->roll, ic->m_Yaw};
}

}  // namespace

TEST(ReversedControls, RollAndYawActTheWrongWayAndThePilotPushesTheOtherWay) {
    const auto [roll, yaw] = RollAndYaw(false, 0.5f);
    const auto [rollR, yawR] = RollAndYaw(true, 0.5f);
    EXPECT_GT(roll, 0.f);
    EXPECT_GT(yaw, 0.f);
    EXPECT_LT(rollR, 0.f);
    EXPECT_LT(yawR, 0.f);
    EXPECT_FLOAT_EQ(rollR, -roll);
    // Knowing of the failure, the stick pushed the other way does what it used to.
    Engine eng;
    GameObject* go = GameObject::Create("Plane");
    auto* ic = go->AddComponent<InputController>();
    EXPECT_FLOAT_EQ(reversed::Compensate(0.4f, *ic), 0.4f);
    reversed::Apply(*ic);
    EXPECT_TRUE(reversed::Active(*ic));
    EXPECT_TRUE(ic->isDanger);
    EXPECT_FLOAT_EQ(reversed::Compensate(0.4f, *ic), -0.4f);
    const auto [rollC, yawC] = RollAndYaw(true, reversed::Compensate(0.5f, *ic));
    EXPECT_FLOAT_EQ(rollC, roll);
    EXPECT_FLOAT_EQ(yawC, yaw);
}
