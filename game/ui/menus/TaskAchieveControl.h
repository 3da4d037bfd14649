#pragma once
// The task and achievement panel's two tabs: which list shows, and the tabs' looks.
//   TaskAchieveControl::Instance->ShowTaskPanel();
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace eng::ui {
class RecyclingList;
}

class TaskAchieveControl : public eng::Cloneable<TaskAchieveControl> {
  public:
    static inline eng::Ref<TaskAchieveControl> Instance;

    eng::Ref<eng::GameObject> taskPanel;
    eng::Ref<eng::GameObject> achievePanel;
    std::vector<eng::Ref<eng::ui::Image>> imgsTag;  // [0] tasks, [1] achievements
    std::vector<std::string> spritesTag;            // [0] not selected, [1] selected
    std::vector<eng::Color> colorsTag;              // tab label colours, as spritesTag

    // Child paths of the two lists, from this object.
    static constexpr std::string_view kTaskList = "TaskAchievePanel/TaskVerticalScroll";
    static constexpr std::string_view kAchieveList = "TaskAchievePanel/AchieveVerticalScroll";

    // Shows the task list (every shown cell set up again, so the draw's countdown runs).
    void ShowTaskPanel();
    void ShowAchievePanel();
    // Refills the achievement list from its first cell.
    void RefreshAchievePanel();

    eng::ui::RecyclingList* list(std::string_view path) const;

    void awake() override;
    void onDestroy() override;

  private:
    void selectTab(size_t selected);
};
