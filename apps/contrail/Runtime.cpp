#include "Runtime.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/Game.h"
#include "scenes/InputScript.h"
#include "panels/UIManager.h"
#include "engine/core/Core.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Application.h"
#include "engine/ui/UISystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveHealth.h"

#include <unistd.h>

namespace contrail::app {

using namespace engine;

const char* ContrailVersion() { return "0.1.0"; }

namespace {

/// The scripted player of `--input-script`, when there is one.
std::shared_ptr<contrail::InputScriptPlayer> gScript;

/// The engine systems, in frame order: the interface lays out and fills its draw list before
/// the renderer draws, and the mixer follows the frame's sources.
void InstallSystems(Engine& eng, bool withDevices) {
    ui::EnsureSystem();
    AudioSystem::Config audio;
    audio.openDevice = withDevices;
    eng.AddSystem(std::make_shared<AudioSystem>(audio));
    UISystem::SetDrawingEnabled(withDevices);
}

/// Everything both the window and the headless runner do before the first frame.
/// Returns the exit status to stop with, or -1 to go on.
int Prepare(const Options& o, Engine& eng, bool withWindow = false) {
    LaunchArgs::Clear();
    RunReport::Clear();
    if (!o.scene.empty()) LaunchArgs::Set("scene", o.scene);
    if (o.mission >= 0) LaunchArgs::Set("mission", std::to_string(o.mission));
    if (o.aircraft >= 0) LaunchArgs::Set("aircraft", std::to_string(o.aircraft));
    if (o.autopilotGiven) LaunchArgs::Set("autopilot", o.autopilot);
    if (!o.lang.empty()) LaunchArgs::Set("lang", o.lang);
    if (!o.weather.empty()) LaunchArgs::Set("weather", o.weather);
    if (o.headless) LaunchArgs::Set("headless", "1");
    if (!o.inputScript.empty()) LaunchArgs::Set("input-script", o.inputScript);
    LaunchArgs::Set("seed", std::to_string(o.seed));

    if (!o.dataDir.empty()) {
        Application::SetPersistentDataPath(o.dataDir);
        std::error_code ec;
        if (!std::filesystem::is_directory(Application::persistentDataPath(), ec)) {
            std::fprintf(stderr, "contrail: cannot use '%s' as the data folder\n",
                         o.dataDir.c_str());
            return 2;
        }
    }
    // One game per save folder: two would each rewrite whole files from their own stale
    // copies, and one of them would lose what the other saved.
    std::string holder;
    if (Application::LockPersistentDataPath(&holder) == Application::FolderLock::Busy) {
        const std::string message =
            "Another game" + (holder.empty() ? std::string() : " (process " + holder + ")") +
            " is using the save folder " + Application::persistentDataPath() +
            ". Close it first, or give this one its own folder with --data-dir.";
        std::fprintf(stderr, "contrail: %s\n", message.c_str());
        if (withWindow) ShowErrorBox("Contrail is already running", message);
        return 1;
    }
    SaveHealth::Reset();
    // Whatever ends the run (the last frame, a closed window, SIGTERM), the store is flushed.
    eng.AddShutdownHook([] { PlayerPrefs::Save(); });

    RegisterGame();
    std::string scene = o.scene.empty() ? DefaultSceneName() : o.scene;
    if (SceneManager::GetBuildIndex(scene) < 0) {
        std::string names;
        for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i)
            names += (i ? ", " : "") + SceneManager::GetSceneName(i);
        std::fprintf(stderr, "contrail: no scene named '%s' (scenes: %s)\n", scene.c_str(),
                     names.c_str());
        return 2;
    }
    if (o.autopilotGiven) {
        // A script that plays the menu flies what it starts there: the flight's modes apply.
        std::vector<std::string> modes = AutopilotModes(scene);
        if (modes.empty() && !o.inputScript.empty()) modes = AutopilotModes("GamePlay");
        if (std::find(modes.begin(), modes.end(), o.autopilot) == modes.end()) {
            std::string list;
            for (const std::string& m : modes) list += (list.empty() ? "" : ", ") + m;
            if (modes.empty())
                std::fprintf(stderr,
                             "contrail: --autopilot %s: the %s scene has no aircraft to fly (try "
                             "--mission N or --scene sandbox)\n",
                             o.autopilot.c_str(), scene.c_str());
            else
                std::fprintf(stderr, "contrail: --autopilot %s does not fit the %s scene (it flies: %s)\n",
                             o.autopilot.c_str(), scene.c_str(), list.c_str());
            return 2;
        }
    }
    if (o.aircraft >= AircraftListSize()) {
        std::fprintf(stderr, "contrail: --aircraft takes 0 to %d, the aircraft of the garage, not %d\n",
                     AircraftListSize() - 1, o.aircraft);
        return 2;
    }
    gScript.reset();
    if (!o.inputScript.empty()) {
        std::string why;
        gScript = InstallInputScript(eng, o.inputScript, why);
        if (!gScript) {
            std::fprintf(stderr, "contrail: %s\n", why.c_str());
            return 2;
        }
    }
    if (!o.openPanel.empty() && !Prefabs::Exists("UI/" + o.openPanel)) {
        std::fprintf(stderr, "contrail: --open-panel %s: there is no such pop-up\n", o.openPanel.c_str());
        return 2;
    }
    BootGame();
    SceneManager::LoadScene(scene);
    // The pop-up's canvas outlives scene changes, so it can open before the scene's first frame.
    if (!o.openPanel.empty()) UIManager::Instance().ShowPanel(o.openPanel);
    return -1;
}

/// What a window's frames took, scene by scene, for the benchmarks: when each scene's first
/// frame was done (on the monotonic clock, which the launching process shares), its longest
/// frame after that, its frame count and time, and the process's peak memory when it ended.
class FrameLog {
public:
    void Frame() {
        const long long now = MonotonicNs();
        Scene* active = SceneManager::GetActiveScene();
        const std::string name = active ? active->name() : std::string("none");
        if (scenes_.empty() || scenes_.back().name != name) {
            if (!scenes_.empty()) scenes_.back().peakKb = PeakKb();
            scenes_.push_back({name, now, now, 0, 0.0, 0});
        } else {
            Span& s = scenes_.back();
            s.longestMs = std::max(s.longestMs, static_cast<double>(now - s.last) * 1e-6);
            ++s.frames;
        }
        scenes_.back().last = now;
    }
    bool Write(const std::string& path) {
        if (!scenes_.empty()) scenes_.back().peakKb = PeakKb();
        std::ofstream out(path);
        for (const Span& s : scenes_) {
            const double seconds = static_cast<double>(s.last - s.first) * 1e-9;
            out << "scene=" << s.name << " first_frame_ns=" << s.first << " frames_after=" << s.frames
                << " seconds_after=" << seconds << " longest_frame_ms=" << s.longestMs
                << " peak_kb=" << s.peakKb << "\n";
        }
        return static_cast<bool>(out);
    }

private:
    struct Span {
        std::string name;
        long long first, last;
        long long frames;
        double longestMs;
        long long peakKb;
    };
    static long long MonotonicNs() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    }
    // The high-water mark of resident memory so far.
    static long long PeakKb() {
        std::ifstream status("/proc/self/status");
        std::string key;
        long long kb = 0;
        while (status >> key)
            if (key == "VmHWM:") {
                status >> kb;
                break;
            }
        return kb;
    }
    std::vector<Span> scenes_;
};

/// Where made sounds are kept between runs ($XDG_CACHE_HOME/contrail/sounds), keyed by this
/// executable's size and time, so any rebuild makes them afresh.
void UseSoundCache() {
    std::string base;
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/') base = x;
    else if (const char* h = std::getenv("HOME"); h && *h == '/') base = std::string(h) + "/.cache";
    if (base.empty()) return;
    struct stat st {};
    if (::stat("/proc/self/exe", &st) != 0) return;
    char key[64];
    std::snprintf(key, sizeof key, "%llx-%llx", static_cast<unsigned long long>(st.st_size),
                  static_cast<unsigned long long>(st.st_mtim.tv_sec) * 1000000000ull +
                      static_cast<unsigned long long>(st.st_mtim.tv_nsec));
    AudioClips::SetDiskCache(base + "/contrail/sounds", key);
}

}  // namespace

int RunHeadless(const Options& o) {
    Log::SetMinimumLevel(o.verbose ? LogLevel::Info : LogLevel::Warning);
    EngineConfig cfg;
    cfg.fixedFrameTime = static_cast<float>(o.frameTime);
    cfg.seed = o.seed;
    cfg.presentation = false;  // nothing is seen or heard: skip what only shows or sounds
    Engine eng(cfg);
    InstallSystems(eng, false);
    Renderer::Install(eng);  // the null renderer: render components work, nothing is drawn
    QuitOnSignals(eng);
    if (int rc = Prepare(o, eng); rc >= 0) return rc;

    // An autopilot flight ends the run itself when it is done (a circuit takes some minutes);
    // the longer default is only a safety net. The free flight's four side missions with their
    // circuits take some three quarters of an hour of game time.
    const double autopilotLimit = o.autopilot == "freeflight" ? 3600.0 : 600.0;
    const double limit = o.seconds > 0 ? o.seconds : (o.autopilotGiven ? autopilotLimit : 60.0);
    const auto wall0 = std::chrono::steady_clock::now();
    long long frames = 0;
    // Frames are counted in whole fixed steps so the simulated time is exact.
    const long long maxFrames = static_cast<long long>(limit / o.frameTime + 0.5);
    while (frames < maxFrames && !RunReport::stopRequested() && !eng.quitRequested()) {
        eng.Step();
        ++frames;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    eng.RunShutdownHooks();
    // What could not reach the disk by the end of the run is lost: say so.
    const bool saved = SaveHealth::ok() && !PlayerPrefs::hasUnsavedChanges();

    std::string result = RunReport::Get("result");
    if (result.empty()) result = "running";
    Scene* active = SceneManager::GetActiveScene();
    std::string line = "summary result=" + result;
    line += " scene=" + (active ? active->name() : std::string("none"));
    char buf[128];
    std::snprintf(buf, sizeof buf, " sim_s=%.2f wall_s=%.3f frames=%lld", frames * o.frameTime,
                  wall, frames);
    line += buf;
    for (auto& [k, v] : RunReport::fields())
        if (k != "result" && k != "scene" && k != "save") line += " " + k + "=" + v;
    if (!saved) line += " save=failed";
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    // A script that could not do what it says has not played the game it was meant to.
    if (gScript && !gScript->failure().empty()) {
        std::fprintf(stderr, "contrail: %s\n", gScript->failure().c_str());
        return 1;
    }
    return saved ? 0 : 1;
}

int RunWindowed(const Options& o) {
    UseSoundCache();
    Engine eng;
    InstallSystems(eng, true);
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    Window* window = Window::Open(eng, wo);
    if (!window) {
        std::fprintf(stderr,
                     "contrail: no display or OpenGL 3.3 available; try --headless or xvfb-run\n");
        return 1;
    }
    if (Renderer* r = Renderer::current()) r->showFps = o.showFps;
    if (int rc = Prepare(o, eng, true); rc >= 0) return rc;

    // Real frame times, cut at a quarter second so a stall never fires a burst of physics.
    FrameLog log;
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (!eng.quitRequested()) {
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        eng.Step(std::min(dt, 0.25f));
        if (!o.frameReport.empty()) log.Frame();
        if (o.seconds > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= o.seconds)
            eng.Quit();
    }
    eng.RunShutdownHooks();
    if (!o.frameReport.empty() && !log.Write(o.frameReport))
        std::fprintf(stderr, "contrail: could not write the frame report '%s'\n", o.frameReport.c_str());
    if (gScript && !gScript->failure().empty()) {
        std::fprintf(stderr, "contrail: %s\n", gScript->failure().c_str());
        return 1;
    }
    return 0;
}

int RunScreenshot(const Options& o) {
    Log::SetMinimumLevel(o.verbose ? LogLevel::Info : LogLevel::Warning);
    Engine eng;
    InstallSystems(eng, false);
    UISystem::SetDrawingEnabled(true);
    // A file that cannot be written is the path's fault, not the display's: say which.
    {
        const std::filesystem::path shot(o.screenshot);
        const std::string dir = shot.parent_path().empty() ? "." : shot.parent_path().string();
        std::error_code ec;
        const bool isDir = std::filesystem::is_directory(dir, ec);
        if (!isDir || ::access(dir.c_str(), W_OK) != 0 || std::filesystem::is_directory(shot, ec)) {
            std::fprintf(stderr, "contrail: cannot write the screenshot '%s': %s\n",
                         o.screenshot.c_str(),
                         !isDir ? "its folder does not exist"
                                : std::filesystem::is_directory(shot, ec) ? "it is a folder"
                                                                          : "its folder cannot be written");
            return 2;
        }
    }
    if (int rc = Prepare(o, eng); rc >= 0) return rc;
    if (!RenderScreenshot(eng, o.screenshot, static_cast<float>(o.after), o.width, o.height)) {
        std::fprintf(stderr, "contrail: could not render '%s' (is there a display? try xvfb-run)\n",
                     o.screenshot.c_str());
        return 1;
    }
    eng.RunShutdownHooks();
    // A picture of a screen the script never reached shows something else than it says.
    if (gScript && !gScript->failure().empty()) {
        std::fprintf(stderr, "contrail: %s\n", gScript->failure().c_str());
        return 1;
    }
    return 0;
}

}  // namespace contrail::app
