/*
 * Builds the free flight's dialogs in code and settles what follows when a side mission, a clock,
 * the fuel or the flight itself ends. BuildScreens has to run first: it stores the panels and
 * texts in members that later calls fill, show and hide. A reward waits in freeModeCompleteReward
 * until a button starts two coroutines, one that credits it after half a second and one that
 * leaves the screen after two. Clock and fuel run-outs arrive through TimeOver and FuelOver, which
 * stop the global time scale and lead to either a grant or a failure. Side missions reach this
 * object through the static instance.
 */
#include "missions/FreeModeManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/RunReport.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/MissionFailedManager.h"
#include "missions/FreeModeSideMissions.h"
#include "missions/MissionFreeMode.h"
#include "panels/UiKit.h"
#include "progress/BrawnManager.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;
namespace col = ui::colours;

// Set in Awake and cleared in OnDestroy, so it is null outside a flight that has this component;
// callers test it before use.
FreeModeManager* FreeModeManager::_instance = nullptr;
// Static so that the totals outlive the manager, which is replaced when the flight restarts.
int FreeModeManager::runSideWon = 0;
int FreeModeManager::runCoins = 0;

namespace freemode {

// With the default rate of 100 coins per 1000 units, 2570 units give 2.57 * 100 = 257 coins, and 9
// units give 0.9, floored to 0. A zero or negative step or distance pays nothing, which also keeps
// the division away from zero.
int DistanceReward(float distance, float perDistance, float rate) {
    if (perDistance <= 0.f || distance <= 0.f) return 0;
    return static_cast<int>(std::floor(distance / perDistance * rate));
}

// Negative input is shown as zero. Minutes are not folded into hours: 65 gives "01:05" and 3661
// gives "61:01".
std::string TimeText(int s) {
    if (s < 0) s = 0;
    // The longest result, from the largest 32-bit int, has eight minute digits, a colon and two
    // seconds digits, so 24 bytes leave room to spare.
    char buf[24];
    if (s < 600) std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    else std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

}  // namespace freemode

namespace {

// Anchor points in parent fractions, with y growing upwards: 1 is the top edge and 0 the bottom.
// Offsets from TC are therefore negative to move down into the card, those from BC positive to
// move up.
constexpr Vector2 TC{0.5f, 1}, MC{0.5f, 0.5f}, BC{0.5f, 0}, TL{0, 1};

// The tinted, full-size backdrop is the object that gets shown and hidden; the card is built as
// its child and follows it. It starts inactive so that building the screens shows nothing.
GameObject* Modal(const std::string& name, Transform* parent) {
    RectTransform* rt = ui::Fill(name, parent);
    ui::Rect(rt->transform(), Color{0.02f, 0.04f, 0.08f, 0.55f});
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// The title is 60 units narrower than the card, which leaves 30 free on either side: a 960 card
// gets a 900 wide title.
Transform* CardOf(GameObject* modal, Vector2 size, const std::string& title, Color titleColour) {
    Image* card = ui::Card("Card", modal->transform(), MC, {0, 0}, size, col::CardSolid(), 36);
    ui::LabelAt("Title", card->transform(), TC, {0, -50}, {size.x - 60, 70}, title, 48, titleColour, ui::kCentre, true);
    return card->transform();
}

// `y` is measured from the card's centre, positive upwards, so a prompt stacks its lines with
// falling values such as 120, 50 and -20.
Text* Line(Transform* c, const char* name, float y, const std::string& text, int size = 34) {
    return ui::LabelAt(name, c, MC, {0, y}, {760, 56}, text, size, Color::white(), ui::kCentre);
}

void Hide(const Ref<GameObject>& go) { hud::Show(go.get(), false); }

}  // namespace

// The manager that woke last is the one the rest of the flight talks to.
void FreeModeManager::Awake() { _instance = this; }

// Clears the pointer only while it still names this object. If the next scene's manager has
// already woken, its registration survives the old one's destruction.
void FreeModeManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

// Prefers the linked manager and falls back to the global one. With neither present the flight
// counts as not paused, so the prompts still work.
bool FreeModeManager::paused() const {
    const GamePlayManager* gpm = gamePlay ? gamePlay.get() : GamePlayManager::_Instance;
    return gpm && gpm->isPause;
}

// Button handlers capture this manager's raw pointer, so the screens must not outlive it.
void FreeModeManager::BuildScreens(Transform* hud) {
    FreeModeManager* fm = this;
    // The mission is looked up at the click, not now, so it may be linked after the screens are
    // built, and a click without one does nothing.
    auto mission = [fm] { return fm->_missionFreeMode.get(); };
    const Color dark = Color::FromHex(0x2B3E5C);

    // The offer: the four kinds with their rewards.
    {
        GameObject* p = Modal("FreeModemissionAcceptPrompt", hud);
        // Tall enough that the four kinds sit between the title and KEEP FLYING without touching.
        Transform* c = CardOf(p, {1100, 780}, ui::Tr("机场任务", "AIRPORT MISSIONS"), col::Accent());
        // `amount` points at the member that will hold the row's reward text, which lets one loop
        // fill four separately named members.
        struct Kind { const char* zh; const char* en; Ref<Text>* amount; };
        const Kind kinds[4] = {{"抵达", "Arrival", &AcceptArrivalAmountText},
                               {"检查点", "Checkpoints", &AcceptCheckpointAmountText},
                               {"测速点", "Speed traps", &AcceptSpeedTrapeAmountText},
                               {"星星", "Stars", &AcceptGiftAmountText}};
        // The row index doubles as the mission kind given to ButtonMissionAccept. It must keep the
        // order of the numbers the detail prompts pass to ButtonMissionDeny: 0 arrival, 1
        // checkpoints, 2 speed traps, 3 stars.
        for (int i = 0; i < 4; ++i) {
            // Rows land at 185, 75, -35 and -145. Buttons are 96 high on a 110 step, so 14 units
            // stay free between them.
            const float y = 185.f - 110.f * static_cast<float>(i);
            ui::MakeButton("Accept" + std::to_string(i), c, MC, {-150, y}, {520, 96}, ui::Tr(kinds[i].zh, kinds[i].en),
                           col::Accent(), [mission, i] { if (auto* m = mission()) m->ButtonMissionAccept(i); });
            *kinds[i].amount = ui::LabelAt("Amount" + std::to_string(i), c, MC, {270, y}, {260, 60}, "", 36, col::Good(), ui::kLeft, true);
        }
        // Declining sets time running at normal speed again as well as hiding the offer; hiding
        // alone would leave the time scale as it was.
        ui::MakeButton("Deny", c, BC, {0, 60}, {360, 90}, ui::Tr("继续自由飞行", "KEEP FLYING"), dark, [fm] {
            Time::setTimeScale(1.f);
            hud::Show(fm->FreeModemissionAcceptPrompt.get(), false);
        });
        FreeModemissionAcceptPrompt = p;
    }
    // The four detail prompts.
    auto detail = [&](const char* name, const char* zh, const char* en, int no, std::function<void()> accept) {
        GameObject* p = Modal(name, hud);
        Transform* c = CardOf(p, {960, 620}, ui::Tr(zh, en), col::Accent());
        // BACK reports which kind is being left, so one handler in the mission can serve the four
        // prompts.
        ui::MakeButton("Deny", c, BC, {-200, 60}, {320, 96}, ui::Tr("返回", "BACK"), dark,
                       [mission, no] { if (auto* m = mission()) m->ButtonMissionDeny(no); });
        ui::MakeButton("Start", c, BC, {200, 60}, {320, 96}, ui::Tr("开始", "START"), col::Accent(), std::move(accept));
        // The modal is what gets stored and toggled, the card is where the caller adds its own
        // lines, so both go back.
        return std::pair<GameObject*, Transform*>{p, c};
    };
    {
        auto [p, c] = detail("ArrivalMissionPrompt", "抵达任务", "ARRIVAL", 0, [mission] { if (auto* m = mission()) m->ArrivalMissionAccept(); });
        ArrivalMissionDistanceText = Line(c, "Distance", 120, "");
        ArrivalMissionTimeText = Line(c, "Time", 50, "");
        ArrivalRewardText = Line(c, "Reward", -20, "");
        ArrivalMissionPrompt = p;
    }
    {
        auto [p, c] = detail("checkpointPromt", "检查点任务", "CHECKPOINTS", 1, [mission] { if (auto* m = mission()) m->CheckpointMissionAccept(); });
        ChekpointNoText = Line(c, "Count", 100, "");
        CheckpointRewardText = Line(c, "Reward", 20, "");
        checkpointPromt = p;
    }
    {
        auto [p, c] = detail("speedTrapePrompt", "测速任务", "SPEED TRAPS", 2, [mission] { if (auto* m = mission()) m->SpeedTrapMissionAccept(); });
        SpeedTrapeNoText = Line(c, "Count", 100, "");
        SpeedTrapRewardText = Line(c, "Reward", 20, "");
        speedTrapePrompt = p;
    }
    {
        auto [p, c] = detail("giftPrompt", "星星任务", "STARS", 3, [mission] { if (auto* m = mission()) m->GiftPointMissionAccept(); });
        GiftNoText = Line(c, "Count", 120, "");
        GiftMissionTimeText = Line(c, "Time", 50, "");
        GiftRewardText = Line(c, "Reward", -20, "");
        giftPrompt = p;
    }
    // The side mission's info panel, under the mission card where the distance bar sits while
    // roaming (a side mission hides it): the right column belongs to the camera buttons and the
    // map, and the top centre to the info line, in both window shapes.
    {
        // Unlike the prompts this is a plain card with no backdrop, so it doesn't dim the flight.
        // ShowInfo of the side missions switches it on and fills its two texts.
        Image* card = ui::Card("GamePlayInfoObject", hud, TL, {36, -218}, {360, 100}, col::Card(), 24);
        infoTypeText = ui::LabelAt("Type", card->transform(), TC, {0, -10}, {330, 36}, "", 24, col::Dim(), ui::kCentre);
        infoText = ui::LabelAt("Count", card->transform(), BC, {0, 8}, {330, 56}, "", 40, Color::white(), ui::kCentre, true);
        card->gameObject()->SetActive(false);
        GamePlayInfoObject = card->gameObject();
    }
    // The side mission complete screen.
    {
        GameObject* p = Modal("FreeModemissionCompletePrompt", hud);
        Image* card = ui::Card("Card", p->transform(), MC, {0, 0}, {960, 620}, col::CardSolid(), 36);
        Transform* c = card->transform();
        FreeModeCompleteHeadingText = ui::LabelAt("Heading", c, TC, {0, -50}, {900, 80}, "", 52, col::Good(), ui::kCentre, true);
        MissionCompleteAmountText = Line(c, "Amount", 100, "", 56);
        // The coin total sits in a node of its own, whose object is kept too, so that it can be
        // switched apart from the other lines.
        RectTransform* cur = ui::Node("CurrentAmount", c, MC, {0, 10}, {700, 60});
        MissionCompleteCurrentAmountText = ui::LabelAt("Coins", cur->transform(), MC, {0, 0}, {700, 60}, "", 34, col::Accent(), ui::kCentre);
        MissionCompleteCurrentAmountObject = cur->gameObject();
        MissionCompleteUpdatedAmountText = Line(c, "Updated", -60, "", 28);
        // CONTINUE is what pays the side mission's reward; until it is pressed the amount only
        // waits in freeModeCompleteReward.
        ui::MakeButton("Close", c, BC, {0, 60}, {360, 96}, ui::Tr("继续", "CONTINUE"), col::Accent(), [fm] { fm->CloseFreeModeMission(); });
        FreeModemissionCompletePrompt = p;
    }
    // The summary.
    {
        GameObject* p = Modal("SummryPrompt", hud);
        Transform* c = CardOf(p, {960, 620}, ui::Tr("飞行总结", "FLIGHT SUMMARY"), col::Accent());
        Line(c, "DistanceCaption", 150, ui::Tr("飞行距离", "Distance flown"), 28);
        summryDistanceText = Line(c, "Distance", 95, "", 52);
        Line(c, "RewardCaption", 25, ui::Tr("奖励金币", "Coins earned"), 28);
        summryRewardAmountText = Line(c, "Reward", -30, "", 52);
        ui::MakeButton("Exit", c, BC, {-200, 60}, {320, 96}, ui::Tr("主页", "HOME"), dark, [fm] { fm->ExitFreeFlight(); });
        ui::MakeButton("Replay", c, BC, {200, 60}, {320, 96}, ui::Tr("再飞一次", "FLY AGAIN"), col::Accent(), [fm] { fm->RePlay(); });
        SummryPrompt = p;
    }
    // The failure prompts: a crash, an empty tank, a side mission's clock.
    auto failure = [&](const char* name, const char* zh, const char* en, const char* lineZh, const char* lineEn, bool backToFlight) {
        // `backToFlight` picks the buttons: a failed side mission offers a single way back into
        // the same flight, while a crash or an empty tank ends the flight and offers HOME or
        // RETRY.
        GameObject* p = Modal(name, hud);
        Transform* c = CardOf(p, {960, 560}, ui::Tr(zh, en), col::Bad());
        Line(c, "Text", 40, ui::Tr(lineZh, lineEn));
        if (backToFlight) {
            ui::MakeButton("Continue", c, BC, {0, 60}, {420, 96}, ui::Tr("继续自由飞行", "BACK TO FREE FLIGHT"), col::Accent(),
                           [mission] { if (auto* m = mission()) m->CloseFreeModeMissionFaild(); });
        } else {
            // HOME goes by way of the summary instead of straight to the menu, so the distance
            // flown before the failure is still paid.
            ui::MakeButton("Home", c, BC, {-200, 60}, {320, 96}, ui::Tr("主页", "HOME"), dark, [fm] { fm->FreeModeComplete(); });
            // RETRY restarts at once and skips the summary, so this path pays nothing for the
            // distance.
            ui::MakeButton("Retry", c, BC, {200, 60}, {320, 96}, ui::Tr("再试一次", "RETRY"), col::Accent(), [fm] {
                if (GamePlayManager* g = GamePlayManager::_Instance) g->chongkai();
                (void)fm;
            });
        }
        return p;
    };
    crashFailePrompt_ = failure("crashFailePrompt", "坠毁", "Crashed!", "飞机坠毁了。", "Your aircraft crashed.", false);
    LowFuelFaildPrompt_ = failure("LowFuelFaildPrompt", "燃油耗尽", "Out of Fuel", "燃油耗尽了，下次记得加油。", "The tank ran dry. Land or refuel in time.", false);
    TimeUpFaildPrompt = failure("TimeUpFaildPrompt", "时间到", "Time Over", "任务时间用完了。", "The side mission's clock ran out.", true);
    // The two offers, answered through a rewarded video.
    auto offer = [&](const char* name, const char* zh, const char* en, const char* lineZh, const char* lineEn,
                     std::function<void()> watch, std::function<void()> decline) {
        // Each offer has one answer that gives up and one that plays the video. The handlers are
        // moved into the buttons, which own them from then on.
        GameObject* p = Modal(name, hud);
        Transform* c = CardOf(p, {960, 560}, ui::Tr(zh, en), col::Accent());
        Line(c, "Text", 40, ui::Tr(lineZh, lineEn));
        ui::MakeButton("No", c, BC, {-200, 60}, {320, 96}, ui::Tr("不用了", "NO THANKS"), dark, std::move(decline));
        ui::MakeButton("Watch", c, BC, {200, 60}, {320, 96}, ui::Tr("看视频", "WATCH VIDEO"), col::Good(), std::move(watch));
        return p;
    };
    RewardTimeOverPrompt = offer("RewardTimeOverPrompt", "时间到", "TIME OVER", "看一段视频，多给一些时间？",
                                 "Watch a video for more time?", [fm] { fm->WatchForTime(); }, [fm] { fm->closeTimeOverPrompt(); });
    // The amount in this text must match the value getFuelAndContinue puts in the tank.
    RewardLowFuelPrompt = offer("RewardLowFuelPrompt", "燃油耗尽", "OUT OF FUEL", "看一段视频，加满 30 的燃油？",
                                "Watch a video for 30 fuel?", [fm] { fm->WatchForFuel(); }, [fm] { fm->closeFuelOverPrompt(); });
}

// --- Side mission complete -----------------------------------------------------------------

void FreeModeManager::CloseFreeModeMission() {
    // The latch drops repeated clicks during the two-second wait; a second click would otherwise
    // start a second payment of the same reward.
    if (isCloseFreeModeButtonClick) return;
    isCloseFreeModeButtonClick = true;
    flightservices::PlayButtonSound();
    // The amount is passed by value, so the coroutine pays what was due at the click whatever
    // happens to the member meanwhile.
    StartCoroutine(PayRoutine(freeModeCompleteReward));
    StartCoroutine(CloseCompleteRoutine());
}

Coroutine FreeModeManager::PayRoutine(int amount) {
    // Real time, because the screens that lead here can stand with the time scale at zero, where a
    // scaled wait would not end.
    co_await WaitForSecondsRealtime(0.5f);
    BrawnManager::Instance().AddCoins(amount);
    // Three records move together: the player's balance, this flight's total and the total for the
    // run of the game.
    coinsPaid += amount;
    runCoins += amount;
    // Cleared once credited, so a later payment can't include the same coins again.
    freeModeCompleteReward = 0;
    // The new balance is read back after the credit, so the screen shows the stored total.
    if (MissionCompleteCurrentAmountText) MissionCompleteCurrentAmountText->text = std::to_string(BrawnManager::Instance().Coins());
    if (GamePlayManager* g = GamePlayManager::_Instance) g->updatedValueText = MissionCompleteCurrentAmountText;
    RunReport::Set("coins", std::to_string(BrawnManager::Instance().Coins()));
    RunReport::Set("earned", std::to_string(runCoins));
}

Coroutine FreeModeManager::CloseCompleteRoutine() {
    // Longer than the half second in PayRoutine, so the coins are credited and shown before the
    // flight is replaced.
    co_await WaitForSecondsRealtime(2.f);
    if (MissionFreeMode* m = _missionFreeMode.get()) m->CloseFreeModeMissionComplete();
    // Released before the restart, since nothing after it is certain to run on this object.
    isCloseFreeModeButtonClick = false;
    // A fresh free flight from the chosen airport, through the loading panel.
    if (GamePlayManager* g = GamePlayManager::_Instance) g->chongkai();
}

// --- Summary -------------------------------------------------------------------------------

void FreeModeManager::FreeModeComplete() {
    // Also the body of EndFreeFlight. Other panels are hidden first so that the summary stands
    // alone.
    GamePlayManager* gpm = GamePlayManager::_Instance;
    if (gpm) hud::Show(gpm->pausePrompt.get(), false);
    hud::Show(crashFailePrompt_.get(), false);
    hud::Show(LowFuelFaildPrompt_.get(), false);
    // Without a mission the distance is zero, which gives an empty summary and a reward of 0.
    const float distance = _missionFreeMode ? _missionFreeMode->FlyingDistance : 0.f;
    if (summryDistanceText) summryDistanceText->text = std::to_string(static_cast<int>(distance)) + "KM";
    // Only worked out here, not paid: 3500 units at the default rate put 350 in the member, and
    // RePlay or ExitFreeFlight hands it to PayRoutine.
    freeModeCompleteReward = freemode::DistanceReward(distance, minmumDistanceForReward, rewardForDistance);
    if (summryRewardAmountText) summryRewardAmountText->text = std::to_string(freeModeCompleteReward);
    if (MissionCompleteUpdatedAmountText) MissionCompleteUpdatedAmountText->text = std::to_string(freeModeCompleteReward);
    if (MissionCompleteCurrentAmountText) MissionCompleteCurrentAmountText->text = std::to_string(BrawnManager::Instance().Coins());
    hud::Show(SummryPrompt.get(), true);
    // The flight stands still behind the summary, which is why the coroutines started from its
    // buttons wait in real time.
    Time::setTimeScale(0.f);
    RunReport::Set("distance", std::to_string(static_cast<int>(distance)));
}

void FreeModeManager::RePlay() {
    // HOME and FLY AGAIN share this latch, so whichever is pressed first wins and the distance is
    // paid once.
    if (isSummryButtonClick) return;
    isSummryButtonClick = true;
    flightservices::PlayButtonSound();
    StartCoroutine(PayRoutine(freeModeCompleteReward));
    StartCoroutine(SummaryRoutine(true));
}

void FreeModeManager::ExitFreeFlight() {
    if (isSummryButtonClick) return;
    isSummryButtonClick = true;
    flightservices::PlayButtonSound();
    // Pays exactly as RePlay does; the two differ only in where SummaryRoutine goes afterwards.
    StartCoroutine(PayRoutine(freeModeCompleteReward));
    StartCoroutine(SummaryRoutine(false));
}

Coroutine FreeModeManager::SummaryRoutine(bool replay) {
    // Has to stay longer than PayRoutine's wait, because the coin figures reported below are meant
    // to include that payment.
    co_await WaitForSecondsRealtime(2.f);
    RunReport::Set("result", "completed");
    RunReport::Set("side_won", std::to_string(runSideWon));
    RunReport::Set("coins", std::to_string(BrawnManager::Instance().Coins()));
    RunReport::Set("earned", std::to_string(runCoins));
    // An unattended run needs both arguments; it stops here with its report written instead of
    // loading another scene.
    if (LaunchArgs::Has("headless") && LaunchArgs::Has("autopilot")) {
        RunReport::RequestStop();
        co_return;
    }
    // Looked up after the wait, because the manager may have gone in the meantime.
    GamePlayManager* gpm = GamePlayManager::_Instance;
    if (!gpm) co_return;
    if (replay) gpm->chongkai();
    else gpm->openMenu();
}

// --- Time over -----------------------------------------------------------------------------

void FreeModeManager::TimeOver() {
    // A counter above zero means no further offer: the side mission fails straight away.
    if (rewardTimerCounter > 0) {
        closeTimeOverPrompt();
        return;
    }
    // The side missions call this again on later frames while their clock is at zero, so returning
    // here only postpones the offer until the pause ends.
    if (paused()) return;
    // The same repeated calls keep coming while the prompt is up, since zero time scale doesn't
    // stop frames; this keeps them from reopening it.
    if (RewardTimeOverPrompt && RewardTimeOverPrompt->activeSelf()) return;
    Time::setTimeScale(0.f);
    hud::Show(RewardTimeOverPrompt.get(), true);
}

void FreeModeManager::getTimeAndContinue() {
    // Sets the clock on each manager present without asking which mission is running. The values
    // replace what was left, so a clock at -0.02 becomes a full 20 seconds; checkpoints get 10, as
    // theirs covers only the next point.
    if (MissionFreeMode* m = _missionFreeMode.get()) {
        if (auto* a = m->_arrivalMissionManager.get()) a->TimeLeftToReach = 20.f;
        if (auto* c = m->_checkpointMIssionManager.get()) c->TimeLeftToNextCheckpoint = 10.f;
        if (auto* s = m->_speedTrapMissionManager.get()) s->TimeLeftToCompleteMission = 20.f;
        if (auto* g = m->_GiftPointMissionManager.get()) g->TimeLeft = 20.f;
    }
    if (paused()) return;
    Time::setTimeScale(1.f);
    Hide(RewardTimeOverPrompt);
}

void FreeModeManager::closeTimeOverPrompt() {
    // Under a pause the time scale belongs to the pause menu, so it is left alone.
    if (!paused()) Time::setTimeScale(1.f);
    Hide(RewardTimeOverPrompt);
    if (MissionFreeMode* m = _missionFreeMode.get()) {
        // Clearing the flag is enough to end an arrival: the destination's test and Arrived both
        // refuse without it. The other three have a TimeOver that does their own clean-up.
        if (auto* a = m->_arrivalMissionManager.get()) a->isArrivalPoint = false;
        if (auto* c = m->_checkpointMIssionManager.get()) c->TimeOver();
        if (auto* s = m->_speedTrapMissionManager.get()) s->TimeOver();
        if (auto* g = m->_GiftPointMissionManager.get()) g->TimeOver();
        // Comes last, when the managers have already dropped their running state.
        m->FreeModeMissionFaild();
    }
}

void FreeModeManager::WatchForTime() {
    // A video that isn't finished changes nothing here: the prompt stays up with time stopped, and
    // the player can try again or decline.
    AdShow::AdVideo("claim", [this](bool watched) { if (watched) getTimeAndContinue(); }, this);
}

// --- Fuel over -----------------------------------------------------------------------------

void FreeModeManager::FuelOver() {
    // Works like TimeOver: a used-up offer fails at once, a pause postpones it, and an open prompt
    // is not opened twice.
    if (rewardFuelCounter > 0) {
        LowFuelFailure();
        return;
    }
    if (paused()) return;
    if (RewardLowFuelPrompt && RewardLowFuelPrompt->activeSelf()) return;
    Time::setTimeScale(0.f);
    hud::Show(RewardLowFuelPrompt.get(), true);
}

void FreeModeManager::getFuelAndContinue() {
    // Sets the level rather than adding to it, and does so before time runs again, so the next
    // frame no longer starts with an empty tank.
    if (MissionFreeMode* m = _missionFreeMode.get()) m->tank.fuelValue = 30.f;
    if (paused()) return;
    Time::setTimeScale(1.f);
    Hide(RewardLowFuelPrompt);
}

void FreeModeManager::closeFuelOverPrompt() {
    // Time is restored before the failure is reported, so the failure screen takes over from a
    // running flight unless it is paused.
    if (!paused()) Time::setTimeScale(1.f);
    Hide(RewardLowFuelPrompt);
    LowFuelFailure();
}

void FreeModeManager::WatchForFuel() {
    AdShow::AdVideo("claim", [this](bool watched) { if (watched) getFuelAndContinue(); }, this);
}

void FreeModeManager::LowFuelFailure() {
    MissionFreeMode* m = _missionFreeMode.get();
    // Marked before the failed screen is called; from here the offer zones refuse to open, as
    // FreeModeSelectMission::Test checks this flag.
    if (m) m->isMissionFailed = true;
    if (MissionFailedManager* f = MissionFailedManager::_instance)
        f->MissionFailedLowFuel(m ? m->m_aeroplane.get() : nullptr);
}

}  // namespace contrail
