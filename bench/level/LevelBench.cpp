// How long laying a level takes: the placement of its pieces, the check that it does not run over
// itself, sampling every piece's path, and making the road's objects from the templates. Level
// 60 has the longest layout.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "game/content/roads/RoadTemplateBuilder.h"
#include "game/level/FollowPath.h"
#include "game/level/LevelGenerator.h"
#include "game/level/PathPoints.h"
#include "game/level/RoadLayout.h"
#include "game/level/RoadOverlap.h"

namespace {

constexpr int32_t kLevel = 60;

const LevelGenerator& table() {
    static LevelGenerator generator;
    return generator;
}
const std::vector<int32_t>& codes() {
    return table().RoadTypes[2 * (kLevel - 1)];
}
const std::vector<int32_t>& crossings() {
    return table().RoadTypes[2 * (kLevel - 1) + 1];
}

void BM_LayPieces(benchmark::State& state) {
    const RoadCatalog& roads = RoadTemplateBuilder::catalog();
    RoadLayout layout;
    for (auto _ : state) {
        layout.lay(roads, codes(), crossings(), 3);
        benchmark::DoNotOptimize(layout.pieces().data());
    }
    state.counters["pieces"] = static_cast<double>(layout.pieces().size());
}
BENCHMARK(BM_LayPieces);

void BM_FindOverlaps(benchmark::State& state) {
    const RoadCatalog& roads = RoadTemplateBuilder::catalog();
    RoadLayout layout;
    layout.lay(roads, codes(), crossings(), 3);
    for (auto _ : state) benchmark::DoNotOptimize(RoadOverlap::find(layout, roads));
}
BENCHMARK(BM_FindOverlaps);

// The road builder's share of DrawRoad: every piece made from its template and placed.
void BM_MakeRoadObjects(benchmark::State& state) {
    const RoadCatalog& roads = RoadTemplateBuilder::catalog();
    eng::World world;
    std::vector<eng::GameObject*> templates = RoadTemplateBuilder::build(world, roads);
    RoadLayout layout;
    layout.lay(roads, codes(), crossings(), 3);
    for (auto _ : state) {
        eng::GameObject* container = world.create("Roads");
        for (size_t i = RoadLayout::kInitialRoads; i < layout.pieces().size(); ++i) {
            const LaidRoad& p = layout.pieces()[i];
            eng::GameObject* piece = world.instantiate(*templates[p.code], container);
            piece->transform().setPosition(p.position);
        }
        world.destroy(container);
        world.tick(0.0f);
    }
}
BENCHMARK(BM_MakeRoadObjects)->Unit(benchmark::kMillisecond);

// What the car does on entering each piece: sample its path once.
void BM_SampleEveryPiece(benchmark::State& state) {
    const RoadCatalog& roads = RoadTemplateBuilder::catalog();
    eng::World world;
    std::vector<eng::GameObject*> templates = RoadTemplateBuilder::build(world, roads);
    RoadLayout layout;
    layout.lay(roads, codes(), crossings(), 3);
    std::vector<FollowPath*> paths;
    for (size_t i = RoadLayout::kInitialRoads; i < layout.pieces().size(); ++i) {
        const LaidRoad& p = layout.pieces()[i];
        eng::GameObject* piece = world.instantiate(*templates[p.code]);
        piece->transform().setPosition(p.position);
        paths.push_back(piece->getComponent<PathPoints>()->m_pathController.get());
    }
    for (auto _ : state)
        for (FollowPath* path : paths) {
            path->path.reset();
            benchmark::DoNotOptimize(path->GetBerzierPoints(path->segmentsForCurve));
        }
}
BENCHMARK(BM_SampleEveryPiece);

}  // namespace

BENCHMARK_MAIN();
