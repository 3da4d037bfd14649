// One physics step of the player's car on a long straight road of 8.32-unit pieces, with the
// finger held (top speed, no skid marks) or braking and holding in turns (brake lights, skid
// marks laid and left behind). Every malloc is counted; steps that enter a new road piece
// (which samples its curve) or lay or leave skid marks (and the new trails' first frame) are
// the allowed exceptions, counted apart.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "bench/support/CountingMalloc.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/store/Store.h"
#include "game/car/TargetWalker.h"
#include "game/control/GameStateManager.h"
#include "game/level/FollowPath.h"
#include "game/level/PathPoints.h"
#include "game/level/RoadLengths.h"

namespace {
auto& g_counting = benchalloc::counting;
auto& g_allocs = benchalloc::allocations;

constexpr int kPieces = 60;  // a long level
constexpr float kPiece = RoadLengths::kPiece;

struct Road {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    TargetWalker* car = nullptr;

    Road() {
        eng::World& w = *world;
        eng::GameObject* roads = w.create("Roads");
        for (int i = 0; i < kPieces; ++i) {
            eng::GameObject* piece = w.create("Road", roads);
            eng::GameObject* pathObject = w.create("Path", piece);
            auto* path = pathObject->addComponent<FollowPath>();
            path->setLoop(false);
            for (float y : {i * kPiece, (i + 1) * kPiece}) {
                eng::GameObject* node = w.create("Node", pathObject);
                node->transform().setPosition(eng::Vec2{0, y});
                w.create("In", node)->transform().setLocalPosition(eng::Vec2{0, -kPiece / 3});
                w.create("Out", node)->transform().setLocalPosition(eng::Vec2{0, kPiece / 3});
                path->points.emplace_back(node);
            }
            piece->addComponent<PathPoints>()->m_pathController = path;
        }
        eng::GameObject* skid = w.create("SkidMark");
        skid->makeTemplate();
        skid->addComponent<eng::TrailRenderer>();

        eng::GameObject* o = w.create("Car");
        o->setTag("Car");
        o->addComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
        o->addComponent<eng::BoxCollider2D>(eng::Vec2{0.76f, 1.76f});
        car = o->addComponent<TargetWalker>();
        car->Character = true;
        car->m_running = true;
        car->Roads = roads;
        car->SkidMark = skid;
        GameStateManager::Instance()->SetGameState(GAMEING);
        car->TouchDetected = true;
        w.tick(0.02f);
    }
};

void run(benchmark::State& state, bool braking) {
    auto road = std::make_unique<Road>();
    long steps = 0, allocs = 0, excepted = 0, n = 0;
    bool laidLastStep = false;
    for (auto _ : state) {
        TargetWalker* car = road->car;
        if (braking) car->TouchDetected = (n++ / 60) % 2 == 1;  // 1.2 s each way
        const int piece = car->nextRoad;
        const bool hadMarks = car->skidSpwned;
        g_allocs = 0;
        g_counting = true;
        road->world->tick(0.02f);
        g_counting = false;
        // Entering a piece samples its curve; laying marks makes two trails (which start on the
        // frame after) and leaving them on the road hands them to the scene's top level.
        const bool marksChanged = hadMarks != car->skidSpwned;
        if (car->nextRoad != piece || marksChanged || laidLastStep) {
            ++excepted;
        } else {
            allocs += g_allocs.load();
            ++steps;
        }
        laidLastStep = !hadMarks && car->skidSpwned;
        if (!car->m_running) {
            state.PauseTiming();
            road.reset();
            road = std::make_unique<Road>();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_step"] = steps ? static_cast<double>(allocs) / steps : 0;
    state.counters["excepted_steps"] = static_cast<double>(excepted);
}

void BM_CarHeld(benchmark::State& state) {
    run(state, false);
}
void BM_CarBrakingAndHolding(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_CarHeld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarBrakingAndHolding)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
