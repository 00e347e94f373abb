#pragma once
// Puts the aircraft systems on an aircraft template and builds the pieces of the flight scene
// that sit around the aircraft: the camera rig with its screen effects and the sea spray.
//
// AddAircraftSystems is called at the end of an aircraft template's builder. What depends on
// the aircraft's look (control surfaces, propeller or jet exhaust, cockpit camera position,
// lights) is wired when the aircraft is created, from the parts the art names: "AileronLeft",
// "AileronRight", "Elevator", "Rudder", "Propeller", "Exhaust", "CockpitCamera". An aircraft
// without a look still gets its crash handler, smoke, cockpit camera, engine sound and wind.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace contrail {

class CameraFollow;

struct AircraftSystemsSetup {
    /// The wreck left by an explosion.
    std::string wreckPrefab = "Aircraft/BurntPlane";
    /// A seaplane: its sensor takes the sea as runway and land as a crash.
    bool seaplane = false;
    /// The wind over the airframe, louder and higher with speed. The engine loop stays the
    /// engine sound's, so an aircraft plays one engine and one wind.
    bool windSound = true;
};

/// Registers the effect templates the systems use ("Aircraft/BurntPlane"). Safe to call again.
void RegisterAircraftEffects();

/// Adds the crash handler, damage smoke, cockpit camera, engine sound, wind and the look-driven
/// systems to an aircraft under construction. Call after its flight model and controls.
void AddAircraftSystems(engine::GameObject& aircraft, const AircraftSystemsSetup& setup = {});

struct CameraRigSetup {
    engine::Vector3 position{};
    /// Put the scene's ears on the rig.
    bool listener = true;
    /// A full-screen canvas for the intro fade and the bullet-hit marks.
    bool screenEffects = true;
    float farClip = 20000.f;
};

/// The chase camera rig: the rig with its follow, swipe look and clouds; the camera child
/// ("Main Camera", tagged as the main camera) with shake, motion blur, lens drops and the
/// weapons' view volumes; and, when asked, the fade and hit-mark overlay.
CameraFollow* BuildCameraRig(const CameraRigSetup& setup = {});

/// The sea spray and the crash splash that follow the player's aircraft.
engine::GameObject* BuildWaterEffects();

}  // namespace contrail
