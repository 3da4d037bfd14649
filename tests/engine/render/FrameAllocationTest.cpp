// Drawing a busy frame allocates nothing once the scene has settled: sprites, world text, trails,
// particles and a screen layer, drawn by the headless backend. Counts every operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/CountingNew.h"

namespace {
// Runs a busy scene for 120 frames so that buffers can grow, then for 120 more, and requires the
// allocation counter to stand still over the second stretch. Every frame ticks the world once and
// renders it to an offscreen SDL device and to the null device, so both drawing paths are held to
// the rule. The counter is shared by the whole program, so work done by the tick counts as well as
// the drawing.
auto& g_allocations = testalloc::allocations;
// This program counts from its start.
const bool g_countingOn = (testalloc::counting = true);
}  // namespace

namespace eng {
namespace {

struct Hud : ScreenLayer {
    // Built once with the layer, so making the sprite falls before the measured frames.
    Sprite panel = Sprite::fromSvg("alloc/panel",
                                   "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='20'>"
                                   "<rect width='60' height='20' rx='6' fill='#fff'/></svg>");
    int frame = 0;
    void drawScreen(ScreenDraw& d) override {
        ++frame;
        d.pushClip({0, 0, 1080, 1800});
        d.image({.sprite = panel, .rect = {40, 1700, 1000, 180}, .color = Color::rgb(0x223344)});
        ScreenImage ring{.sprite = panel, .rect = {100, 100, 200, 200}};
        ring.fill = FillMethod::Radial360;
        // Runs through 0.00 to 0.99 and starts again; frame 137 gives 0.37. Two devices render per
        // test frame, so the 240 draws of the warm-up pass through the whole cycle before counting
        // starts.
        ring.fillAmount = static_cast<float>(frame % 100) / 100.0f;
        d.image(ring);
        d.rect({0, 0, 300, 40}, Color::rgb(0x00ff00));
        d.text({.text = "LEVEL 12 第十二关", .rect = {40, 1700, 1000, 180}, .fontSize = 72});
        d.measureText("Cash 1234", 48);
        d.popClip();
    }
};

class Mover : public Cloneable<Mover> {
  public:
    void update() override {
        float t = static_cast<float>(gameObject().world().clock().time);
        // The position follows the world's clock and stays within 3 units of the centre on each
        // axis, so the trail behind it keeps changing.
        transform().setPosition(Vec2{3 * std::sin(t * 3), 3 * std::cos(t * 2)});
    }
};

void build(World& w) {
    GameObject* cam = w.create("Main Camera");
    cam->addComponent<Camera>();
    Sprite car = Sprite::fromSvg("alloc/car",
                                 "<svg xmlns='http://www.w3.org/2000/svg' width='80' height='180'>"
                                 "<rect width='80' height='180' rx='10' fill='#fc0'/></svg>");
    for (int i = 0; i < 300; ++i) {
        GameObject* o = w.create("Car");
        // Integer division makes a grid of 15 columns and 20 rows: i = 0 lands at (-7, -10) and i
        // = 299 at (7, 9).
        o->transform().setPosition(
            Vec2{static_cast<float>(i % 15) - 7, static_cast<float>(i / 15) - 10});
        o->transform().setRotation(static_cast<float>(i * 7));
        auto* sr = o->addComponent<SpriteRenderer>(car);
        sr->sortingOrder = i % 5;
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* o = w.create("Label");
        o->transform().setPosition(Vec2{0, static_cast<float>(i) - 10});
        o->addComponent<TextRenderer>(i % 2 ? "+25" : "出租车 Taxi");
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* o = w.create("Runner");
        o->addComponent<Mover>();
        auto* t = o->addComponent<TrailRenderer>();
        // Half a second is 30 frames at the test's step, so the two-second warm-up lasts well past
        // the age of a trail.
        t->time = 0.5f;
        t->maxPoints = 64;
    }
    GameObject* fx = w.create("Fireworks");
    auto* ps = fx->addComponent<ParticleSystem>();
    ps->looping = true;
    ps->duration = 0.5f;
    ps->rateOverTime = 200;
    ps->addBurst(0, 40);
    ps->sortingOrder = 22;
}

TEST(FrameAllocationTest, SteadyFramesDrawWithoutAllocating) {
    Input::setScreenSize({270, 480});
    World world;
    build(world);
    Hud hud;
    addScreenLayer(world, &hud);
    auto sdl = SdlRenderDevice::offscreen(270, 480);
    ASSERT_TRUE(sdl);
    NullRenderDevice null({270, 480});
    RenderSystem& rs = world.system<RenderSystem>();
    auto frame = [&] {
        // Ticking once before both renders makes the two devices draw the same state.
        world.tick(1.0f / 60);
        rs.render(*sdl);
        rs.render(null);
    };
    for (int i = 0; i < 120; ++i) frame();  // caches, pools and lists reach their sizes
    long before = g_allocations.load();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(g_allocations.load() - before, 0);
    // Guards against an empty pass: a scene that drew nothing would not allocate either.
    EXPECT_GT(null.stats().images, 0);
    EXPECT_GT(null.stats().texts, 0);
    EXPECT_GT(null.stats().geometries, 0);
    // hud is declared after world and so is destroyed first; the world must not keep a pointer to
    // it.
    removeScreenLayer(world, &hud);
}

}  // namespace
}  // namespace eng
