// The camera's view and the screen layer's canvas across window shapes: nothing is stretched,
// the view widens or narrows with the window, and conversions go both ways.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasMapping.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {

struct Shape {
    const char* name;
    Vec2 window;
    float halfWidth;    // for camera size 8
    float canvasScale;  // pixels per canvas unit
    Vec2 canvasSize;
};

const Shape kShapes[] = {
    {"reference phone", {1080, 1920}, 4.5f, 1.0f, {1080, 1920}},
    {"default window", {540, 960}, 4.5f, 0.5f, {1080, 1920}},
    {"tall phone", {1080, 2400}, 8 * 1080.0f / 2400, 1.0f, {1080, 2400}},
    {"tablet", {1200, 1600}, 6.0f, 1600.0f / 1920, {1440, 1920}},
    {"landscape desktop",
     {1920, 1080},
     8 * 1920.0f / 1080,
     1080.0f / 1920,
     {1920 * 1920.0f / 1080, 1920}},
    {"square", {500, 500}, 8.0f, 500.0f / 1920, {1920, 1920}},
};

class ShapeTest : public ::testing::TestWithParam<Shape> {};

TEST_P(ShapeTest, ViewKeepsProportions) {
    const Shape& s = GetParam();
    CameraView v{{10, -3}, 8, s.window};
    EXPECT_NEAR(v.halfWidth(), s.halfWidth, 1e-4f);
    // The same number of pixels per unit across and up: no stretching.
    Bounds r = v.worldRect();
    EXPECT_NEAR(s.window.x / r.size().x, s.window.y / r.size().y, 1e-3f);
    EXPECT_NEAR(r.size().y, 16, 1e-4f);
    EXPECT_NEAR(r.center().x, 10, 1e-4f);
    EXPECT_NEAR(r.center().y, -3, 1e-4f);
    // Corners of the window are corners of the view; world +y is up the screen.
    Vec2 topLeft = v.pixelToWorld({0, 0});
    EXPECT_NEAR(topLeft.x, r.min.x, 1e-3f);
    EXPECT_NEAR(topLeft.y, r.max.y, 1e-3f);
    Vec2 bottomRight = v.worldToPixel({r.max.x, r.min.y});
    EXPECT_NEAR(bottomRight.x, s.window.x, 1e-2f);
    EXPECT_NEAR(bottomRight.y, s.window.y, 1e-2f);
    for (Vec2 p : {Vec2{0, 0}, Vec2{12.5f, -7}, Vec2{9, 4.25f}}) {
        Vec2 back = v.pixelToWorld(v.worldToPixel(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST_P(ShapeTest, CanvasFitsTheWholeReference) {
    const Shape& s = GetParam();
    CanvasMapping m = CanvasMapping::fit(s.window);
    EXPECT_NEAR(m.scale, s.canvasScale, 1e-4f);
    EXPECT_NEAR(m.size.x, s.canvasSize.x, 0.05f);
    EXPECT_NEAR(m.size.y, s.canvasSize.y, 0.05f);
    EXPECT_GE(m.size.x + 1e-3f, CanvasMapping::kReferenceWidth);
    EXPECT_GE(m.size.y + 1e-3f, CanvasMapping::kReferenceHeight);
    // Canvas origin bottom-left, y up; pixels top-left, y down.
    Vec2 origin = m.toPixel({0, 0});
    EXPECT_NEAR(origin.x, 0, 1e-3f);
    EXPECT_NEAR(origin.y, s.window.y, 1e-2f);
    Vec2 top = m.toCanvas({s.window.x, 0});
    EXPECT_NEAR(top.x, m.size.x, 0.05f);
    EXPECT_NEAR(top.y, m.size.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Windows, ShapeTest, ::testing::ValuesIn(kShapes), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ' ') c = '_';
    return n;
});

TEST(CameraTest, ViewFollowsItsObjectAndTheWindow) {
    World world;
    Input::setScreenSize({1080, 2400});
    GameObject* o = world.create("Main Camera");
    auto* cam = o->addComponent<Camera>();
    o->transform().setPosition(Vec3{3, 40, -10});
    // A long phone gets the size that keeps the width at 9 units.
    cam->orthographicSize = 8 * (2400.0f / 1080) / (16.0f / 9);
    EXPECT_NEAR(cam->orthographicSize, 10, 1e-4f);
    CameraView v = cam->view();
    EXPECT_NEAR(v.halfWidth(), 4.5f, 1e-4f);
    Vec2 centre = cam->screenToWorld({540, 1200});
    EXPECT_NEAR(centre.x, 3, 1e-4f);
    EXPECT_NEAR(centre.y, 40, 1e-4f);
    Vec2 px = cam->worldToScreen({3 + 4.5f, 40 + 10});
    EXPECT_NEAR(px.x, 1080, 1e-2f);
    EXPECT_NEAR(px.y, 0, 1e-2f);
    // The canvas's top-right corner (1080 x 2400 units here) is the view's.
    Vec2 corner = cam->canvasToWorld({1080, 2400});
    EXPECT_NEAR(corner.x, 7.5f, 1e-3f);
    EXPECT_NEAR(corner.y, 50, 1e-3f);
    Vec2 back = cam->worldToCanvas({3, 40});
    EXPECT_NEAR(back.x, 540, 1e-2f);
    EXPECT_NEAR(back.y, 1200, 1e-2f);
    Input::setScreenSize({540, 960});
}

TEST(CameraTest, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* first = world.create("A")->addComponent<Camera>();
    auto* second = world.create("B")->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->setEnabled(true);
    GameObject* tagged = world.create("C");
    tagged->setTag("MainCamera");
    auto* third = tagged->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), third);
    world.destroy(tagged);
    EXPECT_EQ(Camera::main(), second);  // the first was enabled again after it
}

}  // namespace
}  // namespace eng
