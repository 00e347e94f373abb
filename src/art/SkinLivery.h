#pragma once
// The skins of the skin shop. Each is a livery: a paint scheme every aircraft of the garage
// wears, propeller aircraft and jets alike, in the garage and in flight. Skin 0 is the factory
// paint, the colours each aircraft comes with.
#include <cstdint>
#include <string>
#include <vector>

#include "art/AircraftArt.h"
#include "events/Events.h"

namespace contrail::art {

struct SkinLivery {
    int id = 0;
    const char* zh = "";
    const char* en = "";
    int price = 0;  // wallet coins
    /// Keeps each aircraft's own colours (skin 0).
    bool factory = false;
    engine::Color body, wing, accent, stripe;
};

/// Every skin, by id from 0, in the order the shop shows them.
const std::vector<SkinLivery>& SkinLiveries();
/// The skin with `id`, or null.
const SkinLivery* FindSkinLivery(int id);
/// The skin in use as the store holds it; 0 (the factory paint) when it names no skin.
int SkinInUse();

/// Raised when another skin is put in use, so that aircraft already built (a garage's models)
/// can be built again in it.
inline CallbackList<>& SkinInUseChanged() {
    static CallbackList<> list;
    return list;
}

/// `style` in the colours its `skin` asks for: a livery's own, or the skin in use for
/// `kSkinInUse`; `kNoSkin` and the factory skin leave it as it is.
AircraftStyle Painted(const AircraftStyle& style);
/// `style` in the colours of skin `id`.
AircraftStyle Painted(const AircraftStyle& style, int id);

}  // namespace contrail::art
