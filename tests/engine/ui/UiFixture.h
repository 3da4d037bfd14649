#pragma once
// A world with one canvas on a window of a chosen size, and pointer input fed the way the
// frontend feeds it (window pixels through engine/input, one frame at a time).
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiBuild.h"

namespace eng::ui {

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::reset();
        Input::setScreenSize({1080, 1920});
        root = makeCanvas(world, "Canvas");
    }
    void TearDown() override {
        Input::reset();
        Input::setScreenSize({540, 960});
    }

    Canvas& canvas() { return *root->getComponent<Canvas>(); }
    Vec2 pixel(Vec2 canvasPoint) { return canvas().canvasToScreen(canvasPoint); }

    void frame(float dt = 1.0f / 60) {
        world.tick(dt);
        Input::endFrame();
    }
    // One event, then one frame.
    void down(Vec2 canvasPoint, int id = 0) {
        Input::pointerDown(id, pixel(canvasPoint));
        frame();
    }
    void move(Vec2 canvasPoint, int id = 0) {
        Input::pointerMove(id, pixel(canvasPoint));
        frame();
    }
    void up(Vec2 canvasPoint, int id = 0) {
        Input::pointerUp(id, pixel(canvasPoint));
        frame();
    }
    void tap(Vec2 canvasPoint) {
        down(canvasPoint);
        up(canvasPoint);
    }

    World world;
    GameObject* root = nullptr;
};

// Canvas-space bounds of an element, laid out now.
inline UiRect boundsOf(const RectTransform* rt) {
    return rt->frame().bounds();
}

}  // namespace eng::ui
