/*
 * Keeps one process-wide list of the targets whose last reported write failed, which Failed adds
 * to and Succeeded removes from. The listener hears only the change from an empty list to a
 * non-empty one.
 */
#include "engine/storage/SaveHealth.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
    std::vector<std::string> failing;
    std::function<void(const std::string&)> listener;
    SaveHealth::Probe probe;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void SaveHealth::Failed(const std::string& target, const std::string& why) {
    State& s = S();
    // Taken before the push: with A already failing, a first failure of B is logged but doesn't
    // call the listener.
    const bool wasOk = s.failing.empty();
    if (std::find(s.failing.begin(), s.failing.end(), target) == s.failing.end()) {
        s.failing.push_back(target);
        Log::Error("progress could not be saved to " + target + ": " + why);
    }
    if (wasOk && s.listener) s.listener(target);
}

void SaveHealth::Succeeded(const std::string& target) {
    State& s = S();
    auto it = std::find(s.failing.begin(), s.failing.end(), target);
    if (it == s.failing.end()) return;
    s.failing.erase(it);
    Log::Info("saving to " + target + " works again");
}

std::vector<std::string> SaveHealth::failing() {
    return S().failing;
}

void SaveHealth::SetListener(std::function<void(const std::string&)> onFirstFailure) {
    S().listener = std::move(onFirstFailure);
}

void SaveHealth::Reset() {
    // The listener and the probe stay installed.
    S().failing.clear();
}

void SaveHealth::SetProbe(Probe probe) {
    S().probe = std::move(probe);
}

bool SaveHealth::Step(std::string_view step, const std::string& target) {
    const Probe& p = S().probe;
    // Calling an empty std::function throws, so a missing probe is tested first and counts as
    // true.
    return !p || p(step, target);
}

}  // namespace engine
