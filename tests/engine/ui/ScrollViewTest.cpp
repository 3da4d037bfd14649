// Scroll views: normalised position, ends (clamped and elastic), gliding, switching scrolling
// off, and drags that start on a button inside the content.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace eng::ui {
namespace {

class ScrollViewTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A 300 x 400 view in the middle of the canvas over content 1200 tall.
        sv = makeScrollView(root, "List", {0, 0}, {300, 400}, false);
        content = sv->content.get();
        content->sizeDelta.y = 1200;
    }
    float y() const { return content->anchoredPosition.y; }
    // Drags from one canvas point to another in steps, one frame each.
    void dragBy(Vec2 from, Vec2 by, int steps = 10, bool release = true) {
        down(from);
        for (int i = 1; i <= steps; ++i) move(from + by * (static_cast<float>(i) / steps));
        if (release) up(from + by);
    }
    void settle(float seconds = 3) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) frame();
    }
    ScrollView* sv = nullptr;
    RectTransform* content = nullptr;
    static constexpr Vec2 kMid{540, 960};
};

TEST_F(ScrollViewTest, NormalisedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1.0f);  // at rest the top shows
    struct Case {
        float normalised;
        float contentY;
    };
    for (const Case& c : {Case{0, 800}, Case{0.5f, 400}, Case{1, 0}, Case{0.25f, 600}}) {
        sv->setVerticalNormalizedPosition(c.normalised);
        EXPECT_NEAR(y(), c.contentY, 0.01f);
        EXPECT_NEAR(sv->verticalNormalizedPosition(), c.normalised, 1e-4f);
    }
    // Content no longer than the view sits where its pivot puts it.
    content->sizeDelta.y = 300;
    content->anchoredPosition.y = 0;
    EXPECT_EQ(sv->calculateOffset({}), Vec2{});
}

TEST_F(ScrollViewTest, HorizontalStripAtPanelPositions) {
    // The garage: n panels side by side, panel p at p / (n - 1).
    ScrollView* strip = makeScrollView(root, "Strip", {0, 600}, {600, 300}, true);
    strip->content->sizeDelta.x = 600 * 4;
    for (int p = 0; p < 4; ++p) {
        strip->setHorizontalNormalizedPosition(p / 3.0f);
        EXPECT_NEAR(strip->content->anchoredPosition.x, -600.0f * p, 0.01f);
        EXPECT_NEAR(strip->horizontalNormalizedPosition(), p / 3.0f, 1e-4f);
    }
}

TEST_F(ScrollViewTest, ClampedStopsAtTheEnds) {
    sv->movementType = ScrollMovement::Clamped;
    dragBy(kMid, {0, -300});  // pull down at the top: nothing to show above
    EXPECT_FLOAT_EQ(y(), 0);
    settle();
    // Push up 150 in steps of 15: the drag begins past the 20-unit threshold, at 30, and the
    // content follows the finger from there.
    dragBy(kMid, {0, 150}, 10, false);
    EXPECT_NEAR(y(), 120, 0.5f);
    up(kMid + Vec2{0, 150});
    sv->stopMovement();
    dragBy(kMid, {0, 2000}, 20);  // far past the bottom end
    EXPECT_NEAR(y(), 800, 0.01f);
    settle();
    EXPECT_NEAR(y(), 800, 0.01f);
    EXPECT_NEAR(sv->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollViewTest, ElasticStretchesLessThanTheDragAndSpringsBack) {
    dragBy(kMid, {0, -300}, 10, false);  // the drag begins at 30: 270 of pull
    float stretched = y();
    EXPECT_LT(stretched, -10);   // it gives way
    EXPECT_GT(stretched, -300);  // but less than the finger moved
    EXPECT_FLOAT_EQ(stretched, -ScrollView::rubberDelta(270, 400));
    up(kMid + Vec2{0, -300});
    settle(1);
    EXPECT_NEAR(y(), 0, 0.5f);
    EXPECT_EQ(sv->velocity(), Vec2{});
}

TEST_F(ScrollViewTest, GlidesAfterAFlingAndSlowsToAStop) {
    sv->movementType = ScrollMovement::Clamped;
    dragBy({540, 860}, {0, 200}, 4);
    float released = y();
    float v = sv->velocity().y;
    EXPECT_GT(v, 1000);  // 200 units in 4 frames
    frame();
    EXPECT_GT(y(), released);
    EXPECT_LT(sv->velocity().y, v);
    settle(5);
    EXPECT_EQ(sv->velocity(), Vec2{});
    float rest = y();
    settle(1);
    EXPECT_FLOAT_EQ(y(), rest);
    // A finger put down on a gliding list stops it.
    sv->setVelocity({0, 2000});
    down(kMid);
    EXPECT_EQ(sv->velocity(), Vec2{});
    up(kMid);
}

TEST_F(ScrollViewTest, ScrollingSwitchedOffKeepsTheContentButStillReportsDrags) {
    int begins = 0, ends = 0;
    Vec2 pressAt, releaseAt;
    sv->onBeginDrag.add([&](const PointerEventData&) { ++begins; });
    sv->onEndDrag.add([&](const PointerEventData& d) {
        ++ends;
        pressAt = d.pressPixel;
        releaseAt = d.pixel;
    });
    sv->vertical = false;
    dragBy(kMid, {0, 200});
    settle(1);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_GT(pressAt.y - releaseAt.y, 0);  // moved up the screen: pixel y got smaller
    sv->vertical = true;
    dragBy(kMid, {0, 200});
    EXPECT_GT(y(), 100);
}

TEST_F(ScrollViewTest, ADragStartingOnAButtonScrollsInsteadOfClicking) {
    int clicks = 0, ups = 0;
    Button* b = makeButton(&content->gameObject(), "Cell", "", {0, -100}, {280, 150}, {0.5f, 1});
    b->onClick.add([&] { ++clicks; });
    b->onUp.add([&](const PointerEventData&) { ++ups; });
    Vec2 onButton{540, 960 + 200 - 100};
    tap(onButton);
    EXPECT_EQ(clicks, 1);
    // A small wobble below the drag threshold is still a tap.
    down(onButton);
    move(onButton + Vec2{0, 8});
    up(onButton + Vec2{0, 8});
    EXPECT_EQ(clicks, 2);
    ups = 0;
    sv->movementType = ScrollMovement::Clamped;
    dragBy(onButton, {0, 120});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ups, 1);  // the button is let go as the drag begins
    EXPECT_FALSE(b->pressed());
    EXPECT_GT(y(), 50);
}

}  // namespace
}  // namespace eng::ui
