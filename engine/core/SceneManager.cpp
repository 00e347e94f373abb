/*
 * Maps scene names to builders and records load requests for the engine to carry out. LoadScene
 * and LoadSceneAsync only store a request in the current engine's state; Build later fills a scene
 * and NotifyLoaded tells the listeners. The registry is process-wide, while requests and loaded
 * scenes belong to the engine, so without one the scene queries return null or an empty list.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Values in byName are positions in scenes, and several names may share one. Scenes are not
// removed singly, so an index stays valid until ClearRegistry.
struct Registry {
    std::vector<std::pair<std::string, SceneManager::Builder>> scenes;
    std::map<std::string, int, std::less<>> byName;
    std::vector<std::function<void(Scene&)>> loaded;
};
Registry& reg() {
    static Registry r;
    return r;
}
}  // namespace

// Registering a known name swaps the builder and keeps the index: "menu" and "level" get 0 and 1,
// and "menu" again returns 0. An alias counts as a known name, so it replaces the builder of the
// scene it points to.
int SceneManager::RegisterScene(std::string name, Builder builder) {
    auto& r = reg();
    auto it = r.byName.find(name);
    if (it != r.byName.end()) {
        r.scenes[static_cast<size_t>(it->second)].second = std::move(builder);
        return it->second;
    }
    int index = static_cast<int>(r.scenes.size());
    // The map copies the name here, before the next line moves it away.
    r.byName[name] = index;
    r.scenes.emplace_back(std::move(name), std::move(builder));
    return index;
}

void SceneManager::RegisterAlias(std::string alias, std::string_view existing) {
    int index = GetBuildIndex(existing);
    // An unknown `existing` is ignored, and an alias already in use is pointed at the new index.
    if (index >= 0) reg().byName[std::move(alias)] = index;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(reg().scenes.size()); }

int SceneManager::GetBuildIndex(std::string_view name) {
    auto it = reg().byName.find(name);
    return it == reg().byName.end() ? -1 : it->second;
}

// Gives the name used at registration, not an alias. An index out of range gives an empty string,
// which the load methods use as their validity test.
std::string SceneManager::GetSceneName(int buildIndex) {
    auto& s = reg().scenes;
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= s.size()) return {};
    return s[static_cast<size_t>(buildIndex)].first;
}

void SceneManager::LoadScene(std::string_view name) {
    int index = GetBuildIndex(name);
    if (index < 0) {
        Log::Error("no scene named '" + std::string(name) + "'");
        return;
    }
    LoadScene(index);
}

void SceneManager::LoadScene(int buildIndex) {
    Engine::Impl* m = CurrentImpl();
    if (!m) return;
    if (GetSceneName(buildIndex).empty()) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // There is one slot, so a later request replaces one that has not been picked up yet.
    m->pendingLoad = buildIndex;
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name) {
    int index = GetBuildIndex(name);
    if (index < 0) {
        Log::Error("no scene named '" + std::string(name) + "'");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

// Unlike LoadScene, a bad index is answered with null and no log line.
AsyncOperation* SceneManager::LoadSceneAsync(int buildIndex) {
    Engine::Impl* m = CurrentImpl();
    if (!m || GetSceneName(buildIndex).empty()) return nullptr;
    // Replaces any earlier operation, so a pointer to that one must not be used after this call.
    m->pendingAsync = std::make_unique<AsyncOperation>();
    m->pendingAsync->target_ = buildIndex;
    m->pendingAsync->framesLeft_ = 3;
    return m->pendingAsync.get();
}

Scene* SceneManager::GetActiveScene() {
    Engine::Impl* m = CurrentImpl();
    return m ? m->active.get() : nullptr;
}

Scene* SceneManager::persistentScene() {
    Engine::Impl* m = CurrentImpl();
    return m ? m->persistent.get() : nullptr;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() {
    std::vector<Scene*> out;
    if (Engine::Impl* m = CurrentImpl()) {
        if (m->active) out.push_back(m->active.get());
        if (m->persistent) out.push_back(m->persistent.get());
    }
    return out;
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> fn) {
    reg().loaded.push_back(std::move(fn));
}

void SceneManager::ClearRegistry() {
    reg().scenes.clear();
    reg().byName.clear();
    reg().loaded.clear();
}

// An index out of range or an empty builder leaves the scene untouched.
void SceneManager::Build(int buildIndex, Scene& scene) {
    auto& s = reg().scenes;
    if (buildIndex >= 0 && static_cast<size_t>(buildIndex) < s.size() && s[static_cast<size_t>(buildIndex)].second)
        s[static_cast<size_t>(buildIndex)].second(scene);
}

void SceneManager::NotifyLoaded(Scene& scene) {
    // Works on a copy so that a listener may add or clear listeners; one added now first hears the
    // next load.
    auto listeners = reg().loaded;
    for (auto& fn : listeners) fn(scene);
}

}  // namespace engine
