/*
 * Builds the flight screen in code, ties its widgets to the managers, and lets desktop keys work
 * those widgets as a finger would. BuildFlightHud makes the tree switched off, runs the Build
 * helpers in an order that decides what covers what, and stores the results in the managers'
 * fields. FlightControls::Start then gives the desktop cockpit its callbacks, whose button presses
 * go through KeyFinger: it aims at a widget's centre and presses only if the widget is on top
 * there. FlightControls::Update keeps tilt, axes and throttle keys in step with the control
 * scheme.
 */
#include "flightscene/FlightHud.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "flightscene/FlightHudControls.h"
#include "panels/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "flight/DesktopControls.h"
#include "flight/FlightAxes.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Joystick.h"
#include "flight/CameraFollow.h"
#include "flight/MyInputAxisScrollbar.h"
#include "flight/TilltController.h"
#include "flight/SpeedMeter.h"
#include "flight/SpeedMode.h"
#include "flightscene/FlightSceneLinks.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionCompleteManager.h"
#include "flightscene/MissionFailedManager.h"
#include "flightscene/PausePanel.h"
#include "panels/BrawnPanel.h"
#include "meta/SettingPanel.h"
#include "panels/UIManager.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;

// --- controls -----------------------------------------------------------------------------------

namespace {

// A pointer id that no finger and no mouse uses.
constexpr int kKeyPointer = -100;

/// What a finger at the widget's centre would touch, when that is the widget or a part of it.
GameObject* TouchOn(GameObject* widget, PointerEventData& e) {
    // The cheap refusals come first: a missing, hidden or non-interactable widget cannot be
    // touched, so no raycast is made for it. The event is filled in only on success, which lets
    // callers use a null result as the sign to send nothing.
    if (!widget || !widget->activeInHierarchy()) return nullptr;
    if (auto* s = widget->GetComponent<Selectable>(); s && !s->IsInteractable()) return nullptr;
    RectTransform* rt = RectTransform::Find(widget);
    if (!rt) return nullptr;
    // The corners below come from the layout, so it is brought up to date first; otherwise the aim
    // could use a place the widget has since left.
    rt->ForceUpdate();
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal, so their average is the centre: (100, 40) and (300, 120) give
    // (200, 80).
    const Vector2 at{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    const auto hits = EventSystem::RaycastAll(at);
    if (hits.empty() || !hits.front().gameObject) return nullptr;
    // Only the front hit counts, as for a real finger. If a dimmer or another screen lies over the
    // centre, the front hit belongs to that and the climb through its parents does not meet the
    // widget.
    GameObject* top = hits.front().gameObject;
    // The front hit is often a child such as a label, so the parents are searched until the widget
    // turns up. The part that was hit is returned, not the widget, because event bubbling has to
    // start there.
    for (Transform* t = top->transform(); t; t = t->parent())
        if (t->gameObject() == widget) {
            e.pointerId = kKeyPointer;
            e.position = e.pressPosition = at;
            e.pointerCurrentRaycast = top;
            e.rawPointerPress = top;
            e.eligibleForClick = true;
            return top;
        }
    return nullptr;
}

// Sends the press up from the touched part to the first object that handles it and remembers that
// object for the lift.
GameObject* Down(GameObject* top, PointerEventData& e) {
    GameObject* pressed = engine::ui::ExecuteHierarchy<IPointerDownHandler>(
        top, [&e](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // A widget that listens for clicks alone has no press handler; its click handler is then taken
    // as the pressed object so that Tap can still complete the click.
    if (!pressed) pressed = engine::ui::GetEventHandler<IPointerClickHandler>(top);
    e.pointerPress = pressed;
    return pressed;
}

void Up(GameObject* pressed, PointerEventData& e) {
    if (pressed)
        engine::ui::Execute<IPointerUpHandler>(pressed,
                                               [&e](IPointerUpHandler& h) { h.OnPointerUp(e); });
}

GameObject* Go(Component* c) {
    return c ? c->gameObject() : nullptr;
}

}  // namespace

// The same test a press makes, with the filled event thrown away; nothing is sent to the widget.
bool KeyFinger::Reaches(GameObject* widget) {
    PointerEventData e;
    return TouchOn(widget, e) != nullptr;
}

bool KeyFinger::Tap(GameObject* widget) {
    PointerEventData e;
    GameObject* top = TouchOn(widget, e);
    if (!top) return false;
    // Press, lift, then click, in the order a finger produces them. The click goes out only if the
    // pressed object is still showing and is also the one that takes clicks from the touched part.
    // A widget that hides itself on the press therefore gets no click.
    GameObject* pressed = Down(top, e);
    Up(pressed, e);
    // The widget may have gone with its own press (a screen that closes itself).
    if (pressed && pressed->activeInHierarchy() &&
        pressed == engine::ui::GetEventHandler<IPointerClickHandler>(top)) {
        e.clickCount = 1;
        e.clickTime = Time::unscaledTime();
        engine::ui::Execute<IPointerClickHandler>(
            pressed, [&e](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    // True says the widget was reached, whether or not anything on it handled the touch.
    return true;
}

// Leaves the widget held: a caller that gets true owes a matching Release, which
// FlightControls::Hold keeps track of.
bool KeyFinger::Press(GameObject* widget) {
    PointerEventData e;
    GameObject* top = TouchOn(widget, e);
    if (!top) return false;
    Down(top, e);
    return true;
}

void KeyFinger::Release(GameObject* widget) {
    PointerEventData e;
    // Carries the same pointer id as the press, so a handler that tells fingers apart sees the
    // lift as belonging to it.
    e.pointerId = kKeyPointer;
    // The handler that took the press hears the lift even when a screen has covered or hidden
    // it since: nothing stays held behind a screen.
    for (Transform* t = widget ? widget->transform() : nullptr; t; t = t->parent()) {
        // The handlers are gathered before any is called, so their code does not run while the
        // component list is still being walked.
        std::vector<IPointerUpHandler*> handlers;
        for (auto& c : t->gameObject()->components())
            if (auto* h = dynamic_cast<IPointerUpHandler*>(c.get())) handlers.push_back(h);
        for (IPointerUpHandler* h : handlers) h->OnPointerUp(e);
        // Stops at the nearest object with a lift handler, so ancestors further up do not hear a
        // lift as well.
        if (!handlers.empty()) return;
    }
}

// List order is priority: the first widget within reach is tapped and the rest are left alone.
// Null entries are harmless, since TouchOn refuses them, so callers can pass buttons whose screens
// do not exist at the moment.
bool KeyFinger::TapFirst(std::initializer_list<GameObject*> widgets) {
    for (GameObject* w : widgets)
        if (Reaches(w)) return Tap(w);
    return false;
}

// Hands the desktop controls one callback for each cockpit action. Both links must be set
// beforehand; without the manager or the desktop controls nothing is wired. The callbacks capture
// Refs and test them when called, because a key can arrive after the scene's objects have gone.
void FlightControls::Start() {
    GamePlayManager* gpm = manager.get();
    DesktopControls* c = desktop.get();
    if (!gpm || !c) return;
    c->stick = stick;
    Ref<GamePlayManager> g(gpm);
    Ref<FlightControls> self(this);
    // The keys press the very buttons a finger does, so the HUD shows what they did, and
    // only those a finger could reach now.
    auto tap = [g](Ref<GameObject> GamePlayManager::*widget) {
        // Captures which manager field to read, not the widget in it. The field is looked up at
        // each key press, so a widget assigned or replaced after Start is still found.
        return [g, widget] {
            if (g) KeyFinger::Tap(((*g).*widget).get());
        };
    };
    c->cockpit.brake = tap(&GamePlayManager::BreakUIObject);
    c->cockpit.gear = tap(&GamePlayManager::GearUIObject);
    c->cockpit.missile = tap(&GamePlayManager::MissileSelect);
    c->cockpit.speed2x = [self] {
        if (self) KeyFinger::Tap(self->speed2xButton.get());
    };
    c->cockpit.camera = [self] {
        if (self) self->NextView();
    };
    c->cockpit.pause = [self] {
        if (self) self->PauseKey();
    };
    // Fire, roll and flip are held actions, so they receive both key edges. Each has its own held
    // reference, which lets them overlap: letting go of roll does not end the fire.
    c->cockpit.fire = [self](bool down) {
        if (self) self->Hold(self->shootHeld_, self->shootButton.get(), down);
    };
    c->cockpit.roll = [self](bool down) {
        if (self) self->Hold(self->rollHeld_, self->rollButton.get(), down);
    };
    c->cockpit.flip = [self](bool down) {
        if (self) self->Hold(self->flipHeld_, self->flipButton.get(), down);
    };
    c->cockpit.scheme = [g] {
        // The stored scheme is a switch between 1 (stick) and 0 (tilt); a value other than 1
        // becomes 1. It is written before SelectControlScheme so that the manager can act on the
        // new choice.
        PlayerPrefs::SetInt(keys::JoystickState, PlayerPrefs::GetInt(keys::JoystickState) == 1 ? 0 : 1);
        if (g) g->SelectControlScheme();
    };
}

// Turns key edges into one press and one lift. A repeated down is ignored while something is held,
// and the reference is set only if the press landed, so a key pressed behind a covering screen has
// nothing to release later. The lift goes to the remembered object, not to the widget argument,
// which may be null.
void FlightControls::Hold(Ref<GameObject>& pressed, GameObject* widget, bool down) {
    if (down) {
        if (!pressed && KeyFinger::Press(widget)) pressed = widget;
        return;
    }
    if (GameObject* w = pressed.get()) KeyFinger::Release(w);
    pressed = nullptr;
}

// Answers whichever screen is waiting and returns whether something was tapped. The candidates are
// tried from the briefing to the failure screen, then the lesson cards. The level-up button
// precedes the result's own Next because that prompt lies over the result.
bool FlightControls::Confirm() {
    GameObject* resume = nullptr;
    if (auto* panel = UIManager::Instance().GetPanel<PausePanel>(); panel && panel->resumeBtn)
        resume = panel->resumeBtn->gameObject();
    // Only one of these screens takes taps at a time: the others are hidden or covered.
    if (KeyFinger::TapFirst({briefingAccept.get(), resume, levelUpNext.get(), completeNext.get(), failedRetry.get()}))
        return true;
    // A lesson card over the flight takes Return like its own button.
    for (ReturnPresses* r : FindObjectsOfType<ReturnPresses>())
        if (KeyFinger::Reaches(r->gameObject())) return KeyFinger::Tap(r->gameObject());
    return false;
}

// One key that closes what is open or else pauses. The briefing's button is tried first, then the
// pause card's resume, and the HUD's pause button last, so a second press on a paused flight
// resumes it. False means no widget took the key.
bool FlightControls::PauseKey() {
    // The stamina offer and the settings over the pause card take Escape themselves (it
    // closes them only).
    if (UIManager::Instance().GetPanel<BrawnPanel>() || UIManager::Instance().GetPanel<SettingPanel>()) return false;
    GameObject* resume = nullptr;
    if (auto* panel = UIManager::Instance().GetPanel<PausePanel>(); panel && panel->resumeBtn)
        resume = panel->resumeBtn->gameObject();
    GamePlayManager* g = manager.get();
    // Closing the briefing is what a key that shuts screens is for; a second press pauses.
    return KeyFinger::TapFirst({briefingAccept.get(), resume, g ? Go(g->pauseBtn.get()) : nullptr});
}

// The on-screen button opens a list, so the key does not tap it. It only checks that a finger
// could reach the button, then moves the rig on by itself.
bool FlightControls::NextView() {
    CameraFollow* rig = camera.get();
    if (!rig || !KeyFinger::Reaches(cameraButton.get())) return false;
    // The camera list's order: chase, cockpit, free, fly-by, level, look-around, and round again.
    static constexpr CameraType kViews[] = {CameraType::Normal,      CameraType::Interior,
                                            CameraType::MoveAllAxis, CameraType::Static,
                                            CameraType::MoveYAxis,   CameraType::Swipeable};
    // A view outside the list leaves the index at 0, so the key goes on to the cockpit. From the
    // last entry, (5 + 1) % 6 gives 0 and the round starts again at chase.
    size_t now = 0;
    for (size_t i = 0; i < std::size(kViews); ++i)
        if (rig->_cameraType == kViews[i]) now = i;
    rig->CameraButtonClick(static_cast<int>(kViews[(now + 1) % std::size(kViews)]));
    return true;
}

// Runs in an order that matters: scheme, tilt, axes, then the parts that need a pilot. A tilt
// reader should be on only when neither the stick scheme nor the autopilot is. The test below
// compares its state with "either is set"; equality means it is in the wrong state, so setEnabled
// is called on a change and not every frame.
void FlightControls::Update() {
    const bool stickScheme = PlayerPrefs::GetInt(keys::JoystickState) == 1;
    DesktopControls* c = desktop.get();
    if (c) c->stickScheme = stickScheme;
    // The tilt follows the scheme; a tilt switched off takes its axes with it, so the axes are
    // put back for whoever writes them next (the stick, the autopilot).
    for (auto& t : tilt)
        if (t && t->enabled() == (stickScheme || autopilot))
            t->setEnabled(!stickScheme && !autopilot);
    // Comes after the tilt switch because that can remove axes. Missing ones return at 0; existing
    // ones keep their values.
    for (const InputAxis* axis : {&axes::Horizontal, &axes::Pitch, &axes::Throttle})
        if (!Input::AxisExists(*axis)) Input::RegisterAxis(axis->name(), 0.f);
    // The autopilot owns the axes, so a stick is switched off and the rest is skipped: no lever
    // check, no key hint and no Return key.
    if (autopilot) {
        if (Joystick* j = stick.get(); j && j->enabled()) j->setEnabled(false);
        return;
    }
    GamePlayManager* gpm = manager.get();
    // A screen over the lever keeps the throttle keys off it, as it keeps a finger off.
    if (c && gpm) c->leverCovered = !KeyFinger::Reaches(gpm->ThrottleInput.get());
    if (GameObject* hint = keysHint.get()) {
        const Canvas* canvas = hint->GetComponentInParent<Canvas>();
        // The hint needs room along the bottom, so it shows from a canvas width of 1500 upwards:
        // 1499 hides it. The width is checked every frame, so resizing the window takes effect at
        // once, and SetActive is called only when the answer changes.
        const bool wide = canvas && canvas->size().x >= 1500.f;
        if (hint->activeSelf() != wide) hint->SetActive(wide);
    }
    // Alt+Return is the full-screen switch, not an answer to the screen.
    if (Input::GetKeyDown("return") && !Input::GetKey("left alt") && !Input::GetKey("right alt"))
        Confirm();
}

// Lifts whatever the keys still hold. Without this, controls switched off in mid-burst would leave
// the gun's button pressed. The widget argument is null because a lift uses only the held
// reference.
void FlightControls::OnDisable() {
    for (Ref<GameObject>* held : {&rollHeld_, &flipHeld_, &shootHeld_}) Hold(*held, nullptr, false);
}

void HudLinks::showBrakeWidget(bool on) {
    if (brakeWidget) brakeWidget->SetActive(on);
}
// Both the manager and its label are tested, so a message sent before the HUD is filled in is
// dropped quietly.
void HudLinks::setInfoText(const std::string& text) {
    if (manager && manager->infoText) manager->infoText->text = text;
}
void HudLinks::showInfoPanel() {
    if (manager) manager->infoButton();
}
// --- layout -------------------------------------------------------------------------------------

namespace {

// Anchors as fractions of the parent, with y running upwards: {0, 1} is the top left. Offsets from
// a top anchor are therefore negative to go down, and those from a right anchor negative to go
// left.
constexpr Vector2 TL{0, 1}, TC{0.5f, 1}, TR{1, 1}, ML{0, 0.5f}, MC{0.5f, 0.5f}, MR{1, 0.5f},
    BL{0, 0}, BC{0.5f, 0}, BR{1, 0};

/// A full-screen dimmer that also keeps taps away from the HUD below.
GameObject* Modal(const std::string& name, Transform* parent, float dim = 0.55f) {
    RectTransform* rt = ui::Fill(name, parent);
    ui::Rect(rt->transform(), Color{0.02f, 0.04f, 0.08f, dim});
    return rt->gameObject();
}

// The glyph is set at nine tenths of its box, so a star of size 150 uses type of size 135 and
// keeps a margin.
Text* Star(Transform* parent, Vector2 pos, float size, Color c) {
    return ui::LabelAt("Star", parent, MC, pos, {size, size}, "★", static_cast<int>(size * 0.9f), c,
                       ui::kCentre, true);
}

void BuildTopLeft(GamePlayManager& g, Transform* hud) {
    Image* card = ui::Card("MissionCard", hud, TL, {36, -30}, {520, 176}, col::Card());
    Transform* c = card->transform();
    g.missionName = ui::LabelAt("MissionName", c, TL, {28, -16}, {470, 56}, "", 38, Color::white(),
                                ui::kLeft, true);
    ui::LabelAt("TimeCaption", c, TL, {28, -78}, {140, 40}, Tr("用时", "TIME"), 24, col::Dim(), ui::kLeft);
    g.missionTimerTextGamePlay = ui::LabelAt("MissionTimer", c, TL, {150, -74}, {160, 46}, "0", 36,
                                             col::Accent(), ui::kLeft, true);
    // A mission with a clock of its own shows it in the flight clock's place.
    g.timeUIText = ui::LabelAt("TimeLeft", c, TL, {150, -74}, {190, 46}, "", 36, Color::white(), ui::kLeft, true);
    ui::LabelAt("HealthCaption", c, TL, {28, -126}, {110, 34}, Tr("机体", "HULL"), 22, col::Dim(), ui::kLeft);
    g.HealthImageBar = ui::Bar("HealthBar", c, TL, {140, -128}, {270, 26}, col::Good(), 1.f);
    g.healthPercentage = ui::LabelAt("HealthPercent", c, TL, {420, -124}, {90, 34}, "100%", 24,
                                     Color::white(), ui::kLeft, true);
    // Two manager fields share one label, so text written through either replaces the other's.
    g.healthText = g.healthPercentage;
    // The mission's own progress bar (checkpoints, passengers), shown by the missions that use it.
    Image* top = ui::Card("ProgressCard", hud, TL, {36, -218}, {520, 64}, col::Card(), 20);
    // Switched off as a whole card, which takes the caption, bar and count with it; LeftBar is the
    // handle for showing it again.
    top->gameObject()->SetActive(false);
    g.TopLeftBar = ui::LabelAt("TopLeftBar", top->transform(), ML, {22, 0}, {200, 40}, "", 26,
                               Color::white(), ui::kLeft, true);
    g.GreenBarUIObject = Go(ui::Bar("GreenBar", top->transform(), ML, {230, 0}, {180, 22}, col::Sky(), 0.f));
    // The count ("1/4") reads at the card's right end, inside it, beside the bar it fills.
    g.TopLeftBarInfo = ui::LabelAt("TopLeftBarInfo", top->transform(), ML, {420, 0}, {84, 40}, "",
                                   28, Color::white(), ui::kRight, true);
    g.m_CheckpointsText = g.TopLeftBar;
    g.TimerUIObject = Go(g.timeUIText.get());
    g.LeftBar = top->gameObject();
    g.LoaderBarUIObject = Go(g.HealthImageBar.get());
}

// The single message line at the top of the screen. The animator's infoDisplay flag slides it in
// and out, so callers set the text and the flag and leave position and opacity alone.
void BuildInfoLine(GamePlayManager& g, Transform* hud) {
    // Wide enough for a mission's one-line task, with room for a second line if it runs on.
    Image* pill = ui::Card("InfoLine", hud, TC, {0, -30}, {900, 112}, col::Card(), 40);
    auto* group = pill->gameObject()->AddComponent<CanvasGroup>();
    // An invisible group can still catch taps, so this one is told to let them through at all
    // times.
    group->blocksRaycasts = false;
    // Matches the Hidden state, so the empty pill does not flash before the animator has run.
    group->alpha = 0.f;
    g.infoText = ui::LabelAt("InfoText", pill->transform(), MC, {0, 0}, {860, 100}, "", 32,
                             Color::white(), ui::kCentre, true);
    auto* anim = pill->gameObject()->AddComponent<Animator>();
    // Hidden rests at y = 60, above the top edge, and Shown at -30, just under it; the fade runs
    // alongside the slide.
    anim->AddState("Hidden").Alpha(group, 0.f, 0.25f).AnchorMove(pill->rectTransform(), {0, 60}, 0.25f, Ease::InQuad);
    anim->AddState("Shown").Alpha(group, 1.f, 0.25f).AnchorMove(pill->rectTransform(), {0, -30}, 0.35f, Ease::OutBack);
    anim->AddTransition("Hidden", "Shown").If("infoDisplay");
    anim->AddTransition("Shown", "Hidden").IfNot("infoDisplay");
    // The info line and the warning share this one animator, so the two fields cannot show
    // separate messages.
    g.infoTextAnimator = anim;
    g.warningAnimator = anim;
}

void BuildTopRight(GamePlayManager& g, Transform* hud) {
    GamePlayManager* gp = &g;
    g.pauseBtn = ui::MakeRoundButton("PauseButton", hud, TR, {-90, -72}, 112, "II", col::Card(),
                                     [gp] { gp->Pause(); });
    // The camera list drops down under its button, over whatever the mission has put on the
    // HUD since (the radar sits just below the button).
    Image* list = ui::Card("CameraList", hud, TR, {-222, -146}, {230, 560}, col::Card(), 24);
    ui::MakeRoundButton("CameraButton", hud, TR, {-222, -72}, 112, Tr("视角", "CAM"), col::Card(),
                        [gp, listRef = Ref<GameObject>(list->gameObject())] {
                            if (listRef) listRef->transform()->SetAsLastSibling();
                            gp->CameraButton();
                        });
    // With the pivot on the top edge, the vertical scaling used to open and close the list makes
    // it unroll downwards from its button instead of growing from the middle.
    list->rectTransform()->pivot = {0.5f, 1.f};
    auto* group = list->gameObject()->AddComponent<CanvasGroup>();
    // The rig's six views: chase (Normal), cockpit (Interior), free (MoveAllAxis), fly-by
    // (Static), level (MoveYAxis: follows the heading, never the bank) and look-around
    // (Swipeable: drag to look).
    const struct {
        const char* zh;
        const char* en;
        int type;
    } views[6] = {{"追随", "Chase", 1}, {"座舱", "Cockpit", 2}, {"自由", "Free", 0},
                  {"飞越", "Fly-by", 3}, {"水平", "Level", 4}, {"环视", "Look", 5}};
    // Rows follow the table's order, not the view numbers: the first row sends 1 and the third
    // sends 0. Each is 90 below the last and 74 high, which leaves a gap of 16. The number is
    // copied into its own constant so each button's callback keeps its own value. After choosing,
    // the callback calls CameraButton, as the round button does.
    for (int i = 0; i < 6; ++i) {
        const int type = views[i].type;
        ui::MakeButton("View" + std::to_string(i), list->transform(), TC,
                       {0, -52 - 90.f * static_cast<float>(i)}, {190, 74}, Tr(views[i].zh, views[i].en),
                       Color::FromHex(0x2B3E5C), [gp, type] {
                           if (gp->_cameraFollowScript) gp->_cameraFollowScript->CameraButtonClick(type);
                           gp->CameraButton();
                       }, 28);
    }
    // The animator that opens and closes the list lives beside it, not on it: a list switched
    // off would take its own animator with it and never open again.
    auto* anim = ui::Node("CameraListAnimator", hud, TR, {0, 0}, {0, 0})->gameObject()->AddComponent<Animator>();
    // Unscaled time lets the list open and close even while the game's time scale is zero.
    anim->updateMode = Animator::UpdateMode::UnscaledTime;
    // Closing fades and squashes for 0.15 s and switches the list off only when both are done;
    // opening has to switch it on first, or the fade and the scaling would play unseen.
    anim->AddState("CameraListClose").Alpha(group, 0.f, 0.15f).Scale(list->transform(), {1, 0.01f, 1}, 0.15f)
        .SetActive(list->gameObject(), false, 0.15f);
    anim->AddState("CameraListOpen").SetActive(list->gameObject(), true).Alpha(group, 1.f, 0.2f)
        .Scale(list->transform(), {1, 1, 1}, 0.25f, Ease::OutBack);
    g.cameraList = list->gameObject();
    g.cameraListAnimator = anim;
}

void BuildGauges(GamePlayManager& g, Transform* hud) {
    Image* card = ui::Card("FlightData", hud, ML, {36, 90}, {300, 250}, col::Card());
    Transform* c = card->transform();
    ui::LabelAt("SpeedCaption", c, TL, {26, -18}, {250, 32}, Tr("速度 km/h", "SPEED km/h"), 22, col::Dim(), ui::kLeft);
    g.speedText = ui::LabelAt("Speed", c, TL, {26, -50}, {250, 70}, "0", 58, Color::white(), ui::kLeft, true);
    // The read-out turns green or red on the ground as the controls judge the speed.
    auto* meter = card->gameObject()->AddComponent<SpeedMeter>();
    // The meter colours the very label the manager writes the speed into, so one owns the text and
    // the other the colour.
    meter->speedText = g.speedText;
    g._speedMeter = meter;
    ui::LabelAt("AltitudeCaption", c, TL, {26, -132}, {250, 32}, Tr("高度", "ALTITUDE"), 22, col::Dim(), ui::kLeft);
    g.altitude = ui::LabelAt("Altitude", c, TL, {26, -164}, {250, 70}, "0", 58, col::Sky(), ui::kLeft, true);

    // The fuel gauge of the free flight: two needles turned about the view axis.
    Image* fuel = ui::Card("FuelGauge", hud, ML, {36, -130}, {300, 170}, col::Card());
    // Hidden at first, so aircraft and missions without the fuel gauge see nothing of it.
    fuel->gameObject()->SetActive(false);
    ui::LabelAt("FuelCaption", fuel->transform(), TC, {0, -14}, {260, 30}, Tr("燃油", "FUEL"), 22, col::Dim(), ui::kCentre);
    auto needle = [&](const char* name, Vector2 size) {
        // The pivot sits at the needle's bottom centre, so a rotation swings the tip while the
        // foot stays put. Both needles share the foot at {0, 30} and differ only in length and
        // width.
        RectTransform* n = ui::Node(name, fuel->transform(), BC, {0, 30}, size, {0.5f, 0.f});
        ui::Rect(n->transform(), col::Accent());
        return n->gameObject();
    };
    g.FuelNeedleBig = needle("FuelNeedleBig", {8, 110});
    g.FuelNeedle = needle("FuelNeedle", {4, 90});
    g.FuelUIObjectAnimator = fuel->gameObject()->AddComponent<Animator>();
    g.FuelUIObjectAnimator->AddState("Idle");
    // The animator has a single empty state and starts disabled, so it does nothing until it is
    // switched on.
    g.FuelUIObjectAnimator->setEnabled(false);
}

// Makes both ways of steering side by side: the tilt hint with its readers, and the round stick.
// They feed the same two axes, Horizontal and Pitch, which is why FlightControls::Update switches
// the readers off under the stick scheme. The controls' autopilot flag has to be set before this
// call.
void BuildSticks(GamePlayManager& g, FlightControls& controls, Transform* hud) {
    // Tilt: the phone (or, on a desktop, the keys and the pad) steers; the hint says so.
    Image* tilt = ui::Card("Tilt", hud, BL, {60, 60}, {330, 96}, col::Card(), 40);
    ui::LabelAt("TiltHint", tilt->transform(), MC, {0, 0}, {310, 80}, Tr("倾斜手机转向", "Tilt to steer"),
                30, Color::white(), ui::kCentre, true);
    // The tilt readers live on the controls, which switch them with the scheme; an autopilot
    // flies without them.
    if (!controls.autopilot) {
        auto* roll = controls.gameObject()->AddComponent<TilltController>();
        roll->mapping.axisName = "Horizontal";
        roll->tiltAroundAxis = TilltController::AxisOption::ForwardAxis;
        auto* pitch = controls.gameObject()->AddComponent<TilltController>();
        pitch->mapping.axisName = "Pitch";
        pitch->tiltAroundAxis = TilltController::AxisOption::SidewaysAxis;
        // The pair is kept so that Update can switch both together; under an autopilot it stays
        // unfilled.
        controls.tilt = {roll, pitch};
    }
    g.Tilt = tilt->gameObject();

    RectTransform* pad = ui::Node("Joystick", hud, BL, {80, 80}, {300, 300}, {0, 0});
    auto* base = pad->gameObject()->AddComponent<Image>();
    base->sprite = Sprites::Circle(256);
    base->color = Color::FromHex(0x0E1B2E, 0.45f);
    RectTransform* ring = ui::Fill("Ring", pad->transform());
    auto* r = ring->gameObject()->AddComponent<Image>();
    r->sprite = Sprites::Ring(256, 10);
    r->color = Color{1, 1, 1, 0.5f};
    // The ring and the knob let touches through to the base below, which carries the Joystick. If
    // they caught the finger themselves, the aim would depend on which picture was hit.
    r->raycastTarget = false;
    RectTransform* knob = ui::Node("Knob", pad->transform(), MC, {0, 0}, {130, 130});
    auto* k = knob->gameObject()->AddComponent<Image>();
    k->sprite = Sprites::Circle(128);
    k->color = Color{1, 1, 1, 0.85f};
    k->raycastTarget = false;
    if (!controls.autopilot) {
        auto* stick = pad->gameObject()->AddComponent<Joystick>();
        stick->handle = knob;
        stick->movementRange = 110.f;
        stick->horizontalAxisName = "Horizontal";
        stick->verticalAxisName = "Pitch";  // pushed up: stick forward, nose down
        // Stored now for FlightControls::Start, which passes it on to the desktop controls.
        controls.stick = stick;
    }
    g.Joystick = pad->gameObject();
    g.Joystick3D = BuildYoke(hud);
    // Comes after the tilt readers are made, because the calibration is handed those readers.
    BuildCalibration(tilt->transform(), hud, controls.tilt);
    g.Fighter_Joystick = ui::Node("FighterJoystick", hud, BL, {0, 0}, {1, 1})->gameObject();
}

void BuildRightControls(GamePlayManager& g, FlightControls& controls, Transform* hud) {
    GamePlayManager* gp = &g;
    // Throttle lever: a scrollbar that moves the "Throttle" axis and follows it.
    Image* rail = ui::Card("ThrottleInput", hud, BR, {-70, 70}, {120, 420}, col::Card(), 40);
    rail->rectTransform()->pivot = {1, 0};
    ui::LabelAt("ThrottleCaption", rail->transform(), TC, {0, 40}, {200, 34}, Tr("油门", "THROTTLE"), 24,
                Color::white(), ui::kCentre, true);
    RectTransform* area = RectTransform::Create("Sliding Area", rail->transform());
    // The inset keeps the handle 8 from the rail's sides and 12 from its ends at full travel.
    area->Stretch({8, 12}, {-8, -12});
    RectTransform* handle = RectTransform::Create("Handle", area->transform());
    handle->Stretch();
    auto* hi = handle->gameObject()->AddComponent<Image>();
    hi->sprite = Sprites::RoundedRect(20);
    hi->type = ImageType::Sliced;
    hi->color = col::Accent();
    auto* bar = rail->gameObject()->AddComponent<Scrollbar>();
    bar->direction = SliderDirection::BottomToTop;
    bar->handleRect = handle;
    bar->targetGraphic = hi;
    // The handle takes up 14 percent of the sliding area, which leaves the other 86 percent as
    // travel.
    bar->setSize(0.14f);
    auto* lever = rail->gameObject()->AddComponent<MyInputAxisScrollbar>();
    // The lever shares this axis name with the one FlightControls::Update keeps registered, so the
    // keys and the lever meet on one value.
    lever->axisName = "Throttle";
    lever->scrollbar = bar;
    g.ThrottleInput = rail->gameObject();

    // Brake (shown on the ground) and gear.
    Toggle* brake = ui::MakeToggle("BreakUIObject", hud, BR, {-240, 80}, {190, 96}, Tr("刹车", "BRAKE"),
                                   false, [gp](bool on) { gp->Break(on); });
    g.BreakUIObject = brake->gameObject();
    brake->gameObject()->SetActive(false);
    Toggle* gear = ui::MakeToggle("GearUIObject", hud, BR, {-240, 196}, {190, 96}, Tr("起落架", "GEAR"),
                                  true, [gp](bool on) { gp->Gear(on); });
    g.GearUIObject = gear->gameObject();
    g.GearButton = gear;
    // Brake and gear are built hidden, but their callbacks and manager fields are already in
    // place, so showing them needs no further wiring.
    gear->gameObject()->SetActive(false);
    // Double speed takes the brake's place: the brake shows on the ground, this only in the
    // air under power (the controls show and hide it).
    auto mode = std::make_shared<Ref<SpeedMode>>();
    // Inside a holder of its own, so the training can keep it out of sight while the controls
    // switch the button itself on and off.
    RectTransform* speedHolder = ui::Fill("SpeedButtonUI", hud);
    g.speedButtonUI = speedHolder->gameObject();
    // The toggle wants its callback when it is made, yet the SpeedMode the callback needs can only
    // be added to the toggle afterwards. A shared slot breaks the circle: the callback captures it
    // empty and the component is put into it just below.
    Toggle* fast = ui::MakeToggle("Speed2xButton", speedHolder->transform(), BR, {-240, 80}, {190, 96}, Tr("双倍速度", "2X SPEED"),
                                  false, [mode](bool) {
                                      // Covers a change reported before the slot is filled or
                                      // after the component has gone.
                                      if (SpeedMode* m = mode->get()) m->onclick();
                                  });
    *mode = fast->gameObject()->AddComponent<SpeedMode>();
    (*mode)->toggle = fast;
    fast->gameObject()->SetActive(false);
    controls.speed2xButton = fast->gameObject();

    // Weapons of armed aircraft: left of the lever and clear of the radar, which missions put
    // under the top-right buttons.
    RectTransform* fighter = ui::Node("FighterUIObject", hud, BR, {-380, 330}, {320, 340}, {1, 0});
    Button* gun = ui::MakeRoundButton("ShootButton", fighter->transform(), BR, {-70, 70}, 140, Tr("炮", "GUN"),
                                      Color::FromHex(0xE5484D, 0.85f), nullptr);
    // Firing lasts as long as the button is held, so the gun has no click callback and listens to
    // the two pointer edges instead. A missile is one shot for one tap and uses an ordinary click.
    auto* trigger = gun->gameObject()->AddComponent<EventTrigger>();
    trigger->onPointerDown.AddListener([gp](PointerEventData&) { gp->ShootBulletDown(true); });
    trigger->onPointerUp.AddListener([gp](PointerEventData&) { gp->ShootBulletDown(false); });
    g.ShootButton = gun->gameObject();
    g.MissileSelect = Go(ui::MakeRoundButton("MissileButton", fighter->transform(), BR, {-230, 60}, 110,
                                             Tr("导弹", "MSL"), Color::FromHex(0xF28C28, 0.85f),
                                             [gp] { gp->ShootMissle(); }));
    // Rolls and flips, held like the gun.
    auto held = [&](const char* name, Vector2 at, const std::string& text, void (GamePlayManager::*down)(),
                    void (GamePlayManager::*up)()) {
        Button* b = ui::MakeRoundButton(name, fighter->transform(), BR, at, 96, text, col::Card(), nullptr);
        auto* t = b->gameObject()->AddComponent<EventTrigger>();
        // The member pointers are captured by value. They are parameters of the helper and would
        // be gone by the time the button is pressed.
        t->onPointerDown.AddListener([gp, down](PointerEventData&) { (gp->*down)(); });
        t->onPointerUp.AddListener([gp, up](PointerEventData&) { (gp->*up)(); });
    };
    held("RollButton", {-40, 230}, Tr("横滚", "ROLL"), &GamePlayManager::rollDown, &GamePlayManager::rollUp);
    held("FlipButton", {-160, 200}, Tr("翻转", "FLIP"), &GamePlayManager::FlipDown, &GamePlayManager::FlipUp);
    g.FighterUIObject = fighter->gameObject();
    // Hiding this one parent hides the gun, missile, roll and flip buttons together, which also
    // puts them out of reach of the keys.
    fighter->gameObject()->SetActive(false);
    RectTransform* cross = ui::Node("CrossHair", hud, MC, {0, 40}, {90, 90});
    auto* ci = cross->gameObject()->AddComponent<Image>();
    ci->sprite = Sprites::Ring(128, 10);
    ci->color = Color::FromHex(0x7CFC9A, 0.8f);
    // The crosshair sits in the middle of the screen, where it would otherwise swallow the drags
    // meant for what lies below.
    ci->raycastTarget = false;
    g.FighterCrossHairUIObject = cross->gameObject();
    // Two fields, one object: switching either one switches the same crosshair.
    g.crossHairBullet = cross->gameObject();
    cross->gameObject()->SetActive(false);
    RectTransform* lock = ui::Node("CrossHairMissile", hud, MC, {0, 0}, {130, 130});
    auto* li = lock->gameObject()->AddComponent<Image>();
    li->sprite = Sprites::Ring(128, 6);
    li->color = Color::FromHex(0xE5484D, 0.9f);
    li->raycastTarget = false;
    g.crossHairMissile = lock->gameObject();
    lock->gameObject()->SetActive(false);

    // The mission's action (drop, pick-up, release).
    Button* action = ui::MakeRoundButton("ActionButton", hud, BR, {-420, 150}, 150, Tr("执行", "GO"),
                                         Color::FromHex(0x34C77B, 0.9f), [gp] { gp->ActionButtonPressed(); });
    g.ActionButton = action->gameObject();
    action->gameObject()->SetActive(false);
}

// Returns the banner already switched off; its text lies on a child and goes with it.
GameObject* Banner(const std::string& name, Transform* hud, Vector2 pos, const std::string& text, Color c) {
    Image* b = ui::Card(name, hud, TC, pos, {760, 90}, c, 36);
    ui::LabelAt("Text", b->transform(), MC, {0, 0}, {720, 80}, text, 34, Color::white(), ui::kCentre, true);
    b->gameObject()->SetActive(false);
    return b->gameObject();
}

// Takes two parents. Banners and labels go under the HUD and fade with it, while the briefing and
// the pause prompt go under the root, so they stay readable when the HUD is faded out.
void BuildPrompts(GamePlayManager& g, Transform* hud, Transform* top) {
    GamePlayManager* gp = &g;
    // The next three banners share one place, as the two warnings after them share another further
    // down. Two of a group shown at once would overlap.
    g.wrongCheckPointPrompt = Banner("WrongCheckPoint", hud, {0, -150}, Tr("错过了检查点！", "Wrong checkpoint!"), Color::FromHex(0xE5484D, 0.9f));
    g.wrongAngleCheckPointPrompt = Banner("WrongAngle", hud, {0, -150}, Tr("角度不对，请对准检查点", "Wrong angle: line up with the checkpoint"), Color::FromHex(0xF28C28, 0.9f));
    g.RefuelPrompt = Banner("RefuelDone", hud, {0, -150}, Tr("加油完成", "Refuelling done"), Color::FromHex(0x34C77B, 0.9f));
    g.missileLockUI = Banner("MissileLock", hud, {0, -250}, Tr("导弹锁定！", "MISSILE LOCK!"), Color::FromHex(0xE5484D, 0.95f));
    g.emergencyTimer = Banner("EmergencyTimer", hud, {0, -250}, "", Color::FromHex(0xE5484D, 0.9f));
    // The true argument includes inactive objects. Banner has already switched its object off, so
    // a plain search could miss the label.
    g.emergencyTimerText = g.emergencyTimer->GetComponentInChildren<Text>(true);
    g.RaceCountDown = ui::LabelAt("RaceCountDown", hud, MC, {0, 160}, {400, 220}, "", 160, col::Accent(), ui::kCentre, true);
    g.dropButtonText = ui::LabelAt("DropText", hud, BR, {-420, 250}, {300, 40}, "", 26, Color::white(), ui::kCentre, true);
    g.updatedValueText = ui::LabelAt("UpdatedValue", hud, TC, {0, -250}, {600, 60}, "", 40, col::Accent(), ui::kCentre, true);

    // The side bar of extra offers.
    Image* side = ui::Card("SideBar", hud, MR, {-30, 0}, {260, 420}, col::CardSolid());
    side->rectTransform()->pivot = {1, 0.5f};
    ui::LabelAt("SideTitle", side->transform(), TC, {0, -30}, {220, 50}, Tr("更多", "More"), 30, Color::white(), ui::kCentre, true);
    ui::MakeButton("SideClose", side->transform(), BC, {0, 40}, {200, 70}, Tr("关闭", "Close"), Color::FromHex(0x2B3E5C),
                   [side = Ref<GameObject>(side->gameObject())] { if (side) side->SetActive(false); }, 28);
    g.SideBar = side->gameObject();
    side->gameObject()->SetActive(false);

    // The mission briefing: opened at the start of every mission after the first. It sits
    // above the HUD, which stays faded out while the camera swings in.
    GameObject* brief = Modal("DescriptionPrompt", top);
    Image* card = ui::Card("Card", brief->transform(), MC, {0, 0}, {1080, 700}, col::CardSolid(), 36);
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -40}, {1000, 60}, Tr("任务简报", "MISSION BRIEFING"), 30, col::Accent(), ui::kCentre, true);
    g.descriptionText = ui::LabelAt("Description", c, TC, {0, -120}, {960, 190}, "", 36, Color::white(), ui::kCentre);
    ui::LabelAt("ObjectivesTitle", c, TC, {0, -320}, {960, 40}, Tr("任务目标", "OBJECTIVES"), 26, col::Dim(), ui::kCentre, true);
    g.objective1 = ui::LabelAt("Objective1", c, TC, {0, -370}, {900, 44}, "", 30, Color::white(), ui::kLeft);
    g.objective2 = ui::LabelAt("Objective2", c, TC, {0, -420}, {900, 44}, "", 30, Color::white(), ui::kLeft);
    g.objective3 = ui::LabelAt("Objective3", c, TC, {0, -470}, {900, 44}, "", 30, Color::white(), ui::kLeft);
    ui::MakeButton("Accept", c, BC, {0, 60}, {380, 100}, Tr("开始飞行", "FLY!"), col::Accent(),
                   [gp] { gp->DescriptionAccept(); }, 40);
    g.descriptionPrompt = brief;
    // Hidden only after its parts are made and stored, so the manager can fill in the texts before
    // it shows the card.
    brief->SetActive(false);

    // The older pause prompt.
    GameObject* pause = Modal("PausePrompt", top);
    Image* pc = ui::Card("Card", pause->transform(), MC, {0, 0}, {700, 460}, col::CardSolid(), 36);
    ui::LabelAt("Title", pc->transform(), TC, {0, -50}, {600, 70}, Tr("暂停", "PAUSED"), 48, Color::white(), ui::kCentre, true);
    ui::MakeButton("Resume", pc->transform(), MC, {0, 10}, {420, 96}, Tr("继续", "RESUME"), col::Accent(), [gp] { gp->Resume(); });
    ui::MakeButton("Restart", pc->transform(), MC, {0, -110}, {420, 96}, Tr("重新开始", "RESTART"), Color::FromHex(0x2B3E5C), [gp] { gp->chongkai(); });
    g.pausePrompt = pause;
    pause->SetActive(false);
}

// Lays out the win screen and fills two owners: the completion manager gets the stars, rewards and
// level-up parts, and the flight manager gets the clock text and the screen itself. The screen is
// left hidden with its prompt inside it.
void BuildComplete(GamePlayManager& g, MissionCompleteManager& m, Transform* hud) {
    GamePlayManager* gp = &g;
    MissionCompleteManager* mc = &m;
    GameObject* screen = Modal("MissionCompletePrompt", hud, 0.6f);
    Image* card = ui::Card("Card", screen->transform(), MC, {0, -10}, {1180, 980}, col::CardSolid(), 40);
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -40}, {1100, 80}, Tr("任务完成", "MISSION COMPLETE"), 60, col::Accent(), ui::kCentre, true);
    for (int i = 0; i < 3; ++i) {
        // Puts the three stars at x = -170, 0 and 170, with the middle one 20 higher and drawn
        // larger.
        const Vector2 at{-170.f + 170.f * static_cast<float>(i), i == 1 ? 280.f : 260.f};
        // Each place gets two stars: a faint one that stays as the empty slot and a bright one
        // over it, hidden until it is earned. Only the bright one goes into the manager's array.
        Star(c, at, i == 1 ? 150.f : 120.f, Color{1, 1, 1, 0.15f});
        Text* star = Star(c, at, i == 1 ? 150.f : 120.f, col::Accent());
        m.Stars[static_cast<size_t>(i)] = star->gameObject();
        star->gameObject()->SetActive(false);
    }
    Text* objectives[3];
    Text* rewards[3];
    for (int i = 0; i < 3; ++i) {
        // The rows fall at 140, 82 and 24, which leaves the next step down for the base reward at
        // -50.
        const float y = 140.f - 58.f * static_cast<float>(i);
        objectives[i] = ui::LabelAt("Objective" + std::to_string(i + 1), c, MC, {-110, y}, {760, 50}, "", 30, Color::white(), ui::kLeft);
        rewards[i] = ui::LabelAt("Reward" + std::to_string(i + 1), c, MC, {380, y}, {220, 50}, "0", 30, col::Accent(), ui::kRight, true);
    }
    m.objective1 = objectives[0];
    m.objective2 = objectives[1];
    m.objective3 = objectives[2];
    m.Objective1Reward = rewards[0];
    m.Objective2Reward = rewards[1];
    m.Objective3Reward = rewards[2];
    ui::LabelAt("BaseCaption", c, MC, {-110, -50}, {760, 46}, Tr("基础奖励", "Base reward"), 30, col::Dim(), ui::kLeft);
    m.BaseReward = ui::LabelAt("BaseReward", c, MC, {380, -50}, {220, 46}, "0", 30, Color::white(), ui::kRight, true);
    ui::LabelAt("TotalCaption", c, MC, {-110, -110}, {760, 60}, Tr("总计", "TOTAL"), 40, Color::white(), ui::kLeft, true);
    m.TotalRewards = ui::LabelAt("TotalRewards", c, MC, {380, -110}, {220, 60}, "0", 44, col::Accent(), ui::kRight, true);
    m.LevelText = ui::LabelAt("Level", c, MC, {-420, -185}, {160, 46}, "Lv.1", 32, col::Sky(), ui::kLeft, true);
    m.xpBarFill = ui::Bar("XpBar", c, MC, {-40, -185}, {560, 26}, col::Sky(), 0.f);
    m.coins = ui::LabelAt("Coins", c, MC, {380, -185}, {220, 46}, "0", 32, col::Accent(), ui::kRight, true);
    g.missionTimerTextMissionComplete = ui::LabelAt("Time", c, TC, {0, -110}, {600, 40}, "", 26, col::Dim(), ui::kCentre);

    ui::MakeButton("Home", c, BC, {-360, 70}, {300, 100}, Tr("主页", "HOME"), Color::FromHex(0x2B3E5C), [gp] { gp->Home(); });
    ui::MakeButton("Retry", c, BC, {0, 70}, {300, 100}, Tr("再飞一次", "RETRY"), Color::FromHex(0x2B3E5C), [gp] { gp->chongkai(); });
    ui::MakeButton("Next", c, BC, {360, 70}, {300, 100}, Tr("下一关", "NEXT"), col::Accent(), [gp] { gp->NextButton(true); });
    // The percentage is read from the manager at the tap, not when the button is built. The
    // caption is fixed text, so it does not follow a change to that value.
    Button* extra = ui::MakeButton("ClaimExtra", c, BC, {0, 195}, {560, 80}, Tr("看视频 额外奖励 +50%", "Watch a video: +50% coins"),
                                   col::Good(), [mc] { mc->ClaimExtraRequest(mc->extraRewardPercent); }, 30);
    m.claimExtraObject = extra->gameObject();
    // Lies exactly where the button is and starts hidden, so one can replace the other without
    // moving anything.
    Text* claimed = ui::LabelAt("ExtraClaimed", c, BC, {0, 195}, {560, 80}, Tr("额外奖励已领取", "Extra reward claimed"), 30, col::Good(), ui::kCentre, true);
    m.claimExtraTextObject = claimed->gameObject();
    claimed->gameObject()->SetActive(false);

    auto* anim = card->gameObject()->AddComponent<Animator>();
    anim->updateMode = Animator::UpdateMode::UnscaledTime;
    // Idle shrinks the card to 0.6 at once, so setting animation1 makes it spring to full size
    // from there. Unscaled time keeps this working while the game is stopped.
    anim->AddState("Idle").Scale(card->transform(), {0.6f, 0.6f, 1}, 0.01f);
    anim->AddState("Shown").Scale(card->transform(), {1, 1, 1}, 0.45f, Ease::OutBack);
    anim->AddTransition("Idle", "Shown").If("animation1");
    m._animatorController = anim;

    // The level-up prompt over the result.
    GameObject* up = Modal("LevelUpPrompt", screen->transform(), 0.5f);
    // The prompt is a child of the result screen: it is drawn over the result, and hiding the
    // screen hides it too.
    Image* uc = ui::Card("Card", up->transform(), MC, {0, 0}, {820, 620}, Color::FromHex(0x1C3A66, 0.98f), 40);
    Transform* u = uc->transform();
    ui::LabelAt("Title", u, TC, {0, -40}, {760, 80}, Tr("升级！", "LEVEL UP!"), 64, col::Accent(), ui::kCentre, true);
    m.LevelUpText = ui::LabelAt("LevelUpText", u, MC, {0, 110}, {300, 140}, "2", 120, Color::white(), ui::kCentre, true);
    m.levelUpCoins = ui::LabelAt("LevelUpCoins", u, MC, {-170, -20}, {320, 50}, "", 32, col::Accent(), ui::kCentre, true);
    m.levelUpDiamonds = ui::LabelAt("LevelUpDiamonds", u, MC, {170, -20}, {320, 50}, "", 32, col::Sky(), ui::kCentre, true);
    m.levelUPCoinsAnim = ui::LabelAt("CoinsAnim", u, MC, {-170, -70}, {320, 40}, "", 26, col::Dim(), ui::kCentre);
    m.levelUPDiamondsAnim = ui::LabelAt("DiamondsAnim", u, MC, {170, -70}, {320, 40}, "", 26, col::Dim(), ui::kCentre);
    ui::LabelAt("CoinsTopCaption", u, TL, {30, -20}, {130, 40}, Tr("金币", "COINS"), 22, col::Dim(), ui::kLeft, true);
    m.levelUpCoinsTopBar = ui::LabelAt("CoinsTop", u, TL, {140, -20}, {220, 40}, "", 26, col::Accent(), ui::kLeft, true);
    ui::LabelAt("DiamondsTopCaption", u, TR, {-150, -20}, {120, 40}, Tr("钻石", "GOLD"), 22, col::Dim(), ui::kRight, true);
    m.levelUpDiamondsTopBar = ui::LabelAt("DiamondsTop", u, TR, {-280, -20}, {120, 40}, "", 26, col::Sky(), ui::kRight, true);
    // Has to exist before the animator below is set up, since the Claimed state tints this
    // button's graphic.
    m.claimButton = ui::MakeButton("Claim", u, BC, {-170, 70}, {300, 100}, Tr("领取", "CLAIM"), col::Accent(), [mc] { mc->IsClaim(); });
    Ref<GameObject> upRef(up);
    ui::MakeButton("LevelUpNext", u, BC, {170, 70}, {300, 100}, Tr("继续", "NEXT"), Color::FromHex(0x2B3E5C), [mc, upRef] {
        // The manager acts first and the prompt closes afterwards, so its code runs while the
        // prompt is still showing. The Ref is tested in case that call removed the prompt.
        mc->LevelUPNextScreen();
        if (upRef) upRef->SetActive(false);
    });
    auto* upAnim = uc->gameObject()->AddComponent<Animator>();
    upAnim->updateMode = Animator::UpdateMode::UnscaledTime;
    upAnim->AddState("Idle");
    upAnim->AddState("Claimed").Tint(m.claimButton->targetGraphic, Color{0.6f, 0.6f, 0.6f, 1}, 0.3f);
    upAnim->AddTransition("Idle", "Claimed").If("isClaim");
    m._currentLevelUPAnimator = upAnim;
    m.currentLevelUPPrompt = up;
    up->SetActive(false);

    g.MissionCompletePrompt = screen;
    // Both managers hold the same screen, so either can show it or hide it.
    m.screen = screen;
    screen->SetActive(false);
}

// Lays out the loss screen: heading, reason and two buttons to the left, a suggested aircraft to
// the right. The recommendation is stored by itself, so it can be hidden without touching the rest
// of the card.
void BuildFailed(GamePlayManager& g, MissionFailedManager& f, Transform* hud) {
    GamePlayManager* gp = &g;
    GameObject* screen = Modal("MissionFailedPrompt", hud, 0.6f);
    Image* card = ui::Card("Card", screen->transform(), MC, {0, 0}, {1260, 720}, col::CardSolid(), 40);
    Transform* c = card->transform();
    f.HeadingText = ui::LabelAt("Heading", c, MC, {-220, 220}, {760, 100}, "", 72, col::Bad(), ui::kCentre, true);
    f.FailText = ui::LabelAt("FailText", c, MC, {-220, 40}, {760, 180}, "", 36, Color::white(), ui::kCentre);
    RectTransform* stars = ui::Node("Stars", c, MC, {-220, 140}, {420, 90});
    // Only the faint stars are drawn here, since a failed mission earns none.
    for (int i = 0; i < 3; ++i)
        Star(stars->transform(), {-130.f + 130.f * static_cast<float>(i), 0.f}, 90.f, Color{1, 1, 1, 0.18f});
    f.stars = stars->gameObject();
    f.SetTexts({Tr("就差一点点了 再试一次吧", "Just a little,try again"), Tr("任务失败", "Mission Failed")});

    Image* rec = ui::Card("Recommendation", c, MC, {390, 60}, {380, 420}, Color::FromHex(0x1C3A66), 32);
    ui::LabelAt("Caption", rec->transform(), TC, {0, -30}, {340, 40}, Tr("推荐飞机", "TRY THIS AIRCRAFT"), 24, col::Accent(), ui::kCentre, true);
    // A top view of an aircraft in three strokes.
    RectTransform* pic = ui::Node("Picture", rec->transform(), MC, {0, 30}, {300, 220});
    auto stroke = [&](Vector2 at, Vector2 size) {
        Image* s = ui::Card("Stroke", pic->transform(), MC, at, size, Color::white(), 16);
        // The strokes are mere decoration, so they are kept out of the raycasts.
        s->raycastTarget = false;
    };
    stroke({0, 0}, {44, 210});     // fuselage
    stroke({0, 20}, {280, 46});    // wings
    stroke({0, -86}, {120, 30});   // tailplane
    f.recommendationName = ui::LabelAt("Name", rec->transform(), BC, {0, 40}, {340, 60}, "", 30, Color::white(), ui::kCentre, true);
    g.MissionFailedPlaneRecommendationImage = rec->gameObject();

    ui::MakeButton("Home", c, BC, {-230, 70}, {360, 104}, Tr("主页", "HOME"), Color::FromHex(0x2B3E5C), [gp] { gp->Home(); });
    ui::MakeButton("Retry", c, BC, {230, 70}, {360, 104}, Tr("再试一次", "RETRY"), col::Accent(), [gp] { gp->chongkai(); });
    g.MissionFailedPrompt = screen;
    screen->SetActive(false);
}

}  // namespace

// Neither the card nor its text takes touches, so the strip does not block a finger or a key's
// raycast where it overlaps a control.
GameObject* BuildKeysHint(Transform* hud) {
    Image* card = ui::Card("KeysHint", hud, {0.5f, 0.f}, {0, 24}, {960, 52}, Color::FromHex(0x0E1B2E, 0.5f), 26);
    card->raycastTarget = false;
    Text* line = ui::LabelAt("Text", card->transform(), {0.5f, 0.5f}, {0, 0}, {940, 46},
                             Tr("方向键/WASD 转向 · Shift/Ctrl 或滚轮 油门 · B 刹车 · G 起落架 · C 视角 · Esc 暂停",
                                "Arrows/WASD steer · Shift/Ctrl or wheel throttle · B brake · G gear · C view · Esc pause"),
                             20, col::Dim(), ui::kCentre);
    line->raycastTarget = false;
    return card->gameObject();
}

// Builds everything and returns the root still switched off; the caller has to switch it on. The
// two managers and the flight manager are captured by address in the callbacks, so they must
// outlive the HUD. The camera rig and the desktop controls may be null.
GameObject* BuildFlightHud(GamePlayManager& g, MissionCompleteManager& complete, MissionFailedManager& failed,
                           CameraFollow* rig, DesktopControls* desktop, bool autopilot) {
    GameObject* root = GameObject::Create("FlightHUD");
    root->SetActive(false);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 10;
    RectTransform::Of(root);
    RectTransform* game = ui::Fill("GameUI", root->transform());
    Transform* hud = game->transform();
    // The camera's intro fades the whole HUD in through this group.
    game->gameObject()->AddComponent<CanvasGroup>();
    g.m_GameUI = game->gameObject();
    complete.m_GameUI = game->gameObject();

    BuildTopLeft(g, hud);
    BuildInfoLine(g, hud);
    BuildTopRight(g, hud);
    BuildGauges(g, hud);
    auto* controls = root->AddComponent<FlightControls>();
    controls->manager = &g;
    controls->desktop = desktop;
    // Set before BuildSticks, which reads it to decide whether tilt readers and a stick are made
    // at all.
    controls->autopilot = autopilot;
    BuildSticks(g, *controls, hud);
    BuildRightControls(g, *controls, hud);
    // At a desktop the keys are spelled out along the bottom.
    if (desktop && !autopilot) controls->keysHint = BuildKeysHint(hud);
    root->AddComponent<SwipeAreaSwitch>()->area = BuildSwipeArea(hud);
    // While the camera swings in at the start, taps land on this and not on the HUD. It lies
    // under the briefing and the result screens: the swing waits for the briefing, whose
    // button must take the tap that lets it go on.
    RectTransform* blocker = ui::Fill("ClickBlocker", root->transform());
    // Fully transparent, so it shows nothing, yet it still takes the taps that land on it.
    ui::Rect(blocker->transform(), Color{0, 0, 0, 0});
    blocker->gameObject()->SetActive(false);
    if (rig) rig->clickBlocker = blocker->gameObject();
    // Order of creation is order of drawing among the root's children: the HUD lowest, then the
    // blocker, the prompts and the result screens. Moving this call above the blocker would put
    // the briefing's button beneath it.
    BuildPrompts(g, hud, root->transform());
    // The result screens sit beside the game HUD, which the win hides.
    BuildComplete(g, complete, root->transform());
    BuildFailed(g, failed, root->transform());
    // The buttons the keys press by name; the rest the manager already holds.
    auto find = [](GameObject* in, const char* path) -> GameObject* {
        // Looks a button up by the name given when it was built. A renamed button yields null, and
        // its key then does nothing, because KeyFinger refuses a null widget.
        Transform* t = in ? in->transform()->FindDeep(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    };
    controls->camera = rig;
    controls->cameraButton = find(game->gameObject(), "CameraButton");
    controls->shootButton = g.ShootButton.get();
    controls->rollButton = find(g.FighterUIObject.get(), "RollButton");
    controls->flipButton = find(g.FighterUIObject.get(), "FlipButton");
    // Each search starts inside its own screen because names repeat: both result screens have a
    // Retry. The level-up prompt lies within the win screen, so its button carries a name of its
    // own. These lines depend on the Build calls above having filled the manager fields.
    controls->briefingAccept = find(g.descriptionPrompt.get(), "Accept");
    controls->completeNext = find(g.MissionCompletePrompt.get(), "Next");
    controls->levelUpNext = find(complete.currentLevelUPPrompt.get(), "LevelUpNext");
    controls->failedRetry = find(g.MissionFailedPrompt.get(), "Retry");

    g.MainHUD_UI = find(game->gameObject(), "FlightData");
    g.CameraButtonUI = controls->cameraButton;
    if (g.pauseBtn) g.PauseButtonUI = g.pauseBtn->gameObject();

    auto* links = root->AddComponent<HudLinks>();
    // The same object as the manager's brake toggle, so a show or hide through the links also
    // decides whether the brake key can reach it.
    links->brakeWidget = g.BreakUIObject;
    links->manager = &g;
    return root;
}

}  // namespace contrail
