#pragma once
// Vectors written in JSON as arrays of numbers ([x, y] or [x, y, z]), as the game's data files
// and saves hold them.
#include "engine/core/Math.h"
#include "engine/storage/Json.h"

namespace engine {

/// The first two numbers of an array; `fallback` when `j` is not an array of at least two, and
/// its part where an element is not a number.
inline Vector2 ReadVector2(const Json& j, Vector2 fallback = {}) {
    if (!j.isArray() || j.size() < 2) return fallback;
    return {static_cast<float>(j[0].asDouble(fallback.x)), static_cast<float>(j[1].asDouble(fallback.y))};
}

/// The first three numbers of an array, in the same way.
inline Vector3 ReadVector3(const Json& j, Vector3 fallback = {}) {
    if (!j.isArray() || j.size() < 3) return fallback;
    return {static_cast<float>(j[0].asDouble(fallback.x)), static_cast<float>(j[1].asDouble(fallback.y)),
            static_cast<float>(j[2].asDouble(fallback.z))};
}

}  // namespace engine
