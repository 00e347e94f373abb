/*
 * Ages a switched-on effect by frame time and hands its object to the pool once the lifetime is
 * reached.
 */
#include "missions/PooledEffect.h"

#include "engine/core/Time.h"
#include "missions/ProjectilePool.h"

namespace contrail {

void PooledEffect::Update() {
    age_ += engine::Time::deltaTime();
    if (age_ >= lifetime) ProjectilePool::Give(gameObject());
}

}  // namespace contrail
