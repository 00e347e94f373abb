/*
 * Turns off collisions between layer pairs that need not meet, in the engine's global settings.
 */
#include "flight/PhysicsLayers.h"

#include "engine/physics/Physics.h"

namespace contrail::layers {

void IgnoreUnmetPairs() {
    using engine::Physics;
    Physics::IgnoreLayerCollision(Shots, Shots, true);
    Physics::IgnoreLayerCollision(Senses, Senses, true);
    Physics::IgnoreLayerCollision(Senses, Shots, true);
    Physics::IgnoreLayerCollision(Senses, Ground, true);
    // Covers WeaponViews itself too, so weapon views ignore each other; the pair with Enemies is
    // left untouched.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != Enemies) Physics::IgnoreLayerCollision(WeaponViews, layer, true);
}

}  // namespace contrail::layers
