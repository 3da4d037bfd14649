// Filled images (bars and countdown rings) and pictures kept in proportion.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace eng::ui {
namespace {

using ImageTest = UiFixture;

// Every case sets method, origin and amount anew on one shared image, so no case depends on the
// one before it.
TEST_F(ImageTest, LinearFillsShowTheirShareFromTheirOrigin) {
    Image* bar = makeImage(root, "Bar", "", {}, {400, 40});
    bar->type = ImageType::Filled;
    // Centred on the origin with y pointing up: the right edge is at 200 and the top at 20, so a
    // quarter filled from the right starts at 200 - 100 = 100.
    const UiRect r{-200, -20, 400, 40};
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        UiRect rect;
        // The part of the picture shown, cut by the same share as the rectangle so that the
        // picture is cropped, not squeezed.
        UiRect uv;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {-200, -20, 100, 40}, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal,
         FillOrigin::Right,
         0.25f,
         {100, -20, 100, 40},
         {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {-200, -20, 400, 20}, {0, 0, 1, 0.5f}},
        {FillMethod::Vertical, FillOrigin::Top, 0.5f, {-200, 0, 400, 20}, {0, 0.5f, 1, 0.5f}},
        {FillMethod::Horizontal,
         FillOrigin::Left,
         7.0f,
         {-200, -20, 400, 40},
         {0, 0, 1, 1}},  // clamped
        {FillMethod::Horizontal, FillOrigin::Left, -1.0f, {-200, -20, 0, 40}, {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->setFillAmount(c.amount);
        Image::LinearFill f = bar->linearFill(r);
        EXPECT_EQ(f.rect, c.rect);
        EXPECT_EQ(f.uv, c.uv);
    }
    // A simple image shows whole whatever its fill amount says.
    bar->type = ImageType::Simple;
    // The amount is still -1 from the last case, so a result that heeded it would have no width.
    EXPECT_EQ(bar->linearFill(r).rect, r);
}

TEST_F(ImageTest, RadialFillSweepsClockwiseFromTheTop) {
    Image* ring = makeImage(root, "Ring", "", {}, {200, 200});
    ring->type = ImageType::Filled;  // radial, from the top, clockwise by default
    const UiRect r{-100, -100, 200, 200};
    // Clockwise from the top these lie at 90, 180, 270, 315 and 45 degrees, clear of the cuts at
    // 108, 216 and 288.
    const Vec2 right{90, 0}, bottom{0, -90}, left{-90, 0}, topLeft{-60, 60}, topRight{60, 60};
    struct Case {
        float amount;
        bool right, bottom, left, topLeft, topRight;
    };
    const Case cases[] = {
        {1.0f, true, true, true, true, true},
        {0.3f, true, false, false, false, true},  // 0 to 108 degrees clockwise from 12 o'clock
        {0.6f, true, true, false, false, true},
        {0.8f, true, true, true, false, true},
        {0.0f, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        ring->setFillAmount(c.amount);
        EXPECT_EQ(ring->shows(r, right), c.right);
        EXPECT_EQ(ring->shows(r, bottom), c.bottom);
        EXPECT_EQ(ring->shows(r, left), c.left);
        EXPECT_EQ(ring->shows(r, topLeft), c.topLeft);
        EXPECT_EQ(ring->shows(r, topRight), c.topRight);
    }
    ring->setFillAmount(0.3f);
    // Angles here count counter-clockwise from the right, so the top is 90 and a clockwise sweep
    // is negative: 0.3 * 360 = 108.
    EXPECT_FLOAT_EQ(ring->radialFill().startDegrees, 90);
    EXPECT_FLOAT_EQ(ring->radialFill().sweepDegrees, -108);
    // Counter-clockwise it grows over the left side instead.
    ring->fillClockwise = false;
    // The sweep now runs from 90 to 198, which takes in the upper left at 135 but not the upper
    // right at 45.
    EXPECT_TRUE(ring->shows(r, topLeft));
    EXPECT_FALSE(ring->shows(r, topRight));
    EXPECT_FALSE(ring->shows(r, {0, 150}));  // outside the rectangle
}

TEST_F(ImageTest, PreserveAspectFitsInsideAlongThePivot) {
    Image* img = makeImage(root, "Car", "", {}, {400, 200});
    const UiRect r{-200, -100, 400, 200};
    EXPECT_EQ(img->drawRect(r, 0.5f), r);  // off: stretched
    img->preserveAspect = true;
    // The second argument is width over height. Height is the limit here: 200 * 0.5 = 100 wide,
    // and the pivot puts half of the spare 300 on the left, so x = -200 + 150.
    EXPECT_EQ(img->drawRect(r, 0.5f), (UiRect{-50, -100, 100, 200}));  // tall picture, centred
    EXPECT_EQ(img->drawRect(r, 4.0f), (UiRect{-200, -50, 400, 100}));  // wide picture
    img->rectTransform()->pivot = {0, 0};
    // A pivot of 0 leaves no spare width on the left, so the picture stays against the left edge.
    EXPECT_EQ(img->drawRect({0, 0, 400, 200}, 0.5f), (UiRect{0, 0, 100, 200}));
}

}  // namespace
}  // namespace eng::ui
