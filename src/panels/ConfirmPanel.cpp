/*
 * Wires a question's two buttons, once, to the subclass's Confirm and to Close, and hides the
 * panel through UIManager under the name the subclass gives.
 */
#include "panels/ConfirmPanel.h"

#include "engine/ui/UI.h"
#include "panels/UIManager.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;

void ConfirmPanel::Init() {
    if (wired_) return;
    wired_ = true;
    Ref<ConfirmPanel> self(this);
    if (confirmBtn)
        confirmBtn->onClick.AddListener([self] {
            if (ConfirmPanel* p = self.get()) p->Confirm();
        });
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (ConfirmPanel* p = self.get()) p->Close();
        });
}

void ConfirmPanel::Close() {
    // Presses during the closing animation are ignored, so the sound and the hiding do not start
    // again.
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    HideSelf();
}

void ConfirmPanel::HideSelf() { UIManager::Instance().HidePanel(panelName()); }

}  // namespace contrail
