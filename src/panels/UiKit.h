#pragma once
// Small builders for the flight scene's interface, in its one visual style: dark glass cards,
// rounded corners, white type and a warm amber accent, laid out on the 1920x1080 canvas.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
class RectTransform;
class Image;
class Text;
class Button;
class Toggle;
}  // namespace engine

namespace contrail::ui {

namespace colours {
engine::Color Card();       // dark glass
engine::Color CardSolid();  // modal cards
engine::Color Accent();     // amber
engine::Color Good();       // green
engine::Color Bad();        // red
engine::Color Sky();        // light blue
engine::Color Dim();        // secondary text
}  // namespace colours

/// An empty element placed at `anchor` of its parent.
engine::RectTransform* Node(const std::string& name, engine::Transform* parent,
                            engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                            engine::Vector2 pivot = {-1, -1});
/// An element filling its parent.
engine::RectTransform* Fill(const std::string& name, engine::Transform* parent);
/// A rounded card.
engine::Image* Card(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                    engine::Vector2 pos, engine::Vector2 size, engine::Color colour,
                    int radius = 24);
engine::Image* Rect(engine::Transform* parent, engine::Color colour);
engine::Text* Label(engine::Transform* parent, const std::string& text, int size,
                    engine::Color colour, int alignment, bool bold = false);
/// A label placed like a node.
engine::Text* LabelAt(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                      engine::Vector2 pos, engine::Vector2 size, const std::string& text,
                      int fontSize, engine::Color colour, int alignment, bool bold = false);
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                       engine::Vector2 pos, engine::Vector2 size, const std::string& text,
                       engine::Color colour, std::function<void()> onClick, int fontSize = 34);
/// A round icon button with a short glyph.
engine::Button* MakeRoundButton(const std::string& name, engine::Transform* parent,
                            engine::Vector2 anchor, engine::Vector2 pos, float diameter,
                            const std::string& glyph, engine::Color colour,
                            std::function<void()> onClick);
engine::Toggle* MakeToggle(const std::string& name, engine::Transform* parent,
                             engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                             const std::string& text, bool isOn, std::function<void(bool)> onChange);
/// A horizontal bar that fills from the left; returns the fill.
engine::Image* Bar(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                   engine::Vector2 pos, engine::Vector2 size, engine::Color fill, float amount);

/// The current language's text.
std::string Tr(const char* zh, const char* en);

// Text alignments, as engine::TextAnchor values.
constexpr int kLeft = 3, kCentre = 4, kRight = 5, kTopLeft = 0, kTopCentre = 1;

}  // namespace contrail::ui
