#pragma once
// The registry of pop-up panels. A panel is known by its type name; showing it creates it from
// the template "UI/" + name under a canvas that lives for the whole run, hiding it plays its
// closing animation and then destroys it.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "panels/BasePanel.h"

namespace contrail {

class UIManager {
public:
    static UIManager& Instance();

    /// The canvas of the panels (created from "UI/Canvas" on first use, kept across scenes).
    engine::Transform* canvasTrans();

    /// The open panel of type T, created if needed. T names itself with `kPanelName`.
    template <class T>
    T* ShowPanel() {
        return dynamic_cast<T*>(ShowPanel(T::kPanelName));
    }
    template <class T>
    void HidePanel() {
        HidePanel(T::kPanelName);
    }
    template <class T>
    T* GetPanel() const {
        return dynamic_cast<T*>(GetPanel(T::kPanelName));
    }

    BasePanel* ShowPanel(std::string_view name);
    void HidePanel(std::string_view name);
    BasePanel* GetPanel(std::string_view name) const;
    bool IsOpen(std::string_view name) const { return GetPanel(name) != nullptr; }
    /// Panels open now (closing ones included, as they still cover what is behind them).
    int OpenCount() const;

private:
    UIManager() = default;
    engine::Ref<engine::Transform> canvas_;
    std::map<std::string, engine::Ref<BasePanel>, std::less<>> panelDic;
};

}  // namespace contrail
