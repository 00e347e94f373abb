#include "content/Game.h"

#include "engine/core/Core.h"

namespace contrail {

using namespace engine;

void RegisterGame() {
    // An empty world, so that the executable always has somewhere to start.
    if (SceneManager::GetBuildIndex("Empty") < 0)
        SceneManager::RegisterScene("Empty", [](Scene& s) { s.CreateGameObject("World"); });
}

void BootGame() {}

std::string DefaultSceneName() {
    for (const char* name : {"sandbox", "Empty"})
        if (SceneManager::GetBuildIndex(name) >= 0) return name;
    return "Empty";
}

}  // namespace contrail
