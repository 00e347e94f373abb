/*
 * Creates panels on demand, finds them by name and destroys them after they have closed. ShowPanel
 * returns a panel that is still registered, else instantiates its template under the shared canvas
 * and records it before showing it. HidePanel leaves the entry in place until the closing callback
 * runs. The registry holds Refs, so a panel destroyed elsewhere reads as null.
 */
#include "panels/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"

namespace contrail {

using namespace engine;

UIManager& UIManager::Instance() {
    static UIManager m;
    return m;
}

Transform* UIManager::canvasTrans() {
    // Also true once the canvas has been destroyed, in which case a new one is made.
    if (!canvas_) {
        GameObject* go = nullptr;
        if (Prefabs::Exists("UI/Canvas")) go = Instantiate("UI/Canvas");
        if (!go) {
            // A bare overlay canvas above everything, so panels still show without a template.
            go = GameObject::Create("Canvas");
            if (go) {
                auto* c = go->AddComponent<Canvas>();
                c->sortingOrder = 100;
            }
        }
        if (!go) return nullptr;
        Object::DontDestroyOnLoad(go);
        canvas_ = go->transform();
    }
    return canvas_.get();
}

BasePanel* UIManager::GetPanel(std::string_view name) const {
    auto it = panelDic.find(name);
    return it == panelDic.end() ? nullptr : it->second.get();
}

int UIManager::OpenCount() const {
    int n = 0;
    for (const auto& [name, panel] : panelDic)
        if (panel && panel->gameObject()->activeInHierarchy()) ++n;
    return n;
}

BasePanel* UIManager::ShowPanel(std::string_view name) {
    if (BasePanel* open = GetPanel(name)) return open;
    panelDic.erase(std::string(name));  // a panel destroyed with its scene
    const std::string templ = "UI/" + std::string(name);
    Transform* parent = canvasTrans();
    if (!Prefabs::Exists(templ) || !parent) {
        Log::Warning("no panel template " + templ);
        return nullptr;
    }
    GameObject* go = Instantiate(templ, parent);
    BasePanel* panel = go ? go->GetComponent<BasePanel>() : nullptr;
    if (!panel) {
        Log::Warning("template " + templ + " holds no panel");
        // A tree without a panel could not be registered or hidden later, so it is destroyed at
        // once.
        if (go) Object::Destroy(go);
        return nullptr;
    }
    panelDic[std::string(name)] = panel;
    panel->ShowPanel();
    return panel;
}

void UIManager::HidePanel(std::string_view name) {
    BasePanel* panel = GetPanel(name);
    if (!panel) return;
    // An owned copy, because the callback may run after the caller's string view has expired.
    const std::string key(name);
    Ref<BasePanel> ref(panel);
    panel->HidePanel([this, key, ref] {
        Log::Info("删除面板");
        if (BasePanel* p = ref.get()) Object::Destroy(p->gameObject());
        auto it = panelDic.find(key);
        // A different panel registered under this name in the meantime keeps its entry.
        if (it != panelDic.end() && it->second == ref) panelDic.erase(it);
    });
}

}  // namespace contrail
