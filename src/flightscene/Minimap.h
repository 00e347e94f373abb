#pragma once
// The radar minimap: a disc on the HUD with the player's aircraft at its centre and the nose up.
// Whatever a mission wants the player to find (checkpoints, stop zones, stars, targets) carries a
// `MinimapMarker`; only markers on active objects are drawn, so a checkpoint that is switched on
// appears and one that is switched off goes. Trigger points swap a marker's picture when they are
// passed. The danger flag rings the disc red (out of the band, over the time).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace contrail {

class MinimapMarker : public engine::Behaviour {
public:
    enum class Kind { Checkpoint, StopZone, Star, Target, EndPoint };
    Kind kind = Kind::Checkpoint;
    /// The picture on the radar; trigger points replace it once they are passed.
    engine::Sprite markerImage;
    engine::Color color = engine::Color::white();
    float size = 34.f;  // canvas units

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Markers on active objects, in the order they were switched on.
    static const std::vector<MinimapMarker*>& Active();
    /// Sets the picture (and, optionally, the colour) of the marker on `go`, if it has one.
    static void ChangePicture(engine::GameObject* go, const engine::Sprite& picture,
                              const engine::Color* colour = nullptr);
};

class Minimap : public engine::Behaviour {
public:
    static Minimap* instance;

    /// World metres from the centre to the disc's edge.
    float range = 3000.f;
    /// Radius of the disc in canvas units.
    float radius = 150.f;
    /// Something is wrong: the ring turns red.
    bool danger = false;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Image> ring;
    engine::Color ringColour = engine::Color{1, 1, 1, 0.55f};
    engine::Color dangerColour = engine::Color{0.95f, 0.25f, 0.25f, 0.95f};

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    /// Where a world point shows on the disc, in canvas units from its centre (x right, y up),
    /// for a player at `centre` heading `headingDegrees` (clockwise from +z). Points beyond the
    /// range sit on the rim, so the player still sees which way to turn.
    static engine::Vector2 DiscPosition(const engine::Vector3& centre, float headingDegrees,
                                        const engine::Vector3& world, float range, float radius);

    /// The blips drawn in the last frame (for tests and the screenshot check).
    int blipCount() const { return shown_; }

    /// Builds the disc on `hud` at its top right, under the pause and camera buttons.
    static Minimap* Build(engine::Transform* hud);

private:
    std::vector<engine::Ref<engine::Image>> blips_;
    int shown_ = 0;
};

}  // namespace contrail
