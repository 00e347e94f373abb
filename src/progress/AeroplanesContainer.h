#pragma once
// The static aircraft list: what each aircraft is (names, type texts, garage statistics,
// prices, categories, camera settings, and what the flight scene builds). The content lives in
// data/aircraft.json; the order is the order of the aircraft save file's records.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace contrail {

enum class EngineKind { Prop, Jet };
enum class Surface { Land, Sea };

struct AeroplaneObject {
    std::string Name, Name_ch;
    bool isLocked = true;
    std::string Type, Type_ch, Description, Description_ch;
    // Garage read-outs: the four bars run 0 to 100; seats, kilograms and gallons as shown.
    float EnginePower = 0, Speed = 0, Handling = 0, Braking = 0, Seats = 0, Weight = 0, Fuel = 0;
    float speedMultiplier = 1;  // factor on the speed shown in flight
    float minCameraDistance = 0, GamePlayCameraDistance = 0, GamePlayCameraHeight = 0,
          GamePlayCameraAngle = 0;
    bool isSPL = false, isStunt = false, isSWL = false, isCargo = false, isPassenger = false,
         isFighter = false;
    bool isActive = false;  // shown in the garage right now
    int Coins = 0, Gold = 0;
    engine::Vector3 m_PlaneUIGarageTransform, m_PlaneUIGarageRotation, m_CameraPosition,
        m_CameraRotation;
    // Set by the scene that builds the models.
    engine::Ref<engine::GameObject> UIObject, GamePlayObject, cameraFocusPosition;
    std::string planeSprite;                           // name of the icon picture
    bool isRecommended = false, isInTempList = false;  // garage working flags

    // For the flight scene.
    EngineKind engine = EngineKind::Prop;
    Surface surface = Surface::Land;
    std::string model;  // key of the mesh builder for this aircraft
    int engines = 1;
    bool hasLoadingBay = false;
};

class AeroplanesContainer : public engine::Behaviour {
public:
    static constexpr const char* kFileName = "aircraft.json";

    std::vector<AeroplaneObject> Aeroplanes;

    /// Fills Aeroplanes from the game's content when the scene has not set them.
    void Awake() override;

    /// The list in a file; nothing (with a log line) when the file is missing or malformed.
    static std::optional<std::vector<AeroplaneObject>> LoadFile(const std::string& path);
    static std::optional<std::vector<AeroplaneObject>> ParseList(const std::string& text);
    /// data/aircraft.json of the game's content, read once and kept.
    static const std::vector<AeroplaneObject>& StaticList();
};

}  // namespace contrail
