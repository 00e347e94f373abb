#pragma once
// The manager kept for the whole run: the first-run set-up, the automatic graphics level, scene
// loads behind the loading screen, and which grade page the menu opens on after a flight.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace contrail {

class IGradePages;

/// The loading screen's bar.
class LodingEffect : public engine::Behaviour {
public:
    /// Fills the bar to `fraction` (0 to 1).
    void setLodingBArValue(float fraction);
    float value() const { return value_; }
    /// Receives every new fill (the bar's picture).
    std::function<void(float)> onValue;

private:
    float value_ = 0.f;
};

class GameManager : public engine::Behaviour {
public:
    static GameManager* _instance;

    engine::Ref<LodingEffect> _lodingEffect;
    engine::Ref<engine::GameObject> LodingScreen;
    int mainMenuOpenCounter = 0;
    int startingAmount = 500;
    int startingGold = 1;
    static constexpr int kHighGraphicRam = 1000, kUltraHighGraphicRam = 2000, kUltraHighRam = 3000;
    int HighGraphicRam = kHighGraphicRam;
    int UltraHighGraphicRam = kUltraHighGraphicRam;
    int UltraHighRam = kUltraHighRam;
    bool isNextButton = false;
    /// Graphics memory of the device in MB for the automatic level; -1 asks the machine
    /// (`MachineGraphicsMemoryMB`).
    int graphicsMemoryMB = -1;

    /// The one manager, created (and kept across scene loads) on first use.
    static GameManager* Ensure();

    void Awake() override;
    void OnDestroy() override;

    void PlayFirstTime();
    void setAutoGraphicSetting();
    /// Loads scene number `n` behind the loading screen (1 menu, 2 flight, 3 reload the flight).
    void LoadScene(int n);
    /// Opens the grade page the player came back to; `pages` is the menu's page set.
    void setGrade(IGradePages* pages);

    bool isLoading() const { return loading_; }

    /// Build position of scene number `n`: the next position, except that 3 means itself.
    static int ScenePositionFor(int n);
    /// The graphics memory a device stands for, in MB: what its driver reports; else, for a
    /// GPU that shares the main memory (phones, integrated chips), a quarter of `systemMB`;
    /// for a renderer that draws on the CPU (or no device at all), 128 MB per core, at most a
    /// quarter of `systemMB`, since its cores and not its memory set what it can draw.
    static int GraphicsMemoryFor(int reportedMB, bool software, bool known, int systemMB, int cores);
    /// The figure of this machine (its renderer, main memory and cores).
    static int MachineGraphicsMemoryMB();
    /// The level a first run picks on this machine with the default bands and nothing stored.
    static int FirstRunGraphicLevel();
    /// The automatic graphics level for `memoryMB`, or `stored` when no band applies.
    static int AutoGraphicLevel(int memoryMB, int high, int ultraHigh, int ultraHighRam, int stored);

    struct GradeChoice {
        int page = -1;         // grade page to open, -1 for none
        bool advance = false;  // "ACTIVE_GRADE" moves on to `page`
    };
    /// Grade `g` (from 0) whose last-played position is `last`, and whether the player pressed
    /// the next-mission button.
    static GradeChoice ChooseGradePage(int g, int last, bool isNext);

private:
    engine::Coroutine LoadRoutine(int position);
    bool inert_ = false;
    bool loading_ = false;
};

}  // namespace contrail
