#pragma once
// What the two follow missions share: the plane to follow on its circuit, and the distance
// band with its out-of-band allowance (30 seconds for the whole flight, never refilled).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace contrail {

class AeroplaneCustomAIController;

struct FollowBand {
    float minDistance = 40.f;
    float maxDistance = 250.f;
    float timerForMissionFail = 30.f;

    /// Strictly between the two distances; the edges are outside.
    bool Inside(float d) const { return minDistance < d && d < maxDistance; }
    /// One frame at distance `d`: outside the band the allowance is checked, then spent. True
    /// when the allowance was already gone, which fails the mission.
    bool Step(float d, float dt) {
        if (Inside(d)) return false;
        if (timerForMissionFail <= 0.f) return true;
        timerForMissionFail -= dt;
        return false;
    }
};

struct FollowLayout {
    bool found = false;
    std::vector<engine::Vector3> circuit;  // world
    engine::Vector3 start;                 // world
    float heading = 0.f;
    float speed = 55.f;
    float rotationSpeed = 0.6f;
    float minDistance = 40.f, maxDistance = 250.f;
    float timeToFollow = 100.f;
    engine::Color colour = engine::Color::FromHex(0xE23B2E);
    float length = 8.f, wingspan = 10.f;  // the look's size
};

/// The "follow" of a mission document's layout.
FollowLayout ParseFollowLayout(const std::string& jsonText);
/// The plane to follow under `missionObject`, flying its circuit (smoothly) from its start.
AeroplaneCustomAIController* BuildFollowPlane(engine::GameObject& missionObject, const FollowLayout& layout);

class ReFuelingArea;
/// The tanker: a big plane on its circuit trailing a hose with a drogue, and the refuelling
/// area around the drogue (returned in `area`).
AeroplaneCustomAIController* BuildTanker(engine::GameObject& missionObject, const FollowLayout& layout,
                                         ReFuelingArea** area);
/// Where the drogue is, in the tanker's own space.
inline constexpr float kDrogueBelow = 4.f, kDrogueBehind = 36.f;

}  // namespace contrail
