/*
 * Lets the wheel close its own pop-up, unless it already has a close action.
 */
#include "meta/TurnPanel.h"

#include "meta/goLuckyDraw.h"
#include "panels/UIManager.h"

namespace contrail {

void TurnPanel::Init() {
    if (wheel && !wheel->close) wheel->close = [] { UIManager::Instance().HidePanel<TurnPanel>(); };
}

}  // namespace contrail
