#include "missions/Mission5.h"

#include <cmath>

#include "engine/core/GameObject.h"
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
        Image* card = ui::Card("YachtGauge", hud, {0.f, 1.f}, {36, -218}, {520, 64},
                               ui::colours::Card(), 20);
        ui::LabelAt("YachtCaption", card->transform(), {0.f, 0.5f}, {22, 0}, {130, 40}, Fan("游艇", "YACHT"), 26,
                    Color::white(), ui::kLeft, true);
        m_FillBar = ui::Bar("YachtBar", card->transform(), {0.f, 0.5f}, {150, 0}, {260, 24}, ui::colours::Sky(), 1.f);
        Health = ui::LabelAt("YachtPercent", card->transform(), {0.f, 0.5f}, {420, 0}, {90, 40}, "100%", 26,
                             Color::white(), ui::kLeft, true);
    }
}

void Mission5::MissionStart() {
    if (WeatherController* w = WeatherController::_instance) w->_wetherType = WeatherType::NightWeather;
    if (m_aeroplane)
        if (auto* lights = m_aeroplane->GetComponentInChildren<AeroPlaneLights>(true)) lights->NightEffectOn();
    ShowHealth();
    StartCoroutine(GaugeOnLater(8.f));
}

Coroutine Mission5::GaugeOnLater(float seconds) {
    co_await WaitForSeconds(seconds);
    gaugeOn = true;
}

void Mission5::Track() {
    const BoatDrowning* boat = _boat.get();
    gauge = gaugeOn && boat ? Gauge(boat->elapsed(), boat->drownTime) : 100;
    if (gauge < 0) gauge = 0;
    hud::SetText(Health, std::to_string(gauge) + "%");
    if (Image* bar = m_FillBar.get()) bar->fillAmount = static_cast<float>(gauge) / 100.f;
    ShowHealth();
    if (gauge < remaningTimeForStar) thirdObjective = false;
    if (this->MissionScript::Health() < 30.f) {
        MissionFailed();
        return;
    }
    if (boat && boat->isDrowned)
        MissionFailed(Fan("飞行员确保你提前到达游艇！", "Pilot make sure you reach the yacht before time!"), Fan("太晚了", "Too Late"));
}

void Mission5::TakeOffPointTriger() { Report(firstObjective, secondObjective, thirdObjective); }

}  // namespace contrail
