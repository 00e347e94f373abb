#pragma once
// The log-out confirmation: logging out is the native side's (the account is its business);
// either answer takes the question away.
#include "engine/core/Object.h"
#include "panels/BasePanel.h"

namespace engine {
class Button;
}

namespace contrail {

class LogoutPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "LogoutPanel";

    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> closeBtn;

    void Init() override;
    /// Asks the native side to log out, then closes.
    void Confirm();
    void Close();

private:
    bool wired_ = false;
};

}  // namespace contrail
