/*
 * Keeps one manager alive across scene loads and uses it for first-run defaults, the automatic
 * graphics level and loads behind a progress screen. Ensure creates the manager, and Awake claims
 * the shared instance and builds the loading screen beneath it. LoadScene turns a scene number
 * into a build position and runs LoadRoutine, which feeds the bar until the load is done. Back in
 * the menu, setGrade reads the stored progress and isNextButton to choose a page.
 */
#include "flightscene/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "flightscene/FlightSceneLinks.h"
#include "services/FlightServices.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using namespace engine;

GameManager* GameManager::_instance = nullptr;

void LodingEffect::setLodingBArValue(float fraction) {
    // Clamped before it is stored or passed on, so value() and the listener both stay within 0 to
    // 1.
    value_ = fraction < 0.f ? 0.f : (fraction > 1.f ? 1.f : fraction);
    if (onValue) onValue(value_);
}

GameManager* GameManager::Ensure() {
    if (_instance) return _instance;
    GameObject* go = GameObject::Create("GameManager");
    auto* gm = go->AddComponent<GameManager>();
    // Awake has run if the object was created active in a live scene; make sure either way.
    if (!_instance) gm->Awake();
    return _instance;
}

// Can run twice on the same object, by the engine and by Ensure; the second run finds itself as
// the instance and leaves at once.
void GameManager::Awake() {
    if (_instance && _instance != this) {
        // A second manager brought by a later scene stays inert; the first one keeps the run.
        inert_ = true;
        return;
    }
    if (_instance == this) return;
    _instance = this;
    Object::DontDestroyOnLoad(gameObject());
    // The loading screen travels with the manager from scene to scene.
    if (!LodingScreen && Prefabs::Exists("UI/LodingScreen")) {
        if (GameObject* screen = Instantiate("UI/LodingScreen", transform())) {
            LodingScreen = screen;
            _lodingEffect = screen->GetComponentInChildren<LodingEffect>(true);
            screen->SetActive(false);
        }
    }
}

void GameManager::OnDestroy() {
    // An inert duplicate must not clear the pointer to the manager that is still in use.
    if (_instance == this) _instance = nullptr;
}

// Scene 1 gives position 2, scene 2 gives 3, and 3 stays 3.
int GameManager::ScenePositionFor(int n) { return n == 3 ? 3 : n + 1; }

// With bands of 1000, 2000 and 3000 MB: 800 gives level 0, 1500 gives 1 and 4000 gives 2. From
// 2000 to 3000 inclusive no band applies and the stored level is returned.
int GameManager::AutoGraphicLevel(int m, int high, int ultraHigh, int ultraHighRam, int stored) {
    if (m < high) return 0;
    if (m < ultraHigh) return 1;
    if (m > ultraHighRam) return 2;
    return stored;
}

// With 8192 MB of main memory, a known GPU that reports 0 counts as 2048 MB. A software renderer
// on 4 cores counts as min(2048, 512) = 512 MB. Negative memory is taken as 0, and the core count
// as at least 1.
int GameManager::GraphicsMemoryFor(int reportedMB, bool software, bool known, int systemMB, int cores) {
    if (known && !software && reportedMB > 0) return reportedMB;
    const int share = std::max(systemMB, 0) / 4;
    if (known && !software) return share;
    return std::min(share, 128 * std::max(cores, 1));
}

int GameManager::MachineGraphicsMemoryMB() {
    const GraphicsDevice& d = SystemInfo::graphicsDevice();
    return GraphicsMemoryFor(d.memoryMB, d.software, !d.name.empty(), SystemInfo::systemMemorySize(),
                             SystemInfo::processorCount());
}

int GameManager::FirstRunGraphicLevel() {
    return AutoGraphicLevel(MachineGraphicsMemoryMB(), kHighGraphicRam, kUltraHighGraphicRam, kUltraHighRam, 0);
}

void GameManager::PlayFirstTime() {
    if (inert_) return;
    if (PlayerPrefs::GetInt(keys::GameOpenFirstTime) == 1) return;
    setAutoGraphicSetting();
    PlayerPrefs::SetInt(keys::Coins, startingAmount);
    PlayerPrefs::SetInt(keys::Gold, startingGold);
    PlayerPrefs::SetInt(keys::SoundState, 1);
    PlayerPrefs::SetInt(keys::MusicState, 1);
    // Written last, so a set-up that was cut short is done again at the next start.
    PlayerPrefs::SetInt(keys::GameOpenFirstTime, 1);
}

void GameManager::setAutoGraphicSetting() {
    if (PlayerPrefs::GetInt(keys::GameOpenCount) != 0) return;
    int stored = PlayerPrefs::GetInt(keys::GraphicQuality);
    // Only a negative value asks the machine; 0 counts as a real figure and gives the lowest
    // level.
    const int memory = graphicsMemoryMB >= 0 ? graphicsMemoryMB : MachineGraphicsMemoryMB();
    const int level = AutoGraphicLevel(memory, HighGraphicRam, UltraHighGraphicRam, UltraHighRam, stored);
    Log::Info("graphics: " + std::to_string(memory) + " MB for the automatic level, level " +
              std::to_string(level));
    PlayerPrefs::SetInt(keys::GraphicQuality, level);
}

void GameManager::LoadScene(int n) {
    // A duplicate passes the request on, so that the coroutine runs on the manager that survives
    // the scene change.
    if (inert_) {
        if (_instance) _instance->LoadScene(n);
        return;
    }
    StartCoroutine(LoadRoutine(ScenePositionFor(n)));
}

Coroutine GameManager::LoadRoutine(int position) {
    flightservices::Placement("102");
    if (LodingScreen) LodingScreen->SetActive(true);
    loading_ = true;
    AsyncOperation* op = SceneManager::LoadSceneAsync(position);
    if (!op) {
        // No scene at that position: nothing loads, and the loading screen must not stay up.
        Log::Error("no scene at build position " + std::to_string(position));
    } else {
        // Polls once a frame, so the bar moves while the scene loads; the full value is sent
        // separately after the loop.
        while (!op->isDone()) {
            if (_lodingEffect) _lodingEffect->setLodingBArValue(op->progress());
            co_await NextFrame();
        }
        if (_lodingEffect) _lodingEffect->setLodingBArValue(1.f);
    }
    loading_ = false;
    if (LodingScreen) LodingScreen->SetActive(false);
    flightservices::Placement("144");
}

// Position 5 is the one that lets the next button turn the page: grade 1 with last 5 gives page 2
// and advances, but stays on 1 without the button. Grade 4 with last 5 gives page -1, which opens
// nothing.
GameManager::GradeChoice GameManager::ChooseGradePage(int g, int last, bool isNext) {
    if (g >= 0 && g <= 3 && last == 5 && isNext) return {g + 1, true};
    if (g >= 0 && g <= 3 && last == 5) return {g, false};
    if (g >= 0 && g <= 4 && last != 5) return {g, false};
    return {};
}

// Grades count from 0 here but from 1 in the preference keys, hence g + 1. An advance is stored
// even when no page set is given.
void GameManager::setGrade(IGradePages* pages) {
    int g = PlayerPrefs::GetInt(keys::ActiveGrade);
    int last = 0;
    if (g >= 0 && g <= 4)
        last = PlayerPrefs::GetInt(keys::Family(keys::LastMissionPlayedGradePrefix, g + 1));
    GradeChoice c = ChooseGradePage(g, last, isNextButton);
    if (c.advance) PlayerPrefs::SetInt(keys::ActiveGrade, c.page);
    if (c.page >= 0 && pages) pages->OpenGradePage(c.page);
}

}  // namespace contrail
