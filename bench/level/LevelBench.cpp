// How long laying a level takes: the placement of its pieces, the check that it does not run over
// itself, sampling every piece's path, and making the road's objects from the templates. Level
// 60 has the longest layout. BM_DrawRoad and BM_CityScenery time the laying alone; what they
// made is destroyed between iterations outside the timing, and that teardown's own time is
// printed beside it (`teardown_ms`, the mean per iteration).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/content/passengers/PassengerTemplates.h"
#include "game/content/roads/RoadContent.h"
#include "game/content/roads/RoadTemplateBuilder.h"
#include "game/content/traffic/TrafficTemplates.h"
#include "game/data/GameDataManager.h"
#include "game/level/CityScenery.h"
#include "game/level/FollowPath.h"
#include "game/level/GenerateRoad.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LocationGenerator.h"
#include "game/level/PathPoints.h"
#include "game/level/RoadLayout.h"
#include "game/level/RoadOverlap.h"
#include "game/passengers/ManSpawner.h"
#include "game/ui/level/GameCanvasControl.h"

namespace {

// Counted from 1. codes() and crossings() turn it into row indices, so 60 becomes rows 118 and 119
// of RoadTypes.
constexpr int32_t kLevel = 60;

using Clock = std::chrono::steady_clock;

// Times the teardown between iterations (the benchmark's clock is paused around it).
struct Teardown {
    // Sum over all calls of time(), in milliseconds. It grows beside count, and mean() divides the
    // two: teardowns of 4 ms and 6 ms give 5.
    double ms = 0;
    int64_t count = 0;
    template <class Fn>
    void time(Fn&& fn) {
        const Clock::time_point t0 = Clock::now();
        fn();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ++count;
    }
    // With no teardown timed yet the mean is 0, which avoids dividing by zero.
    double mean() const { return count ? ms / static_cast<double>(count) : 0; }
};

// The generator is built on the first call and lives until the process ends, so the references
// that codes() and crossings() return into its table stay valid between calls.
const LevelGenerator& table() {
    static LevelGenerator generator;
    return generator;
}
// RoadTypes holds two rows for a level: the piece codes at the even index 2 * (level - 1), and the
// crossings right after them at the odd one.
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
        // One layout object is laid again in each iteration, so the piece count read after the
        // loop is the one the last call left.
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
    // The layout is laid once before the loop, so the time is that of the overlap search alone.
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
        // A new container for each iteration holds that iteration's pieces, so the one destroy
        // below is all the cleanup the loop needs.
        eng::GameObject* container = world.create("Roads");
        // The first kInitialRoads entries of the layout are skipped, so fewer objects are made
        // than pieces() has entries.
        for (size_t i = RoadLayout::kInitialRoads; i < layout.pieces().size(); ++i) {
            const LaidRoad& p = layout.pieces()[i];
            // The piece's code is used directly as an index, so the order in which the template
            // builder fills its vector must match the codes.
            eng::GameObject* piece = world.instantiate(*templates[p.code], container);
            piece->transform().setPosition(p.position);
        }
        // Destroying the pieces and ticking happen inside the timed loop, so this figure includes
        // teardown, unlike that of BM_DrawRoad.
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
        // These are borrowed pointers, owned by the PathPoints of each piece. They hold because no
        // piece is destroyed before the loop ends.
        paths.push_back(piece->getComponent<PathPoints>()->m_pathController.get());
    }
    // One iteration samples all the collected pieces, so the reported time is for the level, not
    // for one piece.
    for (auto _ : state)
        for (FollowPath* path : paths) {
            // Drops the path kept from the previous iteration, so that each pass starts without a
            // sampled result.
            path->path.reset();
            benchmark::DoNotOptimize(path->GetBerzierPoints(path->segmentsForCurve));
        }
}
BENCHMARK(BM_SampleEveryPiece);

// The whole of DrawRoad for the longest level, with the real content: pieces, lines, labels,
// crossings with their spawners, decorations, passengers, the last destination and the
// bridges. What it makes is destroyed between iterations, outside the timing.
void BM_DrawRoad(benchmark::State& state) {
    // Declared before the world, and so destroyed after it.
    auto store = eng::Store::inMemory();
    eng::World world;
    GameCanvasControl* hud = nullptr;
    roadcontent::RoadSceneContent content;
    eng::GameObject* spawnerTemplate = nullptr;
    {
        // The HUD and the templates are made within this scope. It closes before the loop, whose
        // copies are made outside it.
        eng::World::ConstructionScope scope(world);
        GameDataManager::Instance()->DecodeLevelData();
        hud = world.create("HUD")->addComponent<GameCanvasControl>();
        content =
            roadcontent::makeRoadSceneContent(world, trafficcontent::makeTrafficTemplates(world));
        spawnerTemplate = world.create("Man Spawner");
        auto* ms = spawnerTemplate->addComponent<ManSpawner>();
        std::vector<eng::GameObject*> men = passengercontent::makePassengerTemplates(world);
        // Stops at the shorter of the two lists: surplus men are ignored, and slots without a man
        // keep what they had.
        for (size_t i = 0; i < men.size() && i < ms->MenNew.size(); ++i) ms->MenNew[i] = men[i];
        spawnerTemplate->makeTemplate();
    }
    int pieces = 0;
    Teardown teardown;
    for (auto _ : state) {
        state.PauseTiming();
        // Seeding again in each iteration makes every lay start from the same random sequence, so
        // the iterations do comparable work.
        eng::Random::seed(7);
        // Collects the five root copies made below so that the teardown can destroy them. The HUD
        // is not among them, as it is shared by all iterations.
        std::vector<eng::GameObject*> made;
        auto make = [&](eng::GameObject& tpl) {
            made.push_back(world.instantiate(tpl));
            return made.back();
        };
        auto* lg = make(content.levelGenerator->gameObject())->getComponent<LevelGenerator>();
        auto* gr = make(content.generateRoad->gameObject())->getComponent<GenerateRoad>();
        auto* ldc =
            make(content.lastDestination->gameObject())->getComponent<LastDestinationControl>();
        auto* loge =
            make(content.locationGenerator->gameObject())->getComponent<LocationGenerator>();
        auto* ms = make(*spawnerTemplate)->getComponent<ManSpawner>();
        // The copies are made one by one, so their links to each other are set by hand, and this
        // must be done before generateRoadMap runs. The generator and the road builder point at
        // each other.
        lg->GR = gr;
        gr->LG = lg;
        gr->GCC = hud;
        gr->MS = ms;
        gr->LDC = ldc;
        gr->LoGe = loge;
        ms->GCC = hud;
        ms->LDC = ldc;
        state.ResumeTiming();

        lg->generateRoadMap(kLevel);

        state.PauseTiming();
        // Read before the teardown, which destroys gr. It counts the direct children of the road
        // object, not the entries of a RoadLayout.
        pieces = static_cast<int>(gr->gameObject().childCount());
        // Objects that are not among the root copies are found by name, several of a name if need
        // be, until find returns null. A new kind of object that laying leaves outside those
        // copies needs its name in this list, or it would pile up from one iteration to the next.
        // The closing tick of zero length is counted as teardown too.
        teardown.time([&] {
            for (const char* name : {"Pick Up Points", "Drop Off Points", "Crossings", "Decos",
                                     "Enemy Cars", "Initial Road 1", "Initial Road 2", "Bridge"})
                while (eng::GameObject* o = world.find(name)) world.destroy(o);
            for (eng::GameObject* o : made) world.destroy(o);
            world.tick(0.0f);
        });
        state.ResumeTiming();
    }
    state.counters["pieces"] = pieces;
    state.counters["teardown_ms"] = teardown.mean();
}
BENCHMARK(BM_DrawRoad)->Unit(benchmark::kMillisecond);

// The first frame after laying: the city's lots beside the longest level (not part of DrawRoad).
void BM_CityScenery(benchmark::State& state) {
    auto store = eng::Store::inMemory();
    eng::World world;
    GameCanvasControl* hud = nullptr;
    roadcontent::RoadSceneContent content;
    {
        eng::World::ConstructionScope scope(world);
        GameDataManager::Instance()->DecodeLevelData();
        hud = world.create("HUD")->addComponent<GameCanvasControl>();
        content =
            roadcontent::makeRoadSceneContent(world, trafficcontent::makeTrafficTemplates(world));
        // The scenery that comes with the content is removed, because the loop makes its own each
        // time.
        world.destroy(content.scenery);
    }
    // The level is laid once and stays for all iterations. Just the generator, the road builder
    // and the HUD are linked here.
    eng::GameObject* lg = world.instantiate(content.levelGenerator->gameObject());
    eng::GameObject* gr = world.instantiate(content.generateRoad->gameObject());
    lg->getComponent<LevelGenerator>()->GR = gr->getComponent<GenerateRoad>();
    gr->getComponent<GenerateRoad>()->LG = lg->getComponent<LevelGenerator>();
    gr->getComponent<GenerateRoad>()->GCC = hud;
    lg->getComponent<LevelGenerator>()->generateRoadMap(kLevel);
    // This tick comes after laying and before the loop, so its cost stays out of the scenery's
    // time.
    world.tick(0.02f);
    int lots = 0;
    Teardown teardown;
    for (auto _ : state) {
        eng::GameObject* scenery = roadcontent::makeCityScenery(world);
        auto* city = scenery->getComponent<CityScenery>();
        // Called directly, so the lots are made inside the timed part without a world tick.
        city->start();
        // Copied out now because the teardown destroys the scenery that owns the component.
        lots = city->lotsMade;
        state.PauseTiming();
        teardown.time([&] {
            // The object named City and the scenery object are destroyed separately, so the next
            // iteration starts with neither.
            world.destroy(world.find("City"));
            world.destroy(scenery);
            world.tick(0.0f);
        });
        state.ResumeTiming();
    }
    state.counters["lots"] = lots;
    state.counters["teardown_ms"] = teardown.mean();
}
BENCHMARK(BM_CityScenery)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
