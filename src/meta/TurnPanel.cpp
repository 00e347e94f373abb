#include "meta/TurnPanel.h"

#include "meta/goLuckyDraw.h"
#include "panels/UIManager.h"
#include "services/AdShow.h"

namespace contrail {

void TurnPanel::Init() {
    AdShow::AdCom();
    if (wheel && !wheel->close) wheel->close = [] { UIManager::Instance().HidePanel<TurnPanel>(); };
}

}  // namespace contrail
