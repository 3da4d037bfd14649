// What the frame draws and in which order: sorting order first, then creation order; culled to
// the camera's view; the screen layer between the world and the bursts shown over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

// Each test fills a World through add, and drawn then renders one frame into a recording device
// and returns the names of the images in the order they were drawn. An image without a sprite
// comes back as "(screen)", which is how a screen layer's rectangle shows up among the sprites.
// SetUp fixes the screen size and creates the camera first, because both decide what is in view.
class DrawOrderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::setScreenSize({540, 960});
        GameObject* cam = world.create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        device.record = true;
    }
    SpriteRenderer* add(const std::string& name, int order, Vec2 at = {0, 0}) {
        GameObject* o = world.create(name);
        o->transform().setPosition(at);
        auto* sr = o->addComponent<SpriteRenderer>(Sprite::load("test/" + name));
        sr->sortingOrder = order;
        sr->size = {1, 1};
        return sr;
    }
    std::vector<std::string> drawn() {
        world.system<RenderSystem>().render(device);
        std::vector<std::string> out;
        // Sprites are loaded as "test/" plus the name, so cutting five characters turns "test/a"
        // back into "a". Tests call this twice and expect only the second frame, so the records
        // must cover just the latest render.
        for (const auto& r : device.records())
            if (r.kind == NullRenderDevice::Record::Kind::Image)
                out.push_back(r.sprite ? r.sprite->name.substr(5) : "(screen)");
        return out;
    }

    World world;
    NullRenderDevice device;
};

using Names = std::vector<std::string>;

TEST_F(DrawOrderTest, SortingOrderThenCreationOrder) {
    add("a", 5);
    add("b", -10);
    add("c", 5);
    add("d", 0);
    add("e", -10);
    // Order -10 gives b, e, order 0 gives d and order 5 gives a, c; within a tie the one created
    // first is drawn first.
    EXPECT_EQ(drawn(), (Names{"b", "e", "d", "a", "c"}));
}

TEST_F(DrawOrderTest, ChangingOrderOrSwitchingOffTakesEffectNextFrame) {
    add("a", 1);
    SpriteRenderer* b = add("b", 2);
    SpriteRenderer* c = add("c", 3);
    // Moves b from behind a's turn to before it: 0 now sorts below a's 1.
    b->sortingOrder = 0;
    c->gameObject().setActive(false);
    EXPECT_EQ(drawn(), (Names{"b", "a"}));
    c->gameObject().setActive(true);
    c->setEnabled(false);
    EXPECT_EQ(drawn(), (Names{"b", "a"}));
    c->setEnabled(true);
    EXPECT_EQ(drawn(), (Names{"b", "a", "c"}));
}

TEST_F(DrawOrderTest, CopiesFromTemplatesDrawAfterTheirTemplatesOthers) {
    GameObject* tmpl = world.create("tmpl");
    auto* sr = tmpl->addComponent<SpriteRenderer>(Sprite::load("test/t"));
    sr->size = {1, 1};
    tmpl->makeTemplate();
    add("a", 0);
    world.instantiate(*tmpl);
    add("b", 0);
    // The template was created before a, yet t appears once and after a: the template itself is
    // not drawn, and the copy takes its place from when it was instantiated.
    EXPECT_EQ(drawn(), (Names{"a", "t", "b"}));
}

TEST_F(DrawOrderTest, OnlyWhatTheCameraSeesIsDrawn) {
    // The 540x960 view of a size-8 camera is 9 x 16 units around the camera.
    add("inside", 0, {0, 0});
    add("edge", 0, {4.9f, 3});   // 1 wide: overlaps the right edge at 4.5
    add("right", 0, {5.1f, 3});  // wholly outside
    // One unit high, so its top is at -8.1, just under the view's lower edge at -8.
    add("below", 0, {0, -8.6f});
    EXPECT_EQ(drawn(), (Names{"inside", "edge"}));
    // The view now spans y from -16 to 0. The sprite at 0 still reaches down to -0.5 and stays,
    // while "edge" starts at 2.5 and drops out.
    Camera::main()->transform().setPosition(Vec2{0, -8});
    EXPECT_EQ(drawn(), (Names{"inside", "below"}));
}

TEST_F(DrawOrderTest, RotatedSpritesAreCulledByTheirTurnedBox) {
    SpriteRenderer* s = add("long", 0, {5.2f, 0});
    // Upright it is 0.2 wide, so its left side at 5.1 is beyond the view's edge at 4.5.
    s->size = {0.2f, 3.0f};
    EXPECT_EQ(drawn(), Names{});
    s->transform().setRotation(90);  // now reaches from 3.7 to 6.7
    EXPECT_EQ(drawn(), Names{"long"});
}

struct Overlay : ScreenLayer {
    void drawScreen(ScreenDraw& d) override { d.rect({0, 0, 100, 100}, Color::white()); }
};

TEST_F(DrawOrderTest, ScreenLayerDrawsBetweenWorldAndOverScreenOrders) {
    add("over", kOverScreenOrder + 2);
    add("world", 20);
    // Exactly kOverScreenOrder already counts as over the screen layer.
    add("burst", kOverScreenOrder);
    Overlay overlay;
    addScreenLayer(world, &overlay);
    EXPECT_EQ(drawn(), (Names{"world", "(screen)", "burst", "over"}));
    // The overlay is a local and the world outlives it, so it is taken out before it goes out of
    // scope.
    removeScreenLayer(world, &overlay);
    EXPECT_EQ(drawn(), (Names{"world", "burst", "over"}));
}

TEST_F(DrawOrderTest, ScreenLayersDrawInTheirOrder) {
    struct Named : ScreenLayer {
        Named(std::vector<int>* l, int i) : log(l), id(i) {}
        std::vector<int>* log;
        int id;
        void drawScreen(ScreenDraw&) override { log->push_back(id); }
    };
    std::vector<int> log;
    Named a(&log, 1), b(&log, 2), c(&log, 3);
    addScreenLayer(world, &a, 5);
    addScreenLayer(world, &b, -1);
    addScreenLayer(world, &c, 5);
    addScreenLayer(world, &a, 5);  // once only
    drawn();
    // Order -1 puts 2 first, and 1 and 3 share order 5 in the order they were added. Had the
    // second add of a counted, 1 would appear twice or after 3.
    EXPECT_EQ(log, (std::vector<int>{2, 1, 3}));
}

TEST_F(DrawOrderTest, DestroyedRenderersLeaveTheList) {
    add("a", 0);
    SpriteRenderer* b = add("b", 0);
    add("c", 0);
    world.destroy(&b->gameObject());
    EXPECT_EQ(drawn(), (Names{"a", "c"}));
    // Checks the list itself too, since a skipped but still listed renderer would give the same
    // picture.
    EXPECT_EQ(world.system<RenderSystem>().renderers().size(), 2u);
}

TEST_F(DrawOrderTest, WithoutACameraOnlyTheScreenLayerDraws) {
    add("a", 0);
    Camera::main()->setEnabled(false);
    Overlay overlay;
    addScreenLayer(world, &overlay);
    Names n = drawn();
    removeScreenLayer(world, &overlay);
    EXPECT_EQ(device.lastClear(), Color::black());
    EXPECT_EQ(n, Names{"(screen)"});
}

}  // namespace
}  // namespace eng
