#pragma once
// The log-out confirmation: logging out is the native side's (the account is its business);
// either answer takes the question away.
#include "panels/ConfirmPanel.h"

namespace contrail {

class LogoutPanel : public ConfirmPanel {
public:
    static constexpr const char* kPanelName = "LogoutPanel";

    /// Asks the native side to log out, then closes.
    void Confirm() override;

protected:
    std::string_view panelName() const override { return kPanelName; }
};

}  // namespace contrail
