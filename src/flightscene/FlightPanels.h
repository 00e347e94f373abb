#pragma once
// Templates of the pop-up panels the flight scene uses ("UI/Canvas", "UI/PausePanel",
// "UI/LoadPanel", "UI/TipsPanel"), with the shared ones ("UI/BrawnPanel").
namespace contrail {

void RegisterFlightPanels();

}  // namespace contrail
