/*
 * Assembles a carrier from its art and three box colliders, then moves it forward at each physics
 * step. Build copies the art's dimensions into the component, so DeckPoint agrees with the
 * colliders. Movement and deck points share one levelled heading, which keeps the ship on its
 * waterline height.
 */
#include "flightscene/CarrierDeck.h"

#include "art/CarrierArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace contrail {

using namespace engine;

void CarrierDeck::Awake() { body_ = GetComponent<Rigidbody>(); }

// Dropping y keeps pitch out of the course; a ship pointing straight up has no level part left, so
// the world's forward stands in.
Vector3 CarrierDeck::heading() const {
    Vector3 f = transform()->forward();
    f.y = 0.f;
    return f.sqrMagnitude() > 0.f ? f.normalized() : Vector3::forward();
}

Vector3 CarrierDeck::velocity() const { return heading() * speed; }

Vector3 CarrierDeck::DeckPoint(float along) const {
    return transform()->position() + heading() * along + Vector3::up() * deckHeight;
}

void CarrierDeck::FixedUpdate() {
    if (!body_) body_ = GetComponent<Rigidbody>();
    if (!body_ || speed == 0.f) return;
    // Moves through the body, not the transform, so physics sees the deck's motion. At speed 2.5,
    // a step of 0.02 s asks for 0.05 ahead.
    body_->MovePosition(transform()->position() + velocity() * Time::deltaTime());
}

CarrierDeck* CarrierDeck::Build(Transform* parent, const Vector3& waterline, float headingDegrees, float speed) {
    art::CarrierStyle style;
    GameObject* ship = GameObject::Create("AircraftCarrier", parent);
    ship->transform()->SetPositionAndRotation(waterline, Quaternion::Euler(0.f, headingDegrees, 0.f));
    auto* rb = ship->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    rb->setUseGravity(false);
    art::BuildCarrier(style, ship->transform());

    // The flight deck: a runway as far as the aircraft is concerned.
    GameObject* deck = GameObject::Create("FlightDeck", ship->transform());
    deck->setTag("RunWay");
    // The box is 2 thick and centred 1 below deckHeight, so its top lies exactly at deckHeight.
    // For a length of 480 it runs from -4 to 480, a little past the stern.
    deck->transform()->setLocalPosition({0.f, style.deckHeight - 1.f, style.length * 0.5f - 2.f});
    deck->AddComponent<BoxCollider>()->setSize({style.width, 2.f, style.length + 4.f});
    // Hull and island: hitting them is a crash.
    GameObject* hull = GameObject::Create("HullSides", ship->transform());
    hull->setTag("Ground");
    // With a deck height of 22 the hull box spans -7 to 19, below the deck box's underside at 20,
    // so a landing touches the runway tag and not this one.
    hull->transform()->setLocalPosition({0.f, (style.deckHeight - 2.f) * 0.5f - 4.f, style.length * 0.45f});
    hull->AddComponent<BoxCollider>()->setSize({style.width * 0.7f, style.deckHeight + 4.f, style.length * 0.9f});
    GameObject* island = GameObject::Create("IslandBlock", ship->transform());
    island->setTag("Ground");
    island->transform()->setLocalPosition({style.width * 0.5f - 7.f, style.deckHeight + 12.f, style.length * 0.62f});
    island->AddComponent<BoxCollider>()->setSize({10.f, 24.f, 44.f});

    auto* c = ship->AddComponent<CarrierDeck>();
    c->speed = speed;
    c->deckLength = style.length;
    c->deckWidth = style.width;
    c->deckHeight = style.deckHeight;
    return c;
}

}  // namespace contrail
