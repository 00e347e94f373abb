/*
 * Lays out the rows of the settings column and wires them to a SettingsManager. Each row function
 * draws at the column's `y` and then moves `y` down, so the order of calls is the order on screen.
 * The widgets go into the manager's fields, and their events come back through its handlers or its
 * static setters. They start in fixed states, not the stored ones, so the caller has to run
 * setDefaultValue once the rows are built.
 */
#include "meta/SettingsWidgets.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "meta/SettingsManager.h"
#include "panels/UiKit.h"
#include "services/FlightServices.h"

namespace contrail::settingsui {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;

namespace {

// Column positions count downwards from the top, so `y` is negated wherever it becomes an offset
// from this anchor.
constexpr Vector2 TL{0, 1};

/// The percentage beside a slider, also when the value was set without a notice.
class SliderPercent : public Behaviour {
public:
    Ref<Slider> slider;
    Ref<Text> text;
    void LateUpdate() override {
        if (!slider || !text) return;
        // Rounded rather than cut off, so 0.456 shows as 46%.
        const int pct = static_cast<int>(std::lround(slider->value() * 100.f));
        // The value is polled, but the text is rewritten only when the whole percentage changes.
        if (pct != shown_) {
            shown_ = pct;
            text->text = std::to_string(pct) + "%";
        }
    }

private:
    // No slider from 0 to 1 gives -1, so the first pass writes the text even at 0%, replacing the
    // placeholder.
    int shown_ = -1;
};
const Color kOption = Color::FromHex(0x2B3E5C);

// Leaves `y` alone, as the choices of the same row still need it; the row function moves it on
// afterwards. The pivot at the left middle starts the text at the column's edge and centres it in
// the row: with `y` 88 and a row of 76, the middle lies 126 down.
void Caption(Column& c, const std::string& text) {
    ui::LabelAt("Caption", c.parent, TL, {0, -c.y - c.rowHeight * 0.5f}, {c.captionWidth, c.rowHeight}, text,
                30, col::Dim(), ui::kLeft, true)
        ->rectTransform()
        ->pivot = {0, 0.5f};
}

/// Places `size` wide choices after the caption, `i` of `n`.
Vector2 ChoiceAt(const Column& c, int i, int n, float& w) {
    // The choices share what the caption leaves, less the gaps. For a width of 820 and a caption
    // of 280, two choices get (540 - 16) / 2 = 262 each, with centres at 411 and 689. The result
    // is a centre, so callers wrap the widget in Centred; `w` returns the width to give it.
    const float gap = 16.f;
    const float room = c.width - c.captionWidth;
    w = (room - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
    return {c.captionWidth + (w + gap) * static_cast<float>(i) + w * 0.5f, -c.y - c.rowHeight * 0.5f};
}

/// A two-option switch: two buttons, the chosen one opaque.
void TwoOptions(Column& c, SettingsManager& m, const std::string& caption, const char* a[2], const char* b[2],
                int type) {
    Caption(c, caption);
    Ref<SettingsManager> self(&m);
    // Any type other than the control scheme fills the vibration pair, so a third switch needs its
    // own case here.
    std::array<Ref<GameObject>, 2>& sw = type == SettingsManager::kControlSchemeSwitch ? m.m_ControlScheme : m.m_Vibration;
    for (int i = 0; i < 2; ++i) {
        float w = 0;
        const Vector2 at = ChoiceAt(c, i, 2, w);
        const char** text = i == 0 ? a : b;
        // CheckState goes first, so the tapped option is known by the time CheckType names the
        // switch. Tapping the second vibration button gives CheckState(true), then CheckType(4).
        Button* btn = Centred(ui::MakeButton(std::string(i == 0 ? "OptionA" : "OptionB"), c.parent, TL, at,
                                     {w, c.rowHeight - 16.f}, Tr(text[0], text[1]), kOption,
                                     [self, i, type] {
                                         SettingsManager* s = self.get();
                                         if (!s) return;
                                         flightservices::PlayButtonSound();
                                         s->CheckState(i == 1);
                                         s->CheckType(type);
                                     },
                                     28));
        sw[static_cast<size_t>(i)] = btn->gameObject();
    }
    c.y += c.rowHeight;
}

/// On/off as two toggles of one group; `on` is wired to the manager.
void OnOff(Column& c, SettingsManager& m, const std::string& caption, Ref<Toggle>& on, Ref<Toggle>& off,
           void (SettingsManager::*handler)(Toggle*)) {
    Caption(c, caption);
    // The holder only carries the group. The toggles are placed in the column itself and join the
    // group through setGroup.
    RectTransform* holder = ui::Node(caption, c.parent, TL, {0, 0}, {1, 1});
    auto* group = holder->gameObject()->AddComponent<ToggleGroup>();
    Ref<SettingsManager> self(&m);
    for (int i = 0; i < 2; ++i) {
        float w = 0;
        const Vector2 at = ChoiceAt(c, i, 2, w);
        // On starts switched on whatever is stored, and no listener is attached yet to act on
        // that.
        Toggle* t = Centred(ui::MakeToggle(i == 0 ? "On" : "Off", c.parent, TL, at, {w, c.rowHeight - 16.f},
                                           i == 0 ? Tr("开", "ON") : Tr("关", "OFF"), i == 0, nullptr));
        t->setGroup(group);
        (i == 0 ? on : off) = t;
    }
    Ref<Toggle> onRef = on;
    // Runs when On changes in either direction, so this one listener covers both choices. The new
    // state is not passed on; the handler gets the toggle to read it from.
    on->onValueChanged.AddListener([self, onRef, handler](bool) {
        if (SettingsManager* s = self.get(); s && onRef) (s->*handler)(onRef.get());
    });
    Ref<Toggle> offRef = off;
    // Off only clicks, and only when it becomes the choice; the setting itself is handled by the
    // listener on On.
    off->onValueChanged.AddListener([offRef](bool isOn) {
        if (isOn && offRef) flightservices::PlayButtonSound();
    });
    c.y += c.rowHeight;
}

}  // namespace

void Heading(Column& c, const std::string& text) {
    // A heading takes a fixed 64, a box of 60 and a gap of 4, whatever the column's row height is.
    Centred(ui::LabelAt("Heading", c.parent, TL, {c.width * 0.5f, -c.y - 30.f}, {c.width, 60}, text, 34,
                        col::Accent(), ui::kLeft, true));
    c.y += 64.f;
}

void PhoneSwitches(Column& c, SettingsManager& m) {
    // In these pairs index 0 is the Chinese text and index 1 the English, the order Tr takes them
    // in.
    const char* tilt[2] = {"重力感应", "TILT"};
    const char* stick[2] = {"摇杆", "STICK"};
    TwoOptions(c, m, Tr("操控方式", "Controls"), tilt, stick, SettingsManager::kControlSchemeSwitch);
    OnOff(c, m, Tr("音效", "Sound"), m.soundToggleOn, m.soundToggleOff, &SettingsManager::SoundOnOff);
    OnOff(c, m, Tr("音乐", "Music"), m.musicToggleOn, m.musicToggleOff, &SettingsManager::MusicOnOff);

    Caption(c, Tr("画质", "Graphics"));
    RectTransform* holder = ui::Node("GraphicsGroup", c.parent, TL, {0, 0}, {1, 1});
    auto* group = holder->gameObject()->AddComponent<ToggleGroup>();
    const char* levels[3][2] = {{"流畅", "LOW"}, {"高清", "HIGH"}, {"超清", "ULTRA"}};
    Ref<SettingsManager> self(&m);
    // Ties each index to its field in the manager; the order must match `levels`, or a button
    // would carry another level's label.
    Ref<Toggle>* slots[3] = {&m.m_GraphicsLow, &m.m_GraphicsHigh, &m.m_GraphicsUltraHigh};
    for (int i = 0; i < 3; ++i) {
        float w = 0;
        const Vector2 at = ChoiceAt(c, i, 3, w);
        Toggle* t = Centred(ui::MakeToggle(std::string("Graphics") + std::to_string(i), c.parent, TL, at,
                                           {w, c.rowHeight - 16.f}, Tr(levels[i][0], levels[i][1]), i == 0, nullptr));
        t->setGroup(group);
        *slots[i] = t;
        Ref<Toggle> tr(t);
        // The toggle left and the toggle chosen can both report one change of level. Each passes
        // itself to the manager, but only the one switched on clicks.
        t->onValueChanged.AddListener([self, tr](bool isOn) {
            SettingsManager* s = self.get();
            if (!s || !tr) return;
            if (isOn) flightservices::PlayButtonSound();
            s->GraphicSettingChange(tr.get());
        });
    }
    c.y += c.rowHeight;

    // Off comes first here, unlike the sound and music rows, because the second option is the one
    // that sends CheckState(true).
    const char* off[2] = {"关闭", "OFF"};
    const char* on[2] = {"开启", "ON"};
    TwoOptions(c, m, Tr("震动", "Vibration"), off, on, SettingsManager::kVibrationSwitch);
}

Slider* MakeSlider(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    // A corner radius of half the height gives round ends: 13 for a track of 26.
    Image* track = Centred(ui::Card(name, parent, anchor, pos, size, Color{1, 1, 1, 0.16f}, static_cast<int>(size.y * 0.5f)));
    RectTransform* fillArea = ui::Fill("Fill Area", track->transform());
    RectTransform* fill = RectTransform::Create("Fill", fillArea->transform());
    fill->Stretch();
    auto* fi = fill->gameObject()->AddComponent<Image>();
    fi->sprite = Sprites::RoundedRect(static_cast<int>(size.y * 0.5f));
    fi->type = ImageType::Sliced;
    fi->color = col::Accent();
    // The fill takes no pointer hits, so a press on the filled part still reaches the track, which
    // holds the Slider.
    fi->raycastTarget = false;
    RectTransform* area = RectTransform::Create("Handle Slide Area", track->transform());
    area->Stretch();
    RectTransform* handle = RectTransform::Create("Handle", area->transform());
    handle->Stretch();
    // On a stretched rect sizeDelta adds to the parent's size, so the height is the track's plus
    // 16. The width is written as the same sum to make the handle round once its horizontal
    // anchors meet at one point: 42 by 42 on a track of 26.
    handle->sizeDelta = {size.y + 16.f, 16.f};
    auto* hi = handle->gameObject()->AddComponent<Image>();
    hi->sprite = Sprites::Circle(64);
    hi->color = Color::white();
    auto* s = track->gameObject()->AddComponent<Slider>();
    s->fillRect = fill;
    s->handleRect = handle;
    s->targetGraphic = hi;
    // The range matches the volumes, which run from 0 to 1, so values need no conversion.
    s->minValue = 0.f;
    s->maxValue = 1.f;
    return s;
}

void VolumeSliders(Column& c, SettingsManager& m, bool withMaster) {
    // The setters are static functions of the manager, so a plain function pointer is enough and
    // the listener needs no Ref.
    struct Row {
        const char* zh;
        const char* en;
        Ref<Slider>* slot;
        void (*set)(float);
    };
    std::vector<Row> rows;
    if (withMaster) rows.push_back({"总音量", "Volume", &m.masterSlider, &SettingsManager::SetMasterVolume});
    rows.push_back({"音乐音量", "Music volume", &m.musicSlider, &SettingsManager::SetMusicVolume});
    rows.push_back({"音效音量", "Effects volume", &m.soundSlider, &SettingsManager::SetSoundVolume});
    for (const Row& r : rows) {
        Caption(c, Tr(r.zh, r.en));
        // Keeps 110 free on the right: 90 for the percentage and 20 between. For a width of 820
        // and a caption of 280 the track covers 280 to 710 and the number 730 to 820.
        const float room = c.width - c.captionWidth - 110.f;
        Slider* s = MakeSlider(std::string("Slider") + r.en, c.parent, TL,
                               {c.captionWidth + room * 0.5f, -c.y - c.rowHeight * 0.5f}, {room, 26});
        Text* pct = Centred(ui::LabelAt("Percent", c.parent, TL, {c.width - 45.f, -c.y - c.rowHeight * 0.5f},
                                        {90, c.rowHeight}, "100%", 28, Color::white(), ui::kRight, true));
        // Copied out so that the listener holds the pointer itself; `rows` is gone when the
        // function returns.
        auto set = r.set;
        s->onValueChanged.AddListener([set](float v) { set(v); });
        *r.slot = s;
        auto* follow = pct->gameObject()->AddComponent<SliderPercent>();
        follow->slider = s;
        follow->text = pct;
        c.y += c.rowHeight;
    }
}

void FullScreenSwitch(Column& c, SettingsManager& m) {
    Caption(c, Tr("窗口", "Window"));
    float w = 0;
    const Vector2 at = ChoiceAt(c, 0, 2, w);
    Ref<SettingsManager> self(&m);
    // Belongs to no group, so a second press switches it off again; each change, on or off, is
    // passed to SetFullScreen.
    Toggle* t = Centred(ui::MakeToggle("FullScreen", c.parent, TL, at, {w, c.rowHeight - 16.f}, Tr("全屏", "FULL SCREEN"),
                               false, [](bool on) {
                                   flightservices::PlayButtonSound();
                                   SettingsManager::SetFullScreen(on);
                               }));
    m.fullScreenToggle = t;
    // Takes the place of the second of two choices. The 16 repeats the gap in ChoiceAt and has to
    // change with it.
    Centred(ui::LabelAt("FullScreenKey", c.parent, TL, {c.captionWidth + w + 16.f + w * 0.5f, -c.y - c.rowHeight * 0.5f},
                        {w, c.rowHeight}, "F11", 26, col::Dim(), ui::kCentre));
    c.y += c.rowHeight;
}

}  // namespace contrail::settingsui
