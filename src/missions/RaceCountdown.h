#pragma once
// The start countdown of the races and the player's place in a race.
#include <string>
#include <vector>

namespace contrail {

/// 3, 2, 1 and "GO", each 2.2 seconds, then gone. It starts at 4 (shown as the flight opens) and
/// loses a frame's time / 2.2 each frame before it shows, so it reads 3 after the first frame.
struct RaceCountdown {
    float timer = 4.f;
    void Tick(float dt) { timer -= dt / 2.2f; }
    /// The text to show now; empty once it is over.
    std::string Text() const;
    bool visible() const { return timer >= 0.f; }
    /// From "GO" on it lets taps through to what lies under it.
    bool catchesTouches() const { return timer >= 1.f; }
};

/// How far a racer has got: race points passed, plus the part of the leg to the next one flown.
struct RaceProgress {
    int passed = 0;
    float leg = 0.f;  // 0 at the last point passed, 1 at the next
    /// A rival that crossed the finish while the player was still racing.
    bool finishedFirst = false;
    float value() const { return static_cast<float>(passed) + leg; }
};

/// The part of the leg from `from` to `to` that a racer at distance `toNext` from `to` has flown
/// (0 when it is as far from `to` as `from` is, 1 at `to`).
float LegFlown(float legLength, float toNext);

/// The player's place, 1 for the lead: one more than the rivals ahead. A rival that finished
/// before the player stays ahead; once the player has finished, rivals still flying are behind.
int RacePlace(const RaceProgress& player, const std::vector<RaceProgress>& rivals, int points);
/// "1st", "2nd", "3rd", "4th"... in English; "第1名" in Chinese.
std::string PlaceText(int place, bool chinese);

}  // namespace contrail
