// Value animations of screen elements run on the engine's animation system and stop quietly
// with their element.
#include <gtest/gtest.h>

#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng::ui {
namespace {

using UiTweensTest = UiFixture;

TEST_F(UiTweensTest, PanelsSlideFadeAndScale) {
    RectTransform* panel = makeElement(root, "LevelPanel", {0, 300}, {800, 1200});
    Image* overlay = makeImage(root, "Overlay", "", {}, {1080, 1920});
    bool faded = false;
    tweenAnchorPosY(panel, 535, 0.5f).ease(Ease::OutBack);
    tweenAlpha(overlay, 0, 0.25f).onComplete([&] { faded = true; });
    tweenScale(&panel->gameObject(), {0.8f, 0.8f}, 0.5f);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 535);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 0);  // one axis only
    EXPECT_TRUE(faded);
    EXPECT_FLOAT_EQ(overlay->color.a, 0);
    EXPECT_NEAR(boundsOf(panel).w, 640, 0.01f);
}

TEST_F(UiTweensTest, AnimationsEndWithTheirElement) {
    Image* ring = makeImage(root, "Ring", "", {}, {200, 200});
    ring->type = ImageType::Filled;
    RectTransform* rt = ring->rectTransform();
    int done = 0;
    tweenFillAmount(ring, 0, 3).onComplete([&] { ++done; });
    tweenSizeDelta(rt, {10, 10}, 3);
    tweenColor(ring, Color::black(), 3);
    frame();
    EXPECT_LT(ring->fillAmount(), 1);
    world.destroy(&ring->gameObject());
    for (int i = 0; i < 200; ++i) frame();  // would touch freed memory if any kept running
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace eng::ui
