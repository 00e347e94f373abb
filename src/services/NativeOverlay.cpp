/*
 * Builds a canvas of hidden panels and toast rows once, then copies the desktop services' state
 * onto it each frame. Buttons and keys do not hide a panel themselves: they ask the service to
 * close it, and Update follows the state it then reads. When the current services are not the
 * desktop ones, Services() gives null and everything stays hidden. ReadKeys and ownsKeys rely on
 * what earlier frames recorded, so the order of steps in Update matters.
 */
#include "services/NativeOverlay.h"

#include <cmath>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/NativeServicesDesktop.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "engine/ui/UI.h"
#include "services/AdShow.h"

namespace contrail {

using namespace engine;

NativeOverlay* NativeOverlay::_instance = nullptr;

namespace {

const Color kPanel = Color::FromHex(0x1d2733, 0.96f);
const Color kDim{0, 0, 0, 0.72f};
const Color kAccent = Color::FromHex(0xf2a007);

GameObject* Child(Transform* parent, const char* name) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Of(go);
    return go;
}

Image* AddImage(GameObject* go, const Color& c, const Sprite& sprite = {}) {
    auto* img = go->AddComponent<Image>();
    img->color = c;
    // Only images with a sprite are sliced, which keeps rounded corners their own size as the box
    // grows; the dimmer and the bar's fill pass none.
    if (sprite) {
        img->sprite = sprite;
        img->type = ImageType::Sliced;
    }
    return img;
}

Text* AddText(Transform* parent, const char* name, int size, TextAnchor align) {
    GameObject* go = Child(parent, name);
    RectTransform::Of(go)->Stretch();
    auto* t = go->AddComponent<Text>();
    t->fontSize = size;
    t->alignment = align;
    t->color = Color::white();
    // Text lets clicks through, so pressing a button's caption still reaches the button under it.
    t->raycastTarget = false;
    return t;
}

// A full-screen dimmer that swallows every click, with a rounded box in the middle.
GameObject* Modal(Transform* parent, const char* name, Vector2 boxSize, GameObject*& box) {
    GameObject* root = Child(parent, name);
    RectTransform::Of(root)->Stretch();
    AddImage(root, kDim);
    box = Child(root->transform(), "Box");
    RectTransform::Of(box)->Place({0.5f, 0.5f}, {0, 0}, boxSize);
    AddImage(box, kPanel, Sprites::RoundedRect(24));
    return root;
}

// Anchor and pivot are both bottom centre, so position.y is the gap above the parent's lower edge:
// {0, 40} leaves 40 units. The label is returned instead of the button because Update only has to
// change its caption.
Text* AddButton(Transform* parent, Vector2 position, Vector2 size, std::function<void()> onClick) {
    GameObject* go = Child(parent, "Button");
    RectTransform::Of(go)->Place({0.5f, 0.f}, position, size, {0.5f, 0.f});
    AddImage(go, kAccent, Sprites::RoundedRect(20));
    auto* b = go->AddComponent<Button>();
    b->onClick.AddListener(std::move(onClick));
    Text* label = AddText(go->transform(), "Label", 40, TextAnchor::MiddleCenter);
    label->color = Color::FromHex(0x1d2733);
    return label;
}

}  // namespace

DesktopNativeServices* NativeOverlay::Services() {
    // The cast gives null both when no services are installed and when they are of another kind,
    // so every caller tests the result.
    return dynamic_cast<DesktopNativeServices*>(NativeServices::current());
}

// The file counts only when both languages are filled in; otherwise both come from the built-in
// pair, so the two never mix. A missing file falls back quietly, while one that is there but
// unusable logs a warning. The file is read again on each call.
std::string NativeOverlay::PrivacyText() {
    static const std::string kZh =
        "本游戏只在这台电脑上保存你的进度和设置,不收集也不上传任何个人信息。";
    static const std::string kEn =
        "This game keeps your progress and settings on this computer only. It collects no "
        "personal data and sends nothing anywhere.";
    auto file = AtomicFile::ReadFile(Application::contentPath() + "/texts/privacy.json");
    if (file) {
        if (auto doc = Json::Parse(*file); doc && doc->isObject()) {
            std::string zh = (*doc)["zh"].asString(), en = (*doc)["en"].asString();
            if (!zh.empty() && !en.empty()) return AdShow::AdFanYi(zh, en);
        }
        Log::Warning("privacy text: texts/privacy.json is not a {\"zh\", \"en\"} object");
    }
    return AdShow::AdFanYi(kZh, kEn);
}

void NativeOverlay::Awake() {
    // A second copy leaves before Build, so it never adds a canvas, and its OnDestroy keeps the
    // pointer to the first.
    if (_instance && _instance != this) {
        Destroy(gameObject());
        return;
    }
    _instance = this;
    DontDestroyOnLoad(gameObject());
    Build();
}

void NativeOverlay::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

// Creates every part once and hides it; Update later only toggles and fills them. Captions that
// depend on the language are left empty here. `box` is reused: each Modal call points it at the
// new panel's box, so a panel's children must be added before the next call.
void NativeOverlay::Build() {
    GameObject* root = gameObject();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    Transform* t = root->transform();

    GameObject* box = nullptr;
    videoPanel_ = Modal(t, "RewardedVideo", {1000, 560}, box);
    videoTitle_ = AddText(box->transform(), "Title", 54, TextAnchor::UpperCenter);
    RectTransform::Of(videoTitle_->gameObject())->Stretch({40, 40}, {-40, -50});
    videoCountdown_ = AddText(box->transform(), "Countdown", 42, TextAnchor::MiddleCenter);
    RectTransform::Of(videoCountdown_->gameObject())->Stretch({40, 200}, {-40, -160});
    GameObject* barBack = Child(box->transform(), "Bar");
    RectTransform::Of(barBack)->Place({0.5f, 0.f}, {0, 170}, {820, 22}, {0.5f, 0.f});
    AddImage(barBack, Color{1, 1, 1, 0.15f}, Sprites::RoundedRect(10));
    GameObject* fill = Child(barBack->transform(), "Fill");
    RectTransform::Of(fill)->Stretch();
    videoBar_ = AddImage(fill, kAccent);
    videoBar_->type = ImageType::Filled;
    videoBar_->fillMethod = FillMethod::Horizontal;
    videoBar_->fillOrigin = OriginHorizontal::Left;
    // The service is looked up at the click, not captured, so the button holds no pointer that
    // could outlive it.
    videoClose_ = AddButton(box->transform(), {0, 40}, {360, 100}, [] {
        if (auto* s = Services()) s->CloseVideo();
    });
    videoPanel_->SetActive(false);

    privacyPanel_ = Modal(t, "PrivacyPolicy", {1400, 820}, box);
    privacyTitle_ = AddText(box->transform(), "Title", 54, TextAnchor::UpperCenter);
    RectTransform::Of(privacyTitle_->gameObject())->Stretch({40, 40}, {-40, -50});
    privacyBody_ = AddText(box->transform(), "Body", 38, TextAnchor::UpperLeft);
    RectTransform::Of(privacyBody_->gameObject())->Stretch({80, 180}, {-80, -150});
    privacyOk_ = AddButton(box->transform(), {0, 50}, {360, 100}, [] {
        if (auto* s = Services()) s->ClosePrivacyPolicy();
    });
    privacyPanel_->SetActive(false);

    // Toasts: a column above the bottom edge, newest lowest, over the panels so that a toast
    // raised while a panel is open can still be read.
    for (size_t i = 0; i < DesktopNativeServices::kMaxToasts; ++i) {
        GameObject* row = Child(t, "Toast");
        // The last row sits at 120 and each earlier one 110 higher; rows are 90 tall, which leaves
        // a gap of 20.
        RectTransform::Of(row)->Place({0.5f, 0.f}, {0, 120.f + 110.f * static_cast<float>(DesktopNativeServices::kMaxToasts - 1 - i)},
                                      {1100, 90}, {0.5f, 0.f});
        AddImage(row, Color{0.05f, 0.05f, 0.05f, 0.82f}, Sprites::RoundedRect(24))->raycastTarget = false;
        Text* text = AddText(row->transform(), "Text", 38, TextAnchor::MiddleCenter);
        row->SetActive(false);
        toasts_.push_back({row, text});
    }
}

// Lists the visible texts from the top row down, so the oldest toast comes first.
std::vector<std::string> NativeOverlay::shownToasts() const {
    std::vector<std::string> out;
    for (const auto& row : toasts_)
        if (row.root && row.root->activeSelf() && row.text) out.push_back(row.text->text);
    return out;
}

bool NativeOverlay::ownsKeys() {
    if (!_instance) return false;
    DesktopNativeServices* s = Services();
    // The frame number covers a key that closes the policy inside Update. If Return closes it in
    // frame 200, a screen asking later in that frame still gets true, and in frame 201 false.
    return (s && (s->privacyPolicyOpen() || s->video())) || _instance->lastOpenFrame_ == Time::frameCount();
}

void NativeOverlay::ReadKeys(DesktopNativeServices& s) {
    // The policy is read and closed with the keys a player would try: Return, Space, Escape,
    // or A and B on a gamepad; not on the frame it opened, whose key asked for it.
    const bool wasOpen = privacyWasOpen_;
    privacyWasOpen_ = s.privacyPolicyOpen();
    // Keys count only if the policy was open at the end of the previous call and is open now.
    if (!wasOpen || !privacyWasOpen_) return;
    if (Input::GetKeyDown("return") || Input::GetKeyDown("space") || Input::GetKeyDown("escape") ||
        Gamepad::GetButtonDown("a") || Gamepad::GetButtonDown("b"))
        s.ClosePrivacyPolicy();
    // Read again after a possible close, so a policy reopened before the next Update counts as
    // newly opened and is not closed by the key that asked for it.
    privacyWasOpen_ = s.privacyPolicyOpen();
}

void NativeOverlay::Update() {
    DesktopNativeServices* s = Services();
    // Stamped before ReadKeys, which may close the policy: afterwards this frame would no longer
    // be seen as one with a panel open.
    if (s && (s->privacyPolicyOpen() || s->video())) lastOpenFrame_ = Time::frameCount();
    if (s) ReadKeys(*s);

    // Without services the count is zero, which turns every row off.
    const size_t shown = s ? s->toasts().size() : 0;
    for (size_t i = 0; i < toasts_.size(); ++i) {
        auto& row = toasts_[i];
        if (!row.root) continue;
        // Rows fill from the bottom: the newest toast takes the lowest row.
        const size_t slot = toasts_.size() - shown;
        // With 3 rows and 1 toast, slot is 2: only row 2 is on and it shows toast 0. With 2
        // toasts, rows 1 and 2 show toasts 0 and 1. The unsigned subtraction above needs no more
        // toasts than rows.
        bool on = i >= slot;
        if (row.root->activeSelf() != on) row.root->SetActive(on);
        if (on && row.text) row.text->text = s->toasts()[i - slot].text;
    }

    const bool video = s && s->video();
    if (videoPanel_ && videoPanel_->activeSelf() != video) videoPanel_->SetActive(video);
    if (video) {
        const auto& v = *s->video();
        // Rounded up, so 2.3 seconds left reads 3 and zero appears only when no time remains.
        int secs = static_cast<int>(std::ceil(std::max(v.remaining, 0.f)));
        if (videoTitle_) videoTitle_->text = AdShow::AdFanYi("奖励视频", "Rewarded video");
        if (videoCountdown_)
            videoCountdown_->text = AdShow::AdFanYi(std::to_string(secs) + " 秒后获得奖励",
                                                     "Reward in " + std::to_string(secs) + " s");
        // A 30 second video with 7.5 left fills 0.75 of the bar. A length of zero shows a full bar
        // instead of dividing by it.
        if (videoBar_) videoBar_->fillAmount = v.length > 0 ? 1.f - std::max(v.remaining, 0.f) / v.length : 1.f;
        if (videoClose_) videoClose_->text = AdShow::AdFanYi("关闭(无奖励)", "Close (no reward)");
    }

    const bool privacy = s && s->privacyPolicyOpen();
    if (privacyPanel_ && privacyPanel_->activeSelf() != privacy) {
        privacyPanel_->SetActive(privacy);
        // Texts are set only on opening, which spares a file read per frame; a language change
        // while the panel is up shows the next time it opens.
        if (privacy) {
            if (privacyTitle_) privacyTitle_->text = AdShow::AdFanYi("隐私政策", "Privacy policy");
            if (privacyBody_) privacyBody_->text = PrivacyText();
            if (privacyOk_) privacyOk_->text = AdShow::AdFanYi("我知道了", "OK");
        }
    }
}

}  // namespace contrail
