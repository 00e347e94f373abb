#pragma once
// The aircraft carrier: a grey hull with a flat deck, its landing markings, edge lights that
// glow at night, and the island on the starboard side. Stern at z = 0, bow along +z, the deck's
// top at y = `deckHeight`, the waterline at y = 0.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace contrail::art {

struct CarrierStyle {
    float length = 480.f;
    float width = 72.f;
    float deckHeight = 22.f;
};

/// The look only (no colliders); its parts are "Hull", "Deck", "Island" and "DeckLights".
engine::GameObject* BuildCarrier(const CarrierStyle& style, engine::Transform* parent = nullptr);

}  // namespace contrail::art

namespace contrail::art {

/// A motor yacht, 24 m long, bow along +z, waterline at y = 0, with a red distress light on
/// its mast that glows by itself ("DistressLight").
engine::GameObject* BuildYacht(engine::Transform* parent = nullptr);

}  // namespace contrail::art
