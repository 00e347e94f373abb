/*
 * Spins the visible part on presented frames and, on the player's first contact, latches the star
 * before sound, event, switch-off and burst.
 */
#include "flightscene/StarProp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "events/Events.h"
#include "flightscene/TriggerPoint.h"
#include "services/SoundManager.h"

namespace contrail {

using namespace engine;

void StarProp::Update() {
    // Per frame, not per second: the spin is part of the star's look, not of the simulation.
    if (!Engine::presenting()) return;
    if (Transform* t = look.get()) t->Rotate(Vector3::up(), static_cast<float>(speed), Space::World);
}

void StarProp::OnTriggerEnter(Collider* other) {
    if (!triggers::IsPlayer(other) || isChecked) return;
    Take();
}

void StarProp::Take() {
    if (isChecked) return;
    // Set before the event goes out, so a handler that leads back into Take returns early and the
    // star counts once.
    isChecked = true;
    if (SoundManager::_Instance) SoundManager::_Instance->playStarSound();
    if (Events::_Instance) Events::_Instance->_starTake.Raise();
    gameObject()->SetActive(false);
    // An empty or unregistered name skips only the burst; the star has already been counted.
    if (!starPartical.empty() && Prefabs::Exists(starPartical))
        Instantiate(starPartical, transform()->position(), transform()->rotation());
}

}  // namespace contrail
