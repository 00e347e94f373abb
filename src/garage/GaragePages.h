#pragma once
// The two garage pages of the menu: plane selection before a mission and the browse garage.
// The menu hands each builder an empty full-screen page root that it owns, shows and hides;
// the page's screen wakes when its root is shown.
#include <functional>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace contrail {

struct GaragePageHooks {
    std::function<void()> back;   // the menu goes back one page
    std::function<void()> start;  // the selection is stored: the menu loads the flight
};

void BuildPlaneSelectPage(engine::Scene&, engine::GameObject* pageRoot, GaragePageHooks);
void BuildGaragePage(engine::Scene&, engine::GameObject* pageRoot, GaragePageHooks);

}  // namespace contrail
