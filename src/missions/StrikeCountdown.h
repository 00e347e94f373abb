#pragma once
// The lightning strike of missions 8 and 16: a calm flight until the strike, six seconds of
// lightning, and five seconds after the strike the aircraft is damaged and its engine dies.
// From the strike on, the hull shows half the seconds left to reach an airport; when they run
// out the mission is lost.
namespace contrail {

struct StrikeCountdown {
    int explosionTime = 20;          // seconds of calm flight before the strike
    float timeTOReachGround = 200.f; // seconds left once struck
    float timer = 0.f;
    bool struck = false;

    enum class Event { None, Strike, OutOfTime };
    /// One frame of `dt`; on the strike frame it says Strike (the mission starts the lightning
    /// and the damage routine), when the seconds have run out OutOfTime. While the countdown
    /// runs `health` is set to half the seconds left.
    Event Tick(float dt, float& health);
};

}  // namespace contrail
