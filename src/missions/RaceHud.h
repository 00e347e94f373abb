#pragma once
// What the two races share: the start countdown on the HUD, the place line, letting the rivals
// go, and following each racer's progress round the points.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "missions/RaceCountdown.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace contrail {

class AeroplaneRaceAIController;
class Autopilot;

namespace racehud {

/// The place line ("2nd / 4") on the HUD `hud`, made on first use.
engine::Text* PlaceLine(engine::Transform* hud);
void SetPlace(engine::Text* line, int place, int racers);
/// Lets the rivals go: their own start delays count from now.
void StartRivals(const std::vector<engine::Ref<AeroplaneRaceAIController>>& rivals);

/// The racer's start for the autopilot: until "GO" the engine idles with the brakes on, as a
/// racer waits on the line; `braking` remembers the brake it put on.
void HoldForGo(Autopilot& pilot, const RaceCountdown& countdown, bool& braking);

/// The index of `point` among the race points, or -1.
template <class P>
int IndexOf(const std::vector<engine::Ref<P>>& points, const engine::Transform* point) {
    for (size_t i = 0; i < points.size(); ++i)
        if (const P* p = points[i].get(); p && p->transform() == point) return static_cast<int>(i);
    return -1;
}

/// Every racer's progress round the points: the player's from its passes, each rival's from the
/// points that counted it, with the leg to the next point measured as the crow flies.
class Standings {
public:
    std::vector<engine::Vector3> points;

    /// Rival `racer` was counted at point `index`.
    void RivalPassed(const engine::GameObject* racer, int index, bool playerStillRacing);
    int Place(int playerPassed, const engine::Vector3& playerAt,
              const std::vector<engine::Ref<AeroplaneRaceAIController>>& rivals) const;
    RaceProgress Progress(int passed, const engine::Vector3& at) const;

private:
    std::map<const engine::GameObject*, RaceProgress> rivals_;
};

}  // namespace racehud
}  // namespace contrail
