// The flight manager's HUD rules: fuel needles, the info line's five seconds, the cockpit
// buttons' hub events and the HUD's own hub subscriptions.
#include <cmath>

#include "FlightFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "events/Events.h"
#include "flightscene/GamePlayManager.h"

using namespace engine;
using contrail::Events;
using contrail::GamePlayManager;

namespace {

// Builds the hub, the throttle axis and a wired-up manager. The hub comes first so that it exists
// when the manager wakes and subscribes to it.
class HudTest : public contrail::testing::FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        GameObject::Create("Events")->AddComponent<Events>();
        Input::RegisterAxis("Throttle", 0.f);
        GameObject* go = GameObject::Create("GamePlayManager");
        // Kept inactive while its fields are filled in, so the manager does not wake before the
        // needles and buttons are assigned. Activating it and running one frame then completes its
        // start.
        go->SetActive(false);
        gpm = go->AddComponent<GamePlayManager>();
        gpm->FuelNeedle = GameObject::Create("Needle");
        gpm->FuelNeedleBig = GameObject::Create("NeedleBig");
        gpm->ActionButton = GameObject::Create("Action");
        gpm->ActionButton->SetActive(false);
        gpm->missileLockUI = GameObject::Create("Lock");
        gpm->missileLockUI->SetActive(false);
        go->SetActive(true);
        Frames(1);
    }
    // Euler angles read back as 0 to 360, so a needle at -100 comes back as 260. Subtracting 360
    // restores the signed angle the tests compare.
    static float ZAngle(GameObject* g) {
        float z = g->transform()->localEulerAngles().z;
        return z > 180.f ? z - 360.f : z;
    }
    GamePlayManager* gpm = nullptr;
};

}  // namespace

TEST_F(HudTest, FuelNeedlesTurnFromMinusHundredFullToPlusHundredEmpty) {
    // Pairs of fuel and angle, following 100 - 2 * fuel: 25 left gives 50 degrees.
    const float cases[][2] = {{100.f, -100.f}, {50.f, 0.f}, {0.f, 100.f}, {25.f, 50.f}};
    for (const auto& c : cases) {
        gpm->FuelMeter(c[0], false);
        EXPECT_NEAR(ZAngle(gpm->FuelNeedle), c[1], 0.01f) << c[0];
        EXPECT_NEAR(ZAngle(gpm->FuelNeedleBig), c[1], 0.01f) << c[0];
    }
}

TEST_F(HudTest, InfoLineStaysUpAboutFiveSeconds) {
    gpm->ShowWarning("Pull up!");
    EXPECT_TRUE(gpm->infoDisplay());
    GameSeconds(4.9f);
    EXPECT_TRUE(gpm->infoDisplay());
    GameSeconds(0.2f);
    EXPECT_FALSE(gpm->infoDisplay());
}

TEST_F(HudTest, CockpitButtonsRaiseTheirHubEvents) {
    Events* hub = Events::_Instance;
    int brakes = 0, gears = 0, flips = 0, bullets = 0;
    // Each starts opposite to the value its button will send, so the checks prove that the
    // argument reached the subscriber.
    bool brakeState = false, gearState = true;
    hub->_breakDelegate.Subscribe(gpm, "t", [&](bool v) { ++brakes; brakeState = v; });
    hub->_gearDelegate.Subscribe(gpm, "t", [&](bool v) { ++gears; gearState = v; });
    hub->_flipDown.Subscribe(gpm, "t", [&] { ++flips; });
    hub->_shootBullet.Subscribe(gpm, "t", [&] { ++bullets; });

    gpm->Break(true);
    EXPECT_EQ(brakes, 1);
    EXPECT_TRUE(brakeState);
    EXPECT_TRUE(gpm->isBreak);
    gpm->Gear(false);
    EXPECT_EQ(gears, 1);
    EXPECT_FALSE(gearState);
    EXPECT_FALSE(gpm->isGearOn);  // flipped after the raise
    gpm->FlipDown();
    EXPECT_EQ(flips, 1);
    gpm->ShootBulletDown(true);
    Frames(5);
    EXPECT_EQ(bullets, 5);  // once a frame while held
    gpm->ShootBulletDown(false);
    Frames(3);
    EXPECT_EQ(bullets, 5);
}

TEST_F(HudTest, ActionButtonAndMissileLockFollowTheHub) {
    Events* hub = Events::_Instance;
    hub->_actionButtonOn.Raise(nullptr);
    EXPECT_TRUE(gpm->ActionButton->activeSelf());
    hub->_actionButtonOff.Raise(nullptr);
    EXPECT_FALSE(gpm->ActionButton->activeSelf());
    hub->_missileTargeted.Raise();
    EXPECT_TRUE(gpm->missileLockUI->activeSelf());
    // No event hides the lock warning; it has to go out by itself within this time.
    GameSeconds(1.1f);
    EXPECT_FALSE(gpm->missileLockUI->activeSelf());
}

TEST_F(HudTest, AnExplodedAircraftEasesTheThrottleDown) {
    Input::SetAxis("Throttle", 1.f);
    gpm->isExploded = true;
    Frames(1);
    const float after1 = Input::GetAxis("Throttle");
    EXPECT_LT(after1, 1.f);
    // One frame moves the axis toward -1 by 1.5 times the frame time: 1 - 2 * (1/60) * 1.5 = 0.95.
    EXPECT_NEAR(after1, 1.f + (-1.f - 1.f) * (1.f / 60.f) * 1.5f, 1e-3f);
    GameSeconds(5.f);
    // Each frame covers a fixed share of what is left, so the axis nears -1 without a set arrival
    // time. That is why this is a bound and not an equality.
    EXPECT_LT(Input::GetAxis("Throttle"), -0.9f);
}
