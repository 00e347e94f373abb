/*
 * Runs what missions have in common: lifecycle, event subscriptions, the single end report, HUD
 * access and the autopilot's flight plan. OnEnable subscribes to the shared event hub and then
 * calls the mission's own hook, Update sends each frame to Track or, once the mission has ended,
 * to EndedUpdate, and OnDisable undoes the subscriptions. A mission ends through Report, directly
 * or after a delay, and the flag it sets is the one Update tests. The HUD helpers look up the
 * GamePlayManager on each call and do nothing, or return null, false or an empty text, when it is
 * gone. The small goal, beacon and checkpoint types at the top hold plain state that a mission
 * advances itself.
 */
#include "missions/MissionScript.h"

#include <cmath>

#include "autopilot/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/CameraFollow.h"
#include "flight/FadeEffect.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "events/Events.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/InputController.h"
#include "flightscene/Checkpoint.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/HintCard.h"
#include "flightscene/Hud.h"
#include "flightscene/Minimap.h"
#include "flightscene/MissionCompleteManager.h"
#include "flightscene/WorldLayout.h"
#include "panels/UiKit.h"
#include "services/AdShow.h"
#include "services/LanguageManager.h"
#include "progress/PlayerPrefsHelper.h"

namespace contrail {

using namespace engine;

// --- small mechanics ----------------------------------------------------------------------------

namespace bank {
// Turns an angle of 0 to 360 into its distance from level, whichever side it leans to: 350 gives
// 10 and 190 gives 170. The angle is not wrapped first, so it must already lie in that range.
float Folded(float a) { return a <= 180.f ? a : 360.f - a; }
// Keeps the side of the lean where Folded drops it: 350 gives -10 and 10 stays 10. Exactly 180
// stays positive, while 181 becomes -179.
float Signed(float a) { return a <= 180.f ? a : a - 360.f; }
float ZAngle(const Transform* t) { return t ? t->eulerAngles().z : 0.f; }
}  // namespace bank

// Counts one star and returns true only for the take that meets the goal, so the caller can reward
// it once. With a total of 3 and a kind other than Any, the first two takes return false, the
// third true, and a fourth still counts but returns false.
bool StarGoal::Take() {
    ++taken;
    const bool before = met;
    // Any is met by the first star; otherwise the count has to equal the total exactly.
    if (kind == Kind::Any) met = true;
    else if (taken == total) met = true;
    return met && !before;
}

// The caller owns t and passes the same variable each frame. It grows by half a unit per unscaled
// second, so one sweep takes about two real seconds even while a hint slows the game down.
void TimingBeacon::Tick(float& t, float unscaledDeltaTime) {
    t += 0.5f * unscaledDeltaTime;
    if (t > 1.f) {
        // Swapping the ends while t returns to 0 makes the pointer turn round where it stands
        // instead of jumping back to the other side. The part of t beyond 1 is dropped.
        std::swap(min, max);
        t = 0.f;
    }
}

// With min -100 and max 100, a t of 0.25 gives -50; after the swap in Tick the same t gives 50, as
// the sweep then runs the other way.
float TimingBeacon::Position(float t) const { return Mathf::Lerp(min, max, t); }
// The limits follow the bar that AddEjectionBar draws: its good window is 66 wide, so half of it
// is 33, and its perfect window is 33 wide, so half is 16.5. Change the widths and these limits
// together, or the hit no longer matches the picture. Whatever is Perfect is also Good, so test
// Perfect first.
bool TimingBeacon::Good(float p) { return -33.2f < p && p < 33.2f; }
bool TimingBeacon::Perfect(float p) { return -16.6f < p && p < 16.6f; }

// The number passed is also the index of the checkpoint due next. Only that one is looked at: a
// later checkpoint flown early does not count, and a finished chain (3 passed of 3) or a lost
// checkpoint gives false.
bool CheckpointChain::InOrder() const {
    if (passed < 0 || passed >= total()) return false;
    const Checkpoint* c = points[static_cast<size_t>(passed)].get();
    return c && c->isChecked;
}

// Moves on by one checkpoint at most per call, and only when the one due has been checked.
// Switching on the next one is left to the caller, through Activate.
bool CheckpointChain::Pass() {
    if (!InOrder()) return false;
    ++passed;
    return true;
}

// An index outside the chain is ignored, so the new passed count can be handed over straight after
// the last checkpoint without a test.
void CheckpointChain::Activate(int index) {
    if (index < 0 || index >= total()) return;
    if (Checkpoint* c = points[static_cast<size_t>(index)].get()) c->gameObject()->SetActive(true);
}

// Goes by position in the list: a lost checkpoint is skipped, and if the first is lost no other
// takes its place.
void CheckpointChain::ShowOnlyFirst() {
    for (int i = 0; i < total(); ++i)
        if (Checkpoint* c = points[static_cast<size_t>(i)].get()) c->gameObject()->SetActive(i == 0);
}

// --- lifecycle ----------------------------------------------------------------------------------

void MissionScript::OnEnable() {
    // The order matters to missions: by the time MissionEnable runs, the hub subscriptions have
    // been made and the minimap has been asked for. The briefing comes last, and only when it is
    // not already open.
    OnEnableParent();
    AttachHub();
    EnsureMinimap();
    MissionEnable();
    // Every mission after the first opens with its briefing.
    if (GamePlayManager* gpm = m_GamePlayManager.get())
        if (PlayerPrefsHelper::getCurrentMission() > 1 && gpm->descriptionPrompt &&
            !gpm->descriptionPrompt->activeSelf())
            gpm->DescriptionOpen();
}

void MissionScript::Start() {
    OnStart();
    MissionStart();
}

void MissionScript::Update() {
    // Report sets this flag after a win too, so it means that the mission is over and not only
    // that it was lost.
    if (isMissionFailed) {
        EndedUpdate();
        return;
    }
    Track();
}

void MissionScript::OnDisable() {
    // The hub goes first, so the mission's handlers are already unsubscribed when MissionDisable
    // tears down what they work on.
    DetachHub();
    MissionDisable();
    OnDisableParent();
}

// Subscribes only to the events whose bits the mission returns from hubEvents(). A new event needs
// its line here and the matching one in DetachHub, otherwise the hub keeps a handler of a disabled
// script.
void MissionScript::AttachHub() {
    Events* hub = Events::_Instance;
    if (!hub) return;
    const unsigned e = hubEvents();
    // The mask is remembered so that DetachHub removes exactly what was added, even if hubEvents()
    // would answer differently by then.
    attached_ = e;
    if (e & StarTake) hub->_starTake.Subscribe(this, &MissionScript::OnStarTake);
    if (e & Speed2x) hub->_speed2xDelegate.Subscribe(this, &MissionScript::OnSpeed2x);
    if (e & Gear) hub->_gearDelegate.Subscribe(this, &MissionScript::OnGear);
    if (e & Break) hub->_breakDelegate.Subscribe(this, &MissionScript::OnBreak);
    if (e & EnemyDestroy) hub->_enemyDestroy.Subscribe(this, &MissionScript::OnEnemyDestroy);
    if (e & ShootMissle) hub->_shootMissle.Subscribe(this, &MissionScript::OnShootMissle);
    if (e & ShootBullet) hub->_shootBullet.Subscribe(this, &MissionScript::OnShootBullet);
    if (e & EnemyFound) hub->_enemyFound.Subscribe(this, &MissionScript::OnEnemyFound);
    if (e & EnemyGone) hub->_enemyGone.Subscribe(this, &MissionScript::OnEnemyGone);
    if (e & ActionButtonPress) hub->_actionButtonPress.Subscribe(this, &MissionScript::OnActionButtonPress);
    if (e & LeftSwipe) hub->_leftSwipe.Subscribe(this, &MissionScript::OnLeftSwipe);
    if (e & RightSwipe) hub->_rightSwipe.Subscribe(this, &MissionScript::OnRightSwipe);
    if (e & RedButton) hub->_redButton.Subscribe(this, &MissionScript::OnRedButton);
    if (e & GreemButton) hub->_greemButton.Subscribe(this, &MissionScript::OnGreemButton);
    if (e & SpeedTrap) hub->freeModespeedTrapPoint.Subscribe(this, &MissionScript::OnSpeedTrap);
}

void MissionScript::DetachHub() {
    Events* hub = Events::_Instance;
    const unsigned e = attached_;
    // Cleared before the hub is tested, so a second call finds nothing to remove, and a hub that
    // has already gone leaves no stale bits behind.
    attached_ = 0;
    if (!hub) return;
    if (e & StarTake) hub->_starTake.Unsubscribe(this, &MissionScript::OnStarTake);
    if (e & Speed2x) hub->_speed2xDelegate.Unsubscribe(this, &MissionScript::OnSpeed2x);
    if (e & Gear) hub->_gearDelegate.Unsubscribe(this, &MissionScript::OnGear);
    if (e & Break) hub->_breakDelegate.Unsubscribe(this, &MissionScript::OnBreak);
    if (e & EnemyDestroy) hub->_enemyDestroy.Unsubscribe(this, &MissionScript::OnEnemyDestroy);
    if (e & ShootMissle) hub->_shootMissle.Unsubscribe(this, &MissionScript::OnShootMissle);
    if (e & ShootBullet) hub->_shootBullet.Unsubscribe(this, &MissionScript::OnShootBullet);
    if (e & EnemyFound) hub->_enemyFound.Unsubscribe(this, &MissionScript::OnEnemyFound);
    if (e & EnemyGone) hub->_enemyGone.Unsubscribe(this, &MissionScript::OnEnemyGone);
    if (e & ActionButtonPress) hub->_actionButtonPress.Unsubscribe(this, &MissionScript::OnActionButtonPress);
    if (e & LeftSwipe) hub->_leftSwipe.Unsubscribe(this, &MissionScript::OnLeftSwipe);
    if (e & RightSwipe) hub->_rightSwipe.Unsubscribe(this, &MissionScript::OnRightSwipe);
    if (e & RedButton) hub->_redButton.Unsubscribe(this, &MissionScript::OnRedButton);
    if (e & GreemButton) hub->_greemButton.Unsubscribe(this, &MissionScript::OnGreemButton);
    if (e & SpeedTrap) hub->freeModespeedTrapPoint.Unsubscribe(this, &MissionScript::OnSpeedTrap);
}

// --- ending -------------------------------------------------------------------------------------

bool MissionScript::Report(bool first, bool second, bool third) {
    // One report per mission: a delayed report still waiting when the mission has already been
    // won or lost must not pay a second time or cover the failed screen.
    if (reported_ || isMissionFailed) return false;
    MissionCompleteManager* m = MissionCompleteManager::_instance;
    // Without a manager nothing is marked as reported, so the call can be repeated later.
    if (!m) return false;
    // Set before the call, so a report made from inside MISSION_COMPLETE is already turned away.
    reported_ = true;
    m->MISSION_COMPLETE(first, second, third, missionIndex());
    // Moves Update over to EndedUpdate from the next frame on, although the mission was completed.
    isMissionFailed = true;
    return true;
}

// Both callables are moved into the coroutine and run only after the wait, so whatever they
// capture must live that long. Either may be empty: without flags nothing is reported.
CoroutineId MissionScript::DelayedReport(float seconds, std::function<void()> evaluate,
                                         std::function<std::array<bool, 3>()> flags) {
    return StartCoroutine(DelayedRoutine(seconds, std::move(evaluate), std::move(flags)));
}

Coroutine MissionScript::DelayedRoutine(float seconds, std::function<void()> evaluate,
                                        std::function<std::array<bool, 3>()> flags) {
    co_await WaitForSeconds(seconds);
    // Runs before the flags are read, so it can still settle the values they return. The report
    // itself may be refused by then, if the mission has ended during the wait.
    if (evaluate) evaluate();
    if (flags) {
        const auto f = flags();
        Report(f[0], f[1], f[2]);
    }
}

// --- texts and HUD ------------------------------------------------------------------------------

std::string MissionScript::Fan(std::string_view ch, std::string_view en) { return AdShow::AdFanYi(ch, en); }

// Takes English first and Chinese second, the reverse of Fan and SetInfo; the types are the same,
// so swapped texts would compile. In Chinese ShowWarning is called twice, and the Chinese text is
// the last one it gets.
void MissionScript::Warning(std::string_view en, std::string_view ch) {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm) return;
    gpm->ShowWarning(std::string(en));
    if (LanguageManager::IsChinese()) gpm->ShowWarning(std::string(ch));
}

void MissionScript::WarningLine(const std::string& text) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) gpm->ShowWarning(text);
}

void MissionScript::ShowClock(bool on) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) {
        // The whole panel is switched when there is one; the bare text is only the fallback.
        if (gpm->TimerUIObject) hud::Show(gpm->TimerUIObject, on);
        else if (gpm->timeUIText) hud::Show(gpm->timeUIText->gameObject(), on);
        // The mission's clock takes the flight clock's place: one clock on the HUD.
        if (Text* flightClock = gpm->missionTimerTextGamePlay.get()) hud::Show(flightClock->gameObject(), !on);
    }
}

void MissionScript::SetClock(const std::string& text) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::SetText(gpm->timeUIText, text);
}

void MissionScript::SetClockColour(const Color& c) {
    if (GamePlayManager* gpm = m_GamePlayManager.get())
        if (Text* t = gpm->timeUIText.get()) t->color = c;
}

void MissionScript::ShowCounter(bool on) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::Show(gpm->LeftBar, on);
}

void MissionScript::SetCounter(std::string_view caption, const std::string& value) {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm) return;
    hud::SetText(gpm->TopLeftBar, caption);
    hud::SetText(gpm->TopLeftBarInfo, value);
}

// Writes the figures and fills the bar to match: 3 of 4 fills it to 0.75. A total of 0 gives an
// empty bar instead of a division by zero.
void MissionScript::SetCounter(std::string_view caption, int done, int total) {
    SetCounter(caption, OverTotal(done, total));
    if (GamePlayManager* gpm = m_GamePlayManager.get())
        gpm->TopLoaderBarFillAmount(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.f);
}

bool MissionScript::startTimer() const {
    const GamePlayManager* gpm = m_GamePlayManager.get();
    return gpm && gpm->startTimer;
}

bool MissionScript::isPause() const {
    const GamePlayManager* gpm = m_GamePlayManager.get();
    return gpm && gpm->isPause;
}

void MissionScript::SetDanger(bool on) {
    if (Minimap::instance) Minimap::instance->danger = on;
}

void MissionScript::SetInfo(std::string_view ch, std::string_view en) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::SetText(gpm->infoText, Fan(ch, en));
}

// The ring is built by the first call that switches it on and is reused afterwards. Switching it
// off before that builds nothing.
void MissionScript::HighlightRadar(bool on) {
    if (!radarHighlight_ && on) {
        GamePlayManager* gpm = m_GamePlayManager.get();
        if (!gpm || !gpm->m_GameUI) return;
        RectTransform* frame = ui::Node("MinimapHighlight", gpm->m_GameUI->transform(), {1.f, 1.f},
                                        {-200, -350}, {360, 360});
        auto* ring = frame->gameObject()->AddComponent<Image>();
        ring->sprite = Sprites::Ring(256, 14);
        ring->color = ui::colours::Accent();
        // The ring lies over the HUD, so it must not catch the touches meant for what is under it.
        ring->raycastTarget = false;
        radarHighlight_ = frame->gameObject();
    }
    if (GameObject* h = radarHighlight_.get()) h->SetActive(on);
}

// Returns null when there is no HUD, and onTap is then dropped without being called. When both
// button texts are empty the card gets an empty caption, without going through the language
// choice.
GameObject* MissionScript::AddHintCard(const std::string& name, Vector2 pos, std::string_view ch,
                                       std::string_view en, std::string_view buttonCh,
                                       std::string_view buttonEn, std::function<void()> onTap) {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm || !gpm->m_GameUI) return nullptr;
    const std::string button = buttonCh.empty() && buttonEn.empty() ? std::string() : Fan(buttonCh, buttonEn);
    return HintCard::Build(gpm->m_GameUI->transform(), name, pos, Fan(ch, en), button, std::move(onTap))
        ->gameObject();
}

void MissionScript::BuildBattlefield(const CombatLayout& combat) {
    GamePlayManager* gpm = m_GamePlayManager.get();
    // Without a builder nothing is made. Without a HUD the builder is still asked, with a null
    // parent for the enemy pointer.
    if (builder) builder->BuildBattlefield(*this, combat, gpm && gpm->m_GameUI ? gpm->m_GameUI->transform() : nullptr);
}

GameObject* MissionScript::AddWarningCard(const std::string& name, Vector2 pos, std::string_view ch,
                                          std::string_view en) {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm || !gpm->m_GameUI) return nullptr;
    return HintCard::BuildWarning(gpm->m_GameUI->transform(), name, pos, Fan(ch, en))->gameObject();
}

void MissionScript::CaptionHealthBar(const std::string& caption) {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm || !gpm->m_GameUI) return;
    // The label is found by its node name, so renaming that node makes this call do nothing.
    if (Transform* t = gpm->m_GameUI->transform()->FindDeep("HealthCaption"))
        if (Text* text = t->GetComponent<Text>()) {
            text->text = caption;
            text->fontSize = 18;
            if (RectTransform* rt = RectTransform::Of(t->gameObject())) rt->sizeDelta = {112, 34};
        }
}

/// The balance bar across the top of the screen: a red track with a green middle and a pointer
/// that slides along it (the timing beacon of the ejections uses the same bar).
void MissionScript::AddSpecialBar() {
    // This bar and the one from AddEjectionBar share the SpecialBarUIObject slot, so whichever is
    // built first stays and the other is not built. It starts hidden until ShowSpecialBar.
    GamePlayManager* g = m_GamePlayManager.get();
    if (!g || !g->m_GameUI || g->SpecialBarUIObject) return;
    GamePlayManager& gpm = *g;
    Transform* hud = g->m_GameUI->transform();
    Image* track = ui::Card("SpecialBar", hud, {0.5f, 1.f}, {0, -150}, {372, 34}, Color::FromHex(0xE5484D, 0.85f), 12);
    track->raycastTarget = false;
    Image* good = ui::Card("Good", track->transform(), {0.5f, 0.5f}, {0, 0}, {66, 34}, Color::FromHex(0x34C77B, 0.95f), 6);
    good->raycastTarget = false;
    Image* perfect = ui::Card("Perfect", track->transform(), {0.5f, 0.5f}, {0, 0}, {33, 34}, Color::FromHex(0xFFD54A), 6);
    perfect->raycastTarget = false;
    perfect->gameObject()->SetActive(false);
    // SpecialBarPointer looks for a direct child with this name, in either kind of bar, so keep
    // the name and the level.
    RectTransform* pointer = ui::Node("Pointer", track->transform(), {0.5f, 0.5f}, {0, 0}, {10, 60});
    ui::Rect(pointer->transform(), Color::white())->raycastTarget = false;
    track->gameObject()->SetActive(false);
    gpm.SpecialBarUIObject = track->gameObject();
    gpm.perfectEject = perfect->gameObject();
    // Here the slot holds the green middle, while AddEjectionBar puts its pointer there. Use
    // SpecialBarPointer to reach the pointer of this bar.
    gpm.MultiUseLoaderBar = good;
}

Image* MissionScript::AddDangerScreen() {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm || !gpm->m_GameUI) return nullptr;
    RectTransform* rt = ui::Fill("DangerScreen", gpm->m_GameUI->transform());
    // The alpha is 0, so the red sheet is invisible until the caller raises it on the returned
    // image.
    Image* img = ui::Rect(rt->transform(), Color{0.9f, 0.1f, 0.12f, 0.f});
    // It fills the screen, so catching touches would block the controls even while it cannot be
    // seen.
    img->raycastTarget = false;
    // As the first sibling it is drawn behind the rest of the HUD, which stays readable over the
    // red.
    rt->transform()->SetAsFirstSibling();
    return img;
}

void MissionScript::SetCounterValue(const std::string& value) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::SetText(gpm->TopLeftBarInfo, value);
}

void MissionScript::SetCounterColour(const Color& c) {
    if (GamePlayManager* gpm = m_GamePlayManager.get())
        if (Text* t = gpm->TopLeftBarInfo.get()) t->color = c;
}

void MissionScript::SetCounterFill(float fill) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) gpm->TopLoaderBarFillAmount(fill);
}

void MissionScript::ShowCounterBar(const Color& colour) {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm) return;
    if (gpm->GreenBarUIObject)
        if (Image* img = gpm->GreenBarUIObject->GetComponent<Image>()) img->color = colour;
    hud::Show(gpm->m_CheckpointsText ? gpm->m_CheckpointsText->gameObject() : nullptr, true);
    if (gpm->RedBarImage) hud::Show(gpm->RedBarImage->gameObject(), true);
    hud::Show(gpm->GreenBarUIObject, true);
    hud::Show(gpm->LeftBar, true);
    // The bar starts full; SetCounterFill lowers it from there.
    gpm->TopLoaderBarFillAmount(1.f);
}

void MissionScript::HideClockPanel() {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::Show(gpm->TimerUIObject, false);
}

void MissionScript::ShowEmergencyTimer(bool on) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::Show(gpm->emergencyTimer, on);
}

void MissionScript::SetEmergencyTimer(const std::string& text) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::SetText(gpm->emergencyTimerText, text);
}

std::string MissionScript::InfoLine() const {
    const GamePlayManager* gpm = m_GamePlayManager.get();
    return gpm ? hud::GetText(gpm->infoText.get()) : std::string();
}

void MissionScript::OpenInfo() {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) gpm->infoButton();
}

void MissionScript::ShowSpecialBar(bool on) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::Show(gpm->SpecialBarUIObject, on);
}

Transform* MissionScript::SpecialBarPointer() const {
    const GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm || !gpm->SpecialBarUIObject) return nullptr;
    return gpm->SpecialBarUIObject->transform()->Find("Pointer");
}

void MissionScript::ShowPerfectMark(bool on) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::Show(gpm->perfectEject, on);
}

// Can be called again: a bar that exists is not rebuilt, and the call just returns the transform
// kept in MultiUseLoaderBar. The caller moves that with the position from TimingBeacon.
RectTransform* MissionScript::AddEjectionBar() {
    GamePlayManager* g = m_GamePlayManager.get();
    if (!g) return nullptr;
    GamePlayManager& gpm = *g;
    if (!gpm.SpecialBarUIObject && gpm.m_GameUI) {
        Transform* hud = gpm.m_GameUI->transform();
        // Top centre: the aircraft fills the bottom of the view.
        Image* bar = ui::Card("SpecialBar", hud, {0.5f, 1.f}, {0, -150}, {360, 44}, ui::colours::CardSolid(), 18);
        // The widths 66 here and 33 below are the ones TimingBeacon's Good and Perfect test,
        // measured from the centre of the bar.
        ui::Card("GoodWindow", bar->transform(), {0.5f, 0.5f}, {0, 0}, {66, 36}, Color::FromHex(0xF2C94C, 0.9f), 6);
        Image* perfect = ui::Card("PerfectWindow", bar->transform(), {0.5f, 0.5f}, {0, 0}, {33, 36}, Color::FromHex(0x34C77B), 6);
        Image* pointer = ui::Card("Pointer", bar->transform(), {0.5f, 0.5f}, {0, 0}, {8, 56}, Color::white(), 3);
        ui::LabelAt("Caption", bar->transform(), {0.5f, 0.f}, {0, -36}, {520, 40}, ui::Tr("在绿色区域弹射！", "Eject in the green!"), 28,
                    Color::white(), ui::kCentre, true);
        gpm.SpecialBarUIObject = bar->gameObject();
        gpm.perfectEject = perfect->gameObject();
        gpm.MultiUseLoaderBar = pointer;
        bar->gameObject()->SetActive(false);
    }
    return gpm.MultiUseLoaderBar ? gpm.MultiUseLoaderBar->GetComponent<RectTransform>() : nullptr;
}

// The buttons stay on screen but no longer respond. One that is missing or has no Selectable is
// passed over.
void MissionScript::LockWeapons() {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm) return;
    for (GameObject* go : {gpm->ShootButton.get(), gpm->MissileSelect.get(), gpm->bulletSelect.get()})
        if (go)
            if (auto* s = go->GetComponent<Selectable>()) s->setInteractable(false);
}

void MissionScript::ShowRaceCountdown(const RaceCountdown& c) {
    GamePlayManager* gpm = m_GamePlayManager.get();
    Text* t = gpm ? gpm->RaceCountDown.get() : nullptr;
    if (!t) return;
    // Meant to be called repeatedly: the object is switched only when its visibility changes, and
    // a hidden countdown leaves its text alone.
    if (t->gameObject()->activeSelf() != c.visible()) t->gameObject()->SetActive(c.visible());
    if (!c.visible()) return;
    t->text = c.Text();
    t->raycastTarget = c.catchesTouches();
}

void MissionScript::SetActionCaption(const std::string& text) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::SetText(gpm->dropButtonText, text);
}

void MissionScript::AnimateActionButton(bool on) {
    if (GamePlayManager* gpm = m_GamePlayManager.get())
        if (GameObject* b = gpm->ActionButton.get())
            if (auto* a = b->GetComponent<Animator>()) a->setEnabled(on);
}

GameObject* MissionScript::ShownActionButton() const {
    const GamePlayManager* gpm = m_GamePlayManager.get();
    GameObject* b = gpm ? gpm->ActionButton.get() : nullptr;
    // Tests the whole hierarchy, so a button that is on but sits under a hidden HUD also gives
    // null.
    return b && b->activeInHierarchy() ? b : nullptr;
}

GameObject* MissionScript::PressablePauseButton() const {
    const GamePlayManager* gpm = m_GamePlayManager.get();
    return gpm && gpm->pauseBtn && gpm->pauseAvailable() ? gpm->pauseBtn->gameObject() : nullptr;
}

void MissionScript::ShowGunSight(bool on) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::Show(gpm->crossHairBullet, on);
}

void MissionScript::ShowFighterSight(bool on) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::Show(gpm->FighterCrossHairUIObject, on);
}

void MissionScript::ShowHud(bool on) {
    if (GamePlayManager* gpm = m_GamePlayManager.get(); gpm && gpm->m_GameUI) hud::Show(gpm->m_GameUI, on);
}

Transform* MissionScript::HudRoot() const {
    const GamePlayManager* gpm = m_GamePlayManager.get();
    return gpm && gpm->m_GameUI ? gpm->m_GameUI->transform() : nullptr;
}

ICameraRig* MissionScript::CameraRig() const {
    const GamePlayManager* gpm = m_GamePlayManager.get();
    return gpm ? gpm->_cameraFollowScript : nullptr;
}

// Returns false when the camera rig is not a CameraFollow or has no fade effect, so the caller
// knows that no fade was started and must not wait for one.
bool MissionScript::FadeScreen(float rate) {
    auto* rig = dynamic_cast<CameraFollow*>(CameraRig());
    FadeEffect* fade = rig ? rig->_fadeEffect.get() : nullptr;
    if (!fade) return false;
    fade->fadeTime = rate;
    // Put back to 0 before setFade, so a second fade does not carry on from where the last one
    // stopped.
    fade->phase = 0.f;
    fade->setFade();
    return true;
}

GameObject* MissionScript::BigFuelGauge() const {
    const GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm || !gpm->FuelNeedleBig) return nullptr;
    // The gauge is reached as the parent of its needle, here and in ShowFuelGauge, so the needle
    // must stay a direct child of the gauge.
    Transform* meter = gpm->FuelNeedleBig->transform()->parent();
    return meter ? meter->gameObject() : nullptr;
}

void MissionScript::SetFuelGauge(float percent, bool animated) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) gpm->FuelMeter(percent, animated);
}

void MissionScript::ShowFuelGauge() {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm || !gpm->FuelNeedle) return;
    if (Transform* gauge = gpm->FuelNeedle->transform()->parent()) hud::Show(gauge->gameObject(), true);
}

void MissionScript::ShowRefuelDone(float seconds) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) gpm->setRefuelDonePrompt(seconds);
}

void MissionScript::UseFreeFlightButtons() {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm) return;
    hud::Show(gpm->GamePlayPauseButtons.get(), false);
    hud::Show(gpm->FreeModePauseButtons.get(), true);
    hud::Show(gpm->objectiveButtonUI.get(), false);
}

void MissionScript::ReleaseBrake() {
    // Break is called only when the brake is on, so releasing it twice has no further effect.
    if (GamePlayManager* gpm = m_GamePlayManager.get(); gpm && gpm->isBreak) gpm->Break(false);
}

void MissionScript::SetGearSwitch(bool down) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::SetToggle(gpm->GearButton, down);
}

// Moves only the switch, without notifying its listeners, so the brake itself stays as it was.
// ReleaseBrake is the call that changes the brake.
void MissionScript::ReleaseBrakeSwitch() {
    if (GamePlayManager* gpm = m_GamePlayManager.get(); gpm && gpm->BreakUIObject)
        if (Toggle* t = gpm->BreakUIObject->GetComponent<Toggle>()) t->SetIsOnWithoutNotify(false);
}

void MissionScript::ShowGearButton(bool on) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::Show(gpm->GearUIObject, on);
}

void MissionScript::ShowSpeedButtons(bool on) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::Show(gpm->speedButtonUI, on);
}

void MissionScript::ShowFlightData(bool on) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::Show(gpm->MainHUD_UI, on);
}

// Returns false only when there is no manager yet, so the caller can try again on a later frame.
bool MissionScript::HideTrainingHud() {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm) return false;
    for (GameObject* part : {gpm->ThrottleInput.get(), gpm->MainHUD_UI.get(), gpm->CameraButtonUI.get(),
                             gpm->speedButtonUI.get(), gpm->InfoButtonUI.get(), gpm->PauseButtonUI.get(),
                             gpm->objectiveButtonUI.get()})
        hud::Show(part, false);
    return true;
}

void MissionScript::ShowThrottle(bool on) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::Show(gpm->ThrottleInput, on);
}

void MissionScript::ApplyControlScheme() {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) gpm->SelectControlScheme();
}

void MissionScript::SetExploded() {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) gpm->isExploded = true;
}

bool MissionScript::GearDown() const {
    const GamePlayManager* gpm = m_GamePlayManager.get();
    return gpm && gpm->isGearOn;
}

void MissionScript::EnsureMinimap() {
    // The minimap is shared through its static instance, so one that exists is kept whoever built
    // it.
    if (Minimap::instance) return;
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (gpm && gpm->m_GameUI) Minimap::Build(gpm->m_GameUI->transform());
}

// --- time ---------------------------------------------------------------------------------------

CoroutineId MissionScript::SlowMotion(float realSeconds) { return StartCoroutine(SlowRoutine(realSeconds)); }

// The wait counts real time; in scaled time, one second at a scale of 0.1 would last ten. The
// scale is put back by the last line, so the coroutine has to run to its end.
Coroutine MissionScript::SlowRoutine(float realSeconds) {
    Time::setTimeScale(0.1f);
    co_await WaitForSecondsRealtime(realSeconds);
    Time::setTimeScale(1.f);
}

// With skipWhilePaused set, a hint raised during a pause still appears but leaves the time scale
// alone, so the game does not start moving behind the pause. HideHint follows the same rule.
void MissionScript::ShowHint(GameObject* hint, float scale, bool skipWhilePaused) {
    if (hint) hint->SetActive(true);
    if (!(skipWhilePaused && isPause())) Time::setTimeScale(scale);
}

void MissionScript::HideHint(GameObject* hint, bool skipWhilePaused) {
    if (hint) hint->SetActive(false);
    if (!(skipWhilePaused && isPause())) Time::setTimeScale(1.f);
}

// --- health -------------------------------------------------------------------------------------

float MissionScript::Health() const { return _controller ? _controller->HEALTH : 100.f; }

// Limits health to 0 to 100: 130 becomes 100 and -5 becomes 0. Without a controller the value is
// dropped, and Health() answers 100. The bar is not redrawn here; ShowHealth does that.
void MissionScript::SetHealth(float v) {
    if (_controller) _controller->HEALTH = Mathf::Clamp(v, 0.f, 100.f);
}

void MissionScript::ShowHealth() {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm) return;
    hud::Show(gpm->LoaderBarUIObject, true);
    gpm->LoaderBarFillAmount(Health() / 100.f);
}

void MissionScript::SetBar(float fill, const std::string& figure) {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm) return;
    gpm->LoaderBarFillAmount(fill);
    // An empty figure leaves the number beside the bar as it was, so the fill can change alone.
    if (!figure.empty()) hud::SetText(gpm->healthPercentage, figure);
}

void MissionScript::SetHealthFigure(const std::string& figure) {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::SetText(gpm->healthPercentage, figure);
}

// --- the autopilot's flight ---------------------------------------------------------------------

bool MissionScript::PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) {
    const MissionLayout& L = layout;
    // Tested before the pilot is touched: a layout without a course or a landing returns false and
    // leaves the autopilot's plan as it was.
    if (!L.found || !L.landing.set) return false;
    const world::Layout& w = world::Get();
    // The layout's own speed wins when it is above 0; otherwise the world's cruise speed is used.
    // The approach speed further down comes from the world in either case.
    const float cruiseSpeed = L.cruiseSpeed > 0.f ? L.cruiseSpeed : w.cruiseSpeed;
    std::vector<Autopilot::Waypoint> route;
    // The route is already in world coordinates and flying order, so the points are copied without
    // conversion, each at the same speed.
    for (const Vector3& p : L.route) {
        Autopilot::Waypoint wp;
        wp.position = p;
        wp.speed = cruiseSpeed;
        // Close enough to fly through a ring or a star, not so close that a small miss
        // sends the aircraft round again.
        wp.radius = 45.f;
        route.push_back(wp);
    }
    Autopilot::Runway landing;
    landing.threshold = L.landing.threshold;
    landing.direction = L.landing.direction;
    landing.length = L.landing.length;
    landing.finalLength = L.landing.finalLength;
    landing.approachSpeed = w.approachSpeed;
    // Route, landing and stopping settings are all handed over before FlyRoute or TakeOff starts
    // the flight, so the pilot never sets off with half a plan.
    pilot.SetRoute(route);
    pilot.LandOn(landing);
    pilot.stopAt = L.landing.stopAt;
    pilot.rolloutDeceleration = 6.f;
    // An aircraft already flying joins the route at once; only one on the ground needs a departure
    // runway.
    if (plane.isInAir) {
        pilot.FlyRoute();
    } else {
        // The take-off runs along the aircraft's own heading from where it stands.
        Autopilot::Runway departure;
        departure.direction = plane.transform()->forward();
        // Places the threshold 60 behind the aircraft: one standing at z 100 and facing along z
        // gets a threshold at z 40. This stands in for a real runway when the layout's frame is
        // not a known airport.
        departure.threshold = plane.transform()->position() - departure.direction * 60.f;
        departure.threshold.y = plane.transform()->position().y - 1.f;
        // A known airport replaces the line guessed from the aircraft, including its height, and
        // also sets the length. Otherwise the length keeps the default of Autopilot::Runway.
        if (const world::Airport* a = w.FindAirport(L.frame)) {
            departure.threshold = a->threshold();
            departure.direction = a->direction();
            departure.length = a->length;
        }
        pilot.TakeOff(departure);
    }
    return true;
}

}  // namespace contrail
