// The level list on a level table of 10,000 rows in the real game scene headless: the time from
// the LEVELS press to the end of the first frame that shows the list (the list is made on its
// first showing, so every iteration opens it in a fresh scene), the cells alive then, and a
// frame of scrolling with every malloc of the process counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>

#include "bench/support/CountingMalloc.h"
#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/content/scene/GameScene.h"
#include "game/control/GameData.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/ui/level/GameCanvasControl.h"

namespace {
auto& g_counting = benchalloc::counting;
auto& g_allocs = benchalloc::allocations;

constexpr float kFrame = 1.0f / 60;
constexpr int kRows = 10000;

std::string bigLevelTable() {
    std::string t = "[";
    for (int l = 1; l <= kRows; ++l)
        t += std::string(l > 1 ? "," : "") + "{\"level\":" + std::to_string(l) +
             ",\"taskCount\":1,\"time\":60,\"lockStar\":" + std::to_string(l / 10 * 2) +
             ",\"car\":\"的士\",\"Night\":0,\"Crossing\":0,\"ColourLight\":0}";
    return t + "]";
}

struct Scene {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();

    explicit Scene(const std::string& levels) {
        eng::Random::seed(5);
        eng::Input::reset();
        eng::Input::setScreenSize({540, 960});
        store->setInt(StoreKey::VIP, 1);
        store->setInt(StoreKey::Guide1, 2);
        store->setInt(StoreKey::Guide2, 2);
        store->setInt(StoreKey::LockLevel, kRows / 2);
        for (int l = 1; l < kRows / 2; ++l) store->setInt(StoreKey::LevelStar(l), 1 + l % 3);
        GameData().readTable = [&levels](std::string_view name, std::string& text,
                                         std::string* error) {
            if (name != "config/level") return eng::Assets::readText(name, text, error);
            text = levels;
            return true;
        };
        scene::registerScenes(*world);
        world->loadScene(scene::kGameScene);
        for (int i = 0; i < 30; ++i) frame();  // past the scene's first moments
    }
    void frame() {
        world->tick(kFrame);
        world->system<eng::ui::UiSystem>().layout();
        eng::Input::endFrame();
    }
    eng::ui::RecyclingList* list() const {
        eng::GameObject* o =
            GameCanvasControl::Instance->LevelPanel->gameObject().findPath("LevelVerticalScroll");
        return o ? o->getComponent<eng::ui::RecyclingList>() : nullptr;
    }
};

// Whole lines of cells that fit in the list's view.
double linesThatFit(eng::ui::RecyclingList* list) {
    const float view = list->gameObject().getComponent<eng::ui::ScrollView>()->viewBounds().h;
    const float cell = list->cellTemplate->getComponent<eng::ui::RectTransform>()->sizeDelta.y;
    const float pitch = cell + list->spacing;
    return std::floor((view + list->spacing) / pitch);
}

void BM_OpenLevelList10k(benchmark::State& state) {
    const std::string levels = bigLevelTable();
    double cells = 0, fit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Scene>(levels);
        state.ResumeTiming();
        GameCanvasControl::Instance->OnLevelButtonPressed();
        s->frame();
        state.PauseTiming();
        eng::ui::RecyclingList* list = s->list();
        if (!list || list->totalCount() != kRows) state.SkipWithError("the list is not filled");
        cells = static_cast<double>(list->cellsMade());
        fit = linesThatFit(list) * list->cellsPerLine;
        s.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["cells_alive"] = cells;
    state.counters["cells_that_fit"] = fit;
}
BENCHMARK(BM_OpenLevelList10k)->Unit(benchmark::kMillisecond)->Iterations(20);

// A finger drags the open list up and down: one frame of the whole scene per iteration.
void BM_ScrollLevelList10k(benchmark::State& state) {
    const std::string levels = bigLevelTable();
    Scene s(levels);
    GameCanvasControl::Instance->OnLevelButtonPressed();
    for (int i = 0; i < 40; ++i) s.frame();
    eng::ui::RecyclingList* list = s.list();
    list->scrollToIndex(kRows / 2);
    s.frame();
    const eng::Vec2 start{270, 480};
    eng::Vec2 at = start;
    eng::Input::pointerDown(0, at);
    s.frame();
    float dir = -1;
    long frames = 0, allocs = 0;
    size_t most = 0;
    for (auto _ : state) {
        at.y += dir * 9;
        if (at.y < 300 || at.y > 660) dir = -dir;
        eng::Input::pointerMove(0, at);
        g_allocs = 0;
        g_counting = true;
        s.frame();
        g_counting = false;
        allocs += g_allocs.load();
        ++frames;
        most = std::max(most, list->cellsMade());
    }
    eng::Input::pointerUp(0, at);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
    state.counters["cells_alive_max"] = static_cast<double>(most);
    state.counters["cells_that_fit"] = linesThatFit(list) * list->cellsPerLine;
}
BENCHMARK(BM_ScrollLevelList10k)->Unit(benchmark::kMicrosecond);

// The same scene's frame with the list open and nothing moving: what the rest of the scene
// allocates on its own.
void BM_IdleFrameWithLevelList(benchmark::State& state) {
    const std::string levels = bigLevelTable();
    Scene s(levels);
    GameCanvasControl::Instance->OnLevelButtonPressed();
    for (int i = 0; i < 40; ++i) s.frame();
    long frames = 0, allocs = 0;
    for (auto _ : state) {
        g_allocs = 0;
        g_counting = true;
        s.frame();
        g_counting = false;
        allocs += g_allocs.load();
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
}
BENCHMARK(BM_IdleFrameWithLevelList)->Unit(benchmark::kMicrosecond);

// The list's own share of a scrolling frame: the view moves a little and the list brings its
// cells up to date (parking, reusing and setting up cells), then the screen is laid out.
void BM_ListCellsWhileScrolling(benchmark::State& state) {
    const std::string levels = bigLevelTable();
    Scene s(levels);
    GameCanvasControl::Instance->OnLevelButtonPressed();
    for (int i = 0; i < 40; ++i) s.frame();
    eng::ui::RecyclingList* list = s.list();
    auto* view = list->gameObject().getComponent<eng::ui::ScrollView>();
    eng::ui::UiSystem& ui = s.world->system<eng::ui::UiSystem>();
    float y = 0.5f, dir = -1;
    view->setVerticalNormalizedPosition(y);
    list->updateCells();
    long frames = 0, allocs = 0, told = 0;
    for (auto _ : state) {
        y += dir * 0.00004f;  // about a quarter of a cell a frame over 10,000 rows
        if (y < 0.49f || y > 0.51f) dir = -dir;
        const int first = list->firstShown();
        g_allocs = 0;
        g_counting = true;
        view->setVerticalNormalizedPosition(y);
        list->updateCells();
        benchmark::DoNotOptimize(ui.layout().size());
        g_counting = false;
        told += list->firstShown() != first ? 1 : 0;
        allocs += g_allocs.load();
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
    state.counters["frames_with_new_lines"] = static_cast<double>(told);
}
BENCHMARK(BM_ListCellsWhileScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
