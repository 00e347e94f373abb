#pragma once
// Templates of the pop-up panels the flight scene uses ("UI/Canvas", "UI/PausePanel",
// "UI/LoadPanel", "UI/TipsPanel").
namespace contrail {

void RegisterFlightPanels();

}  // namespace contrail
