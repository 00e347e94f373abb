#pragma once
// A question with two answers (the quit and the log-out confirmations): a confirm button whose
// meaning each panel gives, and a close button that only takes the question away.
#include <string_view>

#include "engine/core/Object.h"
#include "panels/BasePanel.h"

namespace engine {
class Button;
}

namespace contrail {

class ConfirmPanel : public BasePanel {
public:
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> closeBtn;

    /// Wires the two buttons, once.
    void Init() override;
    virtual void Confirm() = 0;
    /// Plays the button sound and closes the panel.
    void Close();

protected:
    /// The panel's type name in the registry.
    virtual std::string_view panelName() const = 0;
    void HideSelf();

private:
    bool wired_ = false;
};

}  // namespace contrail
