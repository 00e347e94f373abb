/*
 * Builds the start screen and the two confirmation cards in code and registers each builder under
 * its "UI/" name. A builder adds the panel component to the root, makes the visuals below it and
 * stores the parts the panel works with in its public fields. The quit and log-out cards share one
 * template and differ in panel type and texts.
 */
#include "panels/StartupPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/UI.h"
#include "panels/ExitPanel.h"
#include "panels/KeyNav.h"
#include "panels/LogoutPanel.h"
#include "panels/StartPanel.h"
#include "panels/UiKit.h"

namespace contrail {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;

namespace {

// Anchors as fractions of the parent, y growing upwards: top, middle and bottom centre. So {0,
// -60} from TC lies below the top edge and {200, 70} from BC above the bottom one.
constexpr Vector2 TC{0.5f, 1}, MC{0.5f, 0.5f}, BC{0.5f, 0};

/// A question card over a dimmed screen: title, one line, and two buttons (the safe one on
/// the left, the one that acts on the right and highlighted for the keys).
template <class Panel>
void QuestionTemplate(GameObject& root, const std::string& title, const std::string& line,
                      const std::string& yes, const std::string& no) {
    RectTransform::Of(&root)->Stretch();
    ui::Rect(root.transform(), Color{0.02f, 0.04f, 0.08f, 0.6f});
    auto* panel = root.AddComponent<Panel>();
    Image* card = ui::Card("Content", root.transform(), MC, {0, 0}, {900, 520}, col::CardSolid(), 40);
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -60}, {820, 80}, title, 54, col::Accent(), ui::kCentre, true);
    ui::LabelAt("Line", c, MC, {0, 20}, {820, 110}, line, 34, col::Dim(), ui::kCentre);
    // The buttons get no click handler here; they are handed to the panel in closeBtn and
    // confirmBtn.
    panel->closeBtn = ui::MakeButton("No", c, BC, {-200, 70}, {340, 100}, no, Color::FromHex(0x2B3E5C),
                                     nullptr, 38);
    panel->confirmBtn = ui::MakeButton("Yes", c, BC, {200, 70}, {340, 100}, yes, col::Bad(), nullptr, 38);
    auto* nav = root.AddComponent<KeyNav>();
    // Left to right as on the card, so a focus of 1 is the confirming button.
    nav->buttons = {panel->closeBtn, panel->confirmBtn};
    nav->focus = 1;
    Ref<Panel> self(panel);
    nav->onBack = [self] {
        if (Panel* p = self.get()) p->Close();
    };
}

void ExitTemplate(GameObject& root) {
    // The acting text is passed before the cancelling one, though its button stands on the right.
    QuestionTemplate<ExitPanel>(root, Tr("退出游戏", "QUIT THE GAME?"),
                                Tr("确定要退出游戏吗？进度已自动保存。",
                                   "Your progress is saved. Leave the hangar for now?"),
                                Tr("退出", "QUIT"), Tr("取消", "CANCEL"));
}

void LogoutTemplate(GameObject& root) {
    QuestionTemplate<LogoutPanel>(root, Tr("退出登录", "LOG OUT?"),
                                  Tr("确定要退出当前账号吗？", "Log out of this account?"),
                                  Tr("退出登录", "LOG OUT"), Tr("取消", "CANCEL"));
}

void StartTemplate(GameObject& root) {
    RectTransform::Of(&root)->Stretch();
    auto* panel = root.AddComponent<StartPanel>();
    RectTransform* content = ui::Fill("Content", root.transform());
    // Black, so that the screen does not flash when the picture (or none) arrives.
    panel->background = ui::Rect(content->transform(), Color{0, 0, 0, 1});
    ui::LabelAt("Title", content->transform(), MC, {0, 80}, {1200, 120}, "CONTRAIL", 110, Color::white(),
                ui::kCentre, true);
    ui::LabelAt("Loading", content->transform(), BC, {0, 200}, {800, 60}, Tr("加载中…", "Loading…"), 34,
                col::Dim(), ui::kCentre);
    // Bar returns the inner fill, not its backing, so loadingBar is the part that grows from 0.
    panel->loadingBar = ui::Bar("Bar", content->transform(), BC, {0, 140}, {900, 28}, col::Accent(), 0.f);
}

}  // namespace

void RegisterStartupPanels() {
    // A name already registered keeps its template, so a second call changes nothing.
    if (!Prefabs::Exists("UI/StartPanel")) Prefabs::Register("UI/StartPanel", StartTemplate);
    if (!Prefabs::Exists("UI/ExitPanel")) Prefabs::Register("UI/ExitPanel", ExitTemplate);
    if (!Prefabs::Exists("UI/LogoutPanel")) Prefabs::Register("UI/LogoutPanel", LogoutTemplate);
}

}  // namespace contrail
