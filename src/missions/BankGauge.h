#pragma once
// The comfort of the passengers and the quality of fragile goods: a level from 100 down towards
// 0 that drains while the aircraft banks further than the load can take. The first three
// seconds of a steep bank drain it slowly and warn the pilot; a bank held longer drains it
// faster. The losses are per frame, so a steadier hand (and a steadier frame rate) keeps more.
namespace contrail {

struct BankGauge {
    int maxTurnAngle = 25;  // degrees of folded bank the load takes without a loss
    float level = 100.f;
    float bankTimer = 0.f;  // seconds of the current steep bank

    struct Step {
        bool banked = false;  // beyond maxTurnAngle this frame
        bool warning = false; // the "return to normal" warning is up
    };
    /// One frame with the folded bank angle `folded` (degrees) and the frame time `dt`.
    Step Tick(float folded, float dt);
    /// Fill of the bar, 0 to 1.
    float fill() const { return level / 100.f; }
};

}  // namespace contrail
