#pragma once
// A mission's data file (data/missions/NN.json) as data: where the flight starts, its texts in
// both languages and, under "layout", its course: checkpoints, stars, stop zones (plain, green
// and red), the end point, time goals, the aircraft it is flown with and, for the autopilot, the
// way to fly it and where to land. Course positions are given in the frame of an airport: x to
// the right of its runway, y above the sea, z along the runway. Reading only: the 3D course is
// built by the scene builders behind `CourseBuilder`.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace contrail {

class MissionSpecs;
class Checkpoint;
class StopPoint;
class StarProp;
struct CombatLayout;

struct MissionLayout {
    struct Zone {
        std::string name;
        std::string kind = "stop";  // "stop", "green" or "red"
        engine::Vector3 centre;     // world, on the surface
        engine::Vector3 size{60.f, 12.f, 400.f};
        float heading = 0.f;
    };
    struct Landing {
        bool set = false;
        engine::Vector3 threshold;  // world, on the surface
        engine::Vector3 direction{0.f, 0.f, 1.f};
        float length = 2000.f;
        float finalLength = 3000.f;
        float stopAt = -1.f;  // metres past the threshold to come to rest near; < 0: anywhere
        bool water = false;
    };
    /// Where the aircraft is put when the flight starts.
    struct Start {
        std::string airport = "Main";
        bool air = false;                          // an air start, `offset` from the airport
        engine::Vector3 offset{0.f, 0.f, -3000.f};  // x right, y above the air start height, z along
        float startDistance = 60.f;                // a runway start: this far past the threshold
    };

    bool read = false;   // the file was there and was a JSON object
    bool found = false;  // it has a "layout"
    int slot = 0;
    std::string script;  // the script class the file was written for ("script"); checked against the table
    int aircraft = -1;   // default aircraft index for a start from the command line

    Start start;
    bool isInAir = false, isSwipeable = false, showHealth = false;
    float waitTime = 1.f;
    std::string weather;  // the weather it is flown in ("weather", or the layout's); empty: the default
    std::string missionDescription, missionDescription_ch, fullDescription, fullDescription_ch;
    std::string objectives[3], objectives_ch[3];

    std::string frame = "Main";
    float heading = 0.f;  // the frame's runway heading, degrees
    std::vector<engine::Vector3> checkpoints;
    engine::Vector3 checkpointSize{90.f, 90.f, 24.f};
    std::vector<engine::Vector3> stars;
    float starRadius = 24.f;
    std::vector<Zone> zones;
    bool hasEndPoint = false;
    engine::Vector3 endPoint;
    int safeTimer = 0;
    float timeGoal = 0.f;
    float cruiseSpeed = 62.f;
    float cruiseHeight = 160.f;
    /// The autopilot's way: world points in flying order (checkpoints and stars among them).
    std::vector<engine::Vector3> route;
    Landing landing;
};

/// A layout's point in the world: [x, height above the sea, z] in the frame of `airport`.
engine::Vector3 LayoutAirPoint(const std::string& airport, const engine::Vector3& p);
/// A layout's point on the surface ([x, z] in the frame), on the runway's level or on the sea.
engine::Vector3 LayoutSurfacePoint(const std::string& airport, float x, float z, bool water);
/// The frame's runway heading, degrees.
float LayoutHeading(const std::string& airport);

/// Reads a mission document; `read` stays false when it is not a JSON object, `found` when it
/// has no "layout".
MissionLayout ParseMissionLayout(const std::string& jsonText);
/// data/missions/NN.json of slot `slot`, read once, on first use.
const MissionLayout& LayoutOf(int slot);

/// What a course builder made, for the script to keep.
struct MissionCourse {
    std::vector<Checkpoint*> checkpoints;
    std::vector<StarProp*> stars;
    std::vector<StopPoint*> zones;  // in the layout's order
    engine::Transform* endPoint = nullptr;

    /// The zone of the first of `kind` in `layout` ("stop", "green", "red"), else the first zone.
    StopPoint* ZoneOfKind(const MissionLayout& layout, const std::string& kind) const;
};

/// Builds the trigger points of a layout into the scene. The scene builders provide it (the
/// points' looks are theirs); a mission script's builder asks it for its course.
class CourseBuilder {
public:
    virtual ~CourseBuilder() = default;
    /// The trigger points of `layout` under `missionObject`, two levels below it as the points
    /// expect ("Checkpoints/Checkpoint 1", "StopZones/Green", "Stars/Star 1"), each wired to
    /// `script`. Checkpoints after the first and every stop zone start switched off only when
    /// `chain` is set.
    virtual MissionCourse Build(engine::GameObject& missionObject, MissionSpecs& script,
                                const MissionLayout& layout, bool chain) = 0;
    /// The enemy side (once, its pointer under `hud`) and `layout`'s circuits and missile sites
    /// under `script`'s object.
    virtual void BuildBattlefield(MissionSpecs& script, const CombatLayout& layout, engine::Transform* hud) = 0;
};

}  // namespace contrail
