// What each of the six weathers does to the scene, step by step, as one table; and what stays
// when the flight ends.
#include "WeatherFixture.h"

#include "engine/core/RunReport.h"
#include "engine/render/ParticleSystem.h"
#include "environment/WeatherSetup.h"

using namespace engine;
using contrail::WeatherController;
using contrail::WeatherType;

namespace {

// Expected results for the table below. Unchanged means that the value the fixture gave the scene
// is still there after the weather has started.
enum class Ambient { Day, Night, DayThunder, Unchanged };
enum class Sky { Day, Evening, Night, Unchanged };
// NightColour checks the colour alone and says nothing about whether the light is on; Off checks
// only that it is disabled.
enum class LightSet { DayOn, EveningOn, NightColour, Off, Unchanged };
// The terrain starts on its day material, so Day and Unchanged come down to the same check; only
// Night shows a swap.
enum class Surfaces { Day, Night, Unchanged };

// One weather and what the scene must look like after its first frame.
struct Row {
    WeatherType type;
    Ambient ambient;
    Sky sky;
    LightSet light;
    bool sun;
    // Read only when the sun is expected to show; the zeros in the other rows are not compared.
    float sunOffsetX;
    // One flag for two results, the rain object and the thunder cycle, which go on together in
    // both thunder weathers.
    bool rainAndCycle;
    bool solidBackground;
    // The share of the fixture's 12000 view distance that must be left.
    float farFactor;
    bool fog;
    Surfaces environment;
    // Separate from the environment's materials because thunder at night swaps the ground but
    // leaves the sea as it was.
    bool nightWater;
    bool airportsNight;
};

class WeatherTypes : public contrail::testing::WeatherFixture {};

}  // namespace

// Each row runs on a freshly built scene and is compared field by field. A new weather needs a row
// here, and a new effect needs a column, a value in every row and a check in the loop.
TEST_F(WeatherTypes, EachTypeSetsTheSceneInItsOwnWay) {
    const Row rows[] = {
        {WeatherType::SunnyWeather, Ambient::Day, Sky::Day, LightSet::DayOn, true, -25.f, false, false, 1.f, true,
         Surfaces::Day, false, false},
        {WeatherType::EveningWeather, Ambient::Day, Sky::Evening, LightSet::EveningOn, true, -45.f, false, false, 1.f,
         true, Surfaces::Day, false, false},
        {WeatherType::NightWeather, Ambient::Night, Sky::Night, LightSet::NightColour, false, 0.f, false, false, 0.5f,
         true, Surfaces::Night, true, true},
        {WeatherType::ThunderNightWeather, Ambient::Night, Sky::Night, LightSet::Off, false, 0.f, true, true, 0.5f,
         true, Surfaces::Night, false, true},
        {WeatherType::FoggyWeather, Ambient::Unchanged, Sky::Unchanged, LightSet::Unchanged, false, 0.f, false, true,
         1.f / 3.f, true, Surfaces::Unchanged, false, false},
        {WeatherType::DayThunderWeather, Ambient::DayThunder, Sky::Evening, LightSet::Unchanged, false, 0.f, true,
         false, 1.f, true, Surfaces::Unchanged, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(contrail::WeatherName(r.type)));
        // The test framework has already called SetUp once, so each round first takes down the
        // scene before it, then builds its own. Without this, a row would start from the fog,
        // light and materials of the previous weather. The framework's own TearDown ends the last
        // round.
        TearDown();
        SetUp();
        // Tell "unchanged" from a weather's own values: the scene's light starts switched off
        // for the types that leave it alone, and the water starts on a material of its own.
        if (r.light == LightSet::Unchanged) light->setEnabled(false);
        Start(r.type);

        const Color amb = RenderSettings::ambientLight;
        switch (r.ambient) {
            case Ambient::Day: EXPECT_EQ(amb, weather->dayAmbientColor); break;
            case Ambient::Night: EXPECT_EQ(amb, weather->nightAmbientColor); break;
            case Ambient::DayThunder: EXPECT_EQ(amb, weather->DayThunderAmbientColor); break;
            case Ambient::Unchanged: EXPECT_EQ(amb, sceneAmbient); break;
        }
        const Color top = RenderSettings::skybox.top;
        switch (r.sky) {
            case Sky::Day: EXPECT_EQ(top, weather->DaySkybox.top); break;
            case Sky::Evening: EXPECT_EQ(top, weather->eveningSkybox.top); break;
            case Sky::Night: EXPECT_EQ(top, weather->nightSkybox.top); break;
            case Sky::Unchanged: EXPECT_EQ(top, sceneSkyTop); break;
        }
        switch (r.light) {
            case LightSet::DayOn:
                EXPECT_TRUE(light->enabled());
                EXPECT_EQ(light->color, weather->dayColor);
                break;
            case LightSet::EveningOn:
                EXPECT_TRUE(light->enabled());
                EXPECT_EQ(light->color, weather->eveningColor);
                break;
            case LightSet::NightColour: EXPECT_EQ(light->color, weather->nightColor); break;
            case LightSet::Off: EXPECT_FALSE(light->enabled()); break;
            case LightSet::Unchanged:
                // The light was switched off before the start, so a weather that turned it on
                // would fail here, and one that recoloured it would fail on the next line.
                EXPECT_FALSE(light->enabled());
                EXPECT_EQ(light->color, sceneLight);
                break;
        }
        EXPECT_EQ(sun->activeSelf(), r.sun);
        if (r.sun) {
            EXPECT_FLOAT_EQ(sun->GetComponent<contrail::SunScript>()->offset.x, r.sunOffsetX);
        }
        EXPECT_EQ(weather->_rain->activeSelf(), r.rainAndCycle);
        EXPECT_EQ(weather->fogVolume->activeSelf(), r.type == WeatherType::FoggyWeather);
        EXPECT_EQ(weather->isThunderEffect, r.rainAndCycle);
        // Compares both ways: foggy and thunder-night must clear to a solid colour, and the other
        // four must not.
        EXPECT_EQ(camera->clearFlags == CameraClearFlags::SolidColor, r.solidBackground);
        if (r.type == WeatherType::FoggyWeather) {
            EXPECT_EQ(camera->backgroundColor, weather->fogyColor);
        }
        // For fog this is 12000 / 3 = 4000, for both night types 6000, and for the rest the full
        // 12000.
        EXPECT_NEAR(camera->farClipPlane, 12000.f * r.farFactor, 0.01f);
        // Fog: the sunny and evening skies keep the scene's own haze; the others bring theirs.
        if (r.type == WeatherType::SunnyWeather || r.type == WeatherType::EveningWeather) {
            EXPECT_EQ(RenderSettings::fogColor, sceneFog);
            EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);
        } else {
            const bool night = r.type == WeatherType::NightWeather || r.type == WeatherType::ThunderNightWeather;
            // Both night types share one colour and density; what is left after foggy is day
            // thunder.
            const Color want = night ? weather->fogyNightColor
                               : r.type == WeatherType::FoggyWeather ? weather->fogyColor
                                                                     : weather->fogDayThunderColor;
            const float density = night ? weather->fogNightDensity
                                  : r.type == WeatherType::FoggyWeather ? weather->fogDensity
                                                                        : weather->fogIntensityDayThender;
            EXPECT_TRUE(RenderSettings::fog);
            EXPECT_EQ(RenderSettings::fogColor, want);
            EXPECT_FLOAT_EQ(RenderSettings::fogDensity, density);
            // The controller must have kept the scene's fog before overwriting it, since these
            // saved values are needed to put it back when the flight ends.
            EXPECT_FLOAT_EQ(weather->previousFogDensity, 0.0123f);
            EXPECT_EQ(weather->previousFogColor, sceneFog);
        }
        const auto ground = terrain->GetMaterial(0);
        switch (r.environment) {
            case Surfaces::Day: EXPECT_EQ(ground, dayGround); break;
            case Surfaces::Night: EXPECT_EQ(ground, nightGround); break;
            case Surfaces::Unchanged: EXPECT_EQ(ground, dayGround); break;
        }
        EXPECT_EQ(sea->GetMaterial(0) == nightWater, r.nightWater);
        EXPECT_EQ(runway->GetMaterial(0) == nightRunway, r.airportsNight);
        EXPECT_EQ(airportLights->activeSelf(), r.airportsNight);
        // SetUp cleared the report, so the name cannot be left over from the row before.
        EXPECT_EQ(RunReport::Get("weather"), contrail::WeatherName(r.type));
    }
}

// The table starts this weather with the light off; here it is on and red, so a weather that
// switched it off or recoloured it would show.
TEST_F(WeatherTypes, FoggyLeavesTheSkyAndLightsAloneAndOnlyAddsFog) {
    light->color = Color(0.9f, 0.1f, 0.1f);
    Start(WeatherType::FoggyWeather);
    EXPECT_EQ(light->color, Color(0.9f, 0.1f, 0.1f));
    EXPECT_TRUE(light->enabled());
    EXPECT_EQ(RenderSettings::skybox.top, sceneSkyTop);
    EXPECT_EQ(RenderSettings::ambientLight, sceneAmbient);
    EXPECT_EQ(RenderSettings::fogColor, weather->fogyColor);
}

TEST_F(WeatherTypes, AnEnvironmentMaterialListShorterThanItsRenderersSwapsOnlyWhatItHas) {
    MeshRenderer* extra = Renderer("Extra", dayGround);
    // Now there are two renderers for one night material: index 0 is swapped, and index 1 has no
    // partner and must keep its own without a read past the end of the list.
    weather->EnviromentRenderers.emplace_back(extra);
    Start(WeatherType::NightWeather);
    EXPECT_EQ(terrain->GetMaterial(0), nightGround);
    EXPECT_EQ(extra->GetMaterial(0), dayGround);
}

TEST_F(WeatherTypes, LeavingTheSceneRestoresTheFogButNotTheViewDistance) {
    Start(WeatherType::NightWeather);
    ASSERT_NE(RenderSettings::fogColor, sceneFog);
    // No frame is stepped after this, so the restore has to happen during the deactivation itself.
    weatherRoot->SetActive(false);
    EXPECT_EQ(RenderSettings::fogColor, sceneFog);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.0123f);
    // Still night's half of 12000, as the camera does not get its old distance back.
    EXPECT_FLOAT_EQ(camera->farClipPlane, 6000.f);
    // Nor does the night sky follow the player into the menu.
    EXPECT_EQ(RenderSettings::ambientLight, sceneAmbient);
    EXPECT_EQ(RenderSettings::skybox.top, sceneSkyTop);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);
}

TEST_F(WeatherTypes, UnloadingTheFlightRestoresTheFog) {
    Start(WeatherType::FoggyWeather);
    ASSERT_EQ(RenderSettings::fogColor, weather->fogyColor);
    // An empty scene replaces the flight, so the weather goes by being unloaded and not by being
    // switched off. The fixture's pointers to scene objects are not used after the load.
    SceneManager::RegisterScene("Empty", [](Scene&) {});
    SceneManager::LoadScene("Empty");
    Frames(2);
    EXPECT_EQ(WeatherController::_instance, nullptr);
    EXPECT_EQ(RenderSettings::fogColor, sceneFog);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.0123f);
}

// A change of type while the weather runs is picked up on the next frame. The first weather has to
// be undone before the second is applied, or their effects would add up.
TEST_F(WeatherTypes, AMissionThatChoosesAfterTheStartGetsItsWeatherOnTheSceneAsBuilt) {
    Start(WeatherType::FoggyWeather);
    weather->_wetherType = WeatherType::NightWeather;
    Frames(1);
    EXPECT_EQ(weather->appliedType(), WeatherType::NightWeather);
    // Night on the scene as built, not on the fog: a half of the view distance, not a sixth.
    EXPECT_NEAR(camera->farClipPlane, 6000.f, 0.01f);
    // Fog had set a solid background, so night shows the sky only if that was undone.
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Skybox);
    EXPECT_EQ(RenderSettings::fogColor, weather->fogyNightColor);
    EXPECT_EQ(RenderSettings::skybox.top, weather->nightSkybox.top);
}

// The forced type beats both the type set before the start and one chosen while flying.
TEST_F(WeatherTypes, TheCommandLinesChoiceWinsOverTheMissions) {
    weather->forcedType = WeatherType::EveningWeather;
    Start(WeatherType::NightWeather);
    weather->_wetherType = WeatherType::ThunderNightWeather;
    Frames(2);
    EXPECT_EQ(weather->appliedType(), WeatherType::EveningWeather);
    EXPECT_EQ(RenderSettings::skybox.top, weather->eveningSkybox.top);
}

TEST_F(WeatherTypes, ANewViewDistanceFromTheGraphicsLevelKeepsTheWeathersShare) {
    Start(WeatherType::FoggyWeather);
    camera->farClipPlane = 9000.f;  // the player picked another graphics level
    Frames(1);
    EXPECT_NEAR(camera->farClipPlane, 3000.f, 0.01f);
    // The share must be taken once per new distance: a third of 9000 is 3000, and taking it again
    // on each frame would give 1000, then less.
    Frames(3);
    EXPECT_NEAR(camera->farClipPlane, 3000.f, 0.01f);
}

TEST(WeatherNames, NamesRoundTripAndOthersAreRefused) {
    // Relies on the types being numbered from 0 without gaps.
    for (int i = 0; i < contrail::kWeatherTypeCount; ++i) {
        const auto t = static_cast<WeatherType>(i);
        EXPECT_EQ(contrail::WeatherFromName(contrail::WeatherName(t)), t);
    }
    // Pins the order and the separator too, so a new or renamed weather changes this text.
    EXPECT_EQ(contrail::WeatherNameList(), "sunny, evening, night, thunder-night, foggy, day-thunder");
    // Matching is exact: capitals, an underscore for the hyphen and a trailing space are all
    // refused.
    for (const char* bad : {"", "Night", "rain", "thunder_night", "sunny "}) EXPECT_FALSE(contrail::WeatherFromName(bad));
}

TEST_F(WeatherTypes, TheCommandLineOverridesTheLayoutAndAnUnknownLayoutNameFliesSunny) {
    using contrail::ChooseWeather;
    EXPECT_EQ(ChooseWeather(""), WeatherType::SunnyWeather);
    EXPECT_EQ(ChooseWeather("night"), WeatherType::NightWeather);
    EXPECT_EQ(ChooseWeather("hail"), WeatherType::SunnyWeather);
    // From here on the launch argument decides, over a valid layout name as well as an empty one.
    LaunchArgs::Set("weather", "foggy");
    EXPECT_TRUE(contrail::WeatherForcedByLaunch());
    EXPECT_EQ(ChooseWeather("night"), WeatherType::FoggyWeather);
    EXPECT_EQ(ChooseWeather(""), WeatherType::FoggyWeather);
}

// The tint replaces red, green and blue but not the layer's transparency, and it must come off
// again with the night.
TEST_F(WeatherTypes, TheCloudLayerDarkensAtNightAndKeepsTheAlphaTheRigGivesIt) {
    auto* clouds = GameObject::Create("Clouds")->AddComponent<ParticleSystem>();
    clouds->startColor = Color(1.f, 1.f, 1.f, 0.3f);
    weather->cloudLayers.emplace_back(clouds);
    Start(WeatherType::NightWeather);
    EXPECT_FLOAT_EQ(clouds->startColor.r, weather->nightCloudColor.r);
    EXPECT_FLOAT_EQ(clouds->startColor.b, weather->nightCloudColor.b);
    EXPECT_FLOAT_EQ(clouds->startColor.a, 0.3f);
    weather->_wetherType = WeatherType::SunnyWeather;
    Frames(1);
    // Back to the exact starting colour, which fails if the day weather keeps the night's tint or
    // works from it.
    EXPECT_EQ(clouds->startColor, Color(1.f, 1.f, 1.f, 0.3f));
}
