/*
 * Lets a trap count once, for a fast enough pass of the player's aircraft. OnTriggerEnter filters
 * the collider and works out the speed, while Pass takes the decision and carries out its effects,
 * so a pass can also be given as a plain figure.
 */
#include "flightscene/FreeModeSpeedTrapPoint.h"

#include <cmath>

#include "art/Text3D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "events/Events.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Minimap.h"
#include "flightscene/TriggerPoint.h"
#include "services/SoundManager.h"

namespace contrail {

using namespace engine;

// Needs AddSign to have run first, or there is no text to fill. The sign shows a rounded figure,
// but Pass compares the exact one.
void FreeModeSpeedTrapPoint::Start() {
    if (art::Text3D* sign = _text3D.get())
        sign->SetText(std::to_string(static_cast<int>(std::lround(minimumSpeed))) + " KM/H");
}

void FreeModeSpeedTrapPoint::AddSign(float above, float height) {
    GameObject* sign = GameObject::Create("SpeedSign", transform());
    sign->transform()->setLocalPosition({0.f, above, 0.f});
    auto* text = sign->AddComponent<art::Text3D>();
    text->height = height;
    text->color = Color::FromHex(0xFFD23F);
    _text3D = text;
}

void FreeModeSpeedTrapPoint::OnTriggerEnter(Collider* other) {
    if (!triggers::IsPlayer(other) || isChecked) return;
    const Rigidbody* rb = other->attachedRigidbody();
    // At the fallback factor, 60 m/s reads 216 km/h and beats the default 200, while 50 m/s reads
    // 180 and does not.
    const float factor = GamePlayManager::_Instance ? GamePlayManager::_Instance->speedMultiplier : 3.6f;
    Pass(rb ? rb->velocity().magnitude() * factor : 0.f);
}

bool FreeModeSpeedTrapPoint::Pass(float speedKmh) {
    if (isChecked || speedKmh < minimumSpeed) return false;
    MinimapMarker::ChangePicture(gameObject(), m_ChangeMarkerSprite);
    isChecked = true;
    if (SoundManager::_Instance) SoundManager::_Instance->playCheckpointSound();
    // Raised before the object is switched off, so listeners receive the transform of a trap that
    // is still active.
    if (Events::_Instance) Events::_Instance->freeModespeedTrapPoint.Raise(transform());
    gameObject()->SetActive(false);
    return true;
}

}  // namespace contrail
