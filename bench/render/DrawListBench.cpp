// Drawing a busy frame: building the sorted, culled draw list for 2,000 sprites, 50 texts and
// 4 trails (the frame budget is 0.3 ms), then the whole frame through the null device (the cost
// of the renderers themselves) and through the software renderer at the default window size.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace eng {
namespace {

// One world, built on the first call of scene(), serves all three benchmarks, which time growing
// parts of the drawing work: the draw list alone, a render through the null device, and a render
// into an offscreen SDL device. The constructor places the sprites, labels and trails, then ticks
// the world so that the trails have a path behind them. The timed loops build or render without
// ticking, so each pass starts from the same positions. Every benchmark also does one untimed pass
// first, to keep first-use costs out of the figures.
class Scene {
  public:
    Scene() {
        Input::setScreenSize({540, 960});
        GameObject* cam = world.create("Main Camera");
        cam->addComponent<Camera>();
        Sprite car =
            Sprite::fromSvg("bench/car",
                            "<svg xmlns='http://www.w3.org/2000/svg' width='80' height='180'>"
                            "<rect width='80' height='180' rx='12' fill='#fc3'/></svg>");
        // Spread over a level's length: about a third falls inside the view.
        for (int i = 0; i < 2000; ++i) {
            // Sprites come in groups of four: i = 4 makes a root, then 5, 6 and 7 become its
            // children, so transforms with parents are measured too.
            GameObject* road = world.create("Piece", i % 4 == 0 ? nullptr : parent_);
            if (i % 4 == 0) parent_ = road;
            // A grid of 20 columns and 100 rows, half a unit apart: i = 1999 lands at x = 4.5, y =
            // 33.5. The row relies on integer division.
            float x = static_cast<float>(i % 20) * 0.5f - 5;
            float y = static_cast<float>(i / 20) * 0.5f - 16;
            road->transform().setPosition(Vec2{x, y});
            // 37 shares no factor with 360, so the angles run through every whole degree before
            // one repeats.
            road->transform().setRotation(static_cast<float>((i * 37) % 360));
            auto* sr = road->addComponent<SpriteRenderer>(car);
            // Orders cycle from -2 to 9, so creation order is not draw order and the sort has real
            // work.
            sr->sortingOrder = i % 12 - 2;
        }
        for (int i = 0; i < 50; ++i) {
            GameObject* o = world.create("Label");
            o->transform().setPosition(
                Vec2{static_cast<float>(i % 5) - 2, static_cast<float>(i) * 0.6f - 15});
            o->addComponent<TextRenderer>(i % 2 ? "Central Park 中央公园" : "+120");
        }
        for (int i = 0; i < 4; ++i) {
            GameObject* o = world.create("Skid");
            auto* t = o->addComponent<TrailRenderer>();
            t->time = 100;
            t->minVertexDistance = 0;
            trails_[i] = o;
        }
        // All four trails move before each tick, so a tick sees one new position for each. They
        // climb from y = -5 to 4.95 along a sine wave.
        for (int f = 0; f < 200; ++f) {
            for (int i = 0; i < 4; ++i) {
                float t = static_cast<float>(f) * 0.05f;
                trails_[i]->transform().setPosition(
                    Vec2{static_cast<float>(i) - 1.5f + 0.3f * std::sin(t), t - 5});
            }
            world.tick(1.0f / 60);
        }
    }
    World world;

  private:
    GameObject* parent_ = nullptr;
    GameObject* trails_[4]{};
};

Scene& scene() {
    // The library may call a benchmark function several times while it settles the iteration
    // count; the static keeps the scene from being rebuilt each time.
    static Scene s;
    return s;
}

// Arg 0: the camera's view; arg 1: a view over everything (nothing culled, all sorted).
void BM_BuildDrawList(benchmark::State& state) {
    Scene& s = scene();
    RenderSystem& rs = s.world.system<RenderSystem>();
    // The main camera is created by the scene, so scene() has to run before this line.
    Bounds view = Camera::main()->view({540, 960}).worldRect();
    if (state.range(0) == 1) view = {{-100, -100}, {100, 100}};
    DrawList list;
    // The same list is reused by every pass, so storage it grows here need not be grown inside the
    // loop.
    list.build(rs.renderers(), view);
    for (auto _ : state) {
        list.build(rs.renderers(), view);
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["renderers"] = static_cast<double>(rs.renderers().size());
    state.counters["drawn"] = static_cast<double>(list.items().size());
}
BENCHMARK(BM_BuildDrawList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrameNullDevice(benchmark::State& state) {
    Scene& s = scene();
    RenderSystem& rs = s.world.system<RenderSystem>();
    NullRenderDevice device({540, 960});
    rs.render(device);
    for (auto _ : state) rs.render(device);
}
BENCHMARK(BM_FrameNullDevice)->Unit(benchmark::kMicrosecond);

void BM_FrameSoftware540x960(benchmark::State& state) {
    Scene& s = scene();
    RenderSystem& rs = s.world.system<RenderSystem>();
    auto device = SdlRenderDevice::offscreen(540, 960);
    rs.render(*device);
    for (auto _ : state) rs.render(*device);
}
BENCHMARK(BM_FrameSoftware540x960)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eng

BENCHMARK_MAIN();
