/*
 * Maps flight speed and height onto a particle system's playback rate and opacity.
 */
#include "flight/CloudScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace contrail {

using namespace engine;

void CloudScript::Awake() {
    if (!cloudParticle) cloudParticle = GetComponent<ParticleSystem>();
}

void CloudScript::ChangeSpeedEffect(float speed, float height) {
    ParticleSystem* ps = cloudParticle.get();
    if (!ps) return;
    // Height 500 gives alpha 0.5; speed 250 gives simulation speed 10.
    ps->startColor.a = height * 0.001f;
    ps->simulationSpeed = speed * 0.04f;
}

}  // namespace contrail
