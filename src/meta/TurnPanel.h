#pragma once
// The lucky-draw wheel's pop-up; the wheel itself is its `goLuckyDraw`.
#include "panels/BasePanel.h"

namespace contrail {

class goLuckyDraw;

class TurnPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "TurnPanel";
    goLuckyDraw* wheel = nullptr;
    void Init() override;
};

}  // namespace contrail
