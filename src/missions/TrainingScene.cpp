/*
 * Builds the training's hint cards and instructor panels in code and hands them to the scripts
 * that use them. BuildTrainingMission puts the instructor and the training script on the mission
 * object. The script's first MissionEnable runs Build, which fills the card fields inherited from
 * Mission1Copy and the panel fields of InstructorGamePlay, and only then calls the base class's
 * enable. Cards and panels are created hidden, so nothing appears until a script activates it. The
 * wording comes from HintText, using the key names that HintDeviceFor draws from the bindings.
 */
#include "missions/TrainingScene.h"

#include <cctype>

#include "flight/Bindings.h"
#include "panels/UiKit.h"
#include "flightscene/WorldLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flight/CameraFollow.h"
#include "flight/GetTouch.h"
#include "flightscene/GamePlayManager.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/LanguageManager.h"
#include "missions/InstructorGamePlay.h"
#include "missions/Mission1Copy.h"
#include "missions/TrainingAutopilot.h"

namespace contrail {

using namespace engine;

namespace {

// Capitalises the first letter and each letter after a space, so "left shift" reads "Left Shift";
// the other characters stay as they are.
std::string KeyName(const std::string& k) {
    std::string out = k;
    bool start = true;
    for (char& c : out) {
        // A plain char may be negative for non-ASCII bytes, and toupper is undefined for such
        // values, hence the cast to unsigned char.
        if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        start = c == ' ';
    }
    return out;
}

// Joins at most the first two keys of a binding: "left" and "a" give "Left / A", and a third key
// is left out. A binding without keys gives "?", so a hint never shows empty brackets.
std::string Keys(const Binding& b) {
    std::string s;
    for (size_t i = 0; i < b.keys.size() && i < 2; ++i) s += (i ? " / " : "") + KeyName(b.keys[i]);
    return s.empty() ? "?" : s;
}

constexpr Vector2 kTop{0.5f, 1.f};
constexpr Vector2 kMid{0.5f, 0.5f};
constexpr Vector2 kBottom{0.5f, 0.f};

/// A hint card under the info line, hidden until the training shows it.
GameObject* Hint(Transform* hud, const std::string& name, TrainingHint h, const HintDevice& d, Color accent) {
    const bool zh = LanguageManager::IsChinese();
    Image* card = ui::Card(name, hud, kTop, {0, -200}, {980, 130}, ui::colours::CardSolid(), 30);
    Image* bar = ui::Card("Accent", card->transform(), {0.f, 0.5f}, {14, 0}, {12, 100}, accent, 6);
    // Neither the bar nor the card takes raycasts, so a hint lying over the HUD does not swallow
    // taps meant for what is beneath it.
    bar->raycastTarget = false;
    card->raycastTarget = false;
    ui::LabelAt("Text", card->transform(), kMid, {10, 0}, {920, 116}, HintText(h, d, zh), 36, Color::white(),
                ui::kCentre, true);
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

/// The instructor's panel: a card at the bottom with the line being written, over a tap area
/// that covers the screen while the panel is up.
GameObject* Panel(Transform* hud, const std::string& name, Ref<Text>& text, const HintDevice& d, int fontSize) {
    RectTransform* root = ui::Fill(name, hud);
    auto* area = root->gameObject()->AddComponent<Image>();
    area->color = Color{0.f, 0.f, 0.f, 0.18f};
    // Sits on the root that fills the HUD. The card and the badge give up their raycasts below, so
    // that a tap on them still reaches this area.
    root->gameObject()->AddComponent<GetTouch>();
    Image* card = ui::Card("Card", root->transform(), kBottom, {0, 300}, {1320, 330}, ui::colours::CardSolid(), 34);
    card->raycastTarget = false;
    Image* badge = ui::Card("Badge", card->transform(), {0.f, 1.f}, {40, -10}, {300, 64}, ui::colours::Accent(), 28);
    badge->raycastTarget = false;
    ui::LabelAt("Who", badge->transform(), kMid, {0, 0}, {280, 56}, ui::Tr("教官", "INSTRUCTOR"), 30,
                Color::FromHex(0x13233B), ui::kCentre, true);
    // Handed back through the reference, which ties the instructor's text field to the label of
    // this very panel. It starts empty until a line is written.
    text = ui::LabelAt("Text", card->transform(), kMid, {0, 10}, {1240, 220}, "", fontSize, Color::white(),
                       ui::kCentre, true);
    ui::LabelAt("Tap", card->transform(), kBottom, {0, 30}, {1200, 40},
                HintText(TrainingHint::Tap, d, LanguageManager::IsChinese()), 26, ui::colours::Dim(), ui::kCentre);
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

class TrainingScript : public Mission1Copy {
public:
    /// The training is flown by a pupil who follows its hints, crash mode included.
    bool TakeControls(const std::string& mode, GameObject& autopilotObject) override {
        // The mode is set once AddComponent has returned; TrainingAutopilot reads it later, in
        // Update and NewPilot.
        autopilotObject.AddComponent<TrainingAutopilot>()->mode = mode;
        return true;
    }

protected:
    void MissionEnable() override {
        // Build goes first so that the card fields are filled before the base class's enable runs;
        // `built_` keeps a second enable from adding another set of cards.
        if (!built_) Build();
        Mission1Copy::MissionEnable();
    }

private:
    void Build() {
        built_ = true;
        GamePlayManager* gpm = m_GamePlayManager.get();
        Transform* hud = HudRoot();
        if (!gpm || !hud) return;
#if defined(__ANDROID__)
        const bool phone = true;
#else
        const bool phone = false;
#endif
        // Two devices that differ only in the joystick flag. The take-off and tilt hints have a
        // separate wording for the stick, so they get a card for each device; the others need just
        // one. At a desktop both cards of a pair read the same, because HintText checks `desktop`
        // first.
        const HintDevice tilt = HintDeviceFor(LoadBindings(), phone, false);
        const HintDevice stick = HintDeviceFor(LoadBindings(), phone, true);
        const Color a = ui::colours::Accent(), g = ui::colours::Good(), s = ui::colours::Sky();
        ThrottelUp = Hint(hud, "ThrottleUpHint", TrainingHint::ThrottleUp, tilt, a);
        takeOffTutorial = Hint(hud, "TakeOffHint", TrainingHint::TakeOff, tilt, a);
        takeOffTutorialJoystick = Hint(hud, "TakeOffHintJoystick", TrainingHint::TakeOff, stick, a);
        gearUp = Hint(hud, "GearUpHint", TrainingHint::GearUp, tilt, s);
        tiltLeft = Hint(hud, "TiltLeftHint", TrainingHint::TiltLeft, tilt, a);
        tiltLeftJoystick = Hint(hud, "TiltLeftHintJoystick", TrainingHint::TiltLeft, stick, a);
        tiltRight = Hint(hud, "TiltRightHint", TrainingHint::TiltRight, tilt, a);
        tiltRightJoystick = Hint(hud, "TiltRightHintJoystick", TrainingHint::TiltRight, stick, a);
        goodJobObject = Hint(hud, "GoodJob", TrainingHint::GoodJob, tilt, g);
        speed2XOn = Hint(hud, "Speed2xHint", TrainingHint::Speed2x, tilt, a);
        gearDown = Hint(hud, "GearDownHint", TrainingHint::GearDown, tilt, s);
        followPathTutorial = Hint(hud, "FollowPathHint", TrainingHint::FollowPath, tilt, s);
        speedTutorial = Hint(hud, "SpeedHint", TrainingHint::Speed, tilt, g);
        throttleDown = Hint(hud, "ThrottleDownHint", TrainingHint::ThrottleDown, tilt, a);
        breakOn = Hint(hud, "BrakeHint", TrainingHint::Brake, tilt, Color::FromHex(0xE5484D));
        // The second card from the top, so the throttle hint and the take-off hint never cover
        // each other.
        if (RectTransform* rt = RectTransform::Of(takeOffTutorial.get())) rt->anchoredPosition = {0, -350};
        // Hint places its cards, 130 high, at -200; moving 150 lower leaves a gap of 20 below the
        // throttle card. Both take-off variants move, so the gap holds for either control scheme.
        if (RectTransform* rt = RectTransform::Of(takeOffTutorialJoystick.get())) rt->anchoredPosition = {0, -350};
        _instruction = ui::Node("Instruction", hud, kTop, {0, 0}, {1, 1})->gameObject();
        // The training takes hold of the brake, gear and pause buttons it teaches.
        breakButton = gpm->BreakUIObject;
        gearButton = gpm->GearUIObject;
        if (gpm->BreakUIObject) breakUIImage = gpm->BreakUIObject->GetComponent<Image>();

        // Without the instructor the hint cards above still stand, but no panels and no landing
        // approach are made.
        InstructorGamePlay* in = GetComponent<InstructorGamePlay>();
        if (!in) return;
        in->intructionObject = Panel(hud, "InstructorPanel", in->_descriptionText, tilt, 40);
        in->informationObject = Panel(hud, "InformationPanel", in->_descriptionInfoText, tilt, 38);
        in->speedObject = Panel(hud, "SpeedPanel", in->_descriptionSpeedText, tilt, 40);
        in->ThrottelUpTutorial = ThrottelUp;
        in->breakOn = breakOn;
        in->joystickOn = ui::Node("JoystickOn", hud, kTop, {0, 0}, {1, 1})->gameObject();
        in->accelrometerOn = ui::Node("AccelerometerOn", hud, kTop, {0, 0}, {1, 1})->gameObject();
        in->resetButton = gpm->PauseButtonUI;
        // The instructor shares the camera's fade effect when the rig is a CameraFollow; with
        // another rig the field keeps its value.
        if (auto* rig = dynamic_cast<CameraFollow*>(CameraRig())) in->_fadeEffect = rig->_fadeEffect;

        // The landing lesson flies the final approach to North Field's runway.
        const world::Layout& w = world::Get();
        if (const world::Airport* north = w.FindAirport("North")) {
            const Vector3 dir = north->direction();
            GameObject* landing = GameObject::Create("LandingTransform", transform());
            // Starts 3600 m short of the threshold and 220 m above the field, facing along the
            // runway: a slope of 220 / 3600, about 3.5 degrees.
            Vector3 p = north->threshold() - dir * 3600.f;
            p.y = north->elevation + 220.f;
            landing->transform()->SetPositionAndRotation(p, Quaternion::LookRotation(dir));
            in->landingTransform = landing->transform();
            GameObject* field = GameObject::Create("Airport", transform());
            // Measured from the threshold in the landing direction, so the airport marker lies 350
            // m past it.
            field->transform()->setPosition(north->threshold() + dir * 350.f);
            airport = field->transform();
        }
    }
    bool built_ = false;
};

}  // namespace

// Replaces each default key name with the player's own. The names are filled in on a phone too,
// where HintText ignores them.
HintDevice HintDeviceFor(const DesktopBindings& b, bool phone, bool joystick) {
    HintDevice d;
    d.desktop = !phone;
    d.joystick = joystick;
    d.bankLeft = Keys(b[DesktopAction::BankLeft]);
    d.bankRight = Keys(b[DesktopAction::BankRight]);
    d.pitchUp = Keys(b[DesktopAction::PitchUp]);
    d.throttleUp = Keys(b[DesktopAction::ThrottleUp]);
    d.throttleDown = Keys(b[DesktopAction::ThrottleDown]);
    d.brake = Keys(b[DesktopAction::Brake]);
    d.gear = Keys(b[DesktopAction::Gear]);
    d.speed2x = Keys(b[DesktopAction::Speed2x]);
    return d;
}

// The instructor is added ahead of the script because the script's Build looks it up with
// GetComponent and fills its panels.
MissionSpecs* BuildTrainingMission(const MissionBuild& b) {
    b.missionObject.AddComponent<InstructorGamePlay>();
    return MissionScript::Add<TrainingScript>(b);
}

}  // namespace contrail
