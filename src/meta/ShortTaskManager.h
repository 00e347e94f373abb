#pragma once
// The daily tasks: twenty thresholds on statistics counted across all flights, each claimed
// once for 500 coins. `ShortTaskManager` is the list's pop-up ("ShortTaskPanel" to the panel
// registry), `ShortTaskPanel` one row of it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "panels/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace contrail {

/// One row of the list.
struct ShortTaskPanel {
    int s_no = 0;
    engine::Color _color;
    engine::Text* _Destext = nullptr;
    engine::Text* seqText = nullptr;
    engine::Text* _remanigText = nullptr;
    engine::GameObject* checkedImage = nullptr;
    /// Shown for a complete, unclaimed task that has no progress text.
    engine::GameObject* readyMark = nullptr;
    engine::Image* _bgPanel = nullptr;
    std::string taskInfo;
    engine::Ref<engine::GameObject> _obj;
    bool isComplete = false;
};

class ShortTaskManager : public BasePanel {
public:
    static constexpr const char* kPanelName = "ShortTaskPanel";
    static constexpr int kTaskCount = 20;
    static constexpr int kReward = 500;

    /// A task as the list shows it, read from the stored statistics.
    struct TaskState {
        int value = 0;           // the statistic (0 or 1 for the yes/no tasks)
        int threshold = 1;
        bool complete = false;
        bool claimed = false;
        std::string progress;    // "(3/10)"; empty for the yes/no tasks
    };
    static TaskState Task(int index, bool chinese);
    static const std::vector<std::string>& DefaultTaskList();
    static const std::vector<std::string>& DefaultTaskListCh();

    /// The row template: builds one empty row under the list.
    std::function<engine::GameObject*(engine::Transform* parent)> temp;
    std::vector<ShortTaskPanel> _shortTasks;
    std::vector<std::string> taskList;
    std::vector<std::string> taskList_ch;
    std::vector<engine::Color> colorList;
    engine::Button* _claimButton = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Color selectButtonColor;
    engine::Color unSelectButtonColor;
    engine::Text* coins = nullptr;
    engine::RectTransform* content = nullptr;  // the list's scrolled content
    int currentIndex = 0;
    float selectSize = 1020.f;
    float unSelectSize = 935.f;
    float rowHeight = 200.f;

    void Init() override;
    void Update() override;

    void ButtonClick(int index);
    /// Pays the selected task once; nothing for a task not complete or already claimed.
    void ClaimButton();
    void Close();

private:
    void BuildList();
    void DrawRow(ShortTaskPanel& row);
    void DrawCoins();
    bool built_ = false;
};

}  // namespace contrail
