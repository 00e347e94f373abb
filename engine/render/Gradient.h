#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Colour along a line or trail, from t = 0 (start) to t = 1 (end).
struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys{{0.f, Color::white()}, {1.f, Color::white()}};

    static Gradient TwoColors(const Color& a, const Color& b) { return {{{0.f, a}, {1.f, b}}}; }
    Color Evaluate(float t) const;
};

}  // namespace engine
