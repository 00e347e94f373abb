#include "panels/LogoutPanel.h"

#include "engine/ui/UI.h"
#include "panels/UIManager.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;

void LogoutPanel::Init() {
    if (wired_) return;
    wired_ = true;
    Ref<LogoutPanel> self(this);
    if (confirmBtn)
        confirmBtn->onClick.AddListener([self] {
            if (LogoutPanel* p = self.get()) p->Confirm();
        });
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (LogoutPanel* p = self.get()) p->Close();
        });
}

void LogoutPanel::Confirm() {
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    AdShow::AdLogout();
    // The native side answers with its own screens (or, on a desktop, with nothing at all):
    // the question has been answered either way.
    UIManager::Instance().HidePanel<LogoutPanel>();
}

void LogoutPanel::Close() {
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    UIManager::Instance().HidePanel<LogoutPanel>();
}

}  // namespace contrail
