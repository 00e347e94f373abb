#pragma once
// The loading bar shown before a scene change: it fills in two steps and then runs the action
// it was given (usually the scene load) and closes.
#include <functional>
#include <memory>

#include "panels/BasePanel.h"

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

namespace contrail {

class LoadPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "LoadPanel";

    engine::Image* background = nullptr;
    engine::Image* loadingBar = nullptr;
    /// Seconds each of the bar's two steps takes.
    float loadSpeed = 0.35f;

    void Init() override {}
    void ShowPanel() override;

    /// Runs `action` once the loading bar is full, then closes the panel.
    void GoMain(std::function<void()> action);
    /// The native side's answer to the picture request (null: none).
    void OnPicture(std::shared_ptr<engine::Texture2D> picture);

    bool running() const { return running_; }

private:
    std::function<void()> action_;
    bool running_ = false;
};

}  // namespace contrail
