#pragma once

namespace engine {

/// The engine's clocks. Game time (`time`, `deltaTime`) runs at `timeScale`; real time
/// (`unscaledTime`, `unscaledDeltaTime`) does not. Inside FixedUpdate, `deltaTime` is the
/// fixed step. Headless runs feed a fixed frame time, so nothing here reads the wall clock.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float dt);
    static float timeScale();
    static void setTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static long long frameCount();
    /// The longest frame the engine accepts; longer gaps (a stall, a breakpoint) are cut to it.
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float dt);
    static bool inFixedTimeStep();
    /// Real seconds since the engine started: wall clock in a window, fixed frames headless.
    static double realtimeSinceStartup();
};

}  // namespace engine
