/*
 * Writes the speed and its unit to the HUD texts, and separately keeps one colour state for the
 * background and texts. The colour setters go through Paint, which skips widgets that are not set.
 * The flags remember the last colour, so a setter called every frame costs only a check.
 */
#include "flight/SpeedMeter.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace contrail {

using namespace engine;

void SpeedMeter::setSpeed(int speed) {
    // The cast drops the fraction: 101 km/h is 54.54 knots and shows as 54.
    const int shown = iskmToKnote ? static_cast<int>(static_cast<float>(speed) * 0.54f) : speed;
    if (Text* t = speedText.get()) t->text = std::to_string(shown);
    if (Text* u = speedUnitText.get()) u->text = iskmToKnote ? "KNOT" : "km/h";
}

void SpeedMeter::Paint(const Color& c) {
    ++paints_;
    if (Image* b = background.get()) b->color = c;
    for (Text* t : {speedText.get(), speedUnitText.get(), extraText.get()})
        if (t) t->color = c;
}

void SpeedMeter::setRedColor() {
    // Because of this early return, a redColor changed while red is showing appears only after
    // another colour has been set in between.
    if (isRed) return;
    isRed = true;
    isYellow = isWhite = isGreen = false;
    Paint(redColor);
}

void SpeedMeter::setGreenColor() {
    if (isGreen) return;
    isGreen = true;
    isRed = isYellow = isWhite = false;
    Paint(greencolor);
}

void SpeedMeter::setYellowColor() {
    if (isYellow) return;
    isYellow = true;
    isRed = isWhite = isGreen = false;
    Paint(yellowColor);
}

void SpeedMeter::setWhiteColor() {
    if (isWhite) return;
    isWhite = true;
    isRed = isYellow = isGreen = false;
    Paint(whiteColor);
}

}  // namespace contrail
