// The autopilot plays levels 1 to 60 headless, one attempt each on one fresh store, the whole
// game running in this process as `curbside --headless --autopilot --level N` runs it. The
// target is 30 s of wall time for the sixty (release build; bench/autopilot/sixty_levels.py times
// the tool's run of them); the counters say how much game time that was and how many levels were
// passed on the way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Random.h"
#include "game/GameRun.h"
#include "game/data/AttemptReport.h"
#include "game/data/GameOptions.h"

namespace {

std::filesystem::path freshFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "curbside-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

void BM_AutopilotSixtyLevels(benchmark::State& state) {
    for (auto _ : state) {
        const std::filesystem::path folder = freshFolder();
        int passed = 0;
        double played = 0;
        for (int level = 1; level <= 60; ++level) {
            const GameOptions o = GameRun::AutopilotAttempt(folder.string(), level, 1);
            if (GameRun::Play(o) != 0) state.SkipWithError("a level did not run");
            passed += AttemptReport::last.outcome == "passed";
            played += AttemptReport::last.time;
        }
        std::filesystem::remove_all(folder);
        state.counters["passed"] = passed;
        state.counters["game_seconds"] = played;
    }
}
BENCHMARK(BM_AutopilotSixtyLevels)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
