/*
 * Assembles interface elements from engine components. Node and Fill create a placed or stretched
 * child; Rect and Label add a graphic to the very object they are given; the larger builders
 * combine these steps and return the component the caller goes on to use. Colours, corner radii
 * and text rules are set here, so a change shows in the panels built with these functions.
 */
#include "panels/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "services/FlightServices.h"

namespace contrail::ui {

using namespace engine;

namespace colours {
// The two card colours differ mainly in opacity: at 0.72 the scene shows through, at 0.96 hardly.
Color Card() { return Color::FromHex(0x0E1B2E, 0.72f); }
Color CardSolid() { return Color::FromHex(0x13233B, 0.96f); }
Color Accent() { return Color::FromHex(0xFFC83D); }
Color Good() { return Color::FromHex(0x34C77B); }
Color Bad() { return Color::FromHex(0xE5484D); }
Color Sky() { return Color::FromHex(0x7FC8F8); }
Color Dim() { return Color::FromHex(0xB8C4D6); }
}  // namespace colours

std::string Tr(const char* zh, const char* en) { return flightservices::FanYi(zh, en); }

RectTransform* Node(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                    Vector2 size, Vector2 pivot) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Place(anchor, pos, size, pivot);
    return rt;
}

RectTransform* Fill(const std::string& name, Transform* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    return rt;
}

Image* Rect(Transform* parent, Color colour) {
    // No child is created: the caller's own element becomes the coloured area, so it needs a size
    // of its own.
    auto* img = parent->gameObject()->AddComponent<Image>();
    img->color = colour;
    return img;
}

Image* Card(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
            Color colour, int radius) {
    RectTransform* rt = Node(name, parent, anchor, pos, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = Sprites::RoundedRect(radius);
    // Sliced keeps the rounded corners at their size while the middle stretches to the card's.
    img->type = ImageType::Sliced;
    img->color = colour;
    return img;
}

Text* Label(Transform* parent, const std::string& text, int size, Color colour, int alignment,
            bool bold) {
    auto* t = parent->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = colour;
    t->alignment = static_cast<TextAnchor>(alignment);
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    // Keeps text out of pointer hit tests, so a press on a button's label lands on the background
    // beneath it.
    t->raycastTarget = false;
    return t;
}

Text* LabelAt(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
              const std::string& text, int fontSize, Color colour, int alignment, bool bold) {
    RectTransform* rt = Node(name, parent, anchor, pos, size);
    return Label(rt->transform(), text, fontSize, colour, alignment, bold);
}

engine::Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
               const std::string& text, Color colour, std::function<void()> onClick, int fontSize) {
    Image* bg = Card(name, parent, anchor, pos, size, colour, 28);
    auto* b = bg->gameObject()->AddComponent<engine::Button>();
    b->targetGraphic = bg;
    if (onClick) b->onClick.AddListener(std::move(onClick));
    // The text sits on a child because this object already carries the Image.
    RectTransform* label = Fill("Label", bg->transform());
    // Light buttons get dark text: Dim() sums to about 2.33 and is light, while Accent() sums to
    // about 2.02 and gets white text.
    const bool light = colour.r + colour.g + colour.b > 2.2f;
    Label(label->transform(), text, fontSize, light ? Color::FromHex(0x13233B) : Color::white(),
          kCentre, true);
    return b;
}

engine::Button* MakeRoundButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                    float diameter, const std::string& glyph, Color colour,
                    std::function<void()> onClick) {
    RectTransform* rt = Node(name, parent, anchor, pos, {diameter, diameter});
    auto* bg = rt->gameObject()->AddComponent<Image>();
    bg->sprite = Sprites::Circle(128);
    bg->color = colour;
    auto* b = rt->gameObject()->AddComponent<engine::Button>();
    b->targetGraphic = bg;
    if (onClick) b->onClick.AddListener(std::move(onClick));
    // Created before the glyph, so the glyph is drawn over the ring.
    RectTransform* ring = Fill("Ring", rt->transform());
    auto* r = ring->gameObject()->AddComponent<Image>();
    r->sprite = Sprites::Ring(128, 8);
    r->color = Color{1, 1, 1, 0.55f};
    r->raycastTarget = false;
    RectTransform* label = Fill("Glyph", rt->transform());
    // The glyph scales with the button: a diameter of 128 gives 46.08, cut to font size 46.
    Label(label->transform(), glyph, static_cast<int>(diameter * 0.36f), Color::white(), kCentre, true);
    return b;
}

Toggle* MakeToggle(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                     Vector2 size, const std::string& text, bool isOn,
                     std::function<void(bool)> onChange) {
    Image* bg = Card(name, parent, anchor, pos, size, colours::Card(), 28);
    auto* t = bg->gameObject()->AddComponent<Toggle>();
    t->targetGraphic = bg;
    RectTransform* onRt = RectTransform::Create("On", bg->transform());
    // Inset by 6 on each side, so the card stays visible as a rim around the on state.
    onRt->Stretch({6, 6}, {-6, -6});
    auto* on = onRt->gameObject()->AddComponent<Image>();
    on->sprite = Sprites::RoundedRect(24);
    on->type = ImageType::Sliced;
    on->color = Color::FromHex(0xFFC83D, 0.85f);
    on->raycastTarget = false;
    t->graphic = on;
    // Set silently and before the listener is added, so building the toggle does not call
    // onChange.
    t->SetIsOnWithoutNotify(isOn);
    RectTransform* label = Fill("Label", bg->transform());
    Label(label->transform(), text, 30, Color::white(), kCentre, true);
    if (onChange) t->onValueChanged.AddListener(std::move(onChange));
    return t;
}

Image* Bar(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
           Color fill, float amount) {
    Image* back = Card(name, parent, anchor, pos, size, Color{1, 1, 1, 0.16f}, 12);
    RectTransform* f = RectTransform::Create("Fill", back->transform());
    // A margin of 3 all round: a 900 by 28 bar leaves 894 by 22 for the fill.
    f->Stretch({3, 3}, {-3, -3});
    auto* img = f->gameObject()->AddComponent<Image>();
    img->color = fill;
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = OriginHorizontal::Left;
    img->fillAmount = amount;
    img->raycastTarget = false;
    // Callers change fillAmount on this image; the backing is its parent.
    return img;
}

}  // namespace contrail::ui
