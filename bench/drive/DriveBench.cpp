// The autopilot drives real levels headless, the whole program running as `curbside --headless
// --autopilot --level N` runs it, with the draw list built every frame (into a device that draws
// nothing, so the game's share of drawing is in the frame and the rasteriser's is not).
//
// BM_Drive/N: one attempt at level N; every frame timed and its heap allocations counted, from
// the frame that loads the game scene to the end of the attempt. Counters: the first frame (the
// one that builds the level), the slowest frame, and the allocations of the frames after the
// level's first second (`allocs_after_1s`, and how many frames made any). On a busy machine a
// frame's wall time holds the time other programs had the core: `first_frame_cpu_ms` and
// `slowest_frame_cpu_ms` are the main thread's own time, and `first_frame_faults` the pages it
// touched for the first time in that frame (minor faults: memory, fonts and pictures mapped).
//
// BM_BusiestFrame: level 60 driven by the autopilot, one frame per iteration, timed only while
// the level is played (the loop fails if the state leaves GAMEING); mean and p99 per frame. The
// time is the game's frame alone: the autopilot's look and choice before it are left out.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/CountingMalloc.h"
#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Store.h"
#include "game/GameRun.h"
#include "game/autopilot/Autopilot.h"
#include "game/content/scene/GameScene.h"
#include "game/control/GameStateManager.h"
#include "game/data/AttemptReport.h"
#include "game/data/StoreKey.h"

namespace {

using Clock = std::chrono::steady_clock;

double millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::filesystem::path freshFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "curbside-drive-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

// Headless frames with the frame's drawing built, as a window would build it.
class DrawListFrontend : public eng::HeadlessFrontend {
  public:
    void endFrame(eng::World& world) override { world.system<eng::RenderSystem>().render(device_); }

  private:
    eng::NullRenderDevice device_;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The main thread's own time so far (to the nanosecond: getrusage's times move in whole clock
// ticks) and its minor page faults.
struct ThreadUse {
    double cpuMs = 0;
    long faults = 0;
    static ThreadUse now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        return {static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6,
                u.ru_minflt};
    }
};

struct FrameLog {
    std::vector<double> ms, cpuMs;
    std::vector<long> faults;
    std::vector<long> allocs;
    std::vector<bool> afterFirstSecond;
};

void BM_Drive(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    FrameLog log;
    for (auto _ : state) {
        const std::filesystem::path folder = freshFolder();
        log = {};
        log.ms.reserve(20000);
        log.cpuMs.reserve(20000);
        log.faults.reserve(20000);
        log.allocs.reserve(20000);
        log.afterFirstSecond.reserve(20000);
        double loadedAt = -1;
        bool open = false, after = false;
        Clock::time_point started;
        ThreadUse use;
        const GameOptions o = GameRun::AutopilotAttempt(folder.string(), level, 1);
        const int code = GameRun::Play(o, [&](eng::App& app) {
            app.setFrontend(std::make_unique<DrawListFrontend>());
            app.world().sceneLoaded.push_back([&](int scene) {
                if (scene == scene::kGameScene) loadedAt = app.world().clock().unscaledTime;
            });
            // Runs first in every frame: closes the frame before and opens this one.
            app.beforeFrame.push_back([&](eng::World& world) {
                const Clock::time_point now = Clock::now();
                const ThreadUse used = ThreadUse::now();
                benchalloc::counting = false;
                if (open) {
                    log.ms.push_back(millis(now - started));
                    log.cpuMs.push_back(used.cpuMs - use.cpuMs);
                    log.faults.push_back(used.faults - use.faults);
                    log.allocs.push_back(benchalloc::allocations.load());
                    log.afterFirstSecond.push_back(after);
                }
                after = loadedAt >= 0 && world.clock().unscaledTime - loadedAt >= 1.0;
                open = true;
                benchalloc::allocations = 0;
                benchalloc::counting = true;
                use = ThreadUse::now();
                started = Clock::now();
            });
        });
        benchalloc::counting = false;
        std::filesystem::remove_all(folder);
        if (code != 0) state.SkipWithError("the attempt did not run");
        state.counters["passed"] = AttemptReport::last.outcome == "passed";
    }
    long allocs = 0, allocFrames = 0, frames = 0;
    for (size_t i = 0; i < log.ms.size(); ++i) {
        if (!log.afterFirstSecond[i]) continue;
        ++frames;
        allocs += log.allocs[i];
        allocFrames += log.allocs[i] > 0;
    }
    state.counters["frames"] = static_cast<double>(log.ms.size());
    state.counters["first_frame_ms"] = log.ms.empty() ? 0 : log.ms.front();
    state.counters["slowest_frame_ms"] =
        log.ms.empty() ? 0 : *std::max_element(log.ms.begin(), log.ms.end());
    state.counters["p99_ms"] = percentile(log.ms, 0.99);
    state.counters["first_frame_cpu_ms"] = log.cpuMs.empty() ? 0 : log.cpuMs.front();
    state.counters["slowest_frame_cpu_ms"] =
        log.cpuMs.empty() ? 0 : *std::max_element(log.cpuMs.begin(), log.cpuMs.end());
    state.counters["first_frame_faults"] =
        log.faults.empty() ? 0 : static_cast<double>(log.faults.front());
    state.counters["frames_after_1s"] = static_cast<double>(frames);
    state.counters["allocs_after_1s"] = static_cast<double>(allocs);
    state.counters["alloc_frames_after_1s"] = static_cast<double>(allocFrames);
}
BENCHMARK(BM_Drive)->Arg(1)->Arg(20)->Arg(60)->Unit(benchmark::kSecond)->Iterations(1);

// Level 60 built in a World of its own and driven by the autopilot frame by frame.
struct Drive {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    Autopilot pilot{Autopilot::Config{0}};
    eng::NullRenderDevice device;

    explicit Drive(int level) {
        eng::Random::seed(1);
        eng::Input::reset();
        eng::Input::setScreenSize({540, 960});
        store->setInt(StoreKey::SelectLevel, level);
        scene::registerScenes(*world);
        world->loadScene(scene::kGameScene);
    }
    ~Drive() { eng::Input::reset(); }
    void frame() {
        pilot.frame(*world);
        gameFrame();
    }
    // The game's own frame, without the player's (the autopilot's) part.
    void gameFrame() {
        world->tick(eng::App::kHeadlessFrame);
        world->system<eng::RenderSystem>().render(device);
        eng::Input::endFrame();
    }
    static bool playing() { return GameStateManager::Instance()->eGameSate == GAMEING; }
};

void BM_BusiestFrame(benchmark::State& state) {
    Drive d(60);
    // Into play, then a second of it for the traffic to come out.
    for (int i = 0; i < 600 && !Drive::playing(); ++i) d.frame();
    for (int i = 0; i < 60; ++i) d.frame();
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    long allocs = 0;
    for (auto _ : state) {
        if (!Drive::playing()) {
            state.SkipWithError("the level is no longer being played");
            break;
        }
        d.pilot.frame(*d.world);
        benchalloc::counting = true;
        const Clock::time_point t0 = Clock::now();
        d.gameFrame();
        const Clock::duration took = Clock::now() - t0;
        benchalloc::counting = false;
        ms.push_back(millis(took));
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
    allocs = benchalloc::allocations.exchange(0);
    double sum = 0;
    for (double m : ms) sum += m;
    state.counters["mean_us"] = ms.empty() ? 0 : 1000 * sum / static_cast<double>(ms.size());
    state.counters["p99_us"] = 1000 * percentile(ms, 0.99);
    state.counters["max_us"] = ms.empty() ? 0 : 1000 * *std::max_element(ms.begin(), ms.end());
    state.counters["allocs_per_frame"] =
        ms.empty() ? 0 : static_cast<double>(allocs) / static_cast<double>(ms.size());
    state.counters["objects"] = static_cast<double>(d.world->objectCount());
}
// Level 60 takes the autopilot some 4,800 frames of play; 3,000 stay well inside them.
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
