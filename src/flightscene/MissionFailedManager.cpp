/*
 * Ends a lost mission. MissionFailed, called directly or through AircraftLost, turns the camera to
 * the wreck, lets CheckFailType read the crash and choose the texts, reports the loss to Missions,
 * shows the prompt and starts FreezeAfter, which stops game time once the delay has run. Free
 * flight has shorter paths with prompts of its own and no choice of texts. The pair in texts_
 * links the steps: it is the starting point of the next choice, and its heading goes into the
 * report at the freeze.
 */
#include "flightscene/MissionFailedManager.h"

#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/GroundAeroplane.h"
#include "flight/InputController.h"
#include "flight/FlightLinks.h"
#include "progress/Catalogues.h"
#include "flightscene/FlightReport.h"
#include "flightscene/FlightSceneLinks.h"
#include "services/FlightServices.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/Missions.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flight/AeroplaneCustomeController.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using namespace engine;

MissionFailedManager* MissionFailedManager::_instance = nullptr;

namespace {
const MissionFailedManager::Texts kGearsOff{"Pilot you forgot to turn on the Gears!", "Gears OFF"};
const MissionFailedManager::Texts kCrashed{"Pilot keep a significant distance from the ground!",
                                           "Crashed!"};
const MissionFailedManager::Texts kNoHealth{"Pilot keep a check health bar! ", "No Health"};
const MissionFailedManager::Texts kBraking{"Pilot do not apply brakes in high speed!",
                                           "Braking Error"};
const MissionFailedManager::Texts kTimeOver{"Pilot keep a check Timer to complete the mission! ",
                                            "Time Over"};
}  // namespace

void MissionFailedManager::Awake() { _instance = this; }

void MissionFailedManager::Start() {
    if (!m_gamePlayManager) m_gamePlayManager = GamePlayManager::_Instance;
    if (!m_cameraFollow && m_gamePlayManager) m_cameraFollow = m_gamePlayManager->_cameraFollowScript;
}

void MissionFailedManager::OnDestroy() {
    // Cleared only by the registered object, so a screen that took over in Awake keeps its
    // pointer.
    if (_instance == this) _instance = nullptr;
}

// Three cases: retractable gear, fixed gear, and no ground sensor found. Example for the first:
// gear up and runway touched gives "Gears OFF"; if the ground flag is set too, "Crashed!" replaces
// it, an empty health bar replaces that, and an expired timer wins over all. Fixed gear returns
// before the timer rule, and without a sensor the brake and health causes do too. When no rule
// applies, the texts passed in come back unchanged.
MissionFailedManager::Texts MissionFailedManager::ChooseFailTexts(const Crash& c, Texts t) {
    // Later rules overwrite earlier ones; "stop" returns at once.
    if (c.hasGroundSensor && c.retractableGear) {
        if (!c.gearOn && c.landOnRunway) t = kGearsOff;
        if (c.gearOn && c.landOnRunway) t = kCrashed;
        if (c.gearOn || c.landOnGround) t = kCrashed;
        if (c.healthEmpty) t = kNoHealth;
    } else if (c.hasGroundSensor) {
        if (c.landOnRunway || c.brakeFailed) return t;
        return kCrashed;
    } else {
        if (c.brakeFailed) return kBraking;
        if (c.healthEmpty) return kNoHealth;
    }
    if (c.timerOver) t = kTimeOver;
    return t;
}

// The result is an index into the aircraft catalogue, or -1 when no flag is set. The order is the
// priority: a mission marked both water and cargo gets 9, not 15.
int MissionFailedManager::RecommendedAircraftFor(bool water, bool passenger, bool cargo,
                                                 bool stunt, bool fighter) {
    if (water) return 9;
    if (passenger) return 4;
    if (cargo) return 15;
    if (stunt) return 11;
    if (fighter) return 16;
    return -1;
}

// For three fixed missions the picture is dropped whatever their flags say. Otherwise it is
// dropped when the player already has the suggested aircraft: index 9 unlocked gives {9, true},
// still locked gives {9, false}. Without a category nothing is recommended and the layout stays.
MissionFailedManager::Recommendation MissionFailedManager::Recommend(
    int missionNo, bool water, bool passenger, bool cargo, bool stunt, bool fighter,
    bool recommendedUnlocked) {
    if (missionNo == 2 || missionNo == 9 || missionNo == 25) return {-1, true};
    int a = RecommendedAircraftFor(water, passenger, cargo, stunt, fighter);
    if (a < 0) return {-1, false};
    return {a, recommendedUnlocked};
}

// Gathers the cause flags set on this object, the gear state and the aircraft's sensor. Whatever
// cannot be found keeps the default from Crash, so without an aircraft the result has no ground
// sensor and ChooseFailTexts takes its last branch.
MissionFailedManager::Crash MissionFailedManager::ReadCrash() const {
    Crash c;
    c.healthEmpty = isHealthEmpty;
    c.timerOver = isTimerOver;
    c.brakeFailed = isBrakeFailed;
    GamePlayManager* gpm = m_gamePlayManager ? m_gamePlayManager.get() : GamePlayManager::_Instance;
    if (gpm) c.gearOn = gpm->isGearOn;
    // The aircraft may already be a wreck; the sensor flags then come from the last report.
    GroundAeroplane* sensor = nullptr;
    if (gpm && gpm->_aeroplaneRef) {
        GameObject* plane = gpm->_aeroplaneRef->gameObject();
        sensor = plane->GetComponentInChildren<GroundAeroplane>(true);
        if (auto* in = plane->GetComponentInChildren<InputController>(true)) c.retractableGear = in->isGear;
    }
    if (sensor) {
        c.hasGroundSensor = true;
        c.landOnGround = sensor->LandOnGround;
        c.landOnRunway = sensor->LandOnRunway;
    }
    return c;
}

void MissionFailedManager::CheckFailType() {
    DisplayRecommendedPlanes();
    // The current pair is passed in, so texts set earlier remain when no rule matches.
    SetTexts(ChooseFailTexts(ReadCrash(), texts_));
}

// Has to come after MissionFailed to last, because the choice made there can overwrite it. Set
// before the freeze, its heading is also the one reported.
void MissionFailedManager::CheckFailType(const std::string& reason, const std::string& header) {
    SetTexts({reason, header});
}

namespace {

// The failed screen's own texts as a Chinese player reads them. The chosen pair (and the
// summary's reason) stays in English; only the screen speaks the player's language.
std::string OnScreen(const std::string& english) {
    // The key is the full English string, trailing spaces included, so a change to one of the text
    // constants above has to be repeated here or the Chinese text is no longer found. A mission's
    // own text has no entry and is shown as given.
    static const struct {
        const char *en, *zh;
    } kChinese[] = {
        {"Pilot you forgot to turn on the Gears!", "飞行员，你忘了放下起落架！"},
        {"Gears OFF", "起落架未放下"},
        {"Pilot keep a significant distance from the ground!", "飞行员，请与地面保持足够的距离！"},
        {"Crashed!", "坠毁！"},
        {"Pilot keep a check health bar! ", "飞行员，请留意机体的血量！"},
        {"No Health", "机体损毁"},
        {"Pilot do not apply brakes in high speed!", "飞行员，高速时不要刹车！"},
        {"Braking Error", "刹车失误"},
        {"Pilot keep a check Timer to complete the mission! ", "飞行员，请留意计时，按时完成任务！"},
        {"Time Over", "时间到"},
    };
    for (const auto& t : kChinese)
        if (english == t.en) return flightservices::FanYi(t.zh, t.en);
    return english;
}

}  // namespace

void MissionFailedManager::SetTexts(const Texts& t) {
    texts_ = t;
    hud::SetText(FailText, OnScreen(t.text));
    hud::SetText(HeadingText, OnScreen(t.heading));
}

void MissionFailedManager::WreckCamera(GameObject* burntPlane) {
    // The camera may still be unset if no manager was there in Start, so it is looked up again,
    // first through the stored manager and then through the global one.
    if (!m_cameraFollow && m_gamePlayManager) m_cameraFollow = m_gamePlayManager->_cameraFollowScript;
    if (!m_cameraFollow && GamePlayManager::_Instance)
        m_cameraFollow = GamePlayManager::_Instance->_cameraFollowScript;
    if (m_cameraFollow) m_cameraFollow->AeroplaneDestroyCamera(burntPlane);
}

void MissionFailedManager::AircraftLost(GameObject* wreck, bool missionHandlesLoss) {
    if (!missionHandlesLoss) MissionFailed("Exploed", wreck);
}

void MissionFailedManager::MissionFailed(const std::string& ression, GameObject* burntPlane) {
    // A crash in free flight leaves here, before the win streak is reset or a text is chosen.
    auto* freeFlight = FindLink<IFreeFlight>();
    if (freeFlight && freeFlight->isFreeModeMissionOpen()) {
        MissionFailedFreeModeCrash(burntPlane);
        return;
    }
    if (!m_gamePlayManager) m_gamePlayManager = GamePlayManager::_Instance;
    flightservices::PromptSoundOpen();
    // Ends the run of consecutive wins that MISSION_COMPLETE counts up in the same key.
    PlayerPrefs::SetInt(keys::ContinueMissionComplete, 0);
    WreckCamera(burntPlane);
    CheckFailType();
    GamePlayManager* gpm = m_gamePlayManager.get();
    if (Missions::instance) Missions::instance->FailedMission(gpm ? gpm->m_MissionNumber : 0);
    if (gpm) hud::Show(gpm->MissionFailedPrompt, true);
    StartCoroutine(FreezeAfter(freezeDelay));
}

// Leaves the streak and the failure texts alone, so the freeze reports whatever heading was set
// before. The prompt belongs to free flight and is skipped when no such link is found.
void MissionFailedManager::MissionFailedLowFuel(GameObject* burntPlane) {
    WreckCamera(burntPlane);
    if (Missions::instance && m_gamePlayManager)
        Missions::instance->FailedMission(m_gamePlayManager->m_MissionNumber);
    if (auto* ff = FindLink<IFreeFlight>()) hud::Show(ff->LowFuelFaildPrompt(), true);
    StartCoroutine(FreezeAfter(freeModeFreezeDelay));
}

void MissionFailedManager::MissionFailedFreeModeCrash(GameObject* burntPlane) {
    if (!m_gamePlayManager) m_gamePlayManager = GamePlayManager::_Instance;
    WreckCamera(burntPlane);
    if (Missions::instance && m_gamePlayManager)
        Missions::instance->FailedMission(m_gamePlayManager->m_MissionNumber);
    if (auto* ff = FindLink<IFreeFlight>()) hud::Show(ff->crashFailePrompt(), true);
    StartCoroutine(FreezeAfter(freeModeFreezeDelay));
}

// Waits in game time, so the world keeps moving around the wreck during the delay, and a pause at
// time scale 0 holds the countdown. The heading is read after the wait, which lets a later
// SetTexts still reach the report.
Coroutine MissionFailedManager::FreezeAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    Time::setTimeScale(0.f);
    flightservices::Placement("104");
    flightservices::OperateRequest("4");
    flightreport::Frozen("failed", texts_.heading);
}

void MissionFailedManager::DisplayRecommendedPlanes() {
    const int missionNo = PlayerPrefsHelper::getCurrentMission();
    // The stored mission number is one higher than the catalogue index: mission 2 is read from
    // entry 1, while Recommend is given the 2.
    catalogue::MissionView r = catalogue::Mission(missionNo - 1);
    int a = RecommendedAircraftFor(r.m_SinglePistonWater, r.m_Passenger, r.m_Cargo, r.m_Stunt,
                                   r.m_Fighter);
    // The index is tested first, so the catalogue is not asked for aircraft -1.
    bool unlocked = a >= 0 && !catalogue::Aircraft(a).isLocked;
    Recommendation rec = Recommend(missionNo, r.m_SinglePistonWater, r.m_Passenger, r.m_Cargo,
                                   r.m_Stunt, r.m_Fighter, unlocked);
    if (rec.aircraft >= 0 && !rec.relayout && recommendationName) {
        catalogue::AircraftView v = catalogue::Aircraft(rec.aircraft);
        hud::SetText(recommendationName, flightservices::FanYi(v.Name_ch, v.Name));
    }
    if (rec.relayout) Relayout();
}

// With the picture hidden, stars and texts move to the horizontal centre of their anchors; their
// height stays. Parts that are not set are skipped.
void MissionFailedManager::Relayout() {
    auto centre = [](GameObject* go) {
        if (!go) return;
        if (auto* rt = go->GetComponent<RectTransform>()) {
            rt->anchoredPosition.x = 0.f;
        }
    };
    centre(stars.get());
    if (FailText) centre(FailText->gameObject());
    if (HeadingText) centre(HeadingText->gameObject());
    GamePlayManager* gpm = m_gamePlayManager ? m_gamePlayManager.get() : GamePlayManager::_Instance;
    if (gpm) hud::Show(gpm->MissionFailedPlaneRecommendationImage, false);
}

}  // namespace contrail
