#pragma once
// What the desktop shows in place of the phone's native services: toasts near the bottom of
// the screen, the rewarded-video panel with its countdown and close button, and the privacy
// policy. A canvas above every other, kept for the whole run, mirroring the desktop services'
// state each frame in the current language.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class DesktopNativeServices;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace contrail {

class NativeOverlay : public engine::Behaviour {
public:
    static NativeOverlay* _instance;
    static constexpr int kSortingOrder = 30000;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// The privacy policy as shown, in the current language (from data/texts/privacy.json).
    static std::string PrivacyText();

    /// True while a panel of the overlay is up, and on the frame it went away: the screen
    /// below must not act on the key that closed it.
    static bool ownsKeys();

    // The parts, for tests and screenshots.
    engine::GameObject* videoPanel() const { return videoPanel_.get(); }
    engine::GameObject* privacyPanel() const { return privacyPanel_.get(); }
    engine::Text* videoCountdown() const { return videoCountdown_.get(); }
    std::vector<std::string> shownToasts() const;

private:
    void Build();
    void ReadKeys(engine::DesktopNativeServices& s);
    static engine::DesktopNativeServices* Services();

    struct ToastRow {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Text> text;
    };
    std::vector<ToastRow> toasts_;
    engine::Ref<engine::GameObject> videoPanel_;
    engine::Ref<engine::Text> videoTitle_;
    engine::Ref<engine::Text> videoCountdown_;
    engine::Ref<engine::Image> videoBar_;
    engine::Ref<engine::Text> videoClose_;
    engine::Ref<engine::GameObject> privacyPanel_;
    engine::Ref<engine::Text> privacyTitle_;
    engine::Ref<engine::Text> privacyBody_;
    engine::Ref<engine::Text> privacyOk_;
    long long lastOpenFrame_ = -1;
    bool privacyWasOpen_ = false;
};

}  // namespace contrail
