/*
 * Chooses colours and wing position for an aircraft in the list, then hands the style to the
 * matching airframe builder.
 */
#include "art/AircraftLooks.h"

#include <cstdint>
#include <string>

#include "progress/AeroplanesContainer.h"

namespace contrail::art {

using namespace engine;

AircraftStyle StyleFor(const AeroplaneObject& a, int index) {
    AircraftStyle s = a.isFighter ? JetStyle() : AircraftStyle{};
    // The garage's aircraft wear the skin in use, painted over these colours as each is built.
    s.skin = kSkinInUse;
    // The two tables are read with the same index, so each column is one colour scheme and both
    // need the same length.
    static const uint32_t bodies[] = {0xF5F5F0, 0xFFD23F, 0xF5F5F0, 0x2F6FDE, 0xF5F5F0, 0xF5F5F0,
                                      0xE8EEF5, 0xF5F5F0, 0xF28C28, 0xF5F5F0, 0xE23B2E, 0xFFD23F,
                                      0x8D99AE, 0x6B7A8F, 0xF5F5F0, 0xDDE3EA, 0x3D4452};
    static const uint32_t accents[] = {0xE23B2E, 0x1D3557, 0x2F6FDE, 0xF5F5F0, 0x2F6FDE, 0x1D3557,
                                       0xE23B2E, 0xF28C28, 0x1D3557, 0xE23B2E, 0xF5F5F0, 0xE23B2E,
                                       0xFFD23F, 0xE23B2E, 0xF28C28, 0x2F6FDE, 0xE23B2E};
    // Negative indices use the first scheme and large ones wrap round the 17 entries, so 20 gives
    // entry 3.
    const size_t k = static_cast<size_t>(index < 0 ? 0 : index) % (sizeof(bodies) / sizeof(bodies[0]));
    if (!a.isFighter) {
        s.body = Color::FromHex(bodies[k]);
        s.wing = s.body;
        s.accent = Color::FromHex(accents[k]);
        // Aircraft based on the sea get the high wing whatever their model name says.
        s.highWing = a.model.find("high_wing") != std::string::npos || a.surface == Surface::Sea;
    }
    return s;
}

GameObject* BuildAircraftModel(const AeroplaneObject& a, int index, Transform* parent) {
    const AircraftStyle style = StyleFor(a, index);
    return a.isFighter ? BuildJetFighter(style, parent) : BuildPropAircraft(style, parent);
}

}  // namespace contrail::art
