#pragma once
// A race point: the player passes it in turn (the point before it first), and it records up to
// `NoOfEnemy` passes of rival racers, one per rival in a row, so the finish can tell how many
// rivals got there before the player. Out of turn the point refuses with the deny sound and the
// wrong-checkpoint prompt and can be flown again.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace contrail {

class MissionSpecs;

/// The rival passes a race point records: the same rival twice in a row counts once, and once
/// `limit` passes are in, no more are taken.
struct RivalPasses {
    std::array<bool, 3> flags{false, false, false};
    int lastEnemy = -1;
    /// Records a pass of rival `index`; true when it was counted.
    bool Record(int index, int limit);
    int count() const { return flags[0] + flags[1] + flags[2]; }
};

class RaceCheckedPoint : public engine::Behaviour {
public:
    engine::Ref<RaceCheckedPoint> preRacePoint;
    bool isChecked = false;
    int NoOfEnemy = 3;
    std::array<bool, 3> _enemyTrigger{false, false, false};
    int lastEnemy = -1;
    float rotatedAngle = 0.f;
    bool isCheckedEnemy = false;
    engine::Color greenColor = engine::Color::FromHex(0x34C77B);
    engine::Color blueColor = engine::Color::FromHex(0x2F9BFF);
    engine::Color redColor = engine::Color::FromHex(0xE5484D);
    /// The point's picture (a ring); coloured by the calls below.
    engine::Ref<engine::MeshRenderer> sprite;
    engine::Ref<MissionSpecs> mission;

    void setGreen();
    void setBlue();
    void setRed();

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

    /// The player's pass, as the trigger does it.
    void PlayerEnters();
    /// A rival's pass: `racer` is the rival's object, `index` its `EnmeyIndex`.
    void RivalEnters(engine::GameObject* racer, int index);

private:
    void Colour(const engine::Color& c);
};

/// The rival behind a collider that carries the tag "NormalEnemy", or null.
engine::GameObject* RivalOf(const engine::Collider* other, int* enmeyIndex);
/// The barrel turn a gate gives a rival passing through it.
void TurnRival(engine::GameObject* racer, float rotatedAngle, float dt);

}  // namespace contrail
