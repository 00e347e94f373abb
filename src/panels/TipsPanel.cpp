#include "panels/TipsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/FlightServices.h"
#include "panels/UIManager.h"

namespace contrail {

using namespace engine;

void TipsPanel::Init() {
    if (getButton && !wired_) {
        wired_ = true;
        Ref<TipsPanel> self(this);
        getButton->onClick.AddListener([self] {
            if (TipsPanel* p = self.get()) p->OnGet();
        });
    }
}

void TipsPanel::UpdateContext(int type, int amount, std::function<void()> action) {
    type_ = type;
    if (countText) countText->text = std::to_string(amount);
    if (staminaPicture) staminaPicture->SetActive(type == 2);
    if (coinPicture) coinPicture->SetActive(type != 2);
    action_ = std::move(action);
}

void TipsPanel::OnGet() {
    if (auto fn = std::move(action_)) fn();
    UIManager::Instance().HidePanel<TipsPanel>();
    flightservices::PlayButtonSound();
}

}  // namespace contrail
