#pragma once
// The quit confirmation: quitting goes through the native side, which closes the app as the
// platform wants it; the close button only takes the question away.
#include "engine/core/Object.h"
#include "panels/BasePanel.h"

namespace engine {
class Button;
}

namespace contrail {

class ExitPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "ExitPanel";

    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> closeBtn;

    void Init() override;
    /// Plays the button sound and asks the native side to quit.
    void Confirm();
    void Close();

private:
    bool wired_ = false;
};

}  // namespace contrail
