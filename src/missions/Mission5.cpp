/*
 * Runs a race to a sinking yacht, showing its remaining time as a percentage and keeping it in
 * view through a second camera. Build creates the yacht from the mission's data file,
 * MissionEnable lays out the gauge and a hidden inset, and MissionStart reveals the inset and
 * starts the delay before the gauge moves. Track then places the inset, derives the gauge from the
 * yacht's own clock, and decides the third objective and the failures. The stop trigger reports
 * the objectives as they stand.
 */
#include "missions/Mission5.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "flight/BoatDrowning.h"
#include "missions/CourseMissions.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "environment/WeatherController.h"
#include "flight/AeroPlaneLights.h"
#include "flight/BoatDrowning.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "panels/UiKit.h"

namespace contrail {

using namespace engine;

// The elapsed share is rounded down, so the remainder is rounded up: 61 of 120 seconds gives
// floor(50.83) = 50 and a gauge of 50. A drownTime of zero or less returns 0 before the division.
// Time past drownTime gives a negative number, which Track clamps.
int Mission5::Gauge(float elapsed, float drownTime) {
    if (drownTime <= 0.f) return 0;
    return 100 - static_cast<int>(std::floor(elapsed * 100.f / drownTime));
}

MissionSpecs* Mission5::Build(const MissionBuild& b) {
    auto* s = Add<Mission5>(b);
    b.course.Build(b.missionObject, *s, b.layout, false);
    auto file = engine::AtomicFile::ReadFile(engine::Application::contentPath() + "/" +
                                             missiontable::DataFileOf(b.layout.slot));
    s->_boat = BuildYachtCourse(b.missionObject, file ? *file : std::string());
    return s;
}

void Mission5::MissionEnable() {
    SetInfo(missionDescription_ch, missionDescription);
    // The yacht's gauge: a card of its own under the mission card.
    if (Transform* hud = HudRoot(); !m_FillBar && hud) {
        // Built once: on a later enable m_FillBar is already set and the card is left as it is.
        Image* card = ui::Card("YachtGauge", hud, {0.f, 1.f}, {36, -218}, {520, 64},
                               ui::colours::Card(), 20);
        ui::LabelAt("YachtCaption", card->transform(), {0.f, 0.5f}, {22, 0}, {130, 40}, Fan("游艇", "YACHT"), 26,
                    Color::white(), ui::kLeft, true);
        m_FillBar = ui::Bar("YachtBar", card->transform(), {0.f, 0.5f}, {150, 0}, {260, 24}, ui::colours::Sky(), 1.f);
        Health = ui::LabelAt("YachtPercent", card->transform(), {0.f, 0.5f}, {420, 0}, {90, 40}, "100%", 26,
                             Color::white(), ui::kLeft, true);
    }
    BuildInset();
}

void Mission5::BuildInset() {
    Transform* hud = HudRoot();
    // InsetCamera doubles as the mark that the inset exists, so a repeated call builds nothing.
    if (InsetCamera || !hud || !_boat) return;
    // A frame on the left, clear of the read-outs and of the view ahead; the camera draws the
    // picture inside it (the HUD draws after the world, so the frame's middle stays empty).
    RectTransform* frame = ui::Node("InsetCameraCanvasDisplay", hud, {0.f, 1.f}, {36, -610}, {405, 240}, {0.f, 1.f});
    const Color edge = ui::colours::Sky();
    // Each bar is stretched along one side by its anchors, and offsets of 4 either way make it 8
    // thick. The upright bars also run 4 past both ends, which fills the corners.
    const struct {
        Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    } sides[] = {{{0, 0}, {1, 0}, {0, -4}, {0, 4}}, {{0, 1}, {1, 1}, {0, -4}, {0, 4}},
                 {{0, 0}, {0, 1}, {-4, -4}, {4, 4}}, {{1, 0}, {1, 1}, {-4, -4}, {4, 4}}};
    for (const auto& side : sides) {
        RectTransform* rt = ui::Fill("Edge", frame->transform());
        Image* bar = ui::Rect(rt->transform(), edge);
        rt->anchorMin = side.anchorMin;
        rt->anchorMax = side.anchorMax;
        rt->setOffsetMin(side.offsetMin);
        rt->setOffsetMax(side.offsetMax);
        // The edges are decoration and must not take touches.
        bar->raycastTarget = false;
    }
    Image* tag = ui::Card("InsetCaption", frame->transform(), {0.f, 1.f}, {0, 0}, {150, 38}, edge, 8);
    tag->raycastTarget = false;
    RectTransform::Of(tag->gameObject())->pivot = {0.f, 1.f};
    ui::LabelAt("Text", tag->transform(), {0.5f, 0.5f}, {0, 0}, {140, 34}, Fan("游艇", "YACHT"), 24,
                Color::FromHex(0x13233B), ui::kCentre, true);
    InsetCameraCanvasDisplay = frame->gameObject();

    GameObject* view = GameObject::Create("InsetCamera", transform());
    auto* cam = view->AddComponent<Camera>();
    cam->fieldOfView = 35.f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 1500.f;
    cam->depth = 10.f;  // over the chase view
    cam->clearFlags = CameraClearFlags::Skybox;
    insetView_ = cam;
    InsetCamera = view;
    // Hidden until the flight starts.
    frame->gameObject()->SetActive(false);
    view->SetActive(false);
}

// Called from Track during the flight and from EndedUpdate after it, so the view is also switched
// off once the mission has failed.
void Mission5::PlaceInset() {
    Camera* cam = insetView_.get();
    GameObject* frame = InsetCameraCanvasDisplay.get();
    BoatDrowning* boat = _boat.get();
    if (!cam || !frame || !boat) return;
    // The view shows only while its frame does (the result screens hide the HUD).
    const bool shown = frame->activeInHierarchy() && !isMissionFailed;
    if (cam->gameObject()->activeSelf() != shown) cam->gameObject()->SetActive(shown);
    if (!shown) return;
    Vector3 corners[4];
    RectTransform::Of(frame)->GetWorldCorners(corners);
    const float W = static_cast<float>(Camera::screenWidth()), H = static_cast<float>(Camera::screenHeight());
    // The camera's rect is in fractions of the screen. Corners at x = 36 and x = 441 on a screen
    // 1920 wide give a left edge of 0.019 and a width of 405 / 1920 = 0.211.
    cam->rect = Rect{corners[0].x / W, corners[0].y / H, (corners[2].x - corners[0].x) / W,
                     (corners[2].y - corners[0].y) / H};
    // From off the yacht's quarter, a little above the water: it settles lower in the frame as
    // it sinks.
    Transform* holder = boat->transform()->parent() ? boat->transform()->parent() : boat->transform();
    // The offset turns with the holder, so the camera keeps the same bearing on the yacht
    // whichever way it heads.
    const Vector3 at = holder->position() + holder->rotation() * Vector3{15.f, 6.f, -22.f};
    cam->transform()->setPosition(at);
    cam->transform()->LookAt(holder->position() + Vector3{0.f, 1.5f, 0.f});
}

void Mission5::MissionStart() {
    if (WeatherController* w = WeatherController::_instance) w->_wetherType = WeatherType::NightWeather;
    if (m_aeroplane)
        if (auto* lights = m_aeroplane->GetComponentInChildren<AeroPlaneLights>(true)) lights->NightEffectOn();
    ShowHealth();
    if (GameObject* frame = InsetCameraCanvasDisplay.get()) frame->SetActive(true);
    StartCoroutine(GaugeOnLater(8.f));
}

// Until gaugeOn is set Track shows 100. The yacht's own clock is not touched here, so the first
// real reading can already be lower.
Coroutine Mission5::GaugeOnLater(float seconds) {
    co_await WaitForSeconds(seconds);
    gaugeOn = true;
}

void Mission5::Track() {
    PlaceInset();
    const BoatDrowning* boat = _boat.get();
    gauge = gaugeOn && boat ? Gauge(boat->elapsed(), boat->drownTime) : 100;
    if (gauge < 0) gauge = 0;
    hud::SetText(Health, std::to_string(gauge) + "%");
    if (Image* bar = m_FillBar.get()) bar->fillAmount = static_cast<float>(gauge) / 100.f;
    ShowHealth();
    // The objective starts true and is not given back once lost. At 25 it still holds; with a
    // drownTime of 200 it goes at 152 seconds, when the gauge reads 24.
    if (gauge < remaningTimeForStar) thirdObjective = false;
    // The Health text member hides the base method of that name, hence the qualified call. The
    // return below keeps the "Too Late" failure from following this one.
    if (this->MissionScript::Health() < 30.f) {
        MissionFailed();
        return;
    }
    if (boat && boat->isDrowned)
        MissionFailed(Fan("飞行员确保你提前到达游艇！", "Pilot make sure you reach the yacht before time!"), Fan("太晚了", "Too Late"));
}

void Mission5::TakeOffPointTriger() { Report(firstObjective, secondObjective, thirdObjective); }

}  // namespace contrail
