#pragma once
// The mission-failed screen: it turns the camera on the wreck, marks the mission ended, picks
// the failure text from what it can see of the crash, recommends an aircraft and, a few seconds
// later, freezes the game.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "flight/FlightLinks.h"

namespace engine {
class Text;
}

namespace contrail {

class GamePlayManager;
class ICameraRig;

class MissionFailedManager : public engine::Behaviour, public IAircraftLoss {
public:
    /// The aircraft was destroyed: the failed screen, unless the mission handles the loss.
    void AircraftLost(engine::GameObject* wreck, bool missionHandlesLoss) override;

    static MissionFailedManager* _instance;

    engine::Ref<engine::Text> FailText;
    engine::Ref<engine::Text> HeadingText;
    engine::Ref<engine::GameObject> stars;
    /// Braking at high speed counts as the cause; no script sets it.
    bool isBrakeFailed = false;
    bool isHealthEmpty = false;
    bool isTimerOver = false;
    engine::Ref<GamePlayManager> m_gamePlayManager;
    ICameraRig* m_cameraFollow = nullptr;
    /// The recommended aircraft's name under the picture.
    engine::Ref<engine::Text> recommendationName;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void MissionFailed(const std::string& ression, engine::GameObject* burntPlane);
    /// Chooses the failure text from the crash.
    void CheckFailType();
    /// A mission's own pair replaces the chosen text.
    void CheckFailType(const std::string& reason, const std::string& header);
    void MissionFailedLowFuel(engine::GameObject* burntPlane);
    void MissionFailedFreeModeCrash(engine::GameObject* burntPlane);
    void DisplayRecommendedPlanes();

    /// What the failure text rules look at.
    struct Crash {
        bool hasGroundSensor = false;
        bool retractableGear = false;
        bool gearOn = true;
        bool landOnRunway = false;
        bool landOnGround = false;
        bool healthEmpty = false;
        bool timerOver = false;
        bool brakeFailed = false;
    };
    struct Texts {
        std::string text, heading;
    };
    /// The failure text for `crash`, starting from the screen's current texts.
    static Texts ChooseFailTexts(const Crash& crash, Texts current);

    /// The recommendation for a mission: which aircraft, and whether the screen drops the
    /// picture and centres its texts.
    struct Recommendation {
        int aircraft = -1;
        bool relayout = false;
    };
    static Recommendation Recommend(int missionNo, bool water, bool passenger, bool cargo,
                                    bool stunt, bool fighter, bool recommendedUnlocked);
    static int RecommendedAircraftFor(bool water, bool passenger, bool cargo, bool stunt,
                                      bool fighter);

    /// The texts on screen now.
    const Texts& texts() const { return texts_; }
    void SetTexts(const Texts& t);

    /// Seconds of game time from a failure to the freeze.
    float freezeDelay = 5.f;
    float freeModeFreezeDelay = 1.f;

private:
    engine::Coroutine FreezeAfter(float seconds);
    void WreckCamera(engine::GameObject* burntPlane);
    void Relayout();
    Crash ReadCrash() const;
    Texts texts_;
};

}  // namespace contrail
