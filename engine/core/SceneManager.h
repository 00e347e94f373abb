#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Scene;

/// Progress of a scene load started with LoadSceneAsync. The engine owns it; the pointer
/// stays valid until the load completes and one frame after.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// While false the load stops at 0.9 and waits, as the loading screen expects.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    friend class Engine;
    friend struct Engine::Impl;
    float progress_ = 0.f;
    bool done_ = false;
    int target_ = -1;
    int framesLeft_ = 0;
};

/// Scenes are code: each name maps to a builder that fills a fresh scene with objects.
/// Build indices follow the order of registration.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static int RegisterScene(std::string name, Builder builder);
    /// Registers `alias` as a second name for an existing scene (same index).
    static void RegisterAlias(std::string alias, std::string_view existing);
    static int sceneCountInBuildSettings();
    static int GetBuildIndex(std::string_view name);
    static std::string GetSceneName(int buildIndex);

    /// Replaces the active scene at the start of the next frame.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    /// Loads over a few frames, reporting progress; activation waits for allowSceneActivation.
    static AsyncOperation* LoadSceneAsync(std::string_view name);
    static AsyncOperation* LoadSceneAsync(int buildIndex);

    static Scene* GetActiveScene();
    /// The active scene and the scene of kept objects, in that order.
    static std::vector<Scene*> GetLoadedScenes();
    /// The scene that holds objects kept with DontDestroyOnLoad.
    static Scene* persistentScene();
    /// Called after every load with the new active scene.
    static void AddSceneLoadedListener(std::function<void(Scene&)> fn);
    /// Forgets every registered scene (tests).
    static void ClearRegistry();

    // Engine internals.
    static void Build(int buildIndex, Scene& scene);
    static void NotifyLoaded(Scene& scene);
};

}  // namespace engine
