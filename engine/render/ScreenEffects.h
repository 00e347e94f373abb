#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

/// On a camera: blends each frame with the frames before it. `amount` 0 is off, towards 1
/// the smear grows long.
class MotionBlur : public Behaviour {
public:
    float amount = 0.6f;
};

/// On a camera: rain drops running down the lens, bending the view behind them by
/// `Distortion`: 0 is a clean lens, `fullDistortion` and above the strongest the effect draws,
/// which still leaves the world readable behind the drops.
class WaterDropEffect : public Behaviour {
public:
    float Distortion = 0.f;
    float fullDistortion = 190.f;
    /// How strongly the drops draw, 0..1.
    float Strength() const {
        if (!(fullDistortion > 0.f) || !(Distortion > 0.f)) return 0.f;
        return Distortion >= fullDistortion ? 1.f : Distortion / fullDistortion;
    }
    /// Speed at which the drops run down, in screen heights per second.
    float flowSpeed = 0.08f;
};

/// Anywhere: covers the whole screen (not the interface) with a colour, as lightning flashes
/// and hits do. Nothing shows at alpha 0.
class ScreenFlash : public Behaviour {
public:
    Color color = Color::white();
    float alpha = 0.f;

    static const std::vector<ScreenFlash*>& all();
    void OnEnable() override;
    void OnDisable() override;
    ~ScreenFlash() override;
};

}  // namespace engine
