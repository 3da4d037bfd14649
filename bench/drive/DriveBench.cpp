// The autopilot drives real levels headless, the whole program running as `curbside --headless
// --autopilot --level N` runs it, with the draw list built every frame (into a device that draws
// nothing, so the game's share of drawing is in the frame and the rasteriser's is not).
//
// BM_Drive/N: one attempt at level N; every frame timed and its heap allocations counted, from
// the level's first frame (the game scene is built before it, as the program starts) to the end
// of the attempt, the end panel's frames included. Counters: the first frame, the slowest frame,
// the end panel's first and slowest, and the allocations of the frames after the level's first
// second (`allocs_after_1s`, and how many frames made any). On a busy machine a frame's wall time
// holds the time other programs had the core: the `_cpu_ms` counters are the main thread's own
// time, and `_faults` the pages it touched for the first time in that frame (minor faults:
// memory, fonts and pictures mapped). The label names the slowest frames and the first frames
// that allocate after the first second (with their allocations and CPU time): their numbers from
// the run's first frame and the level's state as they began and ended ("idle>play": the level's
// start, one second after it was built; "end>idle": the result panel opening). `--levels=LIST`
// picks the levels (1, 20 and 60 unless given); bench/drive/every_level.py plays each of the
// sixty in a process of its own, as a player starting there would. Under callgrind with
// --collect-atstart=no, only the first frame's instructions are counted.
//
// BM_BusiestFrame: level 60 driven by the autopilot, one frame per iteration, timed only while
// the level is played (the loop fails if the state leaves GAMEING); mean and p99 per frame. The
// time is the game's frame alone: the autopilot's look and choice before it are left out.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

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

// Headless frames with the frame's drawing built, as a window would build it; `drawn` (when
// set) runs as each frame's drawing is done.
class DrawListFrontend : public eng::HeadlessFrontend {
  public:
    void endFrame(eng::World& world) override {
        world.system<eng::RenderSystem>().render(device_);
        if (drawn) drawn();
    }
    std::function<void()> drawn;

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

// One frame of a drive: its wall and thread time, the pages it touched for the first time, the
// heap allocations it made, and the level's state as it began and as it ended.
struct DriveFrame {
    double ms = 0, cpuMs = 0;
    long faults = 0, allocs = 0;
    bool afterFirstSecond = false;
    int8_t stateBefore = -1, stateAfter = -1;
};

int8_t gameState() {
    return GameStateManager::HasInstance()
               ? static_cast<int8_t>(GameStateManager::Instance()->eGameSate)
               : int8_t{-1};
}

const char* stateName(int8_t s) {
    switch (s) {
        case IDLE:
            return "idle";
        case GAMEING:
            return "play";
        case RESURGENCE:
            return "revive";
        case END:
            return "end";
        default:
            return "none";
    }
}

// "412 play>end": the frame's number from the run's first and the states it began and ended in.
std::string describe(const std::vector<DriveFrame>& log, size_t i) {
    const DriveFrame& f = log[i];
    std::string s = std::to_string(i) + " " + stateName(f.stateBefore);
    if (f.stateAfter != f.stateBefore) s += std::string(">") + stateName(f.stateAfter);
    return s;
}

// Frames a level reaches after its state turned END: the end panel's, which are frames of the
// level too (the slowest of them is reported on its own).
size_t firstEndFrame(const std::vector<DriveFrame>& log) {
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].stateAfter == END) return i;
    return log.size();
}

void BM_Drive(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<DriveFrame> log;
    for (auto _ : state) {
        const std::filesystem::path folder = freshFolder();
        log.clear();
        // Room for every frame before counting starts: growing the log would count.
        log.reserve(20000);
        double loadedAt = -1;
        bool open = false, after = false;
        // Where the open frame began, and where its drawing ended.
        struct Mark {
            Clock::time_point at;
            ThreadUse use;
            long allocs = 0;
            static Mark now() { return {Clock::now(), ThreadUse::now(), benchalloc::allocations}; }
        } began, drawn;
        const GameOptions o = GameRun::AutopilotAttempt(folder.string(), level, 1);
        const auto closeFrame = [&](const Mark& end) {
            benchalloc::counting = false;
            if (!open) return;
            open = false;
            DriveFrame f;
            f.ms = millis(end.at - began.at);
            f.cpuMs = end.use.cpuMs - began.use.cpuMs;
            f.faults = end.use.faults - began.use.faults;
            f.allocs = end.allocs;
            f.afterFirstSecond = after;
            f.stateBefore = log.empty() ? int8_t{-1} : log.back().stateAfter;
            f.stateAfter = gameState();
            if (log.empty()) CALLGRIND_TOGGLE_COLLECT;
            if (log.size() < log.capacity()) log.push_back(f);
        };
        const int code = GameRun::Play(o, [&](eng::App& app) {
            auto frontend = std::make_unique<DrawListFrontend>();
            frontend->drawn = [&] { drawn = Mark::now(); };
            app.setFrontend(std::move(frontend));
            app.world().sceneLoaded.push_back([&](int scene) {
                if (scene == scene::kGameScene) loadedAt = app.world().clock().unscaledTime;
            });
            // Runs first in every frame: closes the frame before and opens this one.
            app.beforeFrame.push_back([&](eng::World& world) {
                closeFrame(Mark::now());
                after = loadedAt >= 0 && world.clock().unscaledTime - loadedAt >= 1.0;
                open = true;
                benchalloc::allocations = 0;
                benchalloc::counting = true;
                if (log.empty()) CALLGRIND_TOGGLE_COLLECT;  // the first frame's instructions
                began = Mark::now();
            });
        });
        // The last frame ends with its drawing: what follows is the run's end, not a frame.
        closeFrame(drawn);
        std::filesystem::remove_all(folder);
        if (code != 0) state.SkipWithError("the attempt did not run");
        state.counters["passed"] = AttemptReport::last.outcome == "passed";
    }
    if (log.empty()) return;
    const auto slowest = [&](size_t from, size_t to, double DriveFrame::*by) {
        size_t at = from;
        for (size_t i = from; i < to; ++i)
            if (log[i].*by > log[at].*by) at = i;
        return at;
    };
    const size_t endAt = firstEndFrame(log);
    const size_t slow = slowest(0, log.size(), &DriveFrame::ms);
    const size_t slowCpu = slowest(0, log.size(), &DriveFrame::cpuMs);
    std::vector<double> ms;
    ms.reserve(log.size());
    long allocs = 0, allocFrames = 0, frames = 0;
    std::string allocating;
    for (size_t i = 0; i < log.size(); ++i) {
        ms.push_back(log[i].ms);
        if (!log[i].afterFirstSecond) continue;
        ++frames;
        allocs += log[i].allocs;
        if (log[i].allocs == 0) continue;
        ++allocFrames;
        if (allocFrames > 6) continue;
        char count[48];
        std::snprintf(count, sizeof count, " (%ld, %.2f ms cpu)", log[i].allocs, log[i].cpuMs);
        allocating.append(" ").append(describe(log, i)).append(count);
    }
    state.counters["frames"] = static_cast<double>(log.size());
    state.counters["first_frame_ms"] = log.front().ms;
    state.counters["first_frame_cpu_ms"] = log.front().cpuMs;
    state.counters["first_frame_faults"] = static_cast<double>(log.front().faults);
    state.counters["slowest_frame_ms"] = log[slow].ms;
    state.counters["slowest_frame_faults"] = static_cast<double>(log[slow].faults);
    state.counters["slowest_frame_cpu_ms"] = log[slowCpu].cpuMs;
    // The slowest frame after the first: how much room the level's own frames leave.
    const size_t laterCpu = log.size() > 1 ? slowest(1, log.size(), &DriveFrame::cpuMs) : 0;
    state.counters["slowest_later_cpu_ms"] = log[laterCpu].cpuMs;
    state.counters["p99_ms"] = percentile(ms, 0.99);
    if (endAt < log.size()) {
        const size_t endSlow = slowest(endAt, log.size(), &DriveFrame::cpuMs);
        state.counters["end_panel_first_cpu_ms"] = log[endAt].cpuMs;
        state.counters["end_panel_slowest_cpu_ms"] = log[endSlow].cpuMs;
    }
    state.counters["frames_after_1s"] = static_cast<double>(frames);
    state.counters["allocs_after_1s"] = static_cast<double>(allocs);
    state.counters["alloc_frames_after_1s"] = static_cast<double>(allocFrames);
    // Which frames these are (numbered from the run's first, with the level's states).
    std::string label = "slowest " + describe(log, slow) + ", slowest cpu " +
                        describe(log, slowCpu) + ", slowest cpu after the first " +
                        describe(log, laterCpu);
    if (endAt < log.size()) label += ", end from " + std::to_string(endAt);
    if (!allocating.empty()) label += ", allocating after 1s:" + allocating;
    state.SetLabel(label);
}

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

// "1-60", "1,20,60" or "7": the levels BM_Drive plays, in order; empty when the list is bad.
std::vector<int> parseLevels(const std::string& list) {
    std::vector<int> levels;
    size_t at = 0;
    while (at <= list.size()) {
        const size_t comma = std::min(list.find(',', at), list.size());
        const std::string item = list.substr(at, comma - at);
        const size_t dash = item.find('-');
        const int from = std::atoi(item.substr(0, dash).c_str());
        const int to = dash == std::string::npos ? from : std::atoi(item.substr(dash + 1).c_str());
        if (from < 1 || to < from) return {};
        for (int l = from; l <= to; ++l) levels.push_back(l);
        at = comma + 1;
    }
    return levels;
}

}  // namespace

// `--levels=LIST` (this program's own option, taken out before the benchmark library reads the
// rest) picks the levels BM_Drive plays: 1, 20 and 60 unless given.
int main(int argc, char** argv) {
    std::vector<int> levels = {1, 20, 60};
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--levels=", 0) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        levels = parseLevels(arg.substr(9));
        if (levels.empty()) {
            std::fprintf(stderr, "bad %s: give levels as 1-60, 1,20,60 or 7\n", arg.c_str());
            return 2;
        }
    }
    argc = kept;
    for (int level : levels)
        benchmark::RegisterBenchmark("BM_Drive", BM_Drive)
            ->Arg(level)
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
