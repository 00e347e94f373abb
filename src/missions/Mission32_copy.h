#pragma once
// Mission 29: the air show. Fly the show line's rings in order with the right smoke: green
// through the rings marked for green, never green through the others (red, or no smoke, is
// fine there). Straying more than 450 m from the next ring, or a ring out of turn, ends the
// show. The result comes a while after the last ring; there are no extra stars to win.
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace contrail {

class Checkpoint;

class Mission32_copy : public MissionScript {
public:
    /// Builds the script and its rings (the green ones green) from data/missions/29.json.
    static MissionSpecs* Build(const MissionBuild& b);
    /// The autopilot's smoke: the colour for the next ring, with the buttons on the screen; a
    /// hint that asks for a button is read, then answered with it.
    void FlyStep(Autopilot& pilot) override;

    std::vector<engine::Ref<Checkpoint>> checkpoints;
    std::vector<engine::Ref<Checkpoint>> greenCheckpoints;
    /// The two smoke buttons.
    engine::Ref<engine::GameObject> airShowObject;
    engine::Ref<engine::GameObject> AirShowTutorialBlue, AirShowTutorialRed;
    engine::Ref<engine::GameObject> trailGreen, trailRed;  // made on first use under the aircraft

    bool firstObjective = false;
    bool isGreen = false, isRed = false;
    int passed = 0;
    bool finished = false;
    bool redTutorialArmed = false;

    unsigned hubEvents() const override { return GreemButton | RedButton; }

    void CheckPointTriger(engine::Transform* point) override;
    void OnGreemButton() override;
    void OnRedButton() override;

    /// Whether a ring may be flown with this smoke: green rings need green, the others must not
    /// have it.
    static bool SmokeAccepted(bool greenRing, bool greenOn) { return greenRing == greenOn; }
    bool IsGreenRing(const engine::Transform* point) const;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    float hintRead_ = 0.f;  // real seconds the autopilot has read a smoke hint
    engine::Coroutine ShowTutorialLater(engine::Ref<engine::GameObject> hint, float seconds);
    /// The finale's shot, a second into its fade.
    engine::Coroutine ClosingShot();
    engine::GameObject* Smoke(bool green);
};

}  // namespace contrail
