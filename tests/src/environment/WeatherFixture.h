/*
 * Builds the scene and owns the engine that the environment tests run in. SetUp first clears the
 * state shared by the whole process, then creates the engine, then the objects, and leaves the
 * weather's root inactive. A test may adjust the controller at that point; Start then picks a type
 * and activates the root, Frames moves time on, and the results are read from RenderSettings, the
 * renderers' materials and the objects' active flags. The raw pointers point into the engine's
 * scene, so they hold only from SetUp until TearDown resets the engine.
 */
#pragma once
// A small scene with everything the weather switches: a camera, a sun, terrain and sea
// renderers, an airport with its lights, and the sun, rain, flash and bolt objects, each set to
// values the weather never uses, so that "unchanged" can be told from "changed".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "environment/Airport.h"
#include "environment/LightningBolt.h"
#include "environment/SunScript.h"
#include "environment/WeatherController.h"

namespace contrail::testing {

class WeatherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder is named after suite and test, so two tests do not share a save, and it is
        // emptied first so that an earlier run leaves nothing behind.
        dir_ = std::filesystem::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" /
               (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_.string());
        engine::PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
        // TearDown does not clear the launch arguments, so a weather forced by an earlier test in
        // the same process has to be dropped here.
        engine::LaunchArgs::Clear();
        engine::RunReport::Clear();
        engine::RenderSettings::Reset();
        engine::QualitySettings::Reset();
        eng_ = std::make_unique<engine::Engine>();
        using namespace engine;
        // The scene as it was built.
        RenderSettings::ambientLight = sceneAmbient;
        // Only the top colour is set, and it is what the tests use to tell one sky from another.
        RenderSettings::skybox.top = sceneSkyTop;
        RenderSettings::fog = true;
        RenderSettings::fogMode = FogMode::Linear;
        RenderSettings::fogColor = sceneFog;
        RenderSettings::fogDensity = 0.0123f;

        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->setTag("MainCamera");
        camera = camObj->AddComponent<Camera>();
        // The base for the view distance checks: night's half of it is 6000, fog's third is 4000.
        camera->farClipPlane = 12000.f;
        GameObject* sunObj = GameObject::Create("Sun");
        sunObj->transform()->setEulerAngles({50.f, -30.f, 0.f});
        light = sunObj->AddComponent<Light>();
        light->color = sceneLight;

        terrain = Renderer("Terrain", dayGround);
        sea = Renderer("Sea", dayWater);
        runway = Renderer("Runway", dayRunway);
        GameObject* airportObj = GameObject::Create("Airport");
        airport = airportObj->AddComponent<Airport>();
        // Renderers and materials are matched by index, one of each here.
        airport->EnviromentRenderers = {runway};
        airport->dayEnviromentMaterials = {dayRunway};
        airport->NightEnviromentMaterials = {nightRunway};
        airportLights = GameObject::Create("Night Lights");
        airportLights->SetActive(false);
        airport->NightLights = {airportLights};

        aircraft = GameObject::Create("Aircraft")->transform();
        aircraft->setPosition({100.f, 300.f, -50.f});

        GameObject* root = GameObject::Create("Weather");
        // Inactive before the controller is added, so that it does not begin its work while the
        // fields below are still unset.
        root->SetActive(false);
        weather = root->AddComponent<WeatherController>();
        weather->_camera = camera;
        weather->directionLight = light;
        weather->DaySkybox.top = Color(0.1f, 0.2f, 0.9f);
        weather->eveningSkybox.top = Color(0.9f, 0.4f, 0.2f);
        weather->nightSkybox.top = Color(0.01f, 0.01f, 0.05f);
        weather->EnviromentRenderers = {terrain};
        weather->dayEnviromentMaterials = {dayGround};
        weather->NightEnviromentMaterials = {nightGround};
        weather->WaterRanderer1 = sea;
        weather->nightWaterMaterial = nightWater;
        weather->_airports = {airport};
        weather->strikeTarget = aircraft;
        // Children start switched off, so an active flag seen later means that the weather
        // switched the object on.
        auto child = [&](const char* name) {
            GameObject* g = GameObject::Create(name, root->transform());
            g->SetActive(false);
            return g;
        };
        sun = child("Sun Glow");
        sun->AddComponent<SunScript>();
        sun->SetActive(true);  // the scene shows its sun until the weather says otherwise
        weather->Sun = sun;
        weather->_rain = child("Rain");
        weather->fogVolume = child("Mist");
        weather->ThunderEffect = child("Flash");
        weather->ThunderLight = child("FlashLight");
        weather->thunderBlindEffect = child("Blind");
        GameObject* bolt = child("Bolt");
        weather->SimpleLightningBolt = bolt->AddComponent<LightningBolt>();
        weatherRoot = root;
    }
    // The engine goes first: a weather that is shut down writes the scene's fog back to
    // RenderSettings, so the resets must come after it. Some tests call TearDown and SetUp
    // themselves between rounds, so the pair must stay repeatable.
    void TearDown() override {
        eng_.reset();
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath("");
        engine::Time::setTimeScale(1.f);
        engine::RenderSettings::Reset();
        engine::QualitySettings::Reset();
    }
    engine::MeshRenderer* Renderer(const char* name, const std::shared_ptr<engine::Material>& m) {
        auto* r = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
        r->setSharedMaterial(m);
        return r;
    }
    /// Starts the weather with `type` (its first frame runs).
    void Start(WeatherType type) {
        // Set before the root is activated, so that the first frame already applies this type.
        weather->_wetherType = type;
        weatherRoot->SetActive(true);
        Frames(1);
    }
    // The default step makes 60 frames one second of game time at a time scale of 1.
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) eng_->Step(dt);
    }
    bool Flashing() const { return weather->ThunderEffect->activeSelf(); }
    bool BoltShowing() const { return weather->SimpleLightningBolt->gameObject()->activeSelf(); }

    const engine::Color sceneAmbient{0.31f, 0.32f, 0.33f, 1.f};
    const engine::Color sceneSkyTop{0.4f, 0.41f, 0.42f, 1.f};
    const engine::Color sceneFog{0.51f, 0.52f, 0.53f, 1.f};
    const engine::Color sceneLight{0.61f, 0.62f, 0.63f, 1.f};
    // All six materials are white, so the tests tell them apart by pointer and not by colour.
    std::shared_ptr<engine::Material> dayGround = engine::Material::Create(engine::Color::white(), "Ground");
    std::shared_ptr<engine::Material> nightGround = engine::Material::Create(engine::Color::white(), "GroundNight");
    std::shared_ptr<engine::Material> dayWater = engine::Material::Create(engine::Color::white(), "Water");
    std::shared_ptr<engine::Material> nightWater = engine::Material::Create(engine::Color::white(), "WaterNight");
    std::shared_ptr<engine::Material> dayRunway = engine::Material::Create(engine::Color::white(), "Runway");
    std::shared_ptr<engine::Material> nightRunway = engine::Material::Create(engine::Color::white(), "RunwayNight");

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> eng_;
    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
    engine::MeshRenderer *terrain = nullptr, *sea = nullptr, *runway = nullptr;
    Airport* airport = nullptr;
    engine::GameObject* airportLights = nullptr;
    engine::GameObject* sun = nullptr;
    engine::Transform* aircraft = nullptr;
    engine::GameObject* weatherRoot = nullptr;
    WeatherController* weather = nullptr;
};

}  // namespace contrail::testing
