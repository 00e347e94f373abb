#pragma once
// The widgets the settings page and the settings pop-up share, laid out row by row down a
// column: a caption on the left and the choices on the right.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Slider;
class Transform;
}  // namespace engine

namespace contrail {

class SettingsManager;

namespace settingsui {

/// The kit places an element by the point of its anchor; these pages give centres instead.
template <class T>
T* Centred(T* widget) {
    if (widget)
        if (auto* rt = widget->gameObject()->template GetComponent<engine::RectTransform>()) rt->pivot = {0.5f, 0.5f};
    return widget;
}

struct Column {
    engine::Transform* parent = nullptr;
    float width = 800.f;
    float y = 0.f;  // top of the next row, downwards from the column's top
    float rowHeight = 84.f;
    float captionWidth = 260.f;
};

/// A section heading.
void Heading(Column& c, const std::string& text);
/// Control scheme, sound, music, graphics and vibration, wired to `m`.
void PhoneSwitches(Column& c, SettingsManager& m);
/// The three volume sliders, wired to `m`.
void VolumeSliders(Column& c, SettingsManager& m, bool withMaster);
/// The full-screen switch, wired to `m`.
void FullScreenSwitch(Column& c, SettingsManager& m);
/// A horizontal slider 0..1.
engine::Slider* MakeSlider(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size);

}  // namespace settingsui
}  // namespace contrail
