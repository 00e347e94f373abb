#include "flight/BoatDrowning.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace contrail {

using namespace engine;

void BoatDrowning::Start() {
    start_ = transform()->localPosition();
}

void BoatDrowning::Update() {
    elapsed_ += Time::deltaTime();
    // It rests where it sank rather than sliding on through the sea floor.
    const float k = drownTime > 0.f ? Mathf::Min(elapsed_ / drownTime, 1.f) : 1.f;
    transform()->setLocalPosition(start_ + (DrownPostion - start_) * k);
    if (elapsed_ > drownTime) isDrowned = true;
}

}  // namespace contrail
