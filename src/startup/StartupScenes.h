#pragma once
// The scenes that open the app: the privacy and health-advice screen at build position 0, the
// splash at position 1 (which leads to the main menu), and the start scene with its loading
// bar, which also leads there.
#include <string_view>

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace contrail {

class sidebarPanel;

namespace startup {
inline constexpr std::string_view kPrivacyScene = "Privacy";
inline constexpr std::string_view kSplashScene = "Splash";
inline constexpr std::string_view kStartScene = "StartScene";

/// On a desktop a player who has been through the start-up before reaches the title page
/// within a second: the health advice and the splash are shortened for them.
inline constexpr float kReturningAdviceSeconds = 0.4f;
inline constexpr float kReturningSplashSeconds = 0.25f;
}  // namespace startup

/// Registers the privacy screen and the splash; call first, so that they take build
/// positions 0 and 1.
void RegisterStartupScenes();
/// Registers the start scene; call after the scenes with fixed positions.
void RegisterStartScene();

void BuildPrivacyScene(engine::Scene& scene);
void BuildSplashScene(engine::Scene& scene);
void BuildStartScene(engine::Scene& scene);

/// The side-card offer, hidden, under `parent`; its side button calls OnSidebarBtn.
sidebarPanel* BuildSidebarPanel(engine::Transform* parent);

}  // namespace contrail
