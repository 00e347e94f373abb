/*
 * Runs the parts that both garage pages share, while the derived screens decide what choosing,
 * buying, confirming and going back mean. Update drives it each frame: it takes the camera as soon
 * as one is active, picks the layout, reapplies the start button state, and passes keys on only
 * when no pop-up or prompt is in front. Aircraft, buttons and models are matched by their position
 * in the aircraft list, whereas order_ only says in which row each position is drawn. The camera
 * is borrowed: what TakeCamera changes on it, ReleaseCamera puts back when the page is disabled.
 */
#include "garage/GarageScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "garage/GarageAnimationScript.h"
#include "garage/GarageSwipeRotation.h"
#include "garage/TopBarLink.h"
#include "meta/GetCoinsPanel.h"
#include "panels/MainPanel.h"
#include "panels/UIManager.h"
#include "panels/UiKit.h"
#include "progress/AeroplanesContainer.h"
#include "progress/AircraftContainer.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/FlightServices.h"
#include "services/MainMenuAudioManager.h"

namespace contrail {

using namespace engine;

namespace {
// LayOut and Step both build on these, giving a row pitch of 136, so row 3 starts 408 below the
// top. LayOut moves the buttons without sizing them, so their real height has to match
// kButtonHeight.
constexpr float kButtonHeight = 124.f, kButtonGap = 12.f;
constexpr float kTopBarAnimSeconds = 1.6f;
}  // namespace

// Without a container this yields one shared empty list, so callers need no null check and their
// range checks turn every position away. Nothing may be added to that list, as it is static and
// would keep the entry.
std::vector<AeroplaneObject>& GarageScreen::list() {
    static std::vector<AeroplaneObject> none;
    return aeroplanesContainer ? aeroplanesContainer->Aeroplanes : none;
}

// The pointer goes into the list's own storage, so it must not be kept across a change of the
// list's size. It is null while nothing is chosen (planeActiveIndex is -1).
AeroplaneObject* GarageScreen::selectedAircraft() {
    auto& l = list();
    if (planeActiveIndex < 0 || static_cast<size_t>(planeActiveIndex) >= l.size()) return nullptr;
    return &l[static_cast<size_t>(planeActiveIndex)];
}

bool GarageScreen::promptOpen() const { return lowMoneyPrompt && lowMoneyPrompt->activeSelf(); }

// Record p belongs to aircraft p, so the file and the list must keep the same order. Aircraft
// beyond the last record keep the lock state they have, as does the whole list when there is no
// AircraftContainer.
void GarageScreen::ApplyFileLocks() {
    auto& l = list();
    AircraftContainer* c = AircraftContainer::instance;
    if (!c) return;
    std::vector<AircraftObjectConfig> records = c->getairplaneObjectDatafromJSON();
    for (size_t p = 0; p < l.size(); ++p)
        if (p < records.size()) l[p].isLocked = records[p].isLocked;
}

// Update calls this each frame until it succeeds, so every early return simply means another try
// on the next frame. Once held is set, further calls do nothing; a second run would save the orbit
// pose over the menu's own.
void GarageScreen::TakeCamera() {
    if (pose_.held) return;
    // The menu may switch its camera on only once the page shows: until then there is none.
    if (!cam || !cam->isActiveAndEnabled()) cam = Camera::main();
    Camera* c = cam.get();
    if (!c || !c->isActiveAndEnabled()) return;
    Transform* t = c->transform();
    pose_.held = true;
    pose_.localPosition = t->localPosition();
    pose_.localRotation = t->localRotation();
    pose_.fieldOfView = c->fieldOfView;
    pose_.paused.clear();
    // Whatever else drives this camera (the menu's slow drift) rests while the garage has it.
    for (Behaviour* b : c->gameObject()->GetComponents<Behaviour>()) {
        // Only what is running now gets paused and noted, so that ReleaseCamera does not switch on
        // something that was already off. The camera itself must go on rendering, and the listener
        // stays on as well.
        if (b == c || !b->enabled() || dynamic_cast<AudioListener*>(b)) continue;
        b->setEnabled(false);
        pose_.paused.emplace_back(b);
    }
    if (GarageSwipeRotation* s = m_SwipeRotation.get()) {
        s->cam = c;
        s->setEnabled(true);
        s->ResetRotation();  // onto the aircraft showing, on the next frame
    }
}

// Does nothing unless the camera is held, so it can be called at any time. The orbit is stopped
// and loses its camera before the pose is restored; otherwise its next update would move the
// camera away again.
void GarageScreen::ReleaseCamera() {
    Camera* c = cam.get();
    if (!pose_.held) return;
    pose_.held = false;
    if (GarageSwipeRotation* s = m_SwipeRotation.get()) {
        s->setEnabled(false);
        s->cam = nullptr;
    }
    // If the camera has been destroyed there is no pose to restore. The paused list is then left
    // over, and the next TakeCamera clears it.
    if (!c) return;
    Transform* t = c->transform();
    t->setLocalPosition(pose_.localPosition);
    t->setLocalRotation(pose_.localRotation);
    c->fieldOfView = pose_.fieldOfView;
    for (auto& b : pose_.paused)
        if (b) b->setEnabled(true);
    pose_.paused.clear();
}

void GarageScreen::HideModels() {
    for (auto& m : models)
        if (m) m->SetActive(false);
}

// Does not hide the model shown before; HideModels does that. Only models is range-checked here,
// so modelHomes and the aircraft list must be at least as long.
void GarageScreen::ShowModel(int position) {
    if (position < 0 || static_cast<size_t>(position) >= models.size()) return;
    GameObject* m = models[static_cast<size_t>(position)].get();
    if (!m) return;
    m->SetActive(true);
    if (GarageSwipeRotation* s = m_SwipeRotation.get()) {
        // Focus has to come second: it places the target at once and sets frameCounter to 1, which
        // cancels the reset requested here. The other way round, the next update would place
        // everything again.
        s->ResetRotation();
        s->Focus(m->transform(), modelHomes[static_cast<size_t>(position)],
                 list()[static_cast<size_t>(position)]);
    }
}

void GarageScreen::ShowStatistics(int position) {
    auto& l = list();
    if (position < 0 || static_cast<size_t>(position) >= l.size()) return;
    AeroplaneObject& a = l[static_cast<size_t>(position)];
    if (typeText) typeText->text = flightservices::FanYi(a.Type_ch, a.Type);
    if (nameText) nameText->text = flightservices::FanYi(a.Name_ch, a.Name);
    if (descriptionText) descriptionText->text = flightservices::FanYi(a.Description_ch, a.Description);
    // The ratings count as percentages of a full bar: 75 fills 0.75 of it, and 130 is held at 1.
    // The order must match that of bars.
    const float values[4] = {a.EnginePower, a.Speed, a.Handling, a.Braking};
    for (size_t i = 0; i < bars.size(); ++i)
        if (bars[i]) bars[i]->fillAmount = std::clamp(values[i] / 100.f, 0.f, 1.f);
    if (seatsText) seatsText->text = std::to_string(static_cast<int>(a.Seats));
    if (weightText) weightText->text = std::to_string(static_cast<int>(a.Weight)) + " Kg";
    if (fuelText) fuelText->text = std::to_string(static_cast<int>(a.Fuel)) + " Gal";
    // Marks the shown aircraft as active even if the mission filter had cleared it; the next run
    // that filters sets the flag anew.
    a.isActive = true;
}

void GarageScreen::ShowStartState() {
    if (m_Shine) m_Shine->SetActive(true);
    if (m_LockMode) m_LockMode->SetActive(false);
    if (m_StartButton) m_StartButton->SetActive(true);
    // Update reapplies this flag to the button and the shine each frame, so switching the objects
    // alone would last only until the next update.
    showStartButton = true;
}

// The counterpart of ShowStartState: between them the two keep the lock panel and the start button
// from showing together.
void GarageScreen::ShowLockPanel(int position) {
    auto& l = list();
    if (position < 0 || static_cast<size_t>(position) >= l.size()) return;
    const AeroplaneObject& a = l[static_cast<size_t>(position)];
    if (goldPriceText) goldPriceText->text = std::to_string(a.Gold);
    if (coinPriceText) coinPriceText->text = std::to_string(a.Coins);
    if (m_Shine) m_Shine->SetActive(false);
    if (m_StartButton) m_StartButton->SetActive(false);
    showStartButton = false;
    if (m_LockMode) m_LockMode->SetActive(true);
}

// While the prompt is open, Update gives it the confirm and back keys and holds back the page's
// own actions.
void GarageScreen::ShowLowMoney(const std::string& text, bool offerCoins) {
    Deny();
    if (lowMoneyText) lowMoneyText->text = text;
    if (getCoinsButton) getCoinsButton->SetActive(offerCoins);
    if (lowMoneyPrompt) lowMoneyPrompt->SetActive(true);
}

void GarageScreen::ClosePrompt() {
    if (lowMoneyPrompt) lowMoneyPrompt->SetActive(false);
}

// A derived screen can override this to change the balance that DrawTopBar shows. The fallback
// path of updateTopBar still changes the stored coins directly.
int GarageScreen::CoinBalance() const { return PlayerPrefsHelper::GetCoins(); }

// The prompt closes first, so it is not waiting underneath when the offer goes away. Update
// notices the open panel, pauses the keys and redraws the counters once it has closed.
void GarageScreen::OfferCoins() {
    Click();
    ClosePrompt();
    UIManager::Instance().ShowPanel<GetCoinsPanel>();
}

void GarageScreen::DrawTopBar() {
    if (coinsText) coinsText->text = std::to_string(CoinBalance());
    if (goldText) goldText->text = std::to_string(PlayerPrefsHelper::GetGold());
    // The page's own chips only where no menu frames it with its own.
    const bool own = ITopBar::current == nullptr;
    if (coinsChip) coinsChip->gameObject()->SetActive(own);
    if (goldChip) goldChip->gameObject()->SetActive(own);
    if (MainPanel* frame = UIManager::Instance().GetPanel<MainPanel>()) frame->ChangeCoins();
}

// The amount is given without a sign and reduce supplies it: 500 with reduce set books -500 and
// shows "-500". There is no check against the balance here, so that is up to the caller.
void GarageScreen::updateTopBar(int amount, bool isDiamondtrue, bool reduce) {
    // Inside the menu its own top bar shows the counters and their changes.
    if (ITopBar* bar = ITopBar::current) {
        // On this path the garage does no booking and shows no change text of its own.
        bar->updateTopBar(amount, isDiamondtrue, reduce);
        DrawTopBar();
        return;
    }
    const int signedAmount = reduce ? -amount : amount;
    if (isDiamondtrue)
        PlayerPrefsHelper::SetGold(PlayerPrefsHelper::GetGold() + signedAmount);
    else
        PlayerPrefsHelper::SetCoins(PlayerPrefsHelper::GetCoins() + signedAmount);
    if (Text* t = topBarAnimText.get()) {
        t->text = (reduce ? "-" : "+") + std::to_string(amount) +
                  (isDiamondtrue ? flightservices::FanYi(" 钻石", " gold") : flightservices::FanYi(" 金币", " coins"));
        t->gameObject()->SetActive(true);
        // Update counts this down in unscaled time, so the text also disappears while the game
        // time is stopped. A further change restarts the full period.
        topBarAnimLeft_ = kTopBarAnimSeconds;
    }
    DrawTopBar();
}

// Works by list position, not by row, so a changed display order needs no redraw. It has to be
// called again after a lock state changes.
void GarageScreen::DrawButtons() {
    auto& l = list();
    for (size_t p = 0; p < buttons.size() && p < l.size(); ++p) {
        PlaneButton& b = buttons[p];
        const AeroplaneObject& a = l[p];
        if (b.name) b.name->text = flightservices::FanYi(a.Name_ch, a.Name);
        if (b.type) b.type->text = flightservices::FanYi(a.Type_ch, a.Type);
        if (b.lockIcon) b.lockIcon->SetActive(a.isLocked);
        if (b.state)
            b.state->text = a.isLocked ? std::to_string(a.Coins) + flightservices::FanYi(" 金币", " coins")
                                       : flightservices::FanYi("已拥有", "Owned");
    }
}

// Rows run downwards, hence the negative y: the aircraft in row 2 sits at -272. The sibling index
// follows the row, so the hierarchy matches what is seen. Buttons missing from the order are not
// moved or hidden here.
void GarageScreen::LayOut(const std::vector<int>& order) {
    order_ = order;
    for (size_t i = 0; i < order_.size(); ++i) {
        const size_t p = static_cast<size_t>(order_[i]);
        if (p >= buttons.size() || !buttons[p].rect) continue;
        RectTransform* rt = buttons[p].rect.get();
        rt->anchoredPosition = {0.f, -static_cast<float>(i) * (kButtonHeight + kButtonGap)};
        rt->transform()->SetSiblingIndex(static_cast<int>(i));
    }
    // The height decides how far the list can scroll: five rows give 680, including the gap after
    // the last one.
    if (RectTransform* c = m_Content.get())
        c->sizeDelta = {c->sizeDelta.x, static_cast<float>(order_.size()) * (kButtonHeight + kButtonGap)};
}

// Only records the purchase; taking the price is left to the caller.
void GarageScreen::StoreBought(int position) {
    auto& l = list();
    if (position < 0 || static_cast<size_t>(position) >= l.size()) return;
    AeroplaneObject& a = l[static_cast<size_t>(position)];
    if (AircraftContainer* c = AircraftContainer::instance) {
        if (!c->SaveData(position, AircraftContainer::BoughtRecord(a)))
            Log::Warning("the bought aircraft could not be written to its file yet");
    }
    // The lock is cleared even when the write failed, so the aircraft counts as owned on this
    // page. ApplyFileLocks would later set whatever the file says.
    a.isLocked = false;
    DrawButtons();
}

void GarageScreen::Click() {
    if (MainMenuAudioManager* a = MainMenuAudioManager::_instance) a->PlayButtonClickSound();
}

void GarageScreen::Deny() {
    if (MainMenuAudioManager* a = MainMenuAudioManager::_instance) a->PlayErrorSound();
}

// Moves by rows, not list positions: with the order 3, 0, 2 and aircraft 0 chosen, a step of 1
// picks aircraft 2. If the chosen aircraft is not in the order, either direction goes to the first
// row. At the ends the clamp gives the same row again, so nothing is clicked and no sound plays.
void GarageScreen::Step(int direction) {
    if (order_.empty()) return;
    auto at = std::find(order_.begin(), order_.end(), planeActiveIndex);
    int i = at == order_.end() ? 0 : static_cast<int>(at - order_.begin()) + direction;
    i = std::clamp(i, 0, static_cast<int>(order_.size()) - 1);
    if (order_[static_cast<size_t>(i)] == planeActiveIndex) return;
    Click();
    PlaneClick(order_[static_cast<size_t>(i)]);
    // Keep the chosen button in the scroll view.
    if (RectTransform* c = m_Content.get()) {
        const float y = static_cast<float>(i) * (kButtonHeight + kButtonGap);
        const float view = 720.f;
        float pos = c->anchoredPosition.y;
        if (y < pos) pos = y;
        // Scrolls just far enough to show the whole button: row 6 ends at 816 + 124 = 940, so from
        // the top the content moves to 940 - 720 = 220.
        if (y + kButtonHeight > pos + view) pos = y + kButtonHeight - view;
        c->anchoredPosition = {c->anchoredPosition.x, std::max(0.f, pos)};
    }
}

// Remembers the layout so that Update calls this only on a change. The missing-part check in place
// lets a page leave out any of these panels.
void GarageScreen::ApplyLayout(bool portrait) {
    layout_ = portrait ? 1 : 0;
    auto place = [](const Ref<RectTransform>& rt, Vector2 anchor, Vector2 pos, Vector2 size) {
        if (RectTransform* r = rt.get()) r->Place(anchor, pos, size);
    };
    const Vector2 TL{0, 1}, TR{1, 1}, BC{0.5f, 0}, BR{1, 0};
    // Inside the menu its top bar takes the row under the main panel's chips, on the right.
    const float framed = ITopBar::current ? 50.f : 0.f;
    if (!portrait) {
        place(listPanel, TL, {40, -160}, {470, 880});
        place(statsPanel, TR, {-40, -160 - framed}, {520, 650});
        place(coinsChip, TR, {-330, -44}, {250, 80});
        place(goldChip, TR, {-60, -44}, {250, 80});
        place(keysHint, BR, {-40, 40}, {520, 110});
    } else {
        // Tall: the chips under the title, the list and the statistics side by side above the
        // aircraft, the hint over the buttons.
        place(listPanel, TL, {30, -220 - framed}, {470, 660});
        place(statsPanel, TR, {-30, -220 - framed}, {510, 650});
        place(coinsChip, TR, {-300, -124}, {250, 80});
        place(goldChip, TR, {-30, -124}, {250, 80});
        place(keysHint, BC, {0, 262}, {1000, 80});
    }
    if (keysHint)
        if (Text* t = keysHint->gameObject()->GetComponentInChildren<Text>(true))
            RectTransform::Of(t->gameObject())->sizeDelta = portrait ? Vector2{970, 70} : Vector2{490, 96};
}

// The order matters: camera, layout and counters are served even under a pop-up, while the key
// handling comes last, behind the checks that can end the frame early.
void GarageScreen::Update() {
    if (!pose_.held) TakeCamera();
    // A phone turned upright (or a window made tall) gets the tall layout.
    if (RectTransform* rt = RectTransform::Of(gameObject())) {
        const Vector2 size = rt->rect().size();
        const bool portrait = size.y > size.x;
        // A width of 0 means the page has no size yet, so the choice waits. layout_ starts at -1,
        // which differs from both results, so the first real size always lays the page out; a
        // square one counts as wide.
        if (size.x > 0.f && static_cast<int>(portrait) != layout_) ApplyLayout(portrait);
    }
    if (m_StartButton) m_StartButton->SetActive(showStartButton);
    if (m_Shine) m_Shine->SetActive(showStartButton);
    if (topBarAnimLeft_ > 0.f) {
        topBarAnimLeft_ -= Time::unscaledDeltaTime();
        if (topBarAnimLeft_ <= 0.f && topBarAnimText) topBarAnimText->gameObject()->SetActive(false);
    }
    // A pop-up over the page (the coin offer) has the keys meanwhile; coming back from it,
    // the wallet may have grown.
    UIManager& panels = UIManager::Instance();
    // (The menu's main panel is the frame round the pages, not a pop-up.)
    if (panels.OpenCount() > (panels.IsOpen(MainPanel::kPanelName) ? 1 : 0)) {
        hadPopUp_ = true;
        return;
    }
    if (hadPopUp_) {
        hadPopUp_ = false;
        DrawTopBar();
    }
    // Checked only after the pop-up handling, so a page that leaves its keys to others still gets
    // its counters refreshed.
    if (!handleKeys) return;
    auto pressed = [](const char* key, const char* pad) {
        return Input::GetKeyDown(key) || Gamepad::GetButtonDown(pad);
    };
    // The return below keeps the press that closes the prompt from also confirming, buying or
    // leaving the page in the same frame.
    if (promptOpen()) {
        if (pressed("escape", "b") || pressed("return", "a") || Input::GetKeyDown("space")) {
            Click();
            ClosePrompt();
        }
        return;
    }
    if (pressed("up", "dpup")) Step(-1);
    if (pressed("down", "dpdown")) Step(1);
    // Keys and stick are added up, so opposite inputs cancel out. Steer only adds to a request,
    // which the orbit eases in and lets die away after release.
    if (GarageSwipeRotation* s = m_SwipeRotation.get()) {
        float yaw = 0.f, tilt = 0.f;
        if (Input::GetKey("left") || Gamepad::GetButton("dpleft")) yaw -= 1.f;
        if (Input::GetKey("right") || Gamepad::GetButton("dpright")) yaw += 1.f;
        const Vector2 stick = Gamepad::rightStick();
        yaw += stick.x;
        tilt -= stick.y;
        if (yaw != 0.f || tilt != 0.f) s->Steer(yaw, tilt);
    }
    // One chain, so a frame carries out at most one of these actions, with confirming ahead of
    // buying and going back.
    if (pressed("return", "a") || Input::GetKeyDown("space")) Primary();
    else if (pressed("g", "y")) Buy("Gold");
    else if (pressed("escape", "b")) {
        Click();
        Back();
    }
}

// Returns the page to a neutral state for its next showing; planeActiveIndex and order_ are kept.
// A derived screen that overrides this must still call it, or the camera stays held with its other
// movers switched off.
void GarageScreen::OnDisable() {
    ClosePrompt();
    ReleaseCamera();
    HideModels();
    tempList.clear();
    for (auto& b : buttons)
        if (b.button) b.button->setInteractable(true);
}

}  // namespace contrail
