// Which element gets a pointer: topmost wins, inactive and non-target elements are skipped, the
// touch area takes what nothing else does, and every down is paired with its up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng::ui {
namespace {

class PointerRoutingTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        touch = makeTouchArea(root, "Touch");
        listen(touch, "touch");
        // Two overlapping panels; B is drawn later, so it is on top where they overlap.
        a = makeImage(root, "A", "", {-100, 0}, {400, 400});
        b = makeImage(root, "B", "", {100, 0}, {400, 400});
        listen(a->gameObject().addComponent<PointerEvents>(), "A");
        listen(b->gameObject().addComponent<PointerEvents>(), "B");
    }
    void listen(PointerEvents* pe, std::string name) {
        pe->onDown.add([this, name](const PointerEventData&) { log.push_back(name + " down"); });
        pe->onUp.add([this, name](const PointerEventData&) { log.push_back(name + " up"); });
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }

    static constexpr Vec2 kOnlyA{540 - 250, 960};
    static constexpr Vec2 kBoth{540, 960};
    static constexpr Vec2 kNothing{540, 200};

    PointerEvents* touch = nullptr;
    Image* a = nullptr;
    Image* b = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(PointerRoutingTest, TopmostTargetWinsAndTheTouchAreaTakesTheRest) {
    struct Case {
        const char* what;
        Vec2 at;
        const char* expected;
    };
    const Case cases[] = {
        {"overlap goes to the later sibling", kBoth, "B"},
        {"only A under the pointer", kOnlyA, "A"},
        {"nothing but the touch area", kNothing, "touch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tap(c.at);
        EXPECT_EQ(take(),
                  (Log{std::string(c.expected) + " down", std::string(c.expected) + " up"}));
    }
}

TEST_F(PointerRoutingTest, InactiveDisabledAndNonTargetElementsAreSkipped) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"inactive object", [&] { b->gameObject().setActive(false); },
         [&] { b->gameObject().setActive(true); }},
        {"not a raycast target", [&] { b->raycastTarget = false; },
         [&] { b->raycastTarget = true; }},
        {"graphic disabled", [&] { b->setEnabled(false); }, [&] { b->setEnabled(true); }},
        // A popup waiting at scale 0 covers nothing (not the whole screen).
        {"scaled to nothing", [&] { b->gameObject().transform().setLocalScale(0); },
         [&] { b->gameObject().transform().setLocalScale(1); }},
        {"parent inactive",
         [&] {
             b->gameObject().setParent(&a->gameObject(), true);
             a->gameObject().setActive(false);
         },
         [&] {
             a->gameObject().setActive(true);
             b->gameObject().setParent(root, true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        tap(kBoth);
        Log got = take();
        // B is gone from the overlap: A gets it, unless A is hidden as well, then the touch area.
        std::string want = a->gameObject().activeInHierarchy() ? "A" : "touch";
        EXPECT_EQ(got, (Log{want + " down", want + " up"}));
        c.undo();
    }
    tap(kBoth);
    EXPECT_EQ(take(), (Log{"B down", "B up"}));
}

TEST_F(PointerRoutingTest, UpGoesToTheElementThatTookTheDownWhereverThePointerIs) {
    down(kOnlyA);
    move(kNothing);
    up(kNothing);
    EXPECT_EQ(take(), (Log{"A down", "A up"}));

    // Two fingers at once, each paired with its own up.
    down(kOnlyA, 1);
    down(kNothing, 2);
    up(kOnlyA, 2);
    up(kNothing, 1);
    EXPECT_EQ(take(), (Log{"A down", "touch down", "touch up", "A up"}));
}

TEST_F(PointerRoutingTest, HeldOverFollowsThePointerAndEndsWithTheUp) {
    auto& es = world.system<EventSystem>();
    down(kOnlyA);
    EXPECT_TRUE(es.isHeldOver(&a->gameObject()));
    EXPECT_TRUE(es.isPressed(&a->gameObject()));
    EXPECT_FALSE(es.isHeldOver(&b->gameObject()));
    move(kBoth);
    EXPECT_FALSE(es.isHeldOver(&a->gameObject()));
    EXPECT_TRUE(es.isHeldOver(&b->gameObject()));
    EXPECT_TRUE(es.isPressed(&a->gameObject()));  // the press stays with A
    // The element moves away under a still finger.
    b->rectTransform()->anchoredPosition = {0, 600};
    frame();
    EXPECT_FALSE(es.isHeldOver(&b->gameObject()));
    EXPECT_TRUE(es.isHeldOver(&a->gameObject()));
    up(kBoth);
    EXPECT_FALSE(es.isHeldOver(&a->gameObject()));
    EXPECT_FALSE(es.isPressed(&a->gameObject()));
}

TEST_F(PointerRoutingTest, HandlersAreFoundOnParentsAndLabelsLetTouchesThrough) {
    // A label drawn over A (a child of the canvas, on top) takes no touch of its own.
    makeLabel(root, "Caption", "上车", 60, {-250, 0}, {300, 100});
    // A picture inside A with no handler passes its press up to A.
    makeImage(&a->gameObject(), "Icon", "", {-100, 0}, {80, 80});
    tap({540 - 100 - 100, 960});
    tap(kOnlyA);
    EXPECT_EQ(take(), (Log{"A down", "A up", "A down", "A up"}));
}

TEST_F(PointerRoutingTest, ClippedContentTakesNoTouchOutsideItsMask) {
    RectTransform* view = makeElement(root, "View", {-400, -600}, {300, 300});
    view->gameObject().addComponent<RectMask>();
    Image* inside = makeImage(&view->gameObject(), "Long", "", {0, 0}, {300, 1200});
    listen(inside->gameObject().addComponent<PointerEvents>(), "long");
    tap({140, 360});  // inside the mask
    tap({140, 800});  // on the long element but outside the mask
    EXPECT_EQ(take(), (Log{"long down", "long up", "touch down", "touch up"}));
}

TEST_F(PointerRoutingTest, CanvasesStackBySortOrder) {
    GameObject* over = makeCanvas(world, "Over", 5);
    Image* cover = makeImage(over, "Cover", "", {0, 0}, {200, 200});
    listen(cover->gameObject().addComponent<PointerEvents>(), "over");
    tap(kBoth);
    over->getComponent<Canvas>()->sortOrder = -1;  // now under the first canvas
    tap(kBoth);
    EXPECT_EQ(take(), (Log{"over down", "over up", "B down", "B up"}));
}

TEST_F(PointerRoutingTest, ForgottenPressesAndDestroyedTargetsEndQuietly) {
    down(kOnlyA);
    Input::reset();  // focus lost: the input forgets the finger without an up
    frame();
    EXPECT_EQ(take(), (Log{"A down", "A up"}));
    EXPECT_EQ(world.system<EventSystem>().heldCount(), 0u);

    down(kOnlyA);
    world.destroy(&a->gameObject());
    frame();
    up(kOnlyA);
    EXPECT_EQ(take(), (Log{"A down"}));
}

}  // namespace
}  // namespace eng::ui
