#pragma once
// The frame every mission script shares: the lifecycle around the base set-up, the hub events as
// virtual handlers, scoring and the single report, the clock and the counter panel, messages in
// both languages, slow motion and tutorial hints, and the small mechanics that recur from mission
// to mission (the bank-angle fold, the timing beacon, checkpoint chains, health).
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "autopilot/MissionAutopilot.h"
#include "flightscene/MissionSpecs.h"
#include "missions/MissionLayout.h"
#include "missions/MissionTable.h"
#include "missions/RaceCountdown.h"
#include "missions/TimeFormate.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}

namespace contrail {

class Checkpoint;
class ICameraRig;

/// The aircraft's roll read as the z Euler angle in degrees (0 to 360), folded or signed.
namespace bank {
/// a if a <= 180, else 360 - a.
float Folded(float a);
/// a if a <= 180, else a - 360.
float Signed(float a);
/// The z Euler angle of `t`, in [0, 360).
float ZAngle(const engine::Transform* t);
}  // namespace bank

/// A star goal: all stars (the count must become equal to the scene's star count) or any star
/// (the first pickup).
struct StarGoal {
    enum class Kind { All, Any };
    Kind kind = Kind::All;
    int total = 0;  // the scene's star count
    int taken = 0;
    bool met = false;
    /// One pickup; true when the goal became met with it.
    bool Take();
};

/// The swinging pointer of the ejection missions' timing bar. Its phase `t` belongs to the
/// script class, so every instance of one class swings in step.
struct TimingBeacon {
    float min = -166.f, max = 166.f;
    /// Advances the shared phase by half the real frame time; at the end of a sweep the ends
    /// swap and the phase starts again.
    void Tick(float& t, float unscaledDeltaTime);
    float Position(float t) const;
    /// Strictly inside the middle fifth of the bar.
    static bool Good(float p);
    /// Strictly inside the middle tenth.
    static bool Perfect(float p);
};

/// An ordered list of checkpoints flown one after the other.
class CheckpointChain {
public:
    std::vector<engine::Ref<Checkpoint>> points;
    int passed = 0;

    int total() const { return static_cast<int>(points.size()); }
    /// The checkpoint at the current position has been passed (a report of any other one is a
    /// pass out of order).
    bool InOrder() const;
    /// Counts a pass; returns false when it was out of order (nothing is counted then).
    bool Pass();
    /// Switches on the checkpoint at `index` (the next one to fly).
    void Activate(int index);
    /// Only the first checkpoint switched on; the others wait their turn.
    void ShowOnlyFirst();
    bool done() const { return passed >= total(); }
};

class MissionScript : public MissionSpecs, public AutopilotPlan {
public:
    /// The mission's data file, as its builder was given it.
    MissionLayout layout;
    /// The scene's builders, for what the script builds as it starts.
    CourseBuilder* builder = nullptr;

    /// For a script's builder: adds script `S` to the mission object and gives it its layout.
    template <class S>
    static S* Add(const MissionBuild& b) {
        S* s = b.missionObject.AddComponent<S>();
        s->layout = b.layout;
        s->builder = &b.course;
        return s;
    }

    /// Hub events a script listens to.
    enum Hub : unsigned {
        StarTake = 1u << 0,
        Speed2x = 1u << 1,
        Gear = 1u << 2,
        Break = 1u << 3,
        EnemyDestroy = 1u << 4,
        ShootMissle = 1u << 5,
        ShootBullet = 1u << 6,
        EnemyFound = 1u << 7,
        EnemyGone = 1u << 8,
        ActionButtonPress = 1u << 9,
        LeftSwipe = 1u << 10,
        RightSwipe = 1u << 11,
        RedButton = 1u << 12,
        GreemButton = 1u << 13,
        SpeedTrap = 1u << 14,
    };

    /// The hub events this script attaches to when it is enabled.
    virtual unsigned hubEvents() const { return 0; }

    // Lifecycle: the engine's hooks run the frame; scripts fill in the steps.
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Hub handlers.
    virtual void OnStarTake() {}
    virtual void OnSpeed2x() {}
    virtual void OnGear(bool down) { (void)down; }
    virtual void OnBreak(bool on) { (void)on; }
    virtual void OnEnemyDestroy() {}
    virtual void OnShootMissle() {}
    virtual void OnShootBullet() {}
    virtual void OnEnemyFound(engine::GameObject* enemy) { (void)enemy; }
    virtual void OnEnemyGone(engine::GameObject* enemy) { (void)enemy; }
    virtual void OnActionButtonPress() {}
    virtual void OnLeftSwipe() {}
    virtual void OnRightSwipe() {}
    virtual void OnRedButton() {}
    virtual void OnGreemButton() {}
    virtual void OnSpeedTrap(engine::Transform* trap) { (void)trap; }

    /// Reports the mission won with its three objectives; only the first report of a mission
    /// counts. False when it did not report (already ended, or no result screen).
    bool Report(bool first, bool second, bool third);
    /// Reports after `seconds` of game time: variant (a) sets objective 1 first and evaluates
    /// the goals when the wait is over; variant (b) reports the flags as they are then.
    engine::CoroutineId DelayedReport(float seconds, std::function<void()> evaluate,
                                      std::function<std::array<bool, 3>()> flags);

    /// The current language's text of a pair.
    static std::string Fan(std::string_view ch, std::string_view en);
    /// The warning line in the player's language.
    void Warning(std::string_view en, std::string_view ch);
    /// One warning line, as it stands.
    void WarningLine(const std::string& text);

    // The HUD.
    void ShowClock(bool on);
    void SetClock(const std::string& text);
    void SetClockColour(const engine::Color& c);
    void ShowCounter(bool on);
    void SetCounter(std::string_view caption, const std::string& value);
    /// The counter as "done/total", with its bar filled to the same share.
    void SetCounter(std::string_view caption, int done, int total);
    static std::string OverTotal(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }
    /// The flight scene's clock has started (the opening sweep is over).
    bool startTimer() const;
    bool isPause() const;
    /// Raises the radar's danger flag.
    void SetDanger(bool on);
    /// The mission's line on the info panel.
    void SetInfo(std::string_view ch, std::string_view en);
    /// A ring around the radar, for the lesson that explains it.
    void HighlightRadar(bool on);
    /// A hidden tutorial card on the HUD, `pos` from the screen's centre. With a button text it
    /// waits for its button, which calls `onTap`; show and hide it with ShowHint and HideHint.
    engine::GameObject* AddHintCard(const std::string& name, engine::Vector2 pos, std::string_view ch,
                                    std::string_view en, std::string_view buttonCh = {},
                                    std::string_view buttonEn = {}, std::function<void()> onTap = {});
    /// A hidden red warning card (an emergency), `pos` from the screen's centre.
    engine::GameObject* AddWarningCard(const std::string& name, engine::Vector2 pos, std::string_view ch,
                                       std::string_view en);
    /// The caption of the health bar, for what it measures in this mission (comfort, goods).
    void CaptionHealthBar(const std::string& caption);
    /// A red veil over the whole view, clear until the mission makes it blink.
    engine::Image* AddDangerScreen();
    /// The bar across the top of the screen with a pointer that slides along it ("Pointer"), a
    /// green middle fifth and a perfect middle tenth: the wing walker's balance and the
    /// ejection's timing beacon. Built once, hidden until shown.
    void AddSpecialBar();
    /// Only the counter's figure.
    void SetCounterValue(const std::string& value);
    /// The counter's figure in `c` (the follow mission's too-far warning).
    void SetCounterColour(const engine::Color& c);
    /// The counter's bar filled to `fill`, 0 to 1, without touching its texts.
    void SetCounterFill(float fill);
    /// The counter panel with its bar shown, the bar in `colour` and filled.
    void ShowCounterBar(const engine::Color& colour);
    /// Hides the mission clock's panel only (the flight clock stays as it is).
    void HideClockPanel();
    /// The red emergency banner under the clock, and its text.
    void ShowEmergencyTimer(bool on);
    void SetEmergencyTimer(const std::string& text);
    /// The mission's line on the info panel as it stands (for the autopilot's reading).
    std::string InfoLine() const;
    /// Opens the info panel, as the player's info button does.
    void OpenInfo();
    /// The special bar (AddSpecialBar or AddEjectionBar) shown or hidden.
    void ShowSpecialBar(bool on);
    /// The pointer that slides along the special bar (nullptr before the bar is built).
    engine::Transform* SpecialBarPointer() const;
    /// The perfect mark in the middle of the special bar.
    void ShowPerfectMark(bool on);
    /// The ejection's timing bar of the fights: a dark track with a gold window, a green perfect
    /// mark and a white pointer, captioned. Built once, hidden until shown. Returns its pointer.
    engine::RectTransform* AddEjectionBar();
    /// The fire, missile and gun buttons stay on screen but do not react (a fight won with the
    /// aircraft itself).
    void LockWeapons();
    /// The race's start countdown shown this frame, or hidden once it is over.
    void ShowRaceCountdown(const RaceCountdown& c);
    /// The caption above the action button (what a press will do).
    void SetActionCaption(const std::string& text);
    /// The action button's pulsing animation.
    void AnimateActionButton(bool on);
    /// The action button while it is on screen (nullptr when hidden), for the autopilot's finger.
    engine::GameObject* ShownActionButton() const;
    /// The pause button while the game may be paused (nullptr otherwise), for the same finger.
    engine::GameObject* PressablePauseButton() const;
    /// The gun's cross-hair and the fighter's sight.
    void ShowGunSight(bool on);
    void ShowFighterSight(bool on);
    /// The whole flight HUD shown or hidden (hidden for a closing fly-by).
    void ShowHud(bool on);
    /// The HUD's root, for a mission's own panels (nullptr without a HUD).
    engine::Transform* HudRoot() const;
    /// The flight scene's camera rig (nullptr without one), for a mission's own shots.
    ICameraRig* CameraRig() const;
    /// Darkens the screen and clears it again, the dark at its deepest after about
    /// 1.6 / `rate` seconds, to hide a cut of the camera. False without a screen to fade.
    bool FadeScreen(float rate);
    /// The big fuel gauge the refuelling mission shows (nullptr without one); the fuel gauge's
    /// needle at `percent`.
    engine::GameObject* BigFuelGauge() const;
    void SetFuelGauge(float percent, bool animated);
    /// The fuel gauge shown (free flight burns fuel), and the "refuelled" prompt for `seconds`.
    void ShowFuelGauge();
    void ShowRefuelDone(float seconds);
    /// The pause panel's free-flight buttons instead of a mission's, and no objectives button.
    void UseFreeFlightButtons();
    /// Lets go of the brake if it is on.
    void ReleaseBrake();
    /// The training's widgets: the gear switch (its listeners hear it), the brake switch released
    /// without telling anyone, and the parts of the HUD it shows as lessons come.
    void SetGearSwitch(bool down);
    void ReleaseBrakeSwitch();
    void ShowGearButton(bool on);
    void ShowSpeedButtons(bool on);
    void ShowFlightData(bool on);
    /// Hides what the training brings back lesson by lesson: the throttle, the flight data, the
    /// camera, double-speed, info, pause and objectives buttons. False without a flight HUD.
    bool HideTrainingHud();
    void ShowThrottle(bool on);
    /// The stick or tilt controls, as the stored choice says.
    void ApplyControlScheme();
    /// The aircraft has blown up (the HUD and the camera play the crash).
    void SetExploded();
    /// The player's gear is down.
    bool GearDown() const;
    /// The enemy side with `combat`'s circuits and missile sites.
    void BuildBattlefield(const CombatLayout& combat);

    /// Time scale 0.1 for `realSeconds` of real time, then 1.
    engine::CoroutineId SlowMotion(float realSeconds);
    /// A tutorial hint: shows `hint` and slows the game to `scale` (unless `skipWhilePaused`
    /// and the game is paused) until HideHint.
    void ShowHint(engine::GameObject* hint, float scale, bool skipWhilePaused = false);
    void HideHint(engine::GameObject* hint, bool skipWhilePaused = false);

    /// The aircraft's health, 0 to 100 (100 without an aircraft).
    float Health() const;
    void SetHealth(float v);
    /// Shows the health bar filled to HEALTH / 100.
    void ShowHealth();
    /// The health bar (or what it measures in this mission: goods, comfort, time) filled to
    /// `fill`, 0 to 1, with `figure` beside it, or the fill in per cent when none is given.
    void SetBar(float fill, const std::string& figure = {});
    /// Only the figure beside the health bar.
    void SetHealthFigure(const std::string& figure);

    /// The radar minimap of the HUD (built on first use).
    void EnsureMinimap();

    /// The autopilot's flight: by default the layout's (the take-off or the air start, the
    /// route through checkpoints and stars, the landing and the stop). A script with a flight
    /// of its own overrides it, and FlyStep for its own moments.
    bool PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) override;

protected:
    /// After the base set-up, with the hub attached.
    virtual void MissionEnable() {}
    /// First frame, after the base's OnStart.
    virtual void MissionStart() {}
    /// Every frame while running.
    virtual void Track() {}
    /// Every frame once ended (a few scripts keep a display alive).
    virtual void EndedUpdate() {}
    virtual void MissionDisable() {}

    bool reported_ = false;

private:
    void AttachHub();
    void DetachHub();
    engine::Coroutine DelayedRoutine(float seconds, std::function<void()> evaluate,
                                     std::function<std::array<bool, 3>()> flags);
    engine::Coroutine SlowRoutine(float realSeconds);
    unsigned attached_ = 0;
    engine::Ref<engine::GameObject> radarHighlight_;
};

}  // namespace contrail
