#pragma once
// Words standing in the world: a line of text on a quad, facing -z of its object (the way an
// aircraft approaching along +z looks at it), on a dark board so it reads against sky and sea.
// The lettering is drawn the first time there is a screen, so headless runs never make it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace contrail::art {

class Text3D : public engine::Behaviour {
public:
    std::string text;
    /// Height of the line in world units; the width follows the text.
    float height = 10.f;
    engine::Color color = engine::Color::white();
    engine::Color board = engine::Color(0.07f, 0.12f, 0.2f, 1.f);
    /// Pixel size the letters are drawn at: large enough to stay sharp from close by.
    int pixelSize = 96;

    void SetText(const std::string& value);
    /// Width of the quad as built (0 before the lettering exists).
    float width() const { return width_; }
    bool built() const { return built_; }

    void LateUpdate() override;

private:
    void Build();
    engine::Ref<engine::GameObject> quad_;
    bool built_ = false;
    float width_ = 0.f;
};

}  // namespace contrail::art
