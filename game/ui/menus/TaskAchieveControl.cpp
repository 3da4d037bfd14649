/*
 * Switches between the task and achievement tabs: each Show method restyles both tabs through
 * selectTab, then activates one panel and deactivates the other. The lists are looked up by child
 * path at each use, and a missing list is skipped.
 */
#include "game/ui/menus/TaskAchieveControl.h"

#include "engine/ui/Label.h"
#include "engine/ui/RecyclingList.h"
#include "game/sound/AudioManager.h"

void TaskAchieveControl::awake() {
    Instance = this;
}

void TaskAchieveControl::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

eng::ui::RecyclingList* TaskAchieveControl::list(std::string_view path) const {
    eng::GameObject* o = gameObject().findPath(path);
    return o ? o->getComponent<eng::ui::RecyclingList>() : nullptr;
}

void TaskAchieveControl::selectTab(size_t selected) {
    // Handles two tabs at most, or fewer if the vector is short. With selected = 1, tab 0 gets
    // look 0 and tab 1 gets look 1.
    for (size_t i = 0; i < imgsTag.size() && i < 2; ++i) {
        eng::ui::Image* tab = imgsTag[i].get();
        if (!tab) continue;
        const size_t look = i == selected ? 1 : 0;
        // A look without a sprite or colour entry leaves that part of the tab unchanged.
        if (look < spritesTag.size()) tab->sprite = spritesTag[look];
        if (eng::GameObject* label = tab->gameObject().findChild("Text"))
            if (auto* l = label->getComponent<eng::ui::Label>(); l && look < colorsTag.size())
                l->color = colorsTag[look];
    }
}

void TaskAchieveControl::ShowTaskPanel() {
    AudioManager::Play("Button", 0.5f);
    selectTab(0);
    if (taskPanel) taskPanel->setActive(true);
    if (achievePanel) achievePanel->setActive(false);
    // The cells are set up after the panel is switched on.
    if (eng::ui::RecyclingList* l = list(kTaskList)) {
        l->updateCells();
        l->refreshCells();
    }
}

void TaskAchieveControl::ShowAchievePanel() {
    AudioManager::Play("Button", 0.5f);
    selectTab(1);
    if (taskPanel) taskPanel->setActive(false);
    if (achievePanel) achievePanel->setActive(true);
}

void TaskAchieveControl::RefreshAchievePanel() {
    if (eng::ui::RecyclingList* l = list(kAchieveList)) l->refillCells(0);
}
