#pragma once
// The real game scene with the level list and the task and achievement panel, on tables the
// test may replace, and links to the HUD and the garage that record what the lists ask.
#include <map>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/RecyclingList.h"
#include "game/control/GameData.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"
#include "game/ui/menus/ListPanelLinks.h"
#include "game/ui/menus/ScrollIndexCallback3.h"
#include "game/ui/menus/TaskAchieveControl.h"
#include "game/util/GenericFunctionsScript.h"
#include "tests/support/GameSceneFixture.h"

// Stands in for the HUD and the garage: counts the requests.
class RecordingLinks : public ListPanelLinks {
  public:
    int levelCloses = 0, taskCloses = 0, garageOpens = 0, unlocks = 0;
    bool lockedCarLeft = true, videos = false, unlockStarts = true;
    int32_t shownCash = -1;
    void CloseLevelPanel() override { ++levelCloses; }
    void CloseTaskAchievePanel() override { ++taskCloses; }
    void OpenGarage() override { ++garageOpens; }
    bool HasLockedNormalCar() const override { return lockedCarLeft; }
    bool RewardUnlockRandomColor() override {
        ++unlocks;
        return unlockStarts;
    }
    bool VideosOffered() const override { return videos; }
    void ShowCash(int32_t cash) override { shownCash = cash; }
};

// A clock the time helpers read: Unix seconds, no local offset.
class TestClock : public TimeSource {
  public:
    int64_t now = 1'700'000'000;
    int64_t UtcTicks() const override { return now * kTicksPerSecond; }
    int64_t LocalOffsetSeconds(int64_t) const override { return 0; }
};

class ListsFixture : public GameSceneFixture {
  protected:
    using Cell = ScrollIndexCallback3;
    using Action = ScrollIndexCallback3::Action;

    void SetUp() override {
        GameSceneFixture::SetUp();
        GenericFunctionsScript::SetTimeSource(&clock);
        // The cells' own texts as the game design writes them.
        Strings::setLanguage(Language::Chinese);
        // A returning player: past the first start's grants, the guides done.
        store->setInt(StoreKey::VIP, 1);
        store->setInt(StoreKey::Guide1, 2);
        store->setInt(StoreKey::Guide2, 2);
    }
    void TearDown() override {
        ListPanelLinks::Set(nullptr);
        GenericFunctionsScript::SetTimeSource(nullptr);
        Strings::setLanguage(Language::English);
        GameSceneFixture::TearDown();
    }

    // Loads the scene on the tables set in `tables` (others from the assets); with `record`
    // the lists talk to the recording links instead of the HUD.
    void loadLists(bool record = true) {
        GameData().readTable = [this](std::string_view name, std::string& text,
                                      std::string* error) {
            auto it = tables.find(std::string(name));
            if (it == tables.end()) return eng::Assets::readText(name, text, error);
            text = it->second;
            return true;
        };
        load();
        settle();
        if (record) ListPanelLinks::Set(&links);
    }
    // The scene hides the task panel's backdrop a moment after it starts: a player's first tap
    // comes later.
    void settle() { seconds(0.3f); }

    eng::ui::RecyclingList* levelList() {
        eng::GameObject* o = hud().LevelPanel->gameObject().findPath("LevelVerticalScroll");
        return o ? o->getComponent<eng::ui::RecyclingList>() : nullptr;
    }
    eng::ui::RecyclingList* taskList() {
        return TaskAchieveControl::Instance->list(TaskAchieveControl::kTaskList);
    }
    eng::ui::RecyclingList* achieveList() {
        return TaskAchieveControl::Instance->list(TaskAchieveControl::kAchieveList);
    }
    void openLevels() {
        hud().OnLevelButtonPressed();
        seconds(0.6f);
    }
    void openTasks() {
        hud().OnTaskAchieveButtonPressed();
        seconds(0.6f);
    }
    void openAchievements() {
        openTasks();
        TaskAchieveControl::Instance->ShowAchievePanel();
        TaskAchieveControl::Instance->RefreshAchievePanel();
        frames(2);
    }
    // The cell shown for a 0-based position, scrolled into view first.
    static Cell& cellAt(eng::ui::RecyclingList* list, int index) {
        list->scrollToIndex(index);
        eng::GameObject* o = list->cellAt(index);
        EXPECT_NE(o, nullptr) << "no cell at " << index;
        return *o->getComponent<Cell>();
    }
    static bool shown(const eng::GameObject* o) { return o && o->activeSelf(); }
    template <class T>
    static bool shown(const eng::Ref<T>& c) {
        return c && c->gameObject().activeSelf();
    }
    static void click(Cell& c) {
        eng::ui::Button* b = c.clickButton();
        ASSERT_NE(b, nullptr);
        if (b->interactable()) b->onClick.invoke();
    }
    size_t routines() { return world.system<eng::Scheduler>().runningRoutines(); }

    std::map<std::string, std::string> tables;
    RecordingLinks links;
    TestClock clock;
};
