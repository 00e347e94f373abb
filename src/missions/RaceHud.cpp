/*
 * Holds the player and the rivals at the start, then keeps the standings and shows them. HoldForGo
 * follows the countdown and StartRivals releases the others. Points report rivals through
 * RivalPassed; Place combines those counts with current positions, and SetPlace writes the result.
 */
#include "missions/RaceHud.h"

#include "autopilot/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "events/Events.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flight/AeroplaneRaceAIController.h"
#include "flightscene/Hud.h"
#include "panels/UiKit.h"
#include "services/LanguageManager.h"
#include "flight/FlightAxes.h"

namespace contrail::racehud {

using namespace engine;

// Finds the line by its object name, so a second call returns the first one's label instead of
// adding another card.
Text* PlaceLine(Transform* hud) {
    if (!hud) return nullptr;
    if (Transform* found = hud->FindDeep("RacePlace")) return found->gameObject()->GetComponent<Text>();
    // Top centre, under the info line, where the eye goes during a race.
    Image* card = ui::Card("RacePlaceCard", hud, {0.5f, 1.f}, {0, -150}, {320, 64}, ui::colours::Card(), 20);
    return ui::LabelAt("RacePlace", card->transform(), {0.5f, 0.5f}, {0, 0}, {300, 50}, "", 34, ui::colours::Accent(),
                       ui::kCentre, true);
}

void SetPlace(Text* line, int place, int racers) {
    if (!line) return;
    const bool zh = LanguageManager::IsChinese();
    line->text = (zh ? "名次 " : "Place ") + PlaceText(place, zh) + " / " + std::to_string(racers);
}

void StartRivals(const std::vector<Ref<AeroplaneRaceAIController>>& rivals) {
    for (const auto& r : rivals)
        if (AeroplaneRaceAIController* ai = r.get()) ai->setEnabled(true);
}

// Meant to be called repeatedly while the countdown runs. Waiting ends at 1, the moment the text
// changes to "GO".
void HoldForGo(Autopilot& pilot, const RaceCountdown& countdown, bool& braking) {
    const bool waiting = countdown.timer >= 1.f;
    if (waiting) {
        Input::SetAxis(axes::Throttle, 0.f);
        // `braking` makes the brake event fire once as the wait begins and once as it ends, not on
        // each call.
        if (!braking && Events::_Instance) Events::_Instance->_breakDelegate.Raise(true);
        braking = true;
    } else if (braking) {
        if (Events::_Instance) Events::_Instance->_breakDelegate.Raise(false);
        braking = false;
    }
    // Equal values mean the pilot is in the wrong state: on while waiting, or off afterwards. It
    // is switched only then.
    if (pilot.enabled() == waiting) pilot.setEnabled(!waiting);
}

void Standings::RivalPassed(const GameObject* racer, int index, bool playerStillRacing) {
    RaceProgress& p = rivals_[racer];
    // A point flown through again, or an earlier one, changes nothing. Index 2 means three points
    // passed.
    if (index + 1 <= p.passed) return;
    p.passed = index + 1;
    // Decided at the moment of the last pass and kept, so a rival that beat the player stays
    // ahead.
    if (p.passed >= static_cast<int>(points.size()) && playerStillRacing) p.finishedFirst = true;
}

RaceProgress Standings::Progress(int passed, const Vector3& at) const {
    RaceProgress p;
    p.passed = passed;
    const int n = static_cast<int>(points.size());
    // After the last point there is no next one to measure to, so the leg stays 0.
    if (passed < 0 || passed >= n) return p;
    const Vector3 to = points[static_cast<size_t>(passed)];
    // Before the first point there is no leg behind: measure against a long one, the same for all.
    const float leg = passed > 0 ? (to - points[static_cast<size_t>(passed - 1)]).magnitude() : 5000.f;
    // Two points passed, with 500 m left of a 2000 m leg, gives a leg of 0.75 and a value of 2.75.
    p.leg = LegFlown(leg, (to - at).magnitude());
    return p;
}

int Standings::Place(int playerPassed, const Vector3& playerAt,
                     const std::vector<Ref<AeroplaneRaceAIController>>& rivals) const {
    std::vector<RaceProgress> others;
    for (const auto& r : rivals) {
        const AeroplaneRaceAIController* ai = r.get();
        if (!ai) continue;
        auto it = rivals_.find(ai->gameObject());
        // A rival that no point has counted yet has no record and is measured towards the first
        // point.
        RaceProgress p = Progress(it == rivals_.end() ? 0 : it->second.passed, ai->transform()->position());
        // Progress builds a fresh value from the position, so the finish flag has to be carried
        // over from the record.
        if (it != rivals_.end()) p.finishedFirst = it->second.finishedFirst;
        others.push_back(p);
    }
    return RacePlace(Progress(playerPassed, playerAt), others, static_cast<int>(points.size()));
}

}  // namespace contrail::racehud
