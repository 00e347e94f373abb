#pragma once
// The templates of the start-up's pop-ups: the start panel and the quit and log-out
// confirmations ("UI/StartPanel", "UI/ExitPanel", "UI/LogoutPanel").
namespace contrail {

void RegisterStartupPanels();

}  // namespace contrail
