/*
 * Runs a fixed sequence of rings in which the smoke has to suit the ring. The count in passed ties
 * it together: it is the index of the next ring for CheckPointTriger, for the distance check in
 * Track and for the autopilot in FlyStep. The smoke buttons go through the flight scene's manager,
 * while OnGreemButton and OnRedButton switch the trails and set isGreen, which CheckPointTriger
 * tests. Build has to fill the ring lists before any of this runs.
 */
#include "missions/Mission32_copy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UI.h"
#include "engine/ui/Image.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/Checkpoint.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/FlightSceneLinks.h"
#include "panels/UiKit.h"
#include "art/ArtCommon.h"
#include "engine/render/MeshBuilder.h"
#include "engine/storage/Json.h"

namespace contrail {

MissionSpecs* Mission32_copy::Build(const MissionBuild& b) {
    const MissionLayout& L = b.layout;
    auto* s = Add<Mission32_copy>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, L, false);
    for (Checkpoint* cp : c.checkpoints) s->checkpoints.push_back(cp);
    if (std::optional<engine::Json> doc = engine::Json::Parse(missiontable::DocumentOf(L.slot)))
        for (const engine::Json& i : (*doc)["layout"]["greenCheckpoints"].elements()) {
            const int k = i.asInt(-1);
            // Entries that can't be read as a number fall back to -1 and are skipped, as are those
            // past the end: with 8 rings, 0 to 7 are used and 8 is dropped.
            if (k < 0 || k >= static_cast<int>(c.checkpoints.size())) continue;
            s->greenCheckpoints.push_back(c.checkpoints[static_cast<size_t>(k)]);
            // Green rings wear green.
            if (engine::GameObject* ring = c.checkpoints[static_cast<size_t>(k)]->currentPartical.get()) {
                ring->SetActive(false);
                // The new ring hangs under the same parent as the one it replaces, and
                // currentPartical is pointed at it so that code working on the checkpoint's ring
                // gets the green one. A checkpoint width of 40 gives a radius of 20.
                engine::GameObject* g = art::MeshObject(
                    "GreenRing", engine::Shapes::Torus(L.checkpointSize.x * 0.5f, 2.6f, 40, 8, engine::Color::FromHex(0x34C77B)),
                    art::VertexColourMaterial(), ring->transform()->parent());
                c.checkpoints[static_cast<size_t>(k)]->currentPartical = g;
            }
        }
    s->MissionFailTextDisplay = Fan("这个圆环的烟色不对。", "Wrong smoke colour for that ring.");
    s->MissionFailHeaderDisplay = Fan("表演中断", "Show Over");
    return s;
}

// Acts only by pressing buttons, so the autopilot's smoke goes the same way as a player's. A
// showing hint comes first; with none, the colour is chosen for the next ring.
void Mission32_copy::FlyStep(Autopilot&) {
    using namespace engine;
    if (!m_GamePlayManager || isMissionFailed || finished) return;
    Transform* hud = HudRoot();
    // The search starts at the HUD because the trails made in Smoke carry the same names,
    // GreenSmoke and RedSmoke, under the aircraft.
    auto button = [hud](const char* name) -> GameObject* {
        Transform* t = hud ? hud->FindDeep(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    };
    // A tap on a button that shows, through the button's own handler (headless there is no
    // screen to find it on).
    auto press = [](GameObject* b) {
        if (!b || !b->activeInHierarchy()) return;
        if (auto* btn = b->GetComponent<Button>(); btn && btn->IsInteractable()) btn->onClick.Invoke();
    };
    const bool blue = AirShowTutorialBlue && AirShowTutorialBlue->activeSelf();
    const bool red = AirShowTutorialRed && AirShowTutorialRed->activeSelf();
    if (blue || red) {
        // Unscaled time lets the reading time pass at the same rate however slowly the game clock
        // runs. The count goes back to 0 after a press, so another follows about 1.5 s later if
        // the card is still up.
        hintRead_ += Time::unscaledDeltaTime();
        if (hintRead_ > 1.5f) {
            press(button(blue ? "GreenSmoke" : "RedSmoke"));
            hintRead_ = 0.f;
        }
    } else if (passed < static_cast<int>(checkpoints.size())) {
        const Checkpoint* next = checkpoints[static_cast<size_t>(passed)].get();
        const bool wantGreen = next && IsGreenRing(next->transform());
        if (wantGreen && !isGreen) press(button("GreenSmoke"));
        // Red is pressed only to get rid of green; with no smoke on, a ring that isn't green can
        // be flown as it is.
        if (!wantGreen && isGreen) press(button("RedSmoke"));
    }
}

using namespace engine;

namespace {

/// A hint card on the HUD, hidden until the mission shows it.
GameObject* HintCard(Transform* hud, const std::string& name, const std::string& text) {
    if (!hud) return nullptr;
    Image* card = ui::Card(name, hud, {0.5f, 0.5f}, {0, 240}, {820, 150}, ui::colours::CardSolid(), 30);
    ui::LabelAt("Text", card->transform(), {0.5f, 0.5f}, {0, 0}, {780, 130}, text, 32, Color::white(), ui::kCentre);
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

}  // namespace

void Mission32_copy::MissionEnable() {
    SetInfo(missionDescription_ch, missionDescription);
    // Built once: a later call finds airShowObject set and keeps the panel, which stays hidden
    // until MissionStart.
    if (Transform* hud = HudRoot(); !airShowObject && hud) {
        // The two smoke buttons, in the bottom row left of the double-speed button.
        RectTransform* panel = ui::Fill("AirShowButtons", hud);
        // The buttons work as the HUD's own do, through the flight scene's handlers.
        Ref<GamePlayManager> g = m_GamePlayManager;
        ui::MakeButton("GreenSmoke", panel->transform(), {1.f, 0.f}, {-690, 80}, {190, 96}, Fan("绿烟", "GREEN"),
                       Color::FromHex(0x34C77B), [g] { if (GamePlayManager* m = g.get()) m->AirShowGreen(); }, 32);
        ui::MakeButton("RedSmoke", panel->transform(), {1.f, 0.f}, {-470, 80}, {190, 96}, Fan("红烟", "RED"),
                       Color::FromHex(0xE23B2E), [g] { if (GamePlayManager* m = g.get()) m->AirShowRed(); }, 32);
        panel->gameObject()->SetActive(false);
        airShowObject = panel->gameObject();
    }
    if (!AirShowTutorialBlue)
        AirShowTutorialBlue = HintCard(HudRoot(), "AirShowTutorialGreen", Fan("按绿烟按钮：绿色圆环要拉绿烟飞过。",
                                                                              "Press GREEN: fly the green rings trailing green smoke."));
    if (!AirShowTutorialRed)
        AirShowTutorialRed = HintCard(HudRoot(), "AirShowTutorialRed", Fan("按红烟按钮：其余圆环不能拉绿烟。",
                                                                           "Press RED: no green smoke through the other rings."));
}

void Mission32_copy::MissionStart() {
    if (GameObject* b = airShowObject.get()) b->SetActive(true);
    StartCoroutine(ShowTutorialLater(AirShowTutorialBlue, 10.f));
}

// The hint is taken by value so that the coroutine holds its own Ref across the wait. Both the
// card and the mission may have changed by then, so they are tested afterwards.
Coroutine Mission32_copy::ShowTutorialLater(Ref<GameObject> hint, float seconds) {
    co_await WaitForSeconds(seconds);
    if (isMissionFailed || !hint) co_return;
    ShowHint(hint.get(), 0.01f, true);
}

Coroutine Mission32_copy::ClosingShot() {
    co_await WaitForSeconds(1.f);
    if (isMissionFailed) co_return;
    ShowHud(false);
    if (ICameraRig* rig = CameraRig()) rig->MissionCompleteCamera();
}

GameObject* Mission32_copy::Smoke(bool green) {
    Ref<GameObject>& slot = green ? trailGreen : trailRed;
    // A trail is made on first need and kept in its slot. With no trail and no aircraft the result
    // is null, which the callers test for.
    if (!slot && m_aeroplane) {
        GameObject* s = GameObject::Create(green ? "GreenSmoke" : "RedSmoke", m_aeroplane->transform());
        s->transform()->setLocalPosition({0.f, 1.f, -5.f});
        s->transform()->setLocalRotation(Quaternion::Euler(0.f, 180.f, 0.f));  // the puffs leave backwards
        // Puffs left in the air behind the aircraft: seen from any side, the chase camera's too
        // (a ribbon seen end-on from behind would be a line).
        auto* smoke = s->AddComponent<ParticleSystem>();
        smoke->simulationSpace = ParticleSystemSimulationSpace::World;
        smoke->startLifetime = 7.f;
        smoke->startSpeed = 1.5f;
        smoke->startSize = 3.f;
        smoke->endSizeScale = 4.f;
        smoke->rateOverTime = 40.f;
        // At 40 puffs a second living 7 s, about 280 exist at once, which fits under the cap of
        // 400.
        smoke->maxParticles = 400;
        smoke->shapeAngle = 10.f;
        smoke->shapeRadius = 0.4f;
        const Color c = green ? Color::FromHex(0x34C77B) : Color::FromHex(0xE23B2E);
        smoke->startColor = Color(c.r, c.g, c.b, 0.8f);
        smoke->fadeOut = true;
        smoke->nearFade = 6.f;
        slot = s;
    }
    return slot.get();
}

void Mission32_copy::OnGreemButton() {
    if (GameObject* g = Smoke(true)) g->SetActive(true);
    // The red trail is read directly, not through Smoke(false), which could create it just to
    // switch it off.
    if (GameObject* r = trailRed.get()) r->SetActive(false);
    isGreen = true;
    isRed = false;
    if (!isPause() && AirShowTutorialBlue && AirShowTutorialBlue->activeSelf()) HideHint(AirShowTutorialBlue.get());
}

void Mission32_copy::OnRedButton() {
    if (GameObject* r = Smoke(false)) r->SetActive(true);
    if (GameObject* g = trailGreen.get()) g->SetActive(false);
    isRed = true;
    isGreen = false;
    if (!isPause() && AirShowTutorialRed && AirShowTutorialRed->activeSelf()) HideHint(AirShowTutorialRed.get());
}

bool Mission32_copy::IsGreenRing(const Transform* point) const {
    if (!point) return false;
    // Rings are matched by name, so names within a course have to differ, or a plain ring would
    // count as green.
    for (const auto& g : greenCheckpoints)
        if (g && g->gameObject()->name() == point->gameObject()->name()) return true;
    return false;
}

void Mission32_copy::Track() {
    const int n = passed;
    const int total = static_cast<int>(checkpoints.size());
    // The first ring may be any distance away, as the check starts once it has been passed; it
    // ends with the last one.
    if (n > 0 && n < total && _controller)
        if (const Checkpoint* next = checkpoints[static_cast<size_t>(n)].get())
            if (Vector3::Distance(_controller->transform()->position(), next->transform()->position()) > 450.f) {
                // Said plainly: the failed screen would call it a crash otherwise.
                MissionFailed(Fan("你偏离了表演航线。", "You strayed from the show line."), Fan("表演中断", "Show Over (off the line)"));
                return;
            }
    // passed can stay at 5 over many calls, so the flag keeps this to one coroutine.
    if (n == 5 && !redTutorialArmed) {
        redTutorialArmed = true;
        StartCoroutine(ShowTutorialLater(AirShowTutorialRed, 0.5f));
    }
}

void Mission32_copy::CheckPointTriger(Transform* point) {
    if (isMissionFailed || finished) return;
    const int n = passed;
    const Checkpoint* expected = n < static_cast<int>(checkpoints.size()) ? checkpoints[static_cast<size_t>(n)].get() : nullptr;
    // This relies on a checkpoint having isChecked set before it reports here. With passed at 2,
    // flying the ring at index 4 finds the one at index 2 unchecked and ends the show.
    if (!expected || !expected->isChecked) {
        MissionFailed(Fan("你没有按顺序飞过圆环。", "You flew the rings out of turn."), Fan("表演中断", "Show Over (order)"));
        return;
    }
    if (!SmokeAccepted(IsGreenRing(point), isGreen)) {
        MissionFailed(MissionFailTextDisplay, MissionFailHeaderDisplay);
        return;
    }
    ++passed;
    if (passed < static_cast<int>(checkpoints.size())) return;
    // The finale: the HUD makes way for the show's last seconds, then the result; meanwhile
    finished = true;
    firstObjective = true;
    // the camera leaves the chase and watches the aircraft trail its smoke away, the cut hidden
    // in the dark of a fade.
    if (m_GamePlayManager) {
        FadeScreen(1.6f);
        StartCoroutine(ClosingShot());
    }
    // Counted from the last ring, the camera cut comes at 1 s and the result at 6 s, which leaves
    // the closing shot about 5 s.
    DelayedReport(6.f, nullptr, [this] { return std::array<bool, 3>{firstObjective, false, false}; });
}

}  // namespace contrail
