/*
 * Builds the two garage scenes through one shared function, whose flag picks the full garage page
 * or the plane selection page. Each build runs the start-up checks, registers the panels, sets up
 * light and camera, and then hands the page its two exits as hooks: back to the menu, or onward
 * through the game manager.
 */
#include "scenes/GarageScene.h"

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UI.h"
#include "flightscene/FlightPanels.h"
#include "flightscene/GameManager.h"
#include "garage/GaragePages.h"
#include "meta/MetaPanels.h"
#include "progress/ProgressStartup.h"

namespace contrail {

using namespace engine;

namespace {

void BuildGarageScene(Scene& scene, bool planeSelection) {
    // A failed check is logged and the build goes on, so the page builders below can run without
    // catalogues.
    if (!progress::RunStartupChecks()) Log::Warning("garage without the catalogues");
    RegisterFlightPanels();
    RegisterMetaPanels();
    GameManager::Ensure()->PlayFirstTime();
    if (LaunchArgs::Has("headless")) UISystem::SetDrawingEnabled(false);

    RenderSettings::ambientLight = Color(0.55f, 0.58f, 0.64f);
    RenderSettings::ambientIntensity = 1.f;
    RenderSettings::fog = false;
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->setEulerAngles({50, 30, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.f, 0.97f, 0.9f);
    light->intensity = 0.9f;

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 400.f;

    GameObject* canvas = GameObject::Create("GarageCanvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Of(canvas);
    RectTransform* page = RectTransform::Create(planeSelection ? "PlaneSelectPage" : "GaragePage", canvas->transform());
    page->Stretch();
    GaragePageHooks hooks;
    hooks.back = [] { SceneManager::LoadScene("MainMenu"); };
    // Does nothing while a load is under way, so a second press cannot begin another one.
    hooks.start = [] {
        if (GameManager* gm = GameManager::Ensure(); gm && !gm->isLoading()) gm->LoadScene(2);
    };
    if (planeSelection)
        BuildPlaneSelectPage(scene, page->gameObject(), std::move(hooks));
    else
        BuildGaragePage(scene, page->gameObject(), std::move(hooks));
}

}  // namespace

void RegisterGarageScenes() {
    // "Garage" stands for the pair: both are registered together, so a repeated call leaves here.
    if (SceneManager::GetBuildIndex("Garage") >= 0) return;
    SceneManager::RegisterScene("Garage", [](Scene& s) { BuildGarageScene(s, false); });
    SceneManager::RegisterScene("PlaneSelect", [](Scene& s) { BuildGarageScene(s, true); });
}

}  // namespace contrail
