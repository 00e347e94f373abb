#pragma once
// Mission 10: a yacht is sinking at night; reach it with the seaplane and stop beside it. A
// star on the way is the second star; getting there while the yacht still has a quarter of its
// time left is the third. Too late, or too battered (health under 30), fails.
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace engine {
class Camera;
class Image;
class Text;
}  // namespace engine

namespace contrail {

class BoatDrowning;

class Mission5 : public MissionScript {
public:
    /// Builds the script, its stars and the sinking yacht from data/missions/10.json.
    static MissionSpecs* Build(const MissionBuild& b);

    engine::Ref<BoatDrowning> _boat;
    engine::Ref<engine::Image> m_FillBar;
    engine::Ref<engine::Text> Health;
    /// A small second view that keeps the yacht in sight, and its frame on the HUD.
    engine::Ref<engine::GameObject> InsetCamera;
    engine::Ref<engine::GameObject> InsetCameraCanvasDisplay;
    int remaningTimeForStar = 25;

    bool firstObjective = true;
    bool secondObjective = false;
    bool thirdObjective = true;
    bool gaugeOn = false;
    int gauge = 100;

    unsigned hubEvents() const override { return StarTake; }

    void TakeOffPointTriger() override;
    void OnStarTake() override { secondObjective = true; }

    /// The yacht gauge for `elapsed` of `drownTime` seconds, in per cent.
    static int Gauge(float elapsed, float drownTime);

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;
    /// The inset goes once the flight has ended.
    void EndedUpdate() override { PlaceInset(); }

private:
    engine::Coroutine GaugeOnLater(float seconds);
    void BuildInset();
    /// The inset's view follows the yacht and its frame on the screen.
    void PlaceInset();
    engine::Ref<engine::Camera> insetView_;
};

}  // namespace contrail
