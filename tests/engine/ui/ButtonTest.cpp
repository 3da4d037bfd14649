// When a button clicks: down and up on the same button, while interactable, without a drag.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace eng::ui {
namespace {

class ButtonTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        button = makeButton(root, "Play", "", {0, 0}, {300, 120});
        other = makeButton(root, "Other", "", {0, -400}, {300, 120});
        button->onClick.add([this] { ++clicks; });
    }
    Button* button = nullptr;
    Button* other = nullptr;
    int clicks = 0;
    static constexpr Vec2 kOn{540, 960};
    static constexpr Vec2 kOff{540, 560};  // on the other button
};

TEST_F(ButtonTest, ClickRules) {
    struct Case {
        const char* what;
        std::function<void()> gesture;
        int clicks;
    };
    const Case cases[] = {
        {"tap", [&] { tap(kOn); }, 1},
        {"down on it, up on another button",
         [&] {
             down(kOn);
             move(kOff);
             up(kOff);
         },
         0},
        {"down elsewhere, up on it",
         [&] {
             down(kOff);
             move(kOn);
             up(kOn);
         },
         0},
        {"slides off and back before the up",
         [&] {
             down(kOn);
             move({540, 1300});
             move(kOn);
             up(kOn);
         },
         1},
        {"not interactable",
         [&] {
             button->setInteractable(false);
             tap(kOn);
             button->setInteractable(true);
         },
         0},
        {"made interactable between down and up",
         [&] {
             button->setInteractable(false);
             down(kOn);
             button->setInteractable(true);
             up(kOn);
         },
         0},
        {"made not interactable while held",
         [&] {
             down(kOn);
             button->setInteractable(false);
             up(kOn);
             button->setInteractable(true);
         },
         0},
        {"hidden while held",
         [&] {
             down(kOn);
             button->gameObject().setActive(false);
             up(kOn);
             button->gameObject().setActive(true);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        c.gesture();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button->pressed());
    }
}

TEST_F(ButtonTest, PressedLookAndDisabledLook) {
    Image* img = &*button->gameObject().getComponent<Image>();
    RectTransform* rt = button->gameObject().getComponent<RectTransform>();
    down(kOn);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(img->tint, button->pressedColor);
    EXPECT_FLOAT_EQ(rt->feedbackScale.x, button->pressedScale);
    EXPECT_NEAR(boundsOf(rt).w, 300 * button->pressedScale, 0.01f);
    up(kOn);
    EXPECT_EQ(img->tint, button->normalColor);
    EXPECT_FLOAT_EQ(rt->feedbackScale.x, 1.0f);
    button->setInteractable(false);
    EXPECT_EQ(img->tint, button->disabledColor);
    // The game's own colour stays as it set it: the tint only multiplies it when drawn.
    img->color = Color{1, 0, 0, 1};
    EXPECT_EQ(img->drawColor(), (Color{0.78f, 0, 0, 0.5f}));
    // A disabled button still keeps the touch from what lies under it.
    int under = 0;
    makeTouchArea(root, "Under")->onDown.add([&](const PointerEventData&) { ++under; });
    button->gameObject().setSiblingIndex(root->childCount() - 1);
    tap(kOn);
    EXPECT_EQ(under, 0);
}

TEST_F(ButtonTest, RebindingInsideTheClickRunsTheActionOnce) {
    // A list cell sets its button up each time it is reused: one click must run one action.
    int runs = 0;
    std::function<void()> bind = [&] {
        button->onClick.set([&] {
            ++runs;
            bind();  // the set-up runs again from inside the click
        });
    };
    button->onClick.clear();
    for (int i = 0; i < 3; ++i) bind();
    tap(kOn);
    EXPECT_EQ(runs, 1);
    tap(kOn);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(button->onClick.count(), 1u);
}

TEST_F(ButtonTest, CopiesFromATemplateStartWithoutTheOriginalsListeners) {
    button->gameObject().makeTemplate();
    GameObject* copy = world.instantiate(button->gameObject(), root);
    copy->setActive(true);
    auto* b = copy->getComponent<Button>();
    EXPECT_EQ(b->onClick.count(), 0u);
    // The copy tints its own picture, not the template's.
    EXPECT_EQ(b->targetGraphic.get(), copy->getComponent<Image>());
    int copyClicks = 0;
    b->onClick.add([&] { ++copyClicks; });
    tap(kOn);
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace eng::ui
