/*
 * Assembles the emergency, passenger and cargo missions: scripts, courses and the HUD pieces they
 * drive. RegisterEmergencyMissions ties a builder function to each mission slot; a builder adds
 * the script component, builds the course from the slot's layout and hands stars, checkpoints or
 * zones to the script. The slot number isn't the number in the class name: slot 6 gets
 * Mission4Scene, slot 9 Mission15Scene. The Scene subclasses override MissionEnable to fill in
 * missing HUD objects and texts and then call the base class, so that its code starts with those
 * fields set.
 */
#include "missions/EmergencyMissions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "flightscene/GamePlayManager.h"
#include "art/FigureArt.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "flightscene/Checkpoint.h"
#include "flightscene/StopPoint.h"
#include "engine/ui/Text.h"
#include "missions/Mission15.h"
#include "missions/Mission16.h"
#include "missions/Mission39.h"
#include "missions/Mission8.h"
#include "missions/Mission4.h"
#include "missions/MissionLayout.h"
#include "panels/UiKit.h"
#include "scenes/FlightScene.h"

namespace contrail {

using namespace engine;

namespace {

/// A warning card on the HUD, hidden until its mission shows it.
GameObject* Card(Transform* hud, const std::string& name, Vector2 pos, const char* zh, const char* en) {
    Image* card = ui::Card(name, hud, {0.5f, 0.5f}, pos, {860, 130}, Color::FromHex(0x8A1F24, 0.92f), 30);
    // The card is for reading only and mustn't take touches from the controls beneath it.
    card->raycastTarget = false;
    ui::LabelAt("Text", card->transform(), {0.5f, 0.5f}, {0, 0}, {820, 116}, ui::Tr(zh, en), 32, Color::white(),
                ui::kCentre, true);
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

// Null while the manager or its game UI is absent; the caller then goes on without the card.
Transform* Hud(const MissionSpecs& s) {
    GamePlayManager* gpm = s.m_GamePlayManager.get();
    return gpm && gpm->m_GameUI ? gpm->m_GameUI->transform() : nullptr;
}

class Mission4Scene : public Mission4 {
protected:
    void MissionEnable() override {
        // A card that is already there is kept, so enabling the mission again doesn't stack a
        // second one on the HUD.
        if (!ThrotelUpEmergencyTutorial)
            if (Transform* hud = Hud(*this))
                ThrotelUpEmergencyTutorial = Card(hud, "EngineOutHint", {0, 250}, "引擎故障！把油门推到底，尽快降落到水面上",
                                                  "Engine failure! Push the throttle up for what power is left and land on the water");
        Mission4::MissionEnable();
    }
};

/// The balance bar across the top of the screen: a red track with a green middle and a pointer
/// that slides along it (the timing beacon of the ejections uses the same bar).
void BuildSpecialBar(GamePlayManager& gpm, Transform* hud) {
    // The bar belongs to the manager and is shared, so whoever asks first builds it and later
    // calls leave it alone.
    if (gpm.SpecialBarUIObject) return;
    Image* track = ui::Card("SpecialBar", hud, {0.5f, 1.f}, {0, -150}, {372, 34}, Color::FromHex(0xE5484D, 0.85f), 12);
    track->raycastTarget = false;
    Image* good = ui::Card("Good", track->transform(), {0.5f, 0.5f}, {0, 0}, {66, 34}, Color::FromHex(0x34C77B, 0.95f), 6);
    // The green part is 66 of the track's 372 wide, reaching 33 to each side of the middle. The
    // yellow part below is half that, 16.5 to each side, and starts hidden.
    good->raycastTarget = false;
    Image* perfect = ui::Card("Perfect", track->transform(), {0.5f, 0.5f}, {0, 0}, {33, 34}, Color::FromHex(0xFFD54A), 6);
    perfect->raycastTarget = false;
    perfect->gameObject()->SetActive(false);
    // Mission15Scene finds this node by its name "Pointer", as a direct child of the track;
    // renaming or moving it breaks that lookup.
    RectTransform* pointer = ui::Node("Pointer", track->transform(), {0.5f, 0.5f}, {0, 0}, {10, 60});
    ui::Rect(pointer->transform(), Color::white())->raycastTarget = false;
    track->gameObject()->SetActive(false);
    gpm.SpecialBarUIObject = track->gameObject();
    gpm.perfectEject = perfect->gameObject();
    gpm.MultiUseLoaderBar = good;
}

/// The walker's five turns: a wave each side, a lean, a hop and a bow, two seconds each, then
/// back to the balancing pose.
Animator* WalkerAnimator(GameObject& figure) {
    Transform* body = figure.transform()->FindDeep("Body");
    Transform* l = figure.transform()->FindDeep("LeftArm");
    Transform* r = figure.transform()->FindDeep("RightArm");
    auto* anim = figure.AddComponent<Animator>();
    // The resting pose sets the rotation of body and both arms as well as the body's height, since
    // each of these is changed by some turn: state 3 and 5 tilt the body, state 4 lifts it from
    // 0.9 to 1.25. A value left out here would have nothing to bring it back.
    anim->AddState("Default")
        .Rotate(body, {0, 0, 0}, 0.4f)
        .Rotate(l, {0, 0, -70}, 0.4f)
        .Rotate(r, {0, 0, 70}, 0.4f)
        .LocalMove(body, {0, 0.9f, 0}, 0.3f);
    anim->AddState("1").Rotate(l, {0, 0, -165}, 0.6f).Rotate(r, {0, 0, 60}, 0.6f);
    anim->AddState("2").Rotate(r, {0, 0, 165}, 0.6f).Rotate(l, {0, 0, -60}, 0.6f);
    anim->AddState("3").Rotate(body, {0, 0, 18}, 1.f).Rotate(l, {0, 0, -100}, 1.f);
    anim->AddState("4").LocalMove(body, {0, 1.25f, 0}, 0.35f).Rotate(l, {0, 0, -150}, 0.35f).Rotate(r, {0, 0, 150}, 0.35f);
    anim->AddState("5").Rotate(body, {35, 0, 0}, 0.8f).Rotate(l, {0, 0, -20}, 0.8f).Rotate(r, {0, 0, 20}, 0.8f);
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        // Setting the integer "State" to 2 leads from Default to state "2", which has no condition
        // for its way back, just its exit time. While the integer still holds 2 the condition for
        // entering stays met, so it has to be changed to prevent a repeat.
        anim->AddTransition("Default", n).Equals("State", i).ExitTime(1.f);
        anim->GetState(n)->Loop(false);
        anim->AddTransition(n, "Default").ExitTime(1.f);
    }
    // Zero matches none of the conditions 1 to 5, so the figure stays in its resting pose until a
    // turn is chosen.
    anim->SetInteger("State", 0);
    return anim;
}

class Mission15Scene : public Mission15 {
protected:
    void MissionEnable() override {
        if (GamePlayManager* gpm = m_GamePlayManager.get(); gpm && gpm->m_GameUI)
            BuildSpecialBar(*gpm, gpm->m_GameUI->transform());
        // Looked up separately from the building above, because the bar may have been there before
        // and the pointer is still needed.
        if (GamePlayManager* gpm = m_GamePlayManager.get(); gpm && gpm->SpecialBarUIObject)
            if (Transform* p = gpm->SpecialBarUIObject->transform()->Find("Pointer")) m_BalancePointer = p;
        // Figure and animator are made together. A walker assigned beforehand is kept, and then
        // its animator has to be assigned as well.
        if (!WingWalker) {
            GameObject* figure = art::BuildWingWalker(transform());
            figure->SetActive(false);
            WingWalker = figure;
            m_AnimatorController = WalkerAnimator(*figure);
        }
        MissionFailTextDisplay = Fan("翼行者掉下去了！保持机翼平稳", "The wing walker fell off! Keep the wings level");
        MissionFailHeaderDisplay = Fan("任务失败", "Mission Failed");
        Mission15::MissionEnable();
    }
};

/// The health bar's caption: the comfort of the passengers, the quality of the goods.
void CaptionHealthBar(GamePlayManager& gpm, const std::string& caption) {
    // The caption is optional: without the UI, the "HealthCaption" node or its Text, nothing
    // changes.
    if (!gpm.m_GameUI) return;
    if (Transform* t = gpm.m_GameUI->transform()->FindDeep("HealthCaption"))
        if (Text* text = t->GetComponent<Text>()) {
            text->text = caption;
            text->fontSize = 18;
            // The wider box and the font size of 18 set above go together, making room for
            // captions of two or three words.
            if (RectTransform* rt = RectTransform::Of(t->gameObject())) rt->sizeDelta = {112, 34};
        }
}

/// A red veil over the whole view, clear until a mission makes it blink.
Image* DangerScreen(Transform* hud) {
    RectTransform* rt = ui::Fill("DangerScreen", hud);
    Image* img = ui::Rect(rt->transform(), Color{0.9f, 0.1f, 0.12f, 0.f});
    // The veil fills the whole view even while its alpha is 0, so it would otherwise stand in the
    // way of touches on the HUD.
    img->raycastTarget = false;
    rt->transform()->SetAsFirstSibling();
    return img;
}

class Mission8Scene : public Mission8 {
protected:
    void MissionEnable() override {
        if (GamePlayManager* gpm = m_GamePlayManager.get(); gpm && gpm->m_GameUI) {
            CaptionHealthBar(*gpm, Fan("货物质量", "GOODS QUALITY"));
            // Created once and kept in the script's field; the caption above is simply written
            // again at each enable.
            if (!dangerScreen) dangerScreen = DangerScreen(gpm->m_GameUI->transform());
        }
        Mission8::MissionEnable();
    }
};

class Mission16Scene : public Mission16 {
protected:
    void MissionEnable() override {
        if (GamePlayManager* gpm = m_GamePlayManager.get()) CaptionHealthBar(*gpm, Fan("乘客舒适度", "PASSENGER COMFORT LEVEL"));
        Mission16::MissionEnable();
    }
};

// Pairs layout and built zones by index, so the course must hold its zones in layout order. With
// the kinds "stop" and "green", asking for "green" returns the second zone. If no kind matches,
// the first zone is used, and null comes back only when the course has none.
StopPoint* ZoneOfKind(const MissionLayout& L, const MissionCourse& c, const std::string& kind) {
    for (size_t i = 0; i < L.zones.size() && i < c.zones.size(); ++i)
        if (L.zones[i].kind == kind) return c.zones[i];
    return c.zones.empty() ? nullptr : c.zones.front();
}

}  // namespace

void RegisterEmergencyMissions() {
    // The script component has to exist before the course, because BuildMissionCourse takes it as
    // an argument. The layout is looked up inside the builder, when the mission is made.
    RegisterMissionScript(23, [](GameObject& go) -> MissionSpecs* {
        const MissionLayout& L = LayoutOf(23);
        auto* s = go.AddComponent<Mission39>();
        MissionCourse c = BuildMissionCourse(go, *s, L, false);
        // Counted from the stars that were built, so the script's total agrees with what is in the
        // course.
        s->noOfStarInGame = static_cast<int>(c.stars.size());
        s->greenZone = ZoneOfKind(L, c, "green");
        return s;
    });
    RegisterMissionScript(17, [](GameObject& go) -> MissionSpecs* {
        const MissionLayout& L = LayoutOf(17);
        auto* s = go.AddComponent<Mission16Scene>();
        MissionCourse c = BuildMissionCourse(go, *s, L, false);
        s->noOfStars = static_cast<int>(c.stars.size());
        return s;
    });
    RegisterMissionScript(21, [](GameObject& go) -> MissionSpecs* {
        const MissionLayout& L = LayoutOf(21);
        auto* s = go.AddComponent<Mission8Scene>();
        MissionCourse c = BuildMissionCourse(go, *s, L, false);
        for (Checkpoint* cp : c.checkpoints) s->checkpointScript.push_back(cp);
        // A time goal of zero or less means the layout sets none, and the script's own timer value
        // stands.
        if (L.timeGoal > 0.f) s->missionTimer = L.timeGoal;
        return s;
    });
    RegisterMissionScript(9, [](GameObject& go) -> MissionSpecs* {
        const MissionLayout& L = LayoutOf(9);
        auto* s = go.AddComponent<Mission15Scene>();
        MissionCourse c = BuildMissionCourse(go, *s, L, true);
        for (Checkpoint* cp : c.checkpoints) s->Checkpoints.push_back(cp);
        // Falls back to the first zone if no zone is of kind "stop", and is null when the course
        // has no zones.
        s->stopPoint = ZoneOfKind(L, c, "stop");
        return s;
    });
    RegisterMissionScript(6, [](GameObject& go) -> MissionSpecs* {
        const MissionLayout& L = LayoutOf(6);
        auto* s = go.AddComponent<Mission4Scene>();
        MissionCourse c = BuildMissionCourse(go, *s, L, false);
        s->noOfStars = static_cast<int>(c.stars.size());
        if (L.timeGoal > 0.f) s->timerToReachGround = L.timeGoal;
        return s;
    });
}

}  // namespace contrail
