#include "scenes/FlightScene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "autopilot/Autopilot.h"
#include "autopilot/MissionAutopilot.h"
#include "scenes/FlightAircraft.h"
#include "flight/DesktopControls.h"
#include "flightscene/FlightHud.h"
#include "flightscene/FlightPanels.h"
#include "panels/UiKit.h"
#include "flightscene/WorldLayout.h"
#include "flight/AircraftSystems.h"
#include "flight/CameraFollow.h"
#include "flight/CloudScript.h"
#include "meta/GraphicsLevel.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "flight/AeroplaneCustomeController.h"
#include "progress/Catalogues.h"
#include "events/Events.h"
#include "flight/ShortTaskImplement.h"
#include "services/FlightServices.h"
#include "flightscene/GameManager.h"
#include "flightscene/GamePlayManager.h"
#include "garage/AircraftLocks.h"
#include "progress/MissionContainer.h"
#include "flightscene/GameScene.h"
#include "flightscene/MissionCompleteManager.h"
#include "flightscene/MissionFailedManager.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/Missions.h"
#include "missions/FreeModeManager.h"
#include "missions/MissionLayout.h"
#include "missions/MissionTable.h"
#include "scenes/MissionCourse.h"
#include "environment/WeatherSetup.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "services/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "progress/BaseRewardsManager.h"
#include "services/SoundManager.h"
#include "services/LanguageManager.h"
#include "progress/ProgressStartup.h"
#include "progress/XPManager.h"
#include "progress/PlayerPrefsHelper.h"

namespace contrail {

using namespace engine;

namespace {

/// The flight scene's effects board: one-shots, the gun loop, the warning loop and the music
/// that plays under the prompts.
void BuildSoundBoard() {
    GameObject* board = GameObject::Create("SoundManager");
    board->SetActive(false);
    auto* sm = board->AddComponent<SoundManager>();
    sm->missileLaunch = AudioClips::Load(SoundPaths::MissileLaunch);
    sm->bulletHit = AudioClips::Load(SoundPaths::BulletHit);
    sm->checkpointSound = AudioClips::Load(SoundPaths::Checkpoint);
    sm->dangerSound = AudioClips::Load(SoundPaths::Alarm);
    sm->clickSoundClip = AudioClips::Load(SoundPaths::Button);
    sm->denySoundClip = AudioClips::Load(SoundPaths::Deny);
    sm->starSoundClip = AudioClips::Load(SoundPaths::Star);
    // The long music loop is made on first use; a headless run has no ears for it.
    if (!LaunchArgs::Has("headless")) sm->gameMusicClip = AudioClips::Load(SoundPaths::Music);
    GameObject* effects = GameObject::Create("SoundEffects", board->transform());
    sm->soundEffectsObject = effects;
    auto source = [](GameObject* on) {
        auto* a = on->AddComponent<AudioSource>();
        a->setPlayOnAwake(false);
        return a;
    };
    sm->_SoundFx = source(effects);
    GameObject* gun = GameObject::Create("Gun", effects->transform());
    auto* gunSource = gun->AddComponent<AudioSource>();
    gunSource->setClip(AudioClips::Load(SoundPaths::Gun));
    gunSource->setLoop(true);
    gunSource->setPlayOnAwake(true);  // the gun sounds while its object is on
    gun->SetActive(false);
    sm->_shootFx = gunSource;
    GameObject* loops = GameObject::Create("Warnings", effects->transform());
    sm->LoppingSoundFX = source(loops);
    sm->LoppingSoundFX->setLoop(true);
    GameObject* music = GameObject::Create("GameMusic", board->transform());
    sm->gameMusicObject = music;
    sm->_gameMusic = source(music);
    sm->_gameMusic->setEnabled(false);
    board->SetActive(true);
}

GameObject* Inactive(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go;
}

/// The mission list's slots: placeholders, and the selected mission's object with its script
/// (the table's, or the base script for a slot without one), set up from its data file alone.
void BuildMissionSlots(Missions& missions, const world::Layout& w, int selected) {
    for (int slot = 0; slot < Missions::kSlots; ++slot) {
        GameObject* obj = GameObject::Create("Mission " + std::to_string(slot), missions.transform());
        obj->SetActive(false);
        missions.m_AllMissionObject.push_back(obj);
        if (slot != selected) {
            obj->AddComponent<MissionSpecs>();  // never switched on
            continue;
        }
        const MissionLayout& data = LayoutOf(slot);
        MissionSpecs* script = missiontable::BuildScript(slot, *obj, data, SceneCourseBuilder::Instance());
        if (!script) script = obj->AddComponent<MissionSpecs>();
        script->missionNumber = slot;
        script->isInAir = data.isInAir || data.start.air;
        script->isSwipeable = data.isSwipeable;
        script->showHealth = data.showHealth;
        script->m_WaitTime = data.waitTime;
        if (script->missionDescription.empty()) {
            script->missionDescription = data.missionDescription;
            script->missionDescription_ch = data.missionDescription_ch;
            script->fullDescription = data.fullDescription;
            script->fullDescription_ch = data.fullDescription_ch;
        }
        for (int i = 0; i < 3; ++i)
            if (script->objectiveDefaults[i].empty()) {
                script->objectiveDefaults[i] = data.objectives[i];
                script->objectiveDefaults_ch[i] = data.objectives_ch[i];
            }
        if (!script->startPosition) {
            GameObject* start = GameObject::Create("StartPosition", obj->transform());
            const world::Airport* a = w.FindAirport(data.start.airport);
            Vector3 pos{0.f, w.seaLevel + 200.f, 0.f};
            Quaternion rot;
            if (a) {
                rot = Quaternion::LookRotation(a->direction());
                if (data.start.air) {
                    const Vector3 right = Vector3::Cross(Vector3::up(), a->direction());
                    const Vector3& off = data.start.offset;
                    pos = a->surfaceCentre() + right * off.x + a->direction() * off.z;
                    pos.y = w.seaLevel + w.airStartHeight + off.y;
                } else {
                    pos = a->startPoint(data.start.startDistance, w.startRaise);
                }
            }
            start->transform()->SetPositionAndRotation(pos, rot);
            script->startPosition = start->transform();
        }
    }
}


/// Stores the command line's selection, as the menu pages store the player's.
void ApplyLaunchSelection() {
    const int n = std::atoi(LaunchArgs::Get("mission").c_str());
    int aircraft = 0;
    // A mission flown with one aircraft (the trainer, the seaplane, the freighter) names it.
    if (n > 0 && LayoutOf(n).aircraft >= 0) aircraft = LayoutOf(n).aircraft;
    if (LaunchArgs::Has("aircraft")) aircraft = std::atoi(LaunchArgs::Get("aircraft").c_str());
    PlayerPrefsHelper::setCurrentMission(n);
    PlayerPrefsHelper::setMissionIndex(n > 0 ? n - 1 : MissionContainer::kRecordCount - 1);
    PlayerPrefsHelper::setAeroplane(aircraft);
    // The command line flies what it names, bought or not: it is the developer's direct start.
    garage::AllowDirectStart(n, aircraft);
    // The language is chosen before its manager exists, the way the manager will choose it.
    const bool zh = LanguageManager::ChooseLanguage() == Language::Chinese;
    PlayerPrefsHelper::setCurrentMissionName(n == 0 ? (zh ? "自由飞行" : "Free flight")
                                                          : (zh ? "任务 " : "Mission ") + std::to_string(n));
}

}  // namespace

void BuildFlightScene(Scene& scene) {
    (void)scene;
    if (!progress::RunStartupChecks()) Log::Warning("flight scene without the catalogues");
    RegisterFlightAircraft();
    RegisterFlightPanels();
    // The same first-run set-up as the menu's (sound and music on, the starting coins and
    // gold), so that a flight started straight from the command line finds the same store.
    GameManager::Ensure()->PlayFirstTime();
    if (LaunchArgs::Has("headless")) UISystem::SetDrawingEnabled(false);

    // The hub first, so that everything built after it can attach in its own start-up.
    GameObject::Create("Events")->AddComponent<Events>();
    // The daily tasks' counters, listening on the hub for crashes and downed enemies.
    GameObject::Create("ShortTaskImplement")->AddComponent<ShortTaskImplement>();
    for (const char* axis : {"Horizontal", "Pitch", "Throttle"}) Input::RegisterAxis(axis, 0.f);
    BuildSoundBoard();

    const world::Layout& w = world::Get();
    world::Build(w);

    // The chase camera rig with its screen effects, and the spray that follows the aircraft
    // over the sea.
    RegisterAircraftEffects();
    CameraRigSetup rigSetup;
    if (const world::Airport* a = w.FindAirport(w.startAirport))
        rigSetup.position = a->startPoint(w.startDistance, 5.f) - a->direction() * 14.f;
    CameraFollow* rig = BuildCameraRig(rigSetup);
    // The sea runs out past the far plane from anywhere a flight goes.
    if (Transform* camT = rig->CameraTransform.get())
        if (auto* c = camT->GetComponent<Camera>()) c->skyFloor = w.seaLevel;
    // The puffs streaming past are the densest fill of a flight's frame: the graphics level
    // thins them as it thins the cloud field.
    if (CloudScript* clouds = rig->_cloudEffect.get())
        GraphicsLevel::AddCloudLayer(clouds->GetComponent<ParticleSystem>());
    BuildWaterEffects();

    // The weather before the managers and the missions, so that a mission script can choose
    // another one as it starts.
    {
        Transform* camT = rig->CameraTransform.get();
        BuildFlightWeather(w, camT ? camT->GetComponent<Camera>() : nullptr, camT,
                           ChooseWeather(LayoutOf(PlayerPrefsHelper::getCurrentMission()).weather));
    }

    // The reward tables fill themselves when they start.
    GameObject* rewards = GameObject::Create("Rewards");
    rewards->AddComponent<XPManager>();
    rewards->AddComponent<BaseRewardsManager>();

    // Managers are built switched off and woken in a fixed order: the flight manager reads the
    // selection before the mission list copies it, and the list exists before its mission.
    GameObject* managerObj = Inactive("GamePlayManager");
    auto* gpm = managerObj->AddComponent<GamePlayManager>();
    gpm->_cameraFollowScript = rig;
    GameObject* completeObj = Inactive("MissionCompleteManager");
    auto* complete = completeObj->AddComponent<MissionCompleteManager>();
    complete->_cameraFollowScript = rig;
    GameObject* failedObj = Inactive("MissionFailedManager");
    auto* failed = failedObj->AddComponent<MissionFailedManager>();
    failed->m_gamePlayManager = gpm;
    failed->m_cameraFollow = rig;
    const bool autopilot = LaunchArgs::Has("autopilot");
    DesktopControls* desktop = nullptr;
    // The keyboard pilot types on the player's own desktop controls, headless as well.
    const bool keyboardPilot = autopilot && LaunchArgs::Get("autopilot") == "keys";
    if ((!autopilot && !LaunchArgs::Has("headless")) || keyboardPilot)
        desktop = GameObject::Create("DesktopControls")->AddComponent<DesktopControls>();
    // The keyboard pilot's keys go the player's way, through the tilt or the stick.
    GameObject* hud = BuildFlightHud(*gpm, *complete, *failed, rig, desktop, autopilot && !keyboardPilot);
    // Every flight scene has the free flight's screens: the failed screen asks them whether
    // this flight is the free flight.
    auto* freeMode = GameObject::Create("FreeModeManager")->AddComponent<FreeModeManager>();
    freeMode->gamePlay = gpm;
    freeMode->BuildScreens(hud->transform());

    GameObject* missionsObj = Inactive("Missions");
    auto* missions = missionsObj->AddComponent<Missions>();
    missions->m_GamePlayManager = gpm;
    gpm->allMission = missions;
    BuildMissionSlots(*missions, w, PlayerPrefsHelper::getCurrentMission());

    hud->SetActive(true);
    managerObj->SetActive(true);
    completeObj->SetActive(true);
    failedObj->SetActive(true);
    missionsObj->SetActive(true);

    // A base-only mission has no script of its own to open its briefing.
    const int n = gpm->m_MissionNumber;
    if (n > 1 && !missiontable::HasScript(n)) gpm->DescriptionOpen();

    GameObject::Create("GameScene")->AddComponent<GameScene>();
    if (LaunchArgs::Has("autopilot")) {
        auto* pilot = GameObject::Create("Autopilot")->AddComponent<MissionAutopilot>();
        pilot->mode = LaunchArgs::Get("autopilot");
        pilot->manager = gpm;
    }
}

namespace {

/// The placeholder menu: the mission selection and one button to fly it.
void BuildPlaceholderMenu(Scene&) {
    RegisterFlightPanels();
    GameManager* gm = GameManager::Ensure();
    gm->PlayFirstTime();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->farClipPlane = 20000.f;
    camera->fieldOfView = 60.f;
    GameObject* root = GameObject::Create("Menu");
    root->AddComponent<Canvas>();
    RectTransform::Of(root);
    RectTransform* bg = ui::Fill("Background", root->transform());
    ui::Rect(bg->transform(), Color::FromHex(0x13233B));
    ui::LabelAt("Title", root->transform(), {0.5f, 0.5f}, {0, 260}, {1400, 160}, "CONTRAIL", 140,
                ui::colours::Accent(), ui::kCentre, true);
    Text* mission = ui::LabelAt("Mission", root->transform(), {0.5f, 0.5f}, {0, 40}, {900, 90}, "", 60,
                                Color::white(), ui::kCentre, true);
    auto show = [mission] {
        int n = PlayerPrefsHelper::getCurrentMission();
        mission->text = n == 0 ? ui::Tr("自由飞行", "Free flight")
                               : ui::Tr("任务 ", "Mission ") + std::to_string(n);
    };
    if (PlayerPrefsHelper::getCurrentMission() < 1) PlayerPrefsHelper::setCurrentMission(1);
    show();
    auto step = [show](int d) {
        int n = (PlayerPrefsHelper::getCurrentMission() + d + 31) % 31;
        PlayerPrefsHelper::setCurrentMission(n);
        show();
    };
    ui::MakeRoundButton("Prev", root->transform(), {0.5f, 0.5f}, {-560, 40}, 120, "<", ui::colours::Card(), [step] { step(-1); });
    ui::MakeRoundButton("Next", root->transform(), {0.5f, 0.5f}, {560, 40}, 120, ">", ui::colours::Card(), [step] { step(1); });
    ui::MakeButton("Fly", root->transform(), {0.5f, 0.5f}, {0, -180}, {520, 130}, ui::Tr("起飞", "FLY"),
                   ui::colours::Accent(), [] {
                       const int n = PlayerPrefsHelper::getCurrentMission();
                       if (n > 0 && LayoutOf(n).aircraft >= 0) PlayerPrefsHelper::setAeroplane(LayoutOf(n).aircraft);
                       PlayerPrefsHelper::setCurrentMissionName(n == 0 ? ui::Tr("自由飞行", "Free flight")
                                                     : ui::Tr("任务 ", "Mission ") + std::to_string(n));
                       GameManager::Ensure()->LoadScene(2);
                   }, 56);
}

}  // namespace

void RegisterFlightScene() {
    // Build positions: 0 and 1 the start-up scenes, 2 the main menu, 3 the flight. Where the
    // real start-up screens are not registered first (tests of the menu and the flight), stand-ins
    // go straight on to the menu.
    if (SceneManager::sceneCountInBuildSettings() == 0)
        SceneManager::RegisterScene("Privacy", [](Scene&) { SceneManager::LoadScene("MainMenu"); });
    if (SceneManager::sceneCountInBuildSettings() == 1)
        SceneManager::RegisterScene("Splash", [](Scene&) { SceneManager::LoadScene("MainMenu"); });
    // Until the real menu registers itself under the same name, a placeholder stands in.
    if (SceneManager::GetBuildIndex("MainMenu") < 0) SceneManager::RegisterScene("MainMenu", BuildPlaceholderMenu);
    SceneManager::RegisterScene("GamePlay", BuildFlightScene);
    SceneManager::RegisterAlias("GameScene", "GamePlay");
    SceneManager::RegisterAlias(kSandboxName, "GamePlay");
    if (SceneManager::GetBuildIndex("GamePlay") != 3 || SceneManager::GetBuildIndex("MainMenu") != 2)
        Log::Error("register the flight scene first: the menu and the flight are at build positions " +
                   std::to_string(SceneManager::GetBuildIndex("MainMenu")) + " and " +
                   std::to_string(SceneManager::GetBuildIndex("GamePlay")) + ", not 2 and 3");
}


void SelectFreeFlightForTheSandboxName() {
    if (LaunchArgs::Get("scene") != kSandboxName || LaunchArgs::Has("mission")) return;
    LaunchArgs::Set("mission", "0");
    if (LaunchArgs::Get("autopilot") == "auto") LaunchArgs::Set("autopilot", "circuit");
    ApplyLaunchSelection();
}

std::string FirstSceneFromLaunchArgs() {
    if (!LaunchArgs::Has("mission")) return {};
    ApplyLaunchSelection();
    return "GamePlay";
}

}  // namespace contrail
