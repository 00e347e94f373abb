/*
 * Forwards clock reads and settings to the current engine and stores nothing itself. Without an
 * engine the getters return defaults, such as a 0.02 step and a scale of 1, and the setters do
 * nothing.
 */
#include "engine/core/Time.h"

#include "engine/core/EngineImpl.h"

namespace engine {

namespace {
Engine::Impl* M() { return CurrentImpl(); }
}

float Time::deltaTime() { return M() ? M()->deltaTime : 0.f; }
float Time::unscaledDeltaTime() { return M() ? M()->unscaledDeltaTime : 0.f; }
float Time::fixedDeltaTime() { return M() ? M()->fixedDeltaTime : 0.02f; }
void Time::setFixedDeltaTime(float dt) {
    // Zero, negative and NaN steps fail the test and leave the old value.
    if (M() && dt > 0) M()->fixedDeltaTime = dt;
}
float Time::timeScale() { return M() ? M()->timeScale : 1.f; }
void Time::setTimeScale(float scale) {
    // Zero is accepted here and stops game time; negative values become zero.
    if (M()) M()->timeScale = scale < 0 ? 0 : scale;
}
// A float grows coarser with size: from 131072 seconds on it moves in steps of 1/64.
float Time::time() { return M() ? static_cast<float>(M()->time) : 0.f; }
float Time::unscaledTime() { return M() ? static_cast<float>(M()->unscaledTime) : 0.f; }
float Time::fixedTime() { return M() ? static_cast<float>(M()->fixedTime) : 0.f; }
long long Time::frameCount() { return M() ? M()->frameCount : 0; }
float Time::maximumDeltaTime() { return M() ? M()->maximumDeltaTime : 1.f / 3.f; }
void Time::setMaximumDeltaTime(float dt) {
    if (M() && dt > 0) M()->maximumDeltaTime = dt;
}
bool Time::inFixedTimeStep() { return M() && M()->inFixedStep; }
double Time::realtimeSinceStartup() { return M() ? M()->realtime : 0.0; }

}  // namespace engine
