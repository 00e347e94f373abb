/*
 * Circles around y = 0, z = 0 with radius speed × factor; speed widens the circle, while one turn
 * takes about 6.28 seconds.
 */
#include "flightscene/CheckPointRotator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace contrail {

using namespace engine;

void CheckPointRotator::Update() {
    timerCounter += Time::deltaTime();
    z = std::cos(timerCounter) * speed;
    y = std::sin(timerCounter) * speed;
    transform()->setPosition({x, y * factor, z * factor});
}

}  // namespace contrail
