/*
 * Builds three extra flight controls as UI nodes under transforms the caller passes in: a swipe
 * field, a yoke and a calibration button with its read-out panel. The swipe field, the yoke and
 * the panel are all built switched off. From there SwipeAreaSwitch polls the running mission and
 * turns the swipe field on or off, the calibration button's click shows the panel, and the yoke
 * stays hidden until whoever holds the returned object activates it. Purely decorative images have
 * raycastTarget cleared, so they don't take touches meant for the controls.
 */
#include "flightscene/FlightHudControls.h"

#include "panels/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "flight/Calibration.h"
#include "flight/NewJoystick.h"
#include "flight/SwipeInput.h"
#include "flight/TilltController.h"
#include "flightscene/MissionSpecs.h"

namespace contrail {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;

// Polls instead of waiting for an event, so a mission that starts, fails or goes away is picked up
// at the next update. With no running mission the area counts as not allowed and goes off.
void SwipeAreaSwitch::Update() {
    GameObject* a = area.get();
    if (!a) return;
    const MissionSpecs* m = MissionSpecs::Running();
    const bool allowed = m && m->isSwipeable && !m->isMissionFailed;
    // SetActive is called only on a change, not on every frame.
    if (a->activeSelf() != allowed) a->SetActive(allowed);
}

GameObject* BuildSwipeArea(Transform* hud) {
    // Between the gauges on the left and the lever on the right, below the top bar.
    RectTransform* area = ui::Node("SwipeArea", hud, {0.5f, 0.5f}, {0, -60}, {1000, 640});
    auto* field = area->gameObject()->AddComponent<Image>();
    // Alpha 0 keeps the field invisible while the Image still gives SwipeInput a surface for
    // pointer hits, so don't remove it as unused.
    field->color = Color{1, 1, 1, 0};
    area->gameObject()->AddComponent<SwipeInput>();
    ui::LabelAt("SwipeHint", area->transform(), {0.5f, 0.f}, {0, 40}, {700, 50},
                Tr("<<  左右滑动翻滚  >>", "<<  SWIPE TO ROLL  >>"), 30, Color{1, 1, 1, 0.35f}, ui::kCentre, true)
        ->raycastTarget = false;
    // Under every button of the HUD, so a tap on a button is the button's.
    area->transform()->SetSiblingIndex(0);
    // Stays off until SwipeAreaSwitch finds a running, swipeable mission that has not failed.
    area->gameObject()->SetActive(false);
    return area->gameObject();
}

GameObject* BuildYoke(Transform* hud) {
    // A column from below the screen and a wheel with two grips, seen from the seat.
    RectTransform* holder = ui::Node("Joystick3D", hud, {0.5f, 0.f}, {0, 120}, {420, 220});
    // The column hangs from the holder, not from the yoke, so it keeps still when the yoke's own
    // transform moves. It is created first and so draws behind the wheel.
    RectTransform* column = ui::Node("Column", holder->transform(), {0.5f, 0.f}, {0, -60}, {46, 170}, {0.5f, 0.f});
    ui::Rect(column->transform(), Color::FromHex(0x1B2433, 0.8f))->raycastTarget = false;
    RectTransform* yoke = ui::Node("Yoke", holder->transform(), {0.5f, 0.5f}, {0, 10}, {400, 120});
    auto* bar = ui::Rect(yoke->transform(), Color::FromHex(0x2A3447, 0.85f));
    bar->raycastTarget = false;
    RectTransform* hub = ui::Node("Hub", yoke->transform(), {0.5f, 0.5f}, {0, 0}, {110, 110});
    auto* hubImage = hub->gameObject()->AddComponent<Image>();
    hubImage->sprite = Sprites::Circle(128);
    hubImage->color = col::Accent();
    hubImage->raycastTarget = false;
    // The sign picks both name and place: -1 gives LeftGrip at x = -175, 1 gives RightGrip at x =
    // 175. As children of the yoke, the grips and the hub move with it.
    for (float side : {-1.f, 1.f}) {
        RectTransform* grip = ui::Node(side < 0.f ? "LeftGrip" : "RightGrip", yoke->transform(), {0.5f, 0.5f},
                                       {side * 175.f, 30.f}, {56, 180});
        auto* g = grip->gameObject()->AddComponent<Image>();
        g->sprite = Sprites::RoundedRect(28);
        g->type = ImageType::Sliced;
        g->color = Color::FromHex(0x141A24, 0.9f);
        g->raycastTarget = false;
    }
    yoke->gameObject()->AddComponent<NewJoystick>();
    holder->gameObject()->SetActive(false);
    return holder->gameObject();
}

// Returns the button, which sits on the tilt card; the read-out panel is parented to the HUD
// instead and is reached only through the Calibration component.
GameObject* BuildCalibration(Transform* tiltCard, Transform* hud, const std::vector<Ref<TilltController>>& tilt) {
    // The read-out: a bar that turns with the pitch reading and a dot that rises with the roll.
    Image* panel = ui::Card("CalibrationPanel", hud, {0.5f, 0.5f}, {0, 40}, {420, 300}, col::CardSolid(), 30);
    ui::LabelAt("CalibrationCaption", panel->transform(), {0.5f, 1.f}, {0, -34}, {380, 40},
                Tr("已校准：当前姿态为水平", "Calibrated: this is level now"), 26, Color::white(), ui::kCentre, true);
    RectTransform* vertical = ui::Node("VerticalIndicator", panel->transform(), {0.5f, 0.5f}, {-90, -20}, {160, 10});
    ui::Rect(vertical->transform(), col::Accent())->raycastTarget = false;
    RectTransform* track = ui::Node("RollTrack", panel->transform(), {0.5f, 0.5f}, {110, -20}, {8, 180});
    ui::Rect(track->transform(), Color{1, 1, 1, 0.25f})->raycastTarget = false;
    // Shares the track's centre (110, -20), so the dot starts halfway up the bar, and comes after
    // it so that it draws on top.
    RectTransform* horizontal = ui::Node("HorizontalIndicator", panel->transform(), {0.5f, 0.5f}, {110, -20}, {34, 34});
    auto* dot = horizontal->gameObject()->AddComponent<Image>();
    dot->sprite = Sprites::Circle(64);
    dot->color = col::Sky();
    dot->raycastTarget = false;
    panel->gameObject()->SetActive(false);

    auto* cal = panel->gameObject()->AddComponent<Calibration>();
    cal->verticalIndicator = vertical->transform();
    cal->horizontalIndicator = horizontal->transform();
    cal->calibrationPanel = panel->gameObject();
    for (const Ref<TilltController>& t : tilt) {
        if (!t) continue;
        // SidewaysAxis is the pitch reader; any other axis is taken as roll. Null entries are
        // skipped, and if two controllers share a role the later one wins.
        if (t->tiltAroundAxis == TilltController::AxisOption::SidewaysAxis) cal->pitchTilt = t;
        else cal->rollTilt = t;
    }
    // The click handler outlives this call, so it captures its own copy of the list and a Ref to
    // the panel's component, and checks each for null when pressed.
    std::vector<Ref<TilltController>> readers = tilt;
    Ref<Calibration> calRef(cal);
    Button* b = ui::MakeRoundButton("Calibration", tiltCard, {1.f, 0.5f}, {80, 0}, 96, Tr("校准", "CAL"), col::Card(),
                                    [readers, calRef] {
                                        // Every controller takes its new offset before the panel
                                        // is shown and ChangeCalibration runs.
                                        for (const Ref<TilltController>& t : readers)
                                            if (TilltController* r = t.get()) r->changeOffset();
                                        if (Calibration* c = calRef.get()) {
                                            if (c->calibrationPanel) c->calibrationPanel->SetActive(true);
                                            c->ChangeCalibration();
                                        }
                                    });
    return b->gameObject();
}

}  // namespace contrail
