#include "scenes/Game.h"

#include "scenes/ArtPreviewScene.h"
#include "scenes/FlightScene.h"
#include "scenes/GarageScene.h"
#include "flightscene/FlightPanels.h"
#include "meta/MetaPanels.h"
#include "menus/MainMenuScene.h"
#include "meta/SettingPanel.h"
#include "meta/SettingsManager.h"
#include "panels/MainPanel.h"
#include "services/GameSounds.h"
#include "scenes/CombatPrefabs.h"
#include "progress/AeroplanesContainer.h"
#include "progress/ProgressStartup.h"
#include "services/PersistentServices.h"
#include "engine/core/Core.h"
#include "engine/storage/PlayerPrefs.h"
#include "flightscene/GameManager.h"
#include "progress/ProgressKeys.h"
#include "panels/StartupPanels.h"
#include "startup/StartupScenes.h"

namespace contrail {

using namespace engine;

void RegisterGame() {
    // First, so that the start-up scenes, the menu and the flight keep build positions 0 to 3.
    RegisterStartupScenes();
    RegisterFlightScene();
    RegisterStartScene();
    RegisterMainMenu();
    RegisterGameSounds();
    RegisterArtPreviewScene();
    RegisterGarageScenes();
    RegisterCombatPrefabs();
    // Every pop-up's template, whichever scene the run starts in: a panel may be asked for from
    // any scene, and one asked for without a template would leave the player stuck.
    RegisterFlightPanels();
    RegisterMainPanels();
    RegisterMetaPanels();
    RegisterShopAndSettingsPanels();
    RegisterStartupPanels();
    // An empty world, so that the executable always has somewhere to start.
    if (SceneManager::GetBuildIndex("Empty") < 0)
        SceneManager::RegisterScene("Empty", [](Scene& s) { s.CreateGameObject("World"); });
}

void BootGame() {
    // Catalogues and first-run keys before anything reads them; then the objects kept for the
    // whole run (native receiver, language, music).
    progress::RunStartupChecks();
    // The first-run set-up, whichever scene the run opens.
    GameManager::Ensure()->PlayFirstTime();
    services::CreatePersistentServices();
    // The player's volumes reach the mix before the first sound, and full screen the window.
    SettingsManager::ApplyStoredSettings();
    // A flight started straight from the command line on a fresh store draws at the level the
    // first run would choose for this machine, not at the store's bare default.
    if (!PlayerPrefs::HasKey(keys::GraphicQuality) && PlayerPrefs::GetInt(keys::GameOpenCount) == 0)
        PlayerPrefs::SetInt(keys::GraphicQuality, GameManager::FirstRunGraphicLevel());
    SelectFreeFlightForTheSandboxName();
}

std::string DefaultSceneName() {
    if (std::string flight = FirstSceneFromLaunchArgs(); !flight.empty()) return flight;
    // A player starts with the start-up screens; a headless run (tests, bots) straight in the
    // menu, as no one is there to agree to anything.
    if (!LaunchArgs::Has("headless") && SceneManager::GetBuildIndex(startup::kPrivacyScene) == 0)
        return std::string(startup::kPrivacyScene);
    for (const char* name : {"MainMenu", "Empty"})
        if (SceneManager::GetBuildIndex(name) >= 0) return name;
    return "Empty";
}

std::vector<std::string> AutopilotModes(const std::string& scene) {
    // The sandbox's old name flies the circuit, as it always has.
    if (scene == kSandboxName) return {"auto", "circuit"};
    const std::string name = SceneManager::GetSceneName(SceneManager::GetBuildIndex(scene));
    if (name == "GamePlay") {
        if (LaunchArgs::Get("mission") == "0") return {"auto", "circuit", "crash", "freeflight", "keys"};
        return {"auto", "crash", "freeflight", "keys"};
    }
    return {};
}

int AircraftListSize() {
    return static_cast<int>(AeroplanesContainer::StaticList().size());
}

}  // namespace contrail
