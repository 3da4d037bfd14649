// The store's reads and writes on a real file, and loading the four shipped tables.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/store/Store.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"

namespace {

namespace fs = std::filesystem;

// A store on disk in a fresh folder, filled the way a well-played game fills it.
class BenchStore {
  public:
    BenchStore() {
        std::string tmpl = (fs::temp_directory_path() / "curbside-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir_ = tmpl;
        auto r = eng::Store::open(dir_ / "progress.db");
        if (!r.store) std::abort();
        store = std::move(r.store);
        for (int l = 1; l <= 120; ++l) store->setInt(StoreKey::LevelStar(l), 1 + l % 3);
        for (int t = 1; t <= 17; ++t) store->setInt(StoreKey::TaskReward(t), 1);
        store->setInt(StoreKey::Cash, 12345);
        store->setString(StoreKey::CarType, "NormalCar");
        store->setString(StoreKey::TodayLuckDraw, "1700000000");
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::unique_ptr<eng::Store> store;

  private:
    fs::path dir_;
};

void BM_StoreReadInt(benchmark::State& state) {
    BenchStore s;
    const IndexedKey key = StoreKey::LevelStar(77);
    for (auto _ : state) benchmark::DoNotOptimize(s.store->getInt(key));
}
BENCHMARK(BM_StoreReadInt);

// As game code reads a numbered key: the key is made, then read.
void BM_StoreReadNumberedKey(benchmark::State& state) {
    BenchStore s;
    int level = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.store->getInt(StoreKey::LevelStar(level)));
        level = level % 120 + 1;
    }
}
BENCHMARK(BM_StoreReadNumberedKey);

void BM_StoreHasKey(benchmark::State& state) {
    BenchStore s;
    for (auto _ : state) benchmark::DoNotOptimize(s.store->hasKey(StoreKey::VIP));
}
BENCHMARK(BM_StoreHasKey);

// Every write is its own committed transaction; the counters give the median and the 99th
// percentile of single writes.
void BM_StoreWriteInt(benchmark::State& state) {
    BenchStore s;
    std::vector<double> us;
    us.reserve(1 << 16);
    int32_t v = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.store->setInt(StoreKey::Cash, ++v);
        auto t1 = std::chrono::steady_clock::now();
        if (us.size() < us.capacity())
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[us.size() * 99 / 100];
    }
}
BENCHMARK(BM_StoreWriteInt);

void BM_StoreWriteText(benchmark::State& state) {
    BenchStore s;
    int64_t stamp = 1700000000;
    for (auto _ : state) s.store->setString(StoreKey::TodayLuckDraw, std::to_string(++stamp));
}
BENCHMARK(BM_StoreWriteText);

// What a game-scene start does with the tables: read and decode all four from the assets.
void BM_LoadAllTables(benchmark::State& state) {
    auto store = eng::Store::inMemory();
    GameDataManager dm;
    for (auto _ : state) {
        dm.DecodeLevelData();
        dm.DecodeTaskData();
        dm.DecodeAchievementData();
        dm.DecodeTalkListData();
        benchmark::DoNotOptimize(dm.talkListData.data());
    }
    if (dm.levelsData.size() < 100) state.SkipWithError("the level table did not load");
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
