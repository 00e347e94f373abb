#pragma once
// Aircraft made in code. The moving parts are child objects named as the aircraft systems look
// them up: "AileronLeft", "AileronRight", "Elevator", "Rudder", "Propeller", "WheelFront",
// "WheelLeft", "WheelRight", plus empty markers "Exhaust" (jets) and "CockpitCamera". Each
// moving part's pivot sits on its hinge or axle, so rotating its local transform moves it the
// way the real part moves: surfaces about local x (ailerons, elevator) or y (rudder), the
// propeller about z, the wheels about x.
#include "art/ArtCommon.h"
#include "engine/core/Math.h"

namespace contrail::art {

/// The aircraft's own paint, whatever skin the player uses (other traffic, enemies).
inline constexpr int kNoSkin = -1;
/// The skin the player has in use, read from the store when the aircraft is built.
inline constexpr int kSkinInUse = -2;

struct AircraftStyle {
    engine::Color body = Palette::White();
    engine::Color wing = Palette::White();
    engine::Color accent = Palette::Red();    // nose, tips, tail band
    engine::Color stripe = Palette::Blue();   // fuselage cheat line
    engine::Color canopy = Palette::Glass();
    engine::Color propeller = Palette::DarkGrey();
    /// Nose to tail, metres.
    float length = 8.f;
    float wingspan = 10.f;
    /// Wing depth at the root, metres.
    float chord = 1.6f;
    /// Wing on top of the fuselage (a trainer) or below it (a sportier look).
    bool highWing = true;
    /// Wheels and their legs; off for aircraft that only fly in the distance.
    bool gear = true;
    /// A skin of the skin shop (its id), `kSkinInUse` or `kNoSkin`: the builders paint the
    /// body, wings, accents and stripes in its livery (art/SkinLivery.h).
    int skin = kNoSkin;
};

/// A single-engine propeller aircraft, nose along +z, wheels on y = 0.
engine::GameObject* BuildPropAircraft(const AircraftStyle& style = {}, engine::Transform* parent = nullptr);

/// Grey fighter colours and a fighter's proportions.
AircraftStyle JetStyle();

/// A small jet fighter, nose along +z, wheels on y = 0.
engine::GameObject* BuildJetFighter(const AircraftStyle& style = JetStyle(), engine::Transform* parent = nullptr);

}  // namespace contrail::art
