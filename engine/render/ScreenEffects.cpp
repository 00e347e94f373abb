/*
 * Keeps one shared list of the ScreenFlash objects that are switched on, which all() hands out.
 */
#include "engine/render/ScreenEffects.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<ScreenFlash*>& registry() {
    static std::vector<ScreenFlash*> r;
    return r;
}
void Unregister(ScreenFlash* f) {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), f), r.end());
}
}  // namespace

const std::vector<ScreenFlash*>& ScreenFlash::all() { return registry(); }
void ScreenFlash::OnEnable() {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void ScreenFlash::OnDisable() { Unregister(this); }
// The list holds raw pointers, so destruction must remove the entry too; removing an absent one
// does nothing.
ScreenFlash::~ScreenFlash() { Unregister(this); }

}  // namespace engine
