/*
 * Builds the sandbox scene's on-screen cockpit and keeps it in step with the aircraft.
 * BuildSandboxHud creates the canvas and a SandboxHud component, and the builder helpers fill in
 * that component's widget pointers, which must be set before Start uses them. Start then hands the
 * same switches to the desktop keys and applies the saved steering scheme. From there Update polls
 * the aircraft, the throttle axis and the switches, and touches a widget when its shown value has
 * changed. A lost aircraft arrives as an event and starts a countdown in Update that reloads the
 * scene.
 */
#include "scenes/SandboxHud.h"

#include <cmath>
#include <string>

#include "flight/DesktopControls.h"
#include "flightscene/FlightHud.h"
#include "flightscene/Hud.h"
#include "panels/UiKit.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/CameraFollow.h"
#include "flight/GamePlayUITouchManager.h"
#include "flight/MyInputAxisScrollbar.h"
#include "flight/SpeedMode.h"
#include "flight/TilltController.h"
#include "events/Events.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;

namespace {

// Anchor points as fractions of the parent, x from the left and y from the bottom. Offsets count
// from them with y upwards, so the title card's {36, -30} from TL lies 36 units right of and 30
// below the top left corner.
constexpr Vector2 TL{0, 1}, TC{0.5f, 1}, TR{1, 1}, ML{0, 0.5f}, MC{0.5f, 0.5f}, BL{0, 0},
    BC{0.5f, 0}, BR{1, 0};

// Adds a purely decorative image. It is kept out of raycasts so that a ring, knob or lamp lying
// over a control does not catch the pointer meant for that control.
Image* Pic(RectTransform* rt, Sprite sprite, Color c, bool sliced = false) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = std::move(sprite);
    if (sliced) img->type = ImageType::Sliced;
    img->color = c;
    img->raycastTarget = false;
    return img;
}

void BuildTitle(Transform* hud) {
    Image* card = ui::Card("TitleCard", hud, TL, {36, -30}, {660, 150}, col::Card(), 28);
    Transform* c = card->transform();
    RectTransform* stripe = ui::Node("Accent", c, ML, {14, 0}, {8, 104});
    Pic(stripe, Sprites::RoundedRect(8), col::Accent(), true);
    ui::LabelAt("Title", c, TL, {40, -14}, {610, 72}, kSandboxTitle, 46, Color::white(), ui::kLeft, true);
    ui::LabelAt("Subtitle", c, TL, {40, -86}, {540, 44},
                Tr("自由练习：起飞、盘旋、降落", "Free practice: take off, circle, land"), 26, col::Dim(),
                ui::kLeft);
}

// The captions stay fixed, so just the two number labels are kept in the HUD for Update to
// rewrite.
void BuildFlightData(SandboxHud& h, Transform* hud) {
    Image* card = ui::Card("FlightData", hud, ML, {36, 120}, {320, 270}, col::Card(), 28);
    Transform* c = card->transform();
    ui::LabelAt("SpeedCaption", c, TL, {28, -20}, {270, 34}, Tr("速度  km/h", "SPEED  km/h"), 24, col::Dim(),
                ui::kLeft);
    h.speed = ui::LabelAt("Speed", c, TL, {28, -54}, {270, 76}, "0", 64, Color::white(), ui::kLeft, true);
    ui::LabelAt("AltitudeCaption", c, TL, {28, -144}, {270, 34}, Tr("高度", "ALTITUDE"), 24, col::Dim(),
                ui::kLeft);
    h.altitude = ui::LabelAt("Altitude", c, TL, {28, -178}, {270, 76}, "0", 64, col::Sky(), ui::kLeft, true);
}

void BuildStick(SandboxHud& h, Transform* hud) {
    RectTransform* pad = ui::Node("Joystick", hud, BL, {70, 70}, {320, 320}, {0, 0});
    // Added directly and not through Pic, which would turn raycasts off: this image is the surface
    // that receives presses for the Joystick on the same object.
    auto* base = pad->gameObject()->AddComponent<Image>();
    base->sprite = Sprites::Circle(256);
    base->color = Color::FromHex(0x0E1B2E, 0.5f);
    Pic(ui::Fill("Ring", pad->transform()), Sprites::Ring(256, 10), Color{1, 1, 1, 0.5f});
    RectTransform* knob = ui::Node("Knob", pad->transform(), MC, {0, 0}, {140, 140});
    Pic(knob, Sprites::Circle(128), Color{1, 1, 1, 0.9f});
    auto* stick = pad->gameObject()->AddComponent<Joystick>();
    stick->handle = knob;
    stick->movementRange = 110.f;
    // These are the same two axis names the tilt controllers use, which is why SetStickScheme has
    // to keep one source switched off while the other is in use.
    stick->horizontalAxisName = "Horizontal";
    stick->verticalAxisName = "Pitch";
    h.stick = stick;
    h.stickGroup = pad->gameObject();
}

// Occupies the same corner and size as the joystick pad, because SetStickScheme shows one or the
// other. Update moves the phone and the dot through the pointers saved at the end.
void BuildTiltIndicator(SandboxHud& h, Transform* hud) {
    Image* card = ui::Card("Tilt", hud, BL, {70, 70}, {320, 320}, col::Card(), 160);
    // With the pivot in the lower left corner, the offset {70, 70} places that corner, which lines
    // the card up with the joystick pad.
    card->rectTransform()->pivot = {0, 0};
    Transform* c = card->transform();
    // The horizon the pretend phone tilts against.
    RectTransform* horizon = ui::Node("Horizon", c, MC, {0, 0}, {250, 4});
    Pic(horizon, Sprites::White(), Color{1, 1, 1, 0.35f});
    RectTransform* phone = ui::Node("Phone", c, MC, {0, 0}, {200, 104});
    Pic(phone, Sprites::RoundedRect(22), Color::FromHex(0x2B3E5C, 0.95f), true);
    Pic(ui::Node("Screen", phone->transform(), MC, {0, 0}, {170, 80}), Sprites::RoundedRect(12),
           col::Sky(), true);
    RectTransform* dot = ui::Node("Dot", c, MC, {0, 0}, {34, 34});
    Pic(dot, Sprites::Circle(64), col::Accent());
    ui::LabelAt("TiltHint", c, BC, {0, 22}, {300, 40}, Tr("倾斜转向", "TILT TO STEER"), 24, Color::white(),
                ui::kCentre, true);
    h.tiltPhone = phone;
    h.tiltDot = dot;
    h.tiltGroup = card->gameObject();
}

// The rail carries two separate displays: the handle, moved by the scrollbar that the lever ties
// to the "Throttle" axis, and the coloured fill with its percentage, which Update sets from that
// axis.
void BuildThrottle(SandboxHud& h, Transform* hud) {
    Image* rail = ui::Card("ThrottleInput", hud, BR, {-60, 70}, {130, 470}, col::Card(), 40);
    rail->rectTransform()->pivot = {1, 0};
    Transform* r = rail->transform();
    ui::LabelAt("ThrottleCaption", r, TC, {0, 44}, {220, 36}, Tr("油门", "THROTTLE"), 26, Color::white(),
                ui::kCentre, true);
    h.throttleText = ui::LabelAt("ThrottlePercent", r, BC, {0, -30}, {200, 40}, "0%", 30, col::Accent(),
                                 ui::kCentre, true);
    RectTransform* fillArea = RectTransform::Create("Fill Area", r);
    fillArea->Stretch({34, 30}, {-34, -30});
    RectTransform* fill = RectTransform::Create("Fill", fillArea->transform());
    fill->Stretch();
    h.throttleFill = Pic(fill, Sprites::White(), Color::FromHex(0xFFC83D, 0.75f));
    // Pic leaves the image type alone unless asked for a sliced one, so the vertical fill is set
    // up here. It starts empty to agree with the "0%" label.
    h.throttleFill->type = ImageType::Filled;
    h.throttleFill->fillMethod = FillMethod::Vertical;
    h.throttleFill->fillAmount = 0.f;
    RectTransform* area = RectTransform::Create("Sliding Area", r);
    area->Stretch({0, 30}, {0, -30});
    RectTransform* handle = RectTransform::Create("Handle", area->transform());
    handle->Stretch({-6, 0}, {6, 0});
    auto* hi = handle->gameObject()->AddComponent<Image>();
    hi->sprite = Sprites::RoundedRect(20);
    hi->type = ImageType::Sliced;
    hi->color = Color::white();
    auto* bar = rail->gameObject()->AddComponent<Scrollbar>();
    bar->direction = SliderDirection::BottomToTop;
    bar->handleRect = handle;
    bar->targetGraphic = hi;
    // The handle's share of the sliding area: the rail's 470 less 30 at each end gives 410 units,
    // so 0.14 makes a handle about 57 units tall.
    bar->setSize(0.14f);
    auto* lever = rail->gameObject()->AddComponent<MyInputAxisScrollbar>();
    lever->axisName = "Throttle";
    lever->scrollbar = bar;
}

/// A cockpit switch: a button whose release goes to the aircraft through the hub, with a lamp
/// that shows its state.
GamePlayUITouchManager* Switch(const std::string& name, Transform* hud, Vector2 pos, const std::string& text,
                               GamePlayUITouchManager::Kind kind, Image*& lamp) {
    // The button gets no click action of its own; GamePlayUITouchManager on the same object does
    // the work. The lamp goes back through the reference parameter so that Update can recolour it,
    // and it starts in the dim white Update uses for "off".
    Button* b = ui::MakeButton(name, hud, BR, pos, {210, 100}, text, col::Card(), nullptr, 32);
    RectTransform* l = ui::Node("Lamp", b->transform(), ML, {26, 0}, {22, 22});
    lamp = Pic(l, Sprites::Circle(64), Color{1, 1, 1, 0.25f});
    auto* sw = b->gameObject()->AddComponent<GamePlayUITouchManager>();
    sw->kind = kind;
    return sw;
}

/// Double speed, in the brake's place: the brake shows on the ground, this only in the air
/// under power (the aircraft's controls show and hide it).
SpeedMode* SpeedSwitch(Transform* hud, Vector2 pos, Image*& lamp) {
    Button* b = ui::MakeButton("Speed2xButton", hud, BR, pos, {210, 100}, Tr("双倍速度", "2X SPEED"), col::Card(),
                               nullptr, 30);
    RectTransform* l = ui::Node("Lamp", b->transform(), ML, {26, 0}, {22, 22});
    lamp = Pic(l, Sprites::Circle(64), Color{1, 1, 1, 0.25f});
    auto* mode = b->gameObject()->AddComponent<SpeedMode>();
    // The listener holds a Ref and tests it at each click, so a click that comes after the
    // component has gone does nothing.
    b->onClick.AddListener([m = Ref<SpeedMode>(mode)] {
        if (m) m->onclick();
    });
    b->gameObject()->SetActive(false);
    return mode;
}

void BuildTopRight(SandboxHud& h, Transform* hud) {
    // The callbacks can hold a plain pointer to the HUD because the buttons are descendants of the
    // object that carries it.
    SandboxHud* self = &h;
    ui::MakeRoundButton("PauseButton", hud, TR, {-90, -72}, 112, "II", col::Card(), [self] { self->TogglePause(); });
    ui::MakeRoundButton("CameraButton", hud, TR, {-222, -72}, 112, Tr("视角", "CAM"), col::Card(),
                        [self] { self->NextCamera(); });
    // Under the round buttons, so it never runs into the title on a narrow screen.
    Button* scheme = ui::MakeButton("SchemeButton", hud, TR, {-156, -206}, {244, 84}, "", col::Card(),
                                    [self] { self->SetStickScheme(!self->stickScheme()); }, 28);
    // The button is made with an empty label. SetStickScheme writes the text, first when Start
    // applies the saved scheme.
    h.schemeText = scheme->GetComponentInChildren<Text>(true);
}

// Builds the message line and the pause panel, both hidden at first. They exist in a
// non-interactive HUD too, so ShowInfo can announce a crash there as well.
void BuildBanners(SandboxHud& h, Transform* hud) {
    // Under the title card, and wide enough for a line in both languages.
    Image* pill = ui::Card("InfoLine", hud, TC, {0, -200}, {1000, 96}, Color::FromHex(0xE5484D, 0.88f), 40);
    h.info = ui::LabelAt("InfoText", pill->transform(), MC, {0, 0}, {960, 80}, "", 30, Color::white(),
                         ui::kCentre, true);
    h.infoCard = pill->gameObject();
    h.infoCard->SetActive(false);

    RectTransform* dim = ui::Fill("PausePanel", hud);
    ui::Rect(dim->transform(), Color{0.02f, 0.04f, 0.08f, 0.55f});
    Image* card = ui::Card("Card", dim->transform(), MC, {0, 0}, {760, 420}, col::CardSolid(), 36);
    ui::LabelAt("Title", card->transform(), TC, {0, -50}, {700, 90}, "已暂停  Paused", 60, Color::white(),
                ui::kCentre, true);
    ui::LabelAt("Hint", card->transform(), TC, {0, -160}, {700, 50},
                Tr("按 Esc 或点击继续", "Press Esc or tap to resume"), 30, col::Dim(), ui::kCentre);
    SandboxHud* self = &h;
    ui::MakeButton("Resume", card->transform(), BC, {-180, 70}, {320, 96}, Tr("继续", "Resume"), col::Accent(),
                   [self] { self->TogglePause(); }, 34);
    // Free flight is reached from the menu, so the pause panel leads back to it.
    ui::MakeButton("Menu", card->transform(), BC, {180, 70}, {320, 96}, Tr("主菜单", "Menu"),
                   Color::FromHex(0x2E3F5C), [] {
                       // Without a main menu in the build the button does nothing and the game
                       // stays paused. Otherwise the time scale goes back to 1 before loading,
                       // since the panel is open while it is 0 and the menu would start frozen.
                       if (SceneManager::GetBuildIndex("MainMenu") < 0) return;
                       Time::setTimeScale(1.f);
                       SceneManager::LoadScene("MainMenu");
                   }, 34);
    h.pausePanel = dim->gameObject();
    h.pausePanel->SetActive(false);
}


}  // namespace

// With `interactive` false the HUD has the title, the read-outs and the banners but no controls.
// The methods therefore test the widget pointers before using them. The component is added before
// the builders run because they store their widgets in it.
SandboxHud* BuildSandboxHud(AeroplaneCustomeController* plane, CameraFollow* camera,
                            DesktopControls* controls, bool interactive) {
    GameObject* root = GameObject::Create("SandboxHUD");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 10;
    RectTransform::Of(root);
    Transform* hud = ui::Fill("GameUI", root->transform())->transform();

    auto* h = root->AddComponent<SandboxHud>();
    h->plane = plane;
    h->camera = camera;
    h->controls = controls;
    h->canvas = canvas;

    BuildTitle(hud);
    BuildFlightData(*h, hud);
    BuildBanners(*h, hud);
    if (interactive) {
        BuildTiltIndicator(*h, hud);
        BuildStick(*h, hud);
        BuildThrottle(*h, hud);
        h->brakeButton = Switch("BreakUIObject", hud, {-230, 190}, Tr("刹车", "BRAKE"),
                                GamePlayUITouchManager::Kind::Brake, h->brakeLight);
        h->brakeWidget = h->brakeButton->gameObject();
        h->gearButton = Switch("GearUIObject", hud, {-230, 70}, Tr("起落架", "GEAR"),
                               GamePlayUITouchManager::Kind::Gear, h->gearLight);
        h->speed2xButton = SpeedSwitch(hud, {-230, 190}, h->speed2xLight);
        BuildTopRight(*h, hud);
        h->keysHint = BuildKeysHint(hud);
        // Hide the pause panel above everything else built so far.
        h->pausePanel->transform()->SetAsLastSibling();

        // The tilt scheme: the pretend phone's two angles become the two stick axes.
        auto* roll = root->AddComponent<TilltController>();
        roll->mapping.axisName = "Horizontal";
        roll->tiltAroundAxis = TilltController::AxisOption::ForwardAxis;
        auto* pitch = root->AddComponent<TilltController>();
        pitch->mapping.axisName = "Pitch";
        pitch->tiltAroundAxis = TilltController::AxisOption::SidewaysAxis;
        // Start and SetStickScheme also take a set rollTilt as the sign of an interactive HUD:
        // without it no saved scheme is applied and no preference is written.
        h->rollTilt = roll;
        h->pitchTilt = pitch;
    }
    return h;
}

void SandboxHud::Start() {
    if (Events* hub = Events::_Instance) hub->_planeDestroyed.Subscribe(this, &SandboxHud::PlaneLost);
    if (DesktopControls* c = controls.get()) {
        SandboxHud* self = this;
        c->stick = stick;
        // Makes a key action that taps a widget's object. The Ref is resolved at each key press
        // and not once here, and a missing widget gives an empty Ref.
        auto press = [](Component* widget) {
            return [w = Ref<GameObject>(widget ? widget->gameObject() : nullptr)] { KeyFinger::Tap(w.get()); };
        };
        // The keys press the very switches the mouse does, and only those showing.
        c->cockpit.brake = press(brakeButton.get());
        c->cockpit.gear = press(gearButton.get());
        c->cockpit.speed2x = press(speed2xButton.get());
        // The trainer has no weapons and no stunt buttons, so those keys have nothing to press.
        c->cockpit.missile = [] {};
        c->cockpit.roll = c->cockpit.flip = c->cockpit.fire = [](bool) {};
        c->cockpit.pause = [self] { self->TogglePause(); };
        c->cockpit.camera = [self] { self->NextCamera(); };
        c->cockpit.scheme = [self] { self->SetStickScheme(!self->stickScheme()); };
    }
    // A stored 1 means the joystick; any other value, or none stored yet, means tilt. The call
    // also sets the visible group, the enabled controllers and the button's label, so it is needed
    // even when the scheme is the default.
    if (rollTilt) SetStickScheme(PlayerPrefs::GetInt(keys::JoystickState, 0) == 1);
}

// Undoes what outlives this object: the subscription made in Start and the global time scale,
// which would leave the next scene standing still if the HUD went away while paused.
void SandboxHud::OnDestroy() {
    if (Events* hub = Events::_Instance) hub->_planeDestroyed.Unsubscribe(this, &SandboxHud::PlaneLost);
    if (paused_) Time::setTimeScale(1.f);
}

// Switches between joystick and tilt, which feed the same two axes. The tilt controllers must be
// disabled before the axes are zeroed below, or they could still write to them.
void SandboxHud::SetStickScheme(bool on) {
    stickScheme_ = on;
    if (stickGroup) stickGroup->SetActive(on);
    if (tiltGroup) tiltGroup->SetActive(!on);
    if (TilltController* t = rollTilt.get()) t->setEnabled(!on);
    if (TilltController* t = pitchTilt.get()) t->setEnabled(!on);
    if (on) {
        // The tilt components take their axes with them when they stop; the stick starts level.
        Input::SetAxis("Horizontal", 0.f);
        Input::SetAxis("Pitch", 0.f);
    }
    if (DesktopControls* c = controls.get()) c->stickScheme = on;
    if (schemeText) schemeText->text = on ? Tr("改用倾斜", "Use tilt") : Tr("改用摇杆", "Use stick");
    // Writes the preference when it really changes. With 0 stored, the call from Start passes
    // false and writes nothing; a later press of the button passes true, 0 differs from 1, and 1
    // is saved.
    if (rollTilt && PlayerPrefs::GetInt(keys::JoystickState, 0) != (on ? 1 : 0))
        PlayerPrefs::SetInt(keys::JoystickState, on ? 1 : 0);
}

// Resuming sets the time scale to exactly 1, whatever it was before the pause. Update counts in
// unscaled time, so its timers do not depend on this scale.
void SandboxHud::TogglePause() {
    paused_ = !paused_;
    Time::setTimeScale(paused_ ? 0.f : 1.f);
    if (pausePanel) pausePanel->SetActive(paused_);
}

void SandboxHud::NextCamera() {
    CameraFollow* rig = camera.get();
    if (!rig) return;
    // Chase, cockpit, then the chase that banks with the aircraft.
    static constexpr CameraType kViews[] = {CameraType::Normal, CameraType::Interior, CameraType::MoveAllAxis};
    // Steps first and picks afterwards, so index 0 leads to the cockpit view and index 2 wraps
    // round to the chase view. The 3 must match the length of kViews.
    cameraView_ = (cameraView_ + 1) % 3;
    rig->_cameraType = kViews[cameraView_];
    rig->ApplyCameraType();
}

// The newest message replaces both the text and the remaining time of the one before. With
// `seconds` at zero or less the card stays up, because Update counts down just those timers that
// are above zero.
void SandboxHud::ShowInfo(const std::string& text, float seconds) {
    if (!info || !infoCard) return;
    if (info->text != text) info->text = text;
    infoCard->SetActive(true);
    infoTimer_ = seconds;
}

void SandboxHud::PlaneLost() {
    // Further loss events during the countdown are ignored, so they cannot push the restart back.
    if (crashed_) return;
    crashed_ = true;
    crashTimer_ = restartDelay;
    // The message gets one second more than the countdown, so it is still showing when the scene
    // reloads.
    ShowInfo("坠毁！即将回到跑道  Crashed! Back to the runway…", restartDelay + 1.f);
    if (CameraFollow* rig = camera.get()) rig->camFreeze();
}

void SandboxHud::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (infoTimer_ > 0.f) {
        infoTimer_ -= dt;
        if (infoTimer_ <= 0.f && infoCard) infoCard->SetActive(false);
    }
    if (crashed_) {
        crashTimer_ -= dt;
        if (crashTimer_ <= 0.f) {
            // Cleared before the load is requested, so another Update before the scene changes
            // does not request it again.
            crashed_ = false;
            SceneManager::LoadScene(SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name()
                                                                   : std::string("sandbox"));
        }
        // During the countdown the read-outs and lamps keep their last values; the message timer
        // above still runs.
        return;
    }

    // The key list needs a landscape screen; on a tall one it would cover the cockpit.
    if (keysHint && canvas) {
        const bool wide = canvas->size().x >= 1500.f;
        if (keysHint->activeSelf() != wide) keysHint->SetActive(wide);
    }
    if (AeroplaneCustomeController* p = plane.get()) {
        // Metres per second to km/h, rounded to the nearest whole number: 52 m/s gives 187.2 and
        // shows as 187.
        const int kmh = static_cast<int>(std::lround(p->ForwardSpeed() * 3.6f));
        // The flight HUD's read-out, so a runway reads the same here as in a mission.
        const int metres = hud::AltitudeReading(p->Altitude());
        // The assignment inside to_string records the number as it is drawn, so the label is
        // rewritten when the whole number changes and not on every frame.
        if (speed && kmh != shownSpeed_) speed->text = std::to_string(shownSpeed_ = kmh);
        if (altitude && metres != shownAltitude_) altitude->text = std::to_string(shownAltitude_ = metres);
    }
    const float t = Mathf::Clamp01(Input::GetAxis("Throttle"));
    // The bar moves together with the percentage: a change from 0.501 to 0.504 rounds to 50 both
    // times and redraws neither.
    if (const int pct = static_cast<int>(std::lround(t * 100.f)); throttleText && pct != shownThrottle_) {
        throttleText->text = std::to_string(shownThrottle_ = pct) + "%";
        if (throttleFill) throttleFill->fillAmount = t;
    }
    // `shown` is the state last drawn for that one lamp, passed by reference so that each lamp
    // remembers its own. A lamp without an image leaves it unchanged.
    auto lamp = [](Image* img, bool on, bool& shown) {
        if (!img || on == shown) return;
        shown = on;
        img->color = on ? col::Accent() : Color{1, 1, 1, 0.25f};
    };
    if (GamePlayUITouchManager* b = brakeButton.get()) lamp(brakeLight, b->isBrakeOn, shownBrake_);
    if (GamePlayUITouchManager* g = gearButton.get()) lamp(gearLight, g->isGearOn, shownGear_);
    if (SpeedMode* m = speed2xButton.get()) lamp(speed2xLight, m->isPressed, shownSpeed2x_);

    // The tilt indicator leans with the pretend phone.
    if (tiltGroup && tiltGroup->activeSelf() && rollTilt && pitchTilt) {
        const float bank = rollTilt->angleC, pitch = pitchTilt->angleC;
        // Compares with the angles last drawn, not those of the last frame, so a slow drift still
        // adds up to a redraw. A bank of 10 and a pitch of 5 turn the phone by -12 degrees and put
        // the dot at {24, -12}.
        if (std::fabs(bank - shownBank_) > 0.05f || std::fabs(pitch - shownPitch_) > 0.05f) {
            shownBank_ = bank;
            shownPitch_ = pitch;
            if (tiltPhone) tiltPhone->transform()->setLocalEulerAngles({0.f, 0.f, -bank * 1.2f});
            if (tiltDot) tiltDot->anchoredPosition = {bank * 2.4f, -pitch * 2.4f};
        }
    }
}

void SandboxHud::showBrakeWidget(bool on) {
    if (brakeWidget && brakeWidget->activeSelf() != on) brakeWidget->SetActive(on);
}

// This and the two setters below tint the speed figure alone; the altitude keeps its colour. The
// comparison makes repeated calls with the same colour leave the label untouched.
void SandboxHud::setWhiteColor() {
    if (speed && speed->color != Color::white()) speed->color = Color::white();
}
void SandboxHud::setGreenColor() {
    if (speed && speed->color != col::Good()) speed->color = col::Good();
}
void SandboxHud::setRedColor() {
    if (speed && speed->color != col::Bad()) speed->color = col::Bad();
}

// Changes the words without showing the card or touching its timer; showInfoPanel does that part.
void SandboxHud::setInfoText(const std::string& text) {
    if (info && info->text != text) info->text = text;
}
void SandboxHud::showInfoPanel() {
    if (infoCard) {
        infoCard->SetActive(true);
        // Guarantees at least two more seconds without cutting a longer message short: 0.4 s left
        // becomes 2, while 5 s left stays 5. Called on every frame, it keeps the card up until
        // about two seconds after the last call.
        infoTimer_ = std::max(infoTimer_, 2.f);
    }
}

}  // namespace contrail
