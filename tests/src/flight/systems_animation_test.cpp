// Aircraft systems made visible: control surfaces, the cockpit yoke, navigation lights and
// night materials, jet exhaust, propellers, the speed read-out, the reverse-thrust bleed, and
// the wiring that finds them on an aircraft's look.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "FlightRigFixture.h"
#include "art/AircraftArt.h"
#include "services/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flight/AeroPlaneLights.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneExplossion.h"
#include "flight/AeroplaneJetEngine.h"
#include "flight/AeroplaneJetSounds.h"
#include "flight/AeroplanePropeller.h"
#include "flight/AeroplaneSurfaceAnimator.h"
#include "flight/AircraftSystems.h"
#include "flight/Flaps_Script.h"
#include "flight/InputController.h"
#include "flight/InteriorSteering.h"
#include "flight/PropellerRotator.h"
#include "flight/SpeedMeter.h"

using namespace contrail;
using namespace engine;

namespace {

using Type = AeroplaneSurfaceAnimator::SurfaceType;

TEST(ControlSurfaces, DeflectionFollowsTheControlValuesByType) {
    struct Case {
        Type type;
        Vector3 expected;  // amount 10, roll 0.5, pitch 0.3, yaw -0.2
    };
    // With amount 10 the aileron turns 10 × 0.5 = 5 about x, the elevator -10 × 0.3 = -3 about x
    // and the rudder 10 × -0.2 = -2 about y. The ruddervators mix yaw with pitch about z, so the
    // negative one gets -5 and the positive one 1.
    const Case cases[] = {
        {Type::Aileron, {5.f, 0.f, 0.f}},
        {Type::Elevator, {-3.f, 0.f, 0.f}},
        {Type::Rudder, {0.f, -2.f, 0.f}},
        {Type::RuddervatorNegative, {0.f, 0.f, 10.f * (-0.2f - 0.3f)}},
        {Type::RuddervatorPositive, {0.f, 0.f, 10.f * (-0.2f + 0.3f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const Vector3 d = AeroplaneSurfaceAnimator::Deflection(c.type, 10.f, 0.5f, 0.3f, -0.2f);
        EXPECT_NEAR(d.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(d.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(d.z, c.expected.z, 1e-5f);
    }
}

// A bare aircraft with a body and the flight model, to which a test adds just the system it
// examines. plane, body and model get their objects when the base SetUp runs build.
class Systems : public aircrafttest::FlightRig {
protected:
    void SetUp() override {
        build = [this] {
            plane = GameObject::Create("Plane");
            body = plane->AddComponent<Rigidbody>();
            body->setUseGravity(false);
            model = plane->AddComponent<AeroplaneCustomeController>();
        };
        FlightRig::SetUp();
    }
    GameObject* plane = nullptr;
    Rigidbody* body = nullptr;
    AeroplaneCustomeController* model = nullptr;
};

TEST_F(Systems, SurfacesMoveTowardsTheirDeflectionAndReturnHomeWithNoInput) {
    GameObject* aileron = GameObject::Create("Aileron", plane->transform());
    // A rest pose other than identity shows that the deflection is applied on top of it; an
    // animator that ignored the pose would lose these 5 degrees.
    const Quaternion home = Quaternion::Euler(0, 0, 5);
    aileron->transform()->setLocalRotation(home);
    auto* anim = plane->AddComponent<AeroplaneSurfaceAnimator>();
    AeroplaneSurfaceAnimator::ControlSurface s;
    s.transform = aileron->transform();
    s.amount = 20.f;
    s.type = Type::Aileron;
    anim->m_Surfaces.push_back(s);
    Frames(1);

    model->Move(1.f, 0.f, 0.f, 0.f, false);  // full right roll
    const Quaternion full = home * Quaternion::Euler(20, 0, 0);
    Frames(1);
    // One frame of slerp at smoothing × dt.
    const Quaternion oneFrame = Quaternion::Slerp(home, full, 5.f * kDt);
    EXPECT_LT(Quaternion::Angle(aileron->transform()->localRotation(), oneFrame), 0.05f);
    // Closing in at a rate of 5 per second, 3 s leave about e^-15 of the 20 degrees, far below the
    // 0.05 allowed. The slerp approaches its target gradually, so a much shorter wait would fail
    // the check.
    Seconds(3.f);
    EXPECT_LT(Quaternion::Angle(aileron->transform()->localRotation(), full), 0.05f);

    // Level wings and no stick: auto-level gives no roll, and the surface goes home.
    model->Move(0.f, 0.f, 0.f, 0.f, false);
    // If the model still fed in a roll of its own, the surface would settle elsewhere, so this is
    // checked before waiting for it to come home.
    ASSERT_FLOAT_EQ(model->RollInput(), 0.f);
    Seconds(3.f);
    EXPECT_LT(Quaternion::Angle(aileron->transform()->localRotation(), home), 0.05f);
}

TEST_F(Systems, YokeFollowsTheStickAxesInBothStyles) {
    GameObject* yoke = GameObject::Create("Yoke");
    // The 12 degrees about y belong to the yoke's own pose and must survive in both styles, which
    // drive x and z.
    yoke->transform()->setLocalEulerAngles({0, 12, 0});
    auto* steer = yoke->AddComponent<InteriorSteering>();
    steer->maxX = 20.f;
    steer->maxZ = 30.f;
    Input::SetAxis("Horizontal", 0.5f);
    Input::SetAxis("Pitch", -0.25f);
    Frames(1);
    auto expectEuler = [&](Vector3 want) {
        const Quaternion q = yoke->transform()->localRotation();
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(want)), 0.01f);
    };
    // In this first style the pitch axis tilts x by -0.25 × 20 = -5 and the horizontal axis turns
    // z by -0.5 × 30 = -15. As a joystick the axes trade places and the horizontal one loses its
    // minus sign: x is 0.5 × 20 = 10 and z is -0.25 × 30 = -7.5.
    expectEuler({-0.25f * 20.f, 12.f, -0.5f * 30.f});
    steer->_steeringType = InteriorSteering::SteeringType::JoyStick;
    Frames(1);
    expectEuler({0.5f * 20.f, 12.f, -0.25f * 30.f});
}

TEST_F(Systems, NightEffectShowsTheLightsAndSwapsTheNamedMaterialSlots) {
    auto* lights = plane->AddComponent<AeroPlaneLights>();
    GameObject* holder = GameObject::Create("Lights", plane->transform());
    holder->SetActive(false);
    lights->LightObjects = holder;
    auto a = Material::Create(Color::red(), "A"), b = Material::Create(Color::blue(), "B");
    auto* bodyR = GameObject::Create("Body", plane->transform())->AddComponent<MeshRenderer>();
    bodyR->setMaterials({a, b});
    auto* meshR = GameObject::Create("Mesh", plane->transform())->AddComponent<MeshRenderer>();
    meshR->setMaterials({a});
    auto* cabinR = GameObject::Create("Cabin", plane->transform())->AddComponent<MeshRenderer>();
    // Slots 0 and 2 hold the same material, so the checks can tell a swap by index from a swap by
    // material: with index 2, slot 0 has to keep a.
    cabinR->setMaterials({a, b, a});
    auto* shadow = GameObject::Create("Shadow")->AddComponent<MeshRenderer>();
    shadow->setMaterials({a});
    lights->BodyRandere = {bodyR};
    // The index goes with the renderer in the list above: slot 1 of the body is to be replaced.
    // AirplaneMeshRandere is given no index list, and there slot 0 is swapped.
    lights->indexBodyMaterial = {1};
    lights->BodyNightMaterial = Material::Create(Color::black(), "BodyNight");
    lights->AirplaneMeshRandere = {meshR};
    lights->AirplaneNightMaterial = Material::Create(Color::grey(), "MeshNight");
    lights->AirplaneIntriorRandere = {cabinR};
    lights->indexIntriorMaterial = {2};
    lights->AirplaneIntriorNightMaterial = Material::Create(Color::white(), "CabinNight");
    lights->shadowProjector = shadow;
    lights->nightShadowMaterial = Material::Create(Color::clear(), "ShadowNight");

    lights->NightEffectOn();
    EXPECT_TRUE(lights->isNightEffectOn);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(bodyR->GetMaterial(0), a);
    EXPECT_EQ(bodyR->GetMaterial(1), lights->BodyNightMaterial);
    EXPECT_EQ(meshR->GetMaterial(0), lights->AirplaneNightMaterial);
    EXPECT_EQ(cabinR->GetMaterial(0), a);
    EXPECT_EQ(cabinR->GetMaterial(1), b);
    EXPECT_EQ(cabinR->GetMaterial(2), lights->AirplaneIntriorNightMaterial);
    EXPECT_EQ(shadow->GetMaterial(0), lights->nightShadowMaterial);

    lights->NightEffectOff();
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(bodyR->GetMaterial(1), lights->BodyNightMaterial) << "materials stay as they are";
}

TEST(NavigationLights, EachBlinkCycleIsDarkForOnePeriodAndLitForTwo) {
    float timer = 0.f;
    // 0.5 and 0.125 are exact in binary, so the timer's sums carry no rounding and the limits at
    // 0.5 and 1.5 are met exactly.
    const float period = 0.5f, dt = 0.125f;
    std::string pattern;
    // Blink advances the timer it is given and tells whether the light is lit. The first dark run
    // is 3 steps, 0.125 to 0.375, but the next is 4, because the reset to 0 at 1.5 is itself a
    // dark step. So the 24 steps are 3 dark, 8 lit, 4 dark, 8 lit and 1 dark.
    for (int i = 0; i < 24; ++i) pattern += AeroPlaneLights::Blink(timer, period, dt) ? '#' : '.';
    // Steps of 1/8 s: lit from 0.5 until 1.5, where the timer starts over in the dark.
    EXPECT_EQ(pattern,
              "...########"
              "....########"
              ".");
}

TEST_F(Systems, BlinkingRunsOnlyWhileTheNightEffectIsOn) {
    auto* lights = plane->AddComponent<AeroPlaneLights>();
    GameObject* top = GameObject::Create("Top");
    GameObject* back = GameObject::Create("Back");
    lights->topLight = top;
    lights->bottomLight = GameObject::Create("Bottom");
    lights->backLight = back;
    lights->topBottomLightBlinkTime = 0.5f;
    lights->backLightBlinkTime = 1.f;
    // These two seconds by day must not advance the timers. Had they counted, the top light would
    // already be near the end of its dark part, and the check at 0.25 s into the night would find
    // it lit.
    Seconds(2.f);
    EXPECT_TRUE(top->activeSelf()) << "by day the blinkers are left alone";
    lights->NightEffectOn();
    // At 0.25 s both timers are under their periods, 0.5 and 1, so both lights are dark. At 0.75 s
    // the top one is lit, and at 1.25 s the back light has joined it.
    Seconds(0.25f);
    EXPECT_FALSE(top->activeSelf());
    EXPECT_FALSE(back->activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(top->activeSelf());
    EXPECT_TRUE(lights->bottomLight->activeSelf());
    EXPECT_FALSE(back->activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(top->activeSelf());
    EXPECT_TRUE(back->activeSelf());
    Seconds(0.5f);  // past 1.5: the top and bottom pair goes dark again
    EXPECT_FALSE(top->activeSelf());
}

TEST_F(Systems, ExhaustStreamsWithTheThrottle) {
    auto* jet = plane->AddComponent<AeroplaneJetEngine>();
    auto* flame = GameObject::Create("Flame", plane->transform())->AddComponent<ParticleSystem>();
    jet->exhaust1 = flame;
    Frames(1);
    // The particle speed is the throttle times 4, so 0.6 gives 2.4. The throttle of 3 further down
    // is limited to 1, so the stream tops out at 4.
    model->Move(0, 0, 0, 0.6f, false);
    Frames(1);
    EXPECT_FLOAT_EQ(flame->startSpeedMultiplier, 0.6f * 4.f);
    model->Move(0, 0, 0, 3.f, false);  // clamped
    Frames(1);
    EXPECT_FLOAT_EQ(flame->startSpeedMultiplier, 4.f);
}

TEST_F(Systems, DisplayPropellerTurnsAtAFixedRatePerFrameWithTheEngineOff) {
    GameObject* prop = GameObject::Create("Propeller");
    auto* rot = prop->AddComponent<PropellerRotator>();
    rot->propeller = prop;
    // The speed is in degrees per frame, with no time step in it: 10 frames at 7 give 70. The
    // assertion below makes sure that no engine power is behind the turning.
    rot->speed = 7;
    ASSERT_FLOAT_EQ(model->EnginePower(), 0.f);
    Frames(10);
    EXPECT_LT(Quaternion::Angle(prop->transform()->localRotation(), Quaternion::Euler(0, 0, 70)),
              0.01f);
}

// --- the speed read-out ---------------------------------------------------------------------

class Meter : public Systems {
protected:
    void SetUp() override {
        Systems::SetUp();
        GameObject* go = GameObject::Create("SpeedMeter");
        meter = go->AddComponent<SpeedMeter>();
        // A colour call paints all four of these parts, so the fixture supplies each of them.
        meter->background = GameObject::Create("Bg")->AddComponent<Image>();
        meter->speedText = GameObject::Create("Speed")->AddComponent<Text>();
        meter->speedUnitText = GameObject::Create("Unit")->AddComponent<Text>();
        meter->extraText = GameObject::Create("Extra")->AddComponent<Text>();
    }
    SpeedMeter* meter = nullptr;
};

TEST_F(Meter, ShowsKilometresAnHourOrKnots) {
    struct Case {
        bool knots;
        int speed;
        const char* text;
        const char* unit;
    };
    // The speed passed in is in km/h. At about 0.54 knots to the km/h, 100 gives 54, while 37
    // gives 19.98 and is shown as 19: the fraction is cut off, not rounded.
    for (Case c : {Case{true, 100, "54", "KNOT"}, Case{false, 100, "100", "km/h"},
                   Case{true, 37, "19", "KNOT"}, Case{true, 0, "0", "KNOT"},
                   Case{false, 412, "412", "km/h"}}) {
        SCOPED_TRACE(c.speed);
        meter->iskmToKnote = c.knots;
        meter->setSpeed(c.speed);
        EXPECT_EQ(meter->speedText->text, c.text);
        EXPECT_EQ(meter->speedUnitText->text, c.unit);
    }
}

TEST_F(Meter, AColourIsPaintedOnceAndOnlyOneIsCurrent) {
    meter->setRedColor();
    EXPECT_EQ(meter->paints(), 1);
    meter->setRedColor();
    EXPECT_EQ(meter->paints(), 1) << "the second call changes nothing";
    EXPECT_TRUE(meter->isRed);
    for (const Color* c : {&meter->background->color, &meter->speedText->color,
                           &meter->speedUnitText->color, &meter->extraText->color})
        EXPECT_EQ(*c, meter->redColor);
    // Three new colours after the first red make 4 paints, since the repeated red was not counted.
    // Each change also has to clear the flag of the colour before it.
    meter->setYellowColor();
    meter->setGreenColor();
    meter->setWhiteColor();
    EXPECT_EQ(meter->paints(), 4);
    EXPECT_TRUE(meter->isWhite);
    EXPECT_FALSE(meter->isRed || meter->isYellow || meter->isGreen);
    EXPECT_EQ(meter->speedText->color, meter->whiteColor);
}

// --- the reverse-thrust bleed ---------------------------------------------------------------

TEST(SpeedBleed, FactorBandsByThrottleMagnitude) {
    struct Case {
        float throttle, factor;
    };
    // The size of a negative throttle picks the band, and the limits tried here belong to the
    // stronger side: -0.2 already gives 0.997, -0.5 gives 0.995 and -0.7 gives 0.994. Zero and
    // forward throttle give 1, which leaves the speed alone.
    for (Case c : {Case{0.f, 1.f}, Case{0.5f, 1.f}, Case{-0.1f, 0.999f}, Case{-0.2f, 0.997f},
                   Case{-0.4f, 0.997f}, Case{-0.5f, 0.995f}, Case{-0.69f, 0.995f},
                   Case{-0.7f, 0.994f}, Case{-1.f, 0.994f}}) {
        SCOPED_TRACE(c.throttle);
        EXPECT_FLOAT_EQ(Flaps_Script::BleedFactor(c.throttle), c.factor);
    }
}

TEST_F(Systems, ReverseThrottleBleedsOnlyTheFastComponentsAbove120) {
    auto* flaps = plane->AddComponent<Flaps_Script>();
    flaps->airplanerb = body;
    Frames(1);
    struct Case {
        Vector3 v;
        float throttle;
        Vector3 after;
    };
    // Two limits apply: the whole speed must pass 120, and then the components beyond 90 are
    // scaled. In the second row the speed is about 158, so z drops from 150 to 149.55 while x, at
    // 50, is kept. In the third no component would reach 90 either.
    const Case cases[] = {
        {{100, 0, 100}, -0.8f, {100 * 0.994f, 0, 100 * 0.994f}},  // 141 m/s, both fast
        {{50, 0, 150}, -0.3f, {50, 0, 150 * 0.997f}},             // only z beyond 90
        {{80, 30, 80}, -0.8f, {80, 30, 80}},                      // 117 m/s: below 120
        {{100, 0, 100}, 0.2f, {100, 0, 100}},                     // not reversed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throttle);
        model->Move(0, 0, 0, c.throttle, false);
        // The velocity is set and Update called with no frame between them, so physics cannot
        // alter it and a single bleed step is measured.
        body->setVelocity(c.v);
        flaps->Update();
        EXPECT_FLOAT_EQ(flaps->decelerationMultiplier, c.throttle);
        EXPECT_NEAR(body->velocity().x, c.after.x, 1e-3f);
        EXPECT_NEAR(body->velocity().y, c.after.y, 1e-3f);
        EXPECT_NEAR(body->velocity().z, c.after.z, 1e-3f);
    }
}

// --- propellers -----------------------------------------------------------------------------

TEST(PropellerBlur, StateFollowsTheThrottleBetweenStartAndEnd) {
    struct Case {
        float throttle;
        int state;
    };
    // Four pictures: solid up to 0.25 + 0.25/3, then 1, from about 0.417 state 2, from 0.5 state 3.
    for (Case c : {Case{0.f, 0}, Case{0.25f, 0}, Case{0.3f, 0}, Case{0.33f, 0}, Case{0.34f, 1},
                   Case{0.41f, 1}, Case{0.42f, 2}, Case{0.49f, 2}, Case{0.5f, 3}, Case{1.f, 3}}) {
        SCOPED_TRACE(c.throttle);
        // From the end value on, the state stays at 3, so it remains a valid index into the four
        // pictures even at full throttle.
        EXPECT_EQ(AeroplanePropeller::BlurState(c.throttle, 0.25f, 0.5f, 4), c.state);
    }
    EXPECT_EQ(AeroplanePropeller::BlurState(1.f, 0.25f, 0.5f, 1), 0) << "one picture: never a blur";
}

TEST_F(Systems, PropellerSwapsBladesForItsBlurDiscOnlyWhenTheStateChanges) {
    GameObject* blades = GameObject::Create("Blades", plane->transform());
    auto* solid = blades->AddComponent<MeshRenderer>();
    GameObject* disc = GameObject::Create("Disc", plane->transform());
    auto* blur = disc->AddComponent<MeshRenderer>();
    blur->setSharedMaterial(Material::Create());
    std::vector<std::shared_ptr<Texture2D>> pics;
    for (int i = 0; i < 4; ++i) pics.push_back(Texture2D::Create(2, 2));

    // The aircraft is switched off while the propeller list is filled, so the component first
    // becomes active with its blades and disc set. The disc's new parent is checked right after
    // switching on, before a frame has run, so the attaching cannot wait for the first update.
    plane->SetActive(false);
    auto* prop = plane->AddComponent<AeroplanePropeller>();
    AeroplanePropeller::Propellor p;
    p.m_PropellorModel = blades;
    p.m_PropellorBlur = disc;
    p.m_PropellorBlurTextures = pics;
    prop->_propellors.push_back(p);
    plane->SetActive(true);
    EXPECT_EQ(disc->transform()->parent(), blades->transform()) << "the disc turns with the blades";

    Frames(1);
    EXPECT_TRUE(solid->enabled());
    EXPECT_FALSE(blur->enabled());
    // 0.45 lies between about 0.417 and 0.5, the third band of the range used in the test above,
    // so the state is 2 and the disc shows pics[2].
    model->Move(0, 0, 0, 0.45f, false);
    Frames(1);
    EXPECT_FALSE(solid->enabled());
    EXPECT_TRUE(blur->enabled());
    EXPECT_EQ(blur->GetMaterial(0)->mainTexture, pics[2]);
    // The renderer is turned off from outside. As the throttle still gives state 2, the next frame
    // must not turn it on again, which shows that the renderers are written when the state changes
    // and not on every frame.
    blur->setEnabled(false);  // nobody else touches it while the state holds
    Frames(1);
    EXPECT_FALSE(blur->enabled());
    model->Move(0, 0, 0, 0.1f, false);
    Frames(1);
    EXPECT_TRUE(solid->enabled());
    EXPECT_FALSE(blur->enabled());
    // The blades turn by the engine's revs each frame.
    const Quaternion before = blades->transform()->localRotation();
    Frames(1);
    // rotateValue is read after the frame, so it is the turn about z, in degrees, that the frame
    // has just made. It does not fall below kIdleRpm, even at a throttle of 0.1.
    const Quaternion expected = before * Quaternion::Euler(0, 0, prop->rotateValue);
    EXPECT_LT(Quaternion::Angle(expected, blades->transform()->localRotation()), 0.05f);
    EXPECT_GE(prop->rotateValue, AeroplaneEngineSound::kIdleRpm);
}

// --- the wiring on a real look ---------------------------------------------------------------

class Wiring : public aircrafttest::FlightRig {
protected:
    void SetUp() override {
        RegisterGameSounds();
        // The two prefabs differ only in their look. The lambda takes jet by value, because it
        // runs later, when the loop variable is gone.
        for (bool jet : {false, true}) {
            Prefabs::Register(jet ? "Test/WiredJet" : "Test/WiredProp", [jet](GameObject& root) {
                root.AddComponent<Rigidbody>()->setUseGravity(false);
                root.AddComponent<AeroplaneCustomeController>();
                root.AddComponent<InputController>();
                // At this point the aircraft has no surfaces, lights or exhaust yet, so the
                // systems can only find these once the look has been built below.
                AddAircraftSystems(root);
                // The look comes last, as the aircraft templates put it on.
                if (jet)
                    art::BuildJetFighter(art::JetStyle(), root.transform());
                else
                    art::BuildPropAircraft({}, root.transform());
            });
        }
        FlightRig::SetUp();
    }
};

TEST_F(Wiring, APropellerAircraftGetsItsSurfacesBlurDiscLightsAndEngineSound) {
    GameObject* a = Instantiate("Test/WiredProp", {0, 200, 0});
    auto* model = a->GetComponent<AeroplaneCustomeController>();
    auto* prop = a->GetComponent<AeroplanePropeller>();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(a->GetComponent<AeroplaneJetSounds>(), nullptr);
    ASSERT_EQ(prop->_propellors.size(), 1u);
    GameObject* blades = prop->_propellors[0].m_PropellorModel.get();
    EXPECT_EQ(blades->name(), "Propeller");
    EXPECT_EQ(prop->_propellors[0].m_PropellorBlur->transform()->parent(), blades->transform());
    EXPECT_GE(prop->_propellors[0].m_PropellorBlurTextures.size(), 2u);
    ASSERT_NE(prop->_audioSource.get(), nullptr);
    EXPECT_NE(prop->_audioSource->clip(), nullptr);
    EXPECT_NE(prop->_audioSource2.get(), nullptr);

    auto* surfaces = a->GetComponent<AeroplaneSurfaceAnimator>();
    ASSERT_NE(surfaces, nullptr);
    EXPECT_EQ(surfaces->m_Surfaces.size(), 4u);
    auto* lights = a->GetComponent<AeroPlaneLights>();
    ASSERT_NE(lights, nullptr);
    EXPECT_FALSE(lights->LightObjects->activeSelf());
    // The night test further down loops over this list and would check nothing if it were empty.
    EXPECT_FALSE(lights->AirplaneMeshRandere.empty());

    EXPECT_NE(a->GetComponent<AeroplaneExplossion>(), nullptr);
    EXPECT_NE(a->GetComponent<Flaps_Script>(), nullptr);
    ASSERT_TRUE(model->InteriorCamera);
    EXPECT_NE(model->InteriorCamera->GetComponent<Camera>(), nullptr);
    const Vector3 seat = a->transform()->FindDeep("CockpitCamera")->position();
    EXPECT_LT(Vector3::Distance(model->InteriorCamera->transform()->position(), seat), 1e-3f);
}

TEST_F(Wiring, AJetGetsExhaustAndTheJetSound) {
    GameObject* a = Instantiate("Test/WiredJet", {0, 200, 0});
    EXPECT_NE(a->GetComponent<AeroplaneJetSounds>(), nullptr);
    EXPECT_EQ(a->GetComponent<AeroplanePropeller>(), nullptr);
    auto* jet = a->GetComponent<AeroplaneJetEngine>();
    ASSERT_NE(jet, nullptr);
    ASSERT_NE(jet->exhaust1.get(), nullptr);
    // The flame has to hang somewhere under the look's Exhaust node, so that it moves with that
    // part of the aircraft.
    EXPECT_TRUE(jet->exhaust1->transform()->IsChildOf(a->transform()->FindDeep("Exhaust")));
}

TEST_F(Wiring, ANightMissionDimsTheAirframeAndLightsItUp) {
    GameObject* a = Instantiate("Test/WiredProp", {0, 200, 0});
    auto* lights = a->GetComponent<AeroPlaneLights>();
    lights->NightEffectOn();
    EXPECT_TRUE(lights->LightObjects->activeSelf());
    for (auto& r : lights->AirplaneMeshRandere)
        EXPECT_EQ(r->GetMaterial(0), lights->AirplaneNightMaterial);
}

}  // namespace
