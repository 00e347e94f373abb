/*
 * Draws one entry of the mission list from two sources: the texts held in the entry itself and a
 * copy of the catalogue record at `index`. OnEnable refreshes that copy through SetMissionData,
 * then writes the objective texts back to the catalogue if they differ. Selection and Deselection
 * switch between the two looks, and SetMissionData ends by putting the selected look back, so a
 * redraw does not lose it. A change made to the catalogue elsewhere shows only after the next
 * SetMissionData.
 */
#include "menus/MissionConfig.h"

#include "engine/core/Core.h"
#include "engine/ui/UI.h"
#include "menus/MissionCards.h"
#include "panels/UiKit.h"
#include "progress/MissionContainer.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;
namespace col = ui::colours;

namespace {
const Color kSelectedName = Color{223 / 255.f, 172 / 255.f, 36 / 255.f, 1.f};
const Color kIdleName = Color{171 / 255.f, 171 / 255.f, 171 / 255.f, 1.f};
const Color kStarOff{1, 1, 1, 0.16f};
}  // namespace

void MissionConfig::OnEnable() {
    // The list may have chosen this entry before it woke; the choice stays.
    counter = 0;
    // Has to come before the checks below, which read the copy in `config` that this call
    // refreshes.
    SetMissionData();
    // The record keeps the objective texts of the language the list shows, for the result
    // screen; only open missions are written, as a locked one is not shown in full.
    MissionContainer* mc = MissionContainer::instance;
    // An entry without a record is still drawn, as SetMissionData allows for it, but there is
    // nothing to write its texts to.
    if (!mc || index < 0 || static_cast<size_t>(index) >= mc->allMissionsConfig.size()) return;
    if (!config.isUnlocked) return;
    const std::array<std::string, 3> o = Objectives();
    // Reopening the list in the same language finds the same texts and saves nothing.
    if (config.objective1 == o[0] && config.objective2 == o[1] && config.objective3 == o[2]) return;
    MissionsObjectConfig r = config;
    r.objective1 = o[0];
    r.objective2 = o[1];
    r.objective3 = o[2];
    mc->SaveData(index, r);
    config = r;
}

std::string MissionConfig::Name() const {
    return flightservices::IsChinese() ? missionName_ch : missionName;
}

std::array<std::string, 3> MissionConfig::Objectives() const {
    if (flightservices::IsChinese()) return {Objective1_ch, Objective2_ch, Objective3_ch};
    return {Objective1, Objective2, Objective3};
}

std::string MissionConfig::Briefing() const {
    const bool zh = flightservices::IsChinese();
    const std::string& full = zh ? briefing_ch : briefing;
    // A mission without a briefing in the current language falls back to its short line in that
    // same language, not to the briefing of the other one.
    return full.empty() ? (zh ? description_ch : description) : full;
}

std::array<bool, 3> MissionConfig::LitStars() const {
    return menu::StarsFor(config.isObjective1, config.isObjective2, config.isObjective3);
}

void MissionConfig::SetMissionData() {
    // An index outside the catalogue takes the else branch, which opens the entry and leaves the
    // rest of `config` as it was.
    if (const MissionContainer* mc = MissionContainer::instance;
        mc && index >= 0 && static_cast<size_t>(index) < mc->allMissionsConfig.size())
        config = mc->allMissionsConfig[static_cast<size_t>(index)];
    else
        config.isUnlocked = true;  // no catalogue: the state of a new one
    const bool open = config.isUnlocked;
    if (Text* t = levelText.get()) {
        t->text = config.Name.empty() ? missionName : config.Name;
        t->fontStyle = FontStyle::Normal;
    }
    if (Text* t = numberText.get()) {
        char buf[16];
        // The number counts from 1, so index 6 is drawn as "07".
        std::snprintf(buf, sizeof buf, "%02d", number());
        t->text = buf;
        t->color = open ? Color::white() : Color{1, 1, 1, 0.38f};
    }
    if (Text* t = nameText.get()) t->text = flightservices::IsChinese() ? description_ch : description;
    if (Text* t = descriptionText.get()) t->text = Name();
    if (Button* b = button.get()) b->setInteractable(open);
    const std::array<bool, 3> lit = LitStars();
    for (size_t s = 0; s < 3; ++s)
        if (Text* star = stars[s].get()) {
            // A locked entry keeps only the middle place, for its lock.
            star->gameObject()->SetActive(open);
            star->color = open && lit[s] ? col::Accent() : kStarOff;
        }
    if (lockPicture) lockPicture->SetActive(!open);
    if (background)
        background->color = open ? col::Card() : Color::FromHex(0x0E1B2E, 0.6f);
    // Runs last because the lines above set the idle background, which Selection replaces. It also
    // stores the entry as the current choice again.
    if (isSelected) Selection();
}

void MissionConfig::Selection() {
    isSelected = true;
    if (selectedFrame) selectedFrame->SetActive(true);
    if (unselectedFrame) unselectedFrame->SetActive(false);
    if (Text* t = levelText.get()) t->color = Color::FromHex(0x101010);
    if (Image* tab = levelTab.get()) tab->color = col::Accent();
    if (Text* t = nameText.get()) {
        t->fontStyle = FontStyle::BoldAndItalic;
        t->color = kSelectedName;
    }
    if (background) background->color = Color::FromHex(0x10213A);
    Transform* tr = transform();
    // The tolerance keeps a redraw of an entry that has already grown from starting another tween.
    if (std::abs(tr->localScale().x - 1.05f) > 1e-3f)
        Tween::Scale(tr, 1.05f, 0.15f).SetEase(Ease::OutBack).UseUnscaledTime();
    // Stored for a locked entry too, since nothing here looks at `isUnlocked`.
    PlayerPrefsHelper::setMissionLockIndex(index);
    PlayerPrefsHelper::setCurrentMissionName(Name());
}

void MissionConfig::Deselection() {
    isSelected = false;
    if (Text* t = levelText.get()) t->color = Color::white();
    if (Image* tab = levelTab.get()) tab->color = Color{1, 1, 1, 0};
    if (selectedFrame) selectedFrame->SetActive(false);
    if (unselectedFrame) unselectedFrame->SetActive(true);
    if (Text* t = nameText.get()) {
        t->fontStyle = FontStyle::Italic;
        t->color = kIdleName;
    }
    // Uses the same open and locked shades as SetMissionData, so a change to one pair has to be
    // made in both.
    if (background) background->color = config.isUnlocked ? col::Card() : Color::FromHex(0x0E1B2E, 0.6f);
    Transform* tr = transform();
    if (std::abs(tr->localScale().x - 1.f) > 1e-3f)
        Tween::Scale(tr, 1.f, 0.15f).SetEase(Ease::OutCubic).UseUnscaledTime();
}

void MissionConfig::UnSelected() {
    isSelected = false;
    Deselection();
}

}  // namespace contrail
