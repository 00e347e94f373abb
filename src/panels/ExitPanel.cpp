#include "panels/ExitPanel.h"

#include "engine/ui/UI.h"
#include "panels/UIManager.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;

void ExitPanel::Init() {
    if (wired_) return;
    wired_ = true;
    Ref<ExitPanel> self(this);
    if (confirmBtn)
        confirmBtn->onClick.AddListener([self] {
            if (ExitPanel* p = self.get()) p->Confirm();
        });
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (ExitPanel* p = self.get()) p->Close();
        });
}

void ExitPanel::Confirm() {
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    AdShow::AdQuit();
}

void ExitPanel::Close() {
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    UIManager::Instance().HidePanel<ExitPanel>();
}

}  // namespace contrail
