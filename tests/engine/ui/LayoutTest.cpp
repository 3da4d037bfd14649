// Fitting the reference canvas to windows of several shapes, and placing elements by anchors.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CanvasMapping.h"
#include "engine/render/ScreenDraw.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng::ui {
namespace {

void expectNear(Vec2 a, Vec2 b, float tol = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}
void expectRect(UiRect r, float x, float y, float w, float h, float tol = 0.01f) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.w, w, tol);
    EXPECT_NEAR(r.h, h, tol);
}

struct FitCase {
    Vec2 window;
    float scale;
    Vec2 size;
};

TEST(CanvasScalingTest, ExpandKeepsTheWholeReferenceCanvasAndAgreesWithTheDrawMapping) {
    const FitCase cases[] = {
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1080, 1920}, 1.0f, {1080, 1920}},
        {{1080, 2340}, 1.0f, {1080, 2340}},            // tall phone: taller canvas
        {{1200, 1600}, 1600.0f / 1920, {1440, 1920}},  // tablet: wider canvas
        {{1920, 1080}, 1080.0f / 1920, {3413.33f, 1920}},
    };
    CanvasScaling fit;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        EXPECT_NEAR(fit.scaleFactor(c.window), c.scale, 1e-4f);
        expectNear(fit.canvasSize(c.window), c.size);
        // The screen layer's units must be the units the renderer draws in.
        CanvasMapping m = CanvasMapping::fit(c.window);
        EXPECT_NEAR(m.scale, fit.scaleFactor(c.window), 1e-5f);
        for (Vec2 px : {Vec2{0, 0}, Vec2{c.window.x, c.window.y}, Vec2{17, 403}}) {
            expectNear(fit.screenToCanvas(px, c.window), m.toCanvas(px));
            expectNear(fit.canvasToScreen(fit.screenToCanvas(px, c.window), c.window), px);
        }
    }
}

TEST(CanvasScalingTest, MatchHeightBlend) {
    CanvasScaling fit{{1080, 1920}, ScreenMatch::MatchWidthOrHeight, 1};
    expectNear(fit.canvasSize({1080, 2340}), {886.15f, 1920});
    expectNear(fit.canvasSize({1200, 1600}), {1440, 1920});
    fit.matchWidthOrHeight = 0;
    expectNear(fit.canvasSize({1080, 2340}), {1080, 2340});
    // Half way on a log scale: twice as wide and half as tall keeps scale 1.
    fit.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(fit.scaleFactor({2160, 960}), 1.0f, 1e-5f);
    // Screen (0, 0) is the top-left pixel: canvas y is measured from the bottom.
    expectNear(CanvasScaling{}.screenToCanvas({0, 0}, {1080, 2340}), {0, 2340});
}

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsFollowTheEdgesOfEveryWindow) {
    // A top bar stretched across the top, a corner button, a centred panel.
    RectTransform* bar = makeElement(root, "Bar", {0, -10}, {-40, 200}, {0, 1});
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    RectTransform* corner = makeElement(root, "Corner", {-60, 60}, {100, 100}, {1, 0});
    RectTransform* panel = makeElement(root, "Panel", {0, 100}, {600, 400});

    struct Case {
        Vec2 window;
        Vec2 canvas;
    };
    for (const Case& c : {Case{{540, 960}, {1080, 1920}}, Case{{1080, 2340}, {1080, 2340}},
                          Case{{1200, 1600}, {1440, 1920}}}) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        Input::setScreenSize(c.window);
        expectNear(canvas().size(), c.canvas);
        expectRect(boundsOf(bar), 20, c.canvas.y - 210, c.canvas.x - 40, 200);
        expectRect(boundsOf(corner), c.canvas.x - 110, 10, 100, 100);
        expectRect(boundsOf(panel), c.canvas.x / 2 - 300, c.canvas.y / 2 - 100, 600, 400);
        // And the same rectangle in window pixels.
        float s = canvas().scaleFactor();
        Vec2 topLeft = corner->canvasToScreen({c.canvas.x - 110, 110});
        expectNear(topLeft, {(c.canvas.x - 110) * s, c.window.y - 110 * s}, 0.05f);
    }
}

TEST_F(LayoutTest, OffsetsPivotAndSizeWithStretchedAnchors) {
    RectTransform* box = makeStretched(root, "Box");
    box->setOffsetMin({30, 40});
    box->setOffsetMax({-50, -60});
    expectRect(boundsOf(box), 30, 40, 1000, 1820);
    expectNear(box->offsetMin(), {30, 40});
    expectNear(box->offsetMax(), {-50, -60});
    // setSize keeps the anchors and changes the size only.
    box->setSize({500, 500});
    expectNear(box->size(), {500, 500});
    expectNear(box->offsetMin(), {30 + 250, 40 + 660});  // shrunk around the pivot

    // A pivot in the lower-left corner: anchored position places that corner.
    RectTransform* p = makeElement(root, "P", {10, 20}, {200, 100});
    p->pivot = {0, 0};
    expectRect(boundsOf(p), 550, 980, 200, 100);
}

TEST_F(LayoutTest, ChildrenLiveInsideTheirParentsRectangleScaleAndRotation) {
    RectTransform* parent = makeElement(root, "Parent", {0, 0}, {400, 200});
    RectTransform* child =
        makeElement(&parent->gameObject(), "Child", {-10, -10}, {100, 50}, {1, 1});
    child->pivot = {1, 1};
    expectRect(boundsOf(child), 540 + 200 - 110, 960 + 100 - 60, 100, 50);

    // The parent's scale shrinks the child towards the parent's pivot.
    parent->gameObject().transform().setLocalScale(0.5f);
    expectRect(boundsOf(child), 540 + 100 - 55, 960 + 50 - 30, 50, 25);

    // A quarter turn counter-clockwise: the child's corner goes from upper-right to upper-left.
    parent->gameObject().transform().setLocalScale(1.0f);
    parent->gameObject().transform().setLocalRotation(90);
    Vec2 c = child->localToCanvas({0, 0});  // the child's pivot: its upper-right corner
    expectNear(c, {540 - 90, 960 + 190}, 0.05f);
    // Converting back lands on the same local point.
    expectNear(child->canvasToLocal(c), {0, 0}, 0.01f);
    EXPECT_TRUE(child->containsScreenPoint(pixel(child->localToCanvas({-50, -25}))));
    EXPECT_FALSE(child->containsScreenPoint(pixel(child->localToCanvas({10, 0}))));
}

TEST_F(LayoutTest, TemplatesCopyElementsWithTheirLayout) {
    RectTransform* tpl = makeElement(root, "Cell", {5, 6}, {70, 80}, {0, 1});
    tpl->gameObject().addComponent<Label>()->text = "副本";
    tpl->gameObject().makeTemplate();
    GameObject* copy = world.instantiate(tpl->gameObject(), root);
    copy->setActive(true);
    auto* rt = copy->getComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    expectRect(boundsOf(rt), 5 - 35, 1920 + 6 - 40, 70, 80);
    EXPECT_EQ(copy->getComponent<Label>()->text, "副本");
    // The copy's rectangle draws the copy's label, and the template's draws nothing (inactive).
    EXPECT_EQ(rt->graphic(), copy->getComponent<Label>());
    EXPECT_EQ(rt->graphicCount(), 1);
    EXPECT_EQ(tpl->graphicCount(), 0);
    EXPECT_EQ(Label::characterCount("NEW YORK"), 8u);
    EXPECT_EQ(Label::characterCount("伦敦"), 2u);
}

TEST_F(LayoutTest, CanvasAndWorldMeetThroughTheCamera) {
    Input::setScreenSize({540, 960});
    GameObject* camObj = world.create("Camera");
    camObj->addComponent<Camera>();
    camObj->transform().setPosition(Vec2{3, 40});
    // The canvas centre is what the camera looks at; the top edge is 8 units above it.
    expectNear(canvas().canvasToWorld({540, 960}), {3, 40});
    expectNear(canvas().canvasToWorld({540, 1920}), {3, 48});
    expectNear(canvas().worldToCanvas({3 + 4.5f, 40}), {1080, 960});
    RectTransform* button = makeElement(root, "Collect", {0, -480}, {200, 100});
    expectNear(button->worldPosition(), {3, 36});
}

}  // namespace
}  // namespace eng::ui

namespace eng::ui {
namespace {

TEST_F(LayoutTest, ATextTooWideForItsBoxShrinksWithinItsLimitAndAShortOneKeepsItsSize) {
    struct Case {
        const char* text;
        float boxWidth;
        bool wrap;
    };
    const Case cases[] = {
        {"GO", 400, false},
        {"SAN FRANCISCO AND BEYOND", 300, false},
        {"第十二关 旧金山 金门大桥", 300, false},
        {"A long line that wraps over several lines and still does not fit", 300, true},
    };
    for (const Case& c : cases) {
        RectTransform* rt = makeElement(root, "Text", {0, 0}, {c.boxWidth, 80});
        Label* l = rt->gameObject().addComponent<Label>();
        l->text = c.text;
        l->fontSize = 60;
        l->wrap = c.wrap;
        const float f = l->fittedFontSize();
        const Vec2 natural = eng::measureText(c.text, 60, false, c.wrap ? c.boxWidth : 0);
        if (natural.x <= c.boxWidth && natural.y <= 80) {
            EXPECT_EQ(f, 60) << c.text;
            continue;
        }
        EXPECT_LT(f, 60) << c.text;
        EXPECT_GE(f, 60 * l->minFontScale - 1e-3f) << c.text;
        const Vec2 drawn = eng::measureText(c.text, f, false, c.wrap ? c.boxWidth : 0);
        if (f > 60 * l->minFontScale + 1e-3f) {
            EXPECT_LE(drawn.x, c.boxWidth + 1) << c.text;
        }
        l->minFontScale = 1;
        EXPECT_EQ(l->fittedFontSize(), 60) << c.text;
    }
}

}  // namespace
}  // namespace eng::ui
