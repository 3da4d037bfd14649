// The frame's input: pointer events in order, what is held across frames, keys that went down
// this frame, and the screen held by a pointer or by Space.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace eng {
namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
};

TEST_F(InputTest, EventsLastOneFrameHoldsLastUntilUp) {
    Input::pointerDown(0, {10, 20});
    Input::pointerDown(3, {30, 40});
    Input::pointerDown(3, {30, 40});  // a repeated down holds once
    EXPECT_EQ(Input::frameEvents().size(), 3u);
    Input::endFrame();
    EXPECT_TRUE(Input::frameEvents().empty());
    EXPECT_TRUE(Input::pointerHeld(0));
    EXPECT_TRUE(Input::pointerHeld(3));
    Input::pointerUp(3, {31, 41});
    EXPECT_FALSE(Input::pointerHeld(3));
    EXPECT_TRUE(Input::anyPointerHeld());
    EXPECT_EQ(Input::lastPointer(), (Vec2{31, 41}));
    Input::pointerUp(0, {10, 20});
    EXPECT_FALSE(Input::anyPointerHeld());
}

TEST_F(InputTest, MovesInARowKeepTheLatestOnly) {
    Input::pointerDown(1, {0, 0});
    Input::pointerMove(1, {1, 1});
    Input::pointerMove(1, {2, 2});
    Input::pointerMove(2, {5, 5});
    Input::pointerMove(1, {3, 3});
    Input::pointerMove(1, {4, 4});
    Input::pointerUp(1, {4, 4});
    const auto& ev = Input::frameEvents();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[1].pixel, (Vec2{2, 2}));
    EXPECT_EQ(ev[2].id, 2);
    EXPECT_EQ(ev[3].pixel, (Vec2{4, 4}));
    EXPECT_EQ(ev[4].type, PointerEvent::Type::Up);
}

TEST_F(InputTest, KeysPressedOnceHeldUntilReleased) {
    Input::keyDown(Key::Back);
    EXPECT_TRUE(Input::keyPressed(Key::Back));
    Input::endFrame();
    EXPECT_FALSE(Input::keyPressed(Key::Back));
    EXPECT_TRUE(Input::keyHeld(Key::Back));
    Input::keyDown(Key::Back);  // still held: not pressed again
    EXPECT_FALSE(Input::keyPressed(Key::Back));
    Input::keyUp(Key::Back);
    EXPECT_FALSE(Input::keyHeld(Key::Back));
    // A press and release within one frame still counts as pressed.
    Input::keyDown(Key::Escape);
    Input::keyUp(Key::Escape);
    EXPECT_TRUE(Input::keyPressed(Key::Escape));
}

TEST_F(InputTest, ScreenIsHeldByAnyPointerOrSpace) {
    EXPECT_FALSE(Input::screenHeld());
    Input::keyDown(Key::Space);
    EXPECT_TRUE(Input::screenHeld());
    EXPECT_FALSE(Input::anyPointerHeld());
    Input::keyUp(Key::Space);
    Input::pointerDown(4, {1, 1});
    EXPECT_TRUE(Input::screenHeld());
    Input::reset();
    EXPECT_FALSE(Input::screenHeld());
    EXPECT_TRUE(Input::frameEvents().empty());
}

TEST_F(InputTest, ScreenSizeIgnoresEmptySizes) {
    Input::setScreenSize({720, 1280});
    Input::setScreenSize({0, 0});  // a minimised window reports nothing useful
    EXPECT_EQ(Input::screenSize(), (Vec2{720, 1280}));
    Input::setScreenSize({540, 960});
}

}  // namespace
}  // namespace eng
