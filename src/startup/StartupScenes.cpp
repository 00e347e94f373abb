/*
 * Builds the start-up scenes and the side-bar panel in code. The privacy and splash builders add
 * their behaviour to the canvas root, then pass it to helpers that create the views and store them
 * in its fields. Button and key handlers hold a Ref to the behaviour and test it before calling,
 * so a late press does nothing. Stored answers decide at build time whether the ad prompt opens
 * and, on a desktop, how long a returning player waits.
 */
#include "startup/StartupScenes.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/platform/NativeServicesDesktop.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "panels/FitToCanvas.h"
#include "panels/KeyNav.h"
#include "panels/UiKit.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/GameSounds.h"
#include "startup/JPP.h"
#include "startup/Preloder.h"
#include "startup/StartScene.h"
#include "startup/sidebarPanel.h"

namespace contrail {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;

namespace {

// Anchors as fractions of the parent, with y counted upwards: {0.5, 1} is the middle of the top
// edge, {1, 0} the bottom right corner.
constexpr Vector2 TL{0, 1}, TC{0.5f, 1}, TR{1, 1}, MC{0.5f, 0.5f}, BC{0.5f, 0}, BR{1, 0};

/// A desktop has no phone SDK behind the bridge; tests and phones have their own services.
bool OnDesktop() { return dynamic_cast<DesktopNativeServices*>(NativeServices::current()) != nullptr; }

void SolidCamera(Color colour) {
    GameObject* go = GameObject::Create("Main Camera");
    go->setTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = colour;
}

GameObject* CanvasRoot(const char* name) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<Canvas>();
    RectTransform::Of(root);
    return root;
}

/// The dawn sky every start-up screen stands on, with the game's name and a vapour trail
/// across it.
void Backdrop(Transform* root, bool withName) {
    // Built from back to front: sky, glow, trails, name. The pictures take no raycasts, so they
    // can't swallow a press.
    RectTransform* sky = ui::Fill("Sky", root);
    auto* img = sky->gameObject()->AddComponent<Image>();
    img->sprite = Sprites::Gradient(Color::FromHex(0x0B1A33), Color::FromHex(0x3A5F8F));
    img->raycastTarget = false;
    RectTransform* glow = ui::Node("Horizon", root, BC, {0, 0}, {1920, 380}, {0.5f, 0});
    auto* g = glow->gameObject()->AddComponent<Image>();
    // Both ends are the same orange and only the alpha changes, from 0 to 0.55, so the glow fades
    // into the sky without a hard edge.
    g->sprite = Sprites::Gradient(Color::FromHex(0xFFB35C, 0.f), Color::FromHex(0xFFB35C, 0.55f));
    g->raycastTarget = false;
    // The first trail lies at height 300, 10 thick, with alpha up to 0.5; the second at 274, 6
    // thick, up to 0.3. At 2600 long and tilted 8 degrees, each still spans about -1407 to 1167
    // across, past both ends of the 1920-wide glow.
    for (int i = 0; i < 2; ++i) {
        RectTransform* trail = ui::Node("Trail" + std::to_string(i), root, MC, {-120.f, 300.f - 26.f * i},
                                        {2600, i == 0 ? 10.f : 6.f});
        trail->transform()->setLocalEulerAngles({0, 0, 8});
        auto* t = trail->gameObject()->AddComponent<Image>();
        t->sprite = Sprites::Gradient(Color{1, 1, 1, 0}, Color{1, 1, 1, i == 0 ? 0.5f : 0.3f}, false);
        t->raycastTarget = false;
    }
    if (withName)
        ui::LabelAt("Name", root, TC, {0, -110}, {1400, 140}, "CONTRAIL", 110, Color::white(), ui::kCentre,
                    true);
}

// The four age-rating pictures of the channel's rating 1 to 4.
struct AgeBadge {
    const char* text;
    uint32_t colour;
};
// The index is the rating minus one, as in JPP::OnChannel: rating 2 lights entry 1, "12+". The
// order here must stay in step with AGEImgArr.
constexpr AgeBadge kAgeBadges[4] = {{"8+", 0x2FA84F}, {"12+", 0x2C7BD9}, {"16+", 0xF0A020}, {"18+", 0xD8403A}};

// Builds the consent card and hands it to the JPP as ppView. The card is left active;
// BuildPrivacyScene hides it afterwards.
void BuildConsentView(JPP& jpp, Transform* root) {
    Image* card = ui::Card("PrivacyConsent", root, MC, {0, -90}, {1280, 640}, col::CardSolid(), 40);
    card->gameObject()->AddComponent<FitToCanvas>();
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -70}, {1160, 80}, Tr("用户协议与隐私政策", "PRIVACY POLICY"), 54,
                col::Accent(), ui::kCentre, true);
    Text* body = ui::LabelAt(
        "Body", c, MC, {0, 30}, {1080, 260},
        Tr("欢迎来到 Contrail！开始游戏前，请阅读我们的隐私政策：它说明游戏保存哪些数据（你的进度和设置，"
           "只存在本机上）以及为什么需要它们。点击“同意并进入”即表示你已阅读并同意该政策。",
           "Welcome to Contrail! Before you fly, please read our privacy policy: it says what the game "
           "keeps (your progress and settings, on this device only) and why. Choose AGREE to accept it "
           "and start playing."),
        34, Color::white(), ui::kCentre);
    body->lineSpacing = 1.25f;
    Ref<JPP> self(&jpp);
    Button* exit = ui::MakeButton("Exit", c, BC, {-400, 80}, {320, 100}, Tr("退出", "EXIT"),
                                  Color::FromHex(0x2B3E5C), [self] { if (self) self->onExit(); }, 38);
    Button* policy = ui::MakeButton("Policy", c, BC, {0, 80}, {360, 100}, Tr("查看隐私政策", "READ POLICY"),
                                    Color::FromHex(0x2B3E5C), [self] { if (self) self->showPP(); }, 36);
    Button* agree = ui::MakeButton("Agree", c, BC, {400, 80}, {360, 100}, Tr("同意并进入", "AGREE"),
                                   col::Accent(), [self] { if (self) self->onEnter(); }, 40);
    auto* nav = card->gameObject()->AddComponent<KeyNav>();
    // Listed from left to right as they stand on the card. The focus is an index into this list,
    // so 2 means Agree and must change if the order does. Going back counts as declining, just
    // like Exit.
    nav->buttons = {exit, policy, agree};
    nav->focus = 2;
    nav->onBack = [self] { if (self) self->onExit(); };
    jpp.ppView = card->gameObject();
}

// Builds the advice view hidden, with the age rating hidden inside it. JPP::showHealthAdvice turns
// the view on, and OnChannel turns on the rating.
void BuildHealthAdvice(JPP& jpp, Transform* root) {
    RectTransform* view = ui::Fill("HealthAdvice", root);
    Transform* v = view->transform();
    ui::LabelAt("Title", v, MC, {0, 170}, {1400, 100}, Tr("健康游戏忠告", "HEALTHY GAMING ADVICE"), 64,
                col::Accent(), ui::kCentre, true);
    Text* lines = ui::LabelAt(
        "Advice", v, MC, {0, -110}, {1240, 360},
        Tr("抵制不良游戏，拒绝盗版游戏。\n注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。\n"
           "合理安排时间，享受健康生活。",
           "Say no to harmful games, and to pirated copies.\nLook after yourself, and beware of scams.\n"
           "A little play is good for the mind; too much harms the body.\nPlan your time, and enjoy a "
           "healthy life."),
        44, Color::white(), ui::kCentre);
    lines->lineSpacing = 1.4f;
    lines->gameObject()->AddComponent<FitToCanvas>();
    // The age rating sits in the top right corner, as the platforms ask.
    RectTransform* age = ui::Node("AGE", v, TR, {-60, -60}, {200, 250}, {1, 1});
    // All four badges share one spot, so they start hidden and OnChannel leaves just one on.
    for (size_t i = 0; i < 4; ++i) {
        Image* badge = ui::Card(std::string("Age") + kAgeBadges[i].text, age->transform(), TC, {0, 0},
                                {200, 200}, Color::FromHex(kAgeBadges[i].colour), 30);
        // With its pivot on its top edge, a badge hangs from the top of the holder. It takes 200
        // of the 250 height and leaves 50 for the caption, which is 44 high.
        RectTransform::Of(badge->gameObject())->pivot = {0.5f, 1};
        ui::LabelAt("Rating", badge->transform(), MC, {0, 0}, {200, 200}, kAgeBadges[i].text, 84,
                    Color::white(), ui::kCentre, true);
        badge->gameObject()->SetActive(false);
        jpp.AGEImgArr[i] = badge->gameObject();
    }
    ui::LabelAt("Caption", age->transform(), BC, {0, 0}, {260, 44}, Tr("适龄提示", "AGE RATING"), 28,
                Color::white(), ui::kCentre, true);
    // Stays hidden unless the channel answers with a rating from 1 to 4, so no empty frame or lone
    // caption shows before that.
    age->gameObject()->SetActive(false);
    jpp.AGE = age->gameObject();
    view->gameObject()->SetActive(false);
    jpp.hdView = view->gameObject();
}

// The dimming layer is the prompt's root: it carries the card and the key handling, so switching
// this one object shows or hides everything. Preloder::waitingForConsent reads the same object's
// active state.
void BuildConsentPrompt(Preloder& splash, Transform* root) {
    RectTransform* dim = ui::Fill("AdMobGDPRPrompt", root);
    ui::Rect(dim->transform(), Color{0.02f, 0.04f, 0.08f, 0.55f});
    Image* card = ui::Card("Card", dim->transform(), MC, {0, -180}, {1160, 500}, col::CardSolid(), 40);
    card->gameObject()->AddComponent<FitToCanvas>();
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -64}, {1060, 80}, Tr("个性化广告", "PERSONALISED ADS"), 52, col::Accent(),
                ui::kCentre, true);
    Text* body = ui::LabelAt(
        "Body", c, MC, {0, 25}, {1000, 160},
        Tr("是否允许根据你的兴趣展示广告？无论选择哪一项都可以正常游戏；拒绝后广告仍会出现，只是与你的兴趣无关。",
           "May the game show ads chosen for your interests? You can play either way; saying no still "
           "shows ads, just not ones fitted to you."),
        34, Color::white(), ui::kCentre);
    body->lineSpacing = 1.25f;
    Ref<Preloder> self(&splash);
    Button* no = ui::MakeButton("No", c, BC, {-230, 70}, {400, 100}, Tr("不用了", "NO, THANKS"),
                                Color::FromHex(0x2B3E5C), [self] { if (self) self->AdMobGDPRCosents(0); }, 38);
    Button* yes = ui::MakeButton("Yes", c, BC, {230, 70}, {400, 100}, Tr("同意", "YES"), col::Accent(),
                                 [self] { if (self) self->AdMobGDPRCosents(1); }, 40);
    auto* nav = dim->gameObject()->AddComponent<KeyNav>();
    nav->buttons = {no, yes};
    // The focus starts on Yes, but going back is stored as 0, the same answer as No, so leaving
    // the prompt never counts as consent.
    nav->focus = 1;
    nav->onBack = [self] { if (self) self->AdMobGDPRCosents(0); };
    dim->gameObject()->SetActive(false);
    splash.AdMobGDPRPrompt = dim->gameObject();
}

}  // namespace

void BuildPrivacyScene(Scene&) {
    SolidCamera(Color::FromHex(0x0B1A33));
    GameObject* root = CanvasRoot("PrivacyScreen");
    Backdrop(root->transform(), true);
    // Added before the views exist, so that its Start (next frame) finds them all wired.
    auto* jpp = root->AddComponent<JPP>();
    BuildConsentView(*jpp, root->transform());
    BuildHealthAdvice(*jpp, root->transform());
    // Start decides a frame later which view to show. Hiding the consent card now keeps a player
    // who has already agreed from seeing it flash up.
    jpp->ppView->SetActive(false);
    // Must be set before JPP::Start, which may schedule the next scene with this time at once.
    // Other players keep the default of 1.5 seconds.
    if (OnDesktop() && JPP::HasAgreed()) jpp->healthAdviceTime = startup::kReturningAdviceSeconds;
}

void BuildSplashScene(Scene&) {
    SolidCamera(Color::FromHex(0x0B1A33));
    GameObject* root = CanvasRoot("SplashScreen");
    Backdrop(root->transform(), false);
    auto* splash = root->AddComponent<Preloder>();

    // When the prompt shows is the scene's choice: until the player has answered it once. The
    // name then moves up to leave the prompt room.
    const bool ask = !PlayerPrefsHelper::getAdMobGDPRPromptOpen();
    // The prompt's card is centred at -180 and 500 high, so it reaches up to 70. With the title at
    // 60 the tagline would lie at -50, behind the card; at 250 it lies at 140 and clears it.
    RectTransform* fit = ui::Node("TitleFit", root->transform(), MC, {0, ask ? 250.f : 60.f}, {1180, 420});
    fit->gameObject()->AddComponent<FitToCanvas>();
    // The animation scales and fades this inner node, leaving the scale of the outer one, which
    // holds FitToCanvas, alone.
    RectTransform* titleRt = ui::Node("Title", fit->transform(), MC, {0, 0}, {1180, 420});
    auto* titleGroup = titleRt->gameObject()->AddComponent<CanvasGroup>();
    titleGroup->alpha = 0.f;
    ui::LabelAt("Name", titleRt->transform(), MC, {0, 50}, {1180, 220}, "CONTRAIL", 190, Color::white(),
                ui::kCentre, true);
    ui::LabelAt("Tagline", titleRt->transform(), MC, {0, -110}, {1200, 70}, Tr("街机飞行", "ARCADE FLIGHT"),
                48, col::Accent(), ui::kCentre, true);
    splash->textGraphicRam = ui::LabelAt("Credit", root->transform(), BR, {-40, 30}, {600, 40},
                                         "Contrail", 26, col::Dim(), ui::kRight);
    // The pivot moves to the bottom right corner, so that corner sits 40 in from the screen's
    // right edge and 30 up.
    RectTransform::Of(splash->textGraphicRam->gameObject())->pivot = {1, 0};

    auto* source = root->AddComponent<AudioSource>();
    // The title sequence starts the sound through playSplashSound, so the source must not start by
    // itself as well.
    source->setPlayOnAwake(false);
    source->setClip(AudioClips::Load(SoundPaths::Splash));
    splash->splashAudio = source;

    BuildConsentPrompt(*splash, root->transform());
    // The shorter time is only for a desktop player who has already answered. While the prompt is
    // open the timer doesn't load the menu; the answer does.
    if (ask) splash->AdMobGDPROpne();
    else if (OnDesktop()) splash->splashTime = startup::kReturningSplashSeconds;

    // The title card's animation: the sound as it starts, the name fading up and settling.
    Ref<Preloder> self(splash);
    titleRt->transform()->setLocalScale(Vector3(0.92f, 0.92f, 1.f));
    // The sound starts first, then fade and scaling begin together. The name is fully visible
    // after 0.25 seconds and goes on growing from 0.92 to full size until 0.35.
    Sequence s;
    s.AppendCallback([self] { if (self) self->playSplashSound(); });
    s.Append(Tween::Fade(titleGroup, 1.f, 0.25f));
    s.Join(Tween::Scale(titleRt->transform(), 1.f, 0.35f));
    s.SetTarget(root);
}

// Just a black camera and the starter object; StartScene::Start brings up the panel that fills the
// screen.
void BuildStartScene(Scene&) {
    SolidCamera(Color{0, 0, 0, 1});
    GameObject::Create("StartScene")->AddComponent<StartScene>();
}

// Returns the panel hidden, so the caller has to activate it. The behaviour sits on the dimming
// layer, above the card in the tree, and both buttons call into it.
sidebarPanel* BuildSidebarPanel(Transform* parent) {
    RectTransform* dim = ui::Fill("SidebarPanel", parent);
    ui::Rect(dim->transform(), Color{0.02f, 0.04f, 0.08f, 0.6f});
    auto* panel = dim->gameObject()->AddComponent<sidebarPanel>();
    Image* card = ui::Card("Content", dim->transform(), MC, {0, 0}, {900, 520}, col::CardSolid(), 40);
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -60}, {820, 80}, Tr("添加到侧边栏", "ADD TO SIDE BAR"), 52, col::Accent(),
                ui::kCentre, true);
    ui::LabelAt("Line", c, MC, {0, 20}, {800, 120},
                Tr("从侧边栏进入游戏，下次更快找到我们。", "Start the game from the side bar to find it faster next time."),
                34, Color::white(), ui::kCentre);
    Ref<sidebarPanel> self(panel);
    Button* close = ui::MakeButton("Close", c, BC, {-200, 70}, {340, 100}, Tr("关闭", "CLOSE"),
                                   Color::FromHex(0x2B3E5C), [self] { if (self) self->close(); }, 38);
    Button* go = ui::MakeButton("Go", c, BC, {200, 70}, {340, 100}, Tr("去添加", "GO"), col::Accent(),
                                [self] { if (self) self->Onclick(); }, 40);
    auto* nav = dim->gameObject()->AddComponent<KeyNav>();
    nav->buttons = {close, go};
    // Index 1 is Go; going back does the same as Close.
    nav->focus = 1;
    nav->onBack = [self] { if (self) self->close(); };
    dim->gameObject()->SetActive(false);
    return panel;
}

// JPP loads its next scene by build position 1, not by name, so changing the order of these
// registrations can change where it leads. A negative index means the name is not registered yet,
// which makes a repeated call harmless.
void RegisterStartupScenes() {
    if (SceneManager::GetBuildIndex(startup::kPrivacyScene) < 0)
        SceneManager::RegisterScene(std::string(startup::kPrivacyScene), BuildPrivacyScene);
    if (SceneManager::GetBuildIndex(startup::kSplashScene) < 0)
        SceneManager::RegisterScene(std::string(startup::kSplashScene), BuildSplashScene);
}

// Registers the start scene on its own, with the same guard against a second registration.
void RegisterStartScene() {
    if (SceneManager::GetBuildIndex(startup::kStartScene) < 0)
        SceneManager::RegisterScene(std::string(startup::kStartScene), BuildStartScene);
}

}  // namespace contrail
