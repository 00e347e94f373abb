#pragma once
// The HUD's speed read-out, in km/h or knots, coloured by what the aircraft is doing.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "flight/FlightLinks.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace contrail {

class SpeedMeter : public engine::Behaviour, public ISpeedMeterColour {
public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> speedUnitText;
    engine::Ref<engine::Text> extraText;
    engine::Color redColor{0.9f, 0.2f, 0.16f, 1.f};
    engine::Color yellowColor{1.f, 0.82f, 0.2f, 1.f};
    engine::Color greencolor{0.3f, 0.85f, 0.35f, 1.f};
    engine::Color whiteColor = engine::Color::white();
    /// Show knots instead of km/h.
    bool iskmToKnote = false;
    bool isRed = false, isYellow = false, isWhite = false, isGreen = false;

    void setSpeed(int speed);
    void setRedColor() override;
    void setGreenColor() override;
    void setYellowColor();
    void setWhiteColor() override;

    /// Times a colour was actually painted (a repeated setter paints nothing).
    int paints() const { return paints_; }

private:
    void Paint(const engine::Color& c);
    int paints_ = 0;
};

}  // namespace contrail
