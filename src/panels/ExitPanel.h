#pragma once
// The quit confirmation: quitting goes through the native side, which closes the app as the
// platform wants it; the close button only takes the question away.
#include "panels/ConfirmPanel.h"

namespace contrail {

class ExitPanel : public ConfirmPanel {
public:
    static constexpr const char* kPanelName = "ExitPanel";

    /// Plays the button sound and asks the native side to quit.
    void Confirm() override;

protected:
    std::string_view panelName() const override { return kPanelName; }
};

}  // namespace contrail
