#pragma once
// The start scene's loading screen: the start picture from the native side (a black
// background when there is none), a bar that fills in two steps, then the main menu.
#include <memory>

#include "engine/core/Object.h"
#include "panels/BasePanel.h"

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

namespace contrail {

class StartPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "StartPanel";
    /// The scene the bar leads to.
    static constexpr const char* kNextScene = "MainMenu";

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> loadingBar;
    /// Seconds each of the bar's two steps takes.
    float loadSpeed = 0.35f;

    /// Starts the bar: the scene-load placement, the picture request, the two steps.
    void Init() override;
    /// Only shows itself: the loading screen does not bounce in.
    void ShowPanel() override;
    /// The native side's answer to the picture request (null: none).
    void OnPicture(std::shared_ptr<engine::Texture2D> picture);

    bool running() const { return running_; }

private:
    bool running_ = false;
};

}  // namespace contrail
