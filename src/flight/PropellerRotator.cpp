/*
 * Adds `speed` degrees about the propeller's own z axis each Update, and does nothing while no
 * propeller is set.
 */
#include "flight/PropellerRotator.h"

#include "engine/core/Transform.h"

namespace contrail {

using namespace engine;

void PropellerRotator::Update() {
    if (GameObject* p = propeller.get())
        p->transform()->Rotate({0.f, 0.f, static_cast<float>(speed)}, Space::Self);
}

}  // namespace contrail
