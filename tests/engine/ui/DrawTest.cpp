// What the screen layer hands to the renderer: order, placement, fills, text and clipping.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/CanvasMapping.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng::ui {
namespace {

// Records the draws instead of making pictures.
class RecordingDraw : public ScreenDraw {
  public:
    // One recorded draw call. The kind says which members carry data: rect is set for everything
    // but a pop, image only for pictures and label only for texts, while text holds the sprite's
    // name or the string drawn.
    struct Item {
        std::string kind;  // "image", "text", "push", "pop"
        ScreenImage image;
        ScreenRect rect;
        std::string text;
        ScreenText label;
    };
    std::vector<Item> items;
    Vec2 canvasSize() const override { return CanvasMapping::current().size; }
    // A picture without a sprite is recorded with an empty name, so sequence() shows it as
    // "image:" and nothing after.
    void image(const ScreenImage& img) override {
        items.push_back({"image", img, img.rect, img.sprite ? img.sprite.name() : "", {}});
    }
    void rect(const ScreenRect& r, Color) override { items.push_back({"rect", {}, r, "", {}}); }
    void text(const ScreenText& t) override {
        items.push_back({"text", {}, t.rect, std::string(t.text), t});
        // The characters were copied into the item's own string. Emptying the label's text keeps
        // the record from depending on what the caller passed in, which may not outlive the draw.
        items.back().label.text = {};
    }
    void pushClip(const ScreenRect& r) override { items.push_back({"push", {}, r, "", {}}); }
    void popClip() override { items.push_back({"pop", {}, {}, "", {}}); }
    Vec2 measureText(std::string_view, float, bool, float) override { return {}; }
    // Flattens the record to one string per call, so that a test can compare the whole order at
    // once. Only pictures and texts carry a name; clips and rectangles show just their kind.
    std::vector<std::string> sequence() const {
        std::vector<std::string> out;
        for (auto& i : items)
            out.push_back(i.kind == "text"    ? "text:" + i.text
                          : i.kind == "image" ? "image:" + i.text
                                              : i.kind);
        return out;
    }
};

using Seq = std::vector<std::string>;

class DrawTest : public UiFixture {
  protected:
    // Records into a new object each time, so a second draw() in a test never sees the items of
    // the first.
    RecordingDraw draw() {
        RecordingDraw d;
        world.system<UiSystem>().drawScreen(d);
        return d;
    }
};

TEST_F(DrawTest, TreeOrderInsideACanvasAndCanvasesBySortOrder) {
    // Created before the pictures of the root canvas but drawn after them: sort order decides
    // between canvases, not creation order.
    GameObject* top = makeCanvas(world, "Top", 10);
    makeImage(top, "Cover", "demo/cover", {}, {100, 100});
    Image* panel = makeImage(root, "Panel", "demo/panel", {}, {600, 600});
    makeLabel(&panel->gameObject(), "Title", "标题", 50, {0, 200}, {500, 80});
    Image* badge = makeImage(root, "Badge", "demo/badge", {}, {50, 50});
    badge->gameObject().addComponent<Label>()->text = "3";  // a picture and its text on one element
    makeImage(root, "Hidden", "demo/hidden", {}, {50, 50})->gameObject().setActive(false);
    // Fully transparent, so it is left out of the draws just like the inactive element above.
    makeImage(root, "Clear", "demo/clear", {}, {50, 50})->color.a = 0;
    EXPECT_EQ(draw().sequence(), (Seq{"image:demo/panel", "text:标题", "image:demo/badge", "text:3",
                                      "image:demo/cover"}));
    top->getComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(draw().sequence(), (Seq{"image:demo/cover", "image:demo/panel", "text:标题",
                                      "image:demo/badge", "text:3"}));
    // Switches off only the picture component; the Label on the same element still draws its "3".
    badge->setEnabled(false);
    EXPECT_EQ(draw().sequence().back(), "text:3");
}

TEST_F(DrawTest, AnOpaquePictureOverTheWholeWindowHidesWhatIsUnderItAndNothingElseDoes) {
    // Under the splash: a lower canvas and an earlier sibling; over it: a later one.
    GameObject* under = makeCanvas(world, "Under", -5);
    makeImage(under, "Home", "demo/home", {}, {1080, 1920});
    makeImage(root, "Panel", "demo/panel", {}, {600, 600});
    // The zero size does not matter, because the next line stretches the element over its parent.
    Image* splash = makeImage(root, "Splash", "demo/splash", {}, {0, 0});
    splash->rectTransform()->stretchToParent();
    makeImage(root, "Emblem", "demo/emblem", {}, {300, 300});
    const Seq all{"image:demo/home", "image:demo/panel", "image:demo/splash", "image:demo/emblem"};
    const Seq covered{"image:demo/splash", "image:demo/emblem"};
    EXPECT_EQ(draw().sequence(), all);  // not marked opaque

    struct Case {
        const char* what;
        std::function<void(Image&)> change;
        bool hides;
    };
    const Case cases[] = {
        {"opaque over the whole window", [](Image&) {}, true},
        {"faded", [](Image& i) { i.color.a = 0.99f; }, false},
        {"tinted see-through", [](Image& i) { i.tint.a = 0.5f; }, false},
        {"filled part way", [](Image& i) { i.type = ImageType::Filled; }, false},
        {"kept to its proportions", [](Image& i) { i.preserveAspect = true; }, false},
        {"a plain rectangle", [](Image& i) { i.sprite.clear(); }, false},
        {"short of the top",
         [](Image& i) {
             // Pulls the top edge down by one unit. The strip left open is enough for the pictures
             // below to be needed.
             i.rectTransform()->setOffsetMax({0, -1});
         },
         false},
        {"turned", [](Image& i) { i.gameObject().transform().setLocalRotation(1); }, false},
        {"switched off", [](Image& i) { i.setEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made last under the root, so it lies over the splash and the emblem. When it hides what
        // is below, it has to be the first picture drawn.
        Image& img = *makeImage(root, "Cover", "demo/cover", {}, {0, 0});
        img.rectTransform()->stretchToParent();
        img.opaque = true;
        c.change(img);
        auto& ui = world.system<UiSystem>();
        EXPECT_EQ(ui.coversScreen(CanvasMapping::current().size), c.hides);
        const Seq seq = draw().sequence();
        ASSERT_FALSE(seq.empty());
        // Without hiding, the first draw comes from the lowest canvas, even in the cases where the
        // cover itself is not drawn as a picture.
        EXPECT_EQ(seq.front(), c.hides ? "image:demo/cover" : "image:demo/home");
        // The covers stay in the tree, so each is switched off before the next case; an opaque one
        // left active would hide the pictures that case expects.
        img.gameObject().setActive(false);
    }
    splash->opaque = true;
    EXPECT_EQ(draw().sequence(), covered);
    // Once it goes, all shows again.
    splash->gameObject().setActive(false);
    EXPECT_EQ(draw().sequence(), (Seq{"image:demo/home", "image:demo/panel", "image:demo/emblem"}));
}

TEST_F(DrawTest, PlacementRotationFillAndTint) {
    // Half the size in both directions keeps the 1080 x 1920 proportions, so the expected
    // rectangles stay in canvas units and are not halved.
    Input::setScreenSize({540, 960});
    Image* ring = makeImage(root, "Ring", "", {100, -50}, {200, 100});
    ring->gameObject().transform().setLocalRotation(30);
    ring->gameObject().transform().setLocalScale(2.0f);
    ring->type = ImageType::Filled;
    ring->setFillAmount(0.4f);
    ring->color = {1, 0.5f, 0.5f, 0.8f};
    ring->tint = {0.5f, 1, 1, 1};
    auto d = draw();
    ASSERT_EQ(d.items.size(), 1u);
    const ScreenImage& img = d.items[0].image;
    // Centre (640, 910), twice the size; turned about its centre.
    EXPECT_NEAR(img.rect.x, 640 - 200, 0.01f);
    EXPECT_NEAR(img.rect.y, 910 - 100, 0.01f);
    EXPECT_NEAR(img.rect.w, 400, 0.01f);
    EXPECT_NEAR(img.rect.h, 200, 0.01f);
    EXPECT_NEAR(img.pivot.x, 0.5f, 1e-5f);
    EXPECT_NEAR(img.rotation, 30, 1e-3f);
    EXPECT_EQ(img.fill, eng::FillMethod::Radial360);
    EXPECT_EQ(img.fillOrigin, 2);  // top
    EXPECT_TRUE(img.fillClockwise);
    EXPECT_FLOAT_EQ(img.fillAmount, 0.4f);
    // Colour and tint multiply channel by channel: red 1 * 0.5, green 0.5 * 1, blue 0.5 * 1, alpha
    // 0.8 * 1.
    EXPECT_EQ(img.color, (Color{0.5f, 0.5f, 0.5f, 0.8f}));
    // An empty fill has nothing to show, so no draw call is made at all, not even one with amount
    // 0.
    ring->setFillAmount(0);
    EXPECT_TRUE(draw().items.empty());
}

TEST_F(DrawTest, LabelsAlignAndOutline) {
    Label* l = makeLabel(root, "Cash", "$120", 60, {0, 0}, {300, 100});
    l->alignment = TextAlign::LowerRight;
    l->outline = true;
    auto d = draw();
    ASSERT_EQ(d.items.size(), 9u);  // eight outline copies under the text
    const ScreenText& t = d.items.back().label;
    EXPECT_EQ(t.align, eng::TextAlign::Right);
    EXPECT_EQ(t.valign, TextVAlign::Bottom);
    EXPECT_FLOAT_EQ(t.fontSize, 60);
    EXPECT_EQ(t.color, Color::white());
    // The first item is one of the outline copies, so it takes its alpha from the outline colour
    // and not from the text.
    EXPECT_EQ(d.items[0].label.color.a, l->outlineColor.a);
}

TEST_F(DrawTest, ScrollContentIsClippedToItsViewport) {
    ScrollView* sv = makeScrollView(root, "List", {0, 0}, {300, 400}, false);
    // Taller than the 400-unit viewport, so there is content that the clip has to cut off.
    sv->content->sizeDelta.y = 1000;
    makeImage(&sv->content->gameObject(), "Row", "demo/row", {0, -50}, {280, 100}, {0.5f, 1});
    makeImage(root, "After", "demo/after", {}, {10, 10});
    auto d = draw();
    // The pop has to come before the sibling that follows, or the clip of the list would apply to
    // that picture too.
    EXPECT_EQ(d.sequence(), (Seq{"push", "image:demo/row", "pop", "image:demo/after"}));
    // The viewport is 300 by 400 around the canvas centre (540, 960), so it starts at 540 - 150 =
    // 390 and 960 - 200 = 760.
    EXPECT_NEAR(d.items[0].rect.x, 390, 0.01f);
    EXPECT_NEAR(d.items[0].rect.y, 760, 0.01f);
    EXPECT_NEAR(d.items[0].rect.w, 300, 0.01f);
    EXPECT_NEAR(d.items[0].rect.h, 400, 0.01f);
}

TEST_F(DrawTest, ACanvasFittedByAnotherRuleIsScaledIntoTheDrawUnits) {
    Input::setScreenSize({1080, 2340});
    root->getComponent<Canvas>()->scaling.match = ScreenMatch::MatchWidthOrHeight;  // 886 x 1920
    // Hangs on the bottom right corner with its centre 50 units in. At 100 units wide, its right
    // edge lies exactly on the edge of the canvas.
    Image* corner = makeImage(root, "Corner", "", {-50, 50}, {100, 100}, {1, 0});
    makeLabel(&corner->gameObject(), "N", "7", 40, {}, {100, 100});
    auto d = draw();
    // The canvas is 1920 units high and the draw area 2340, so k = 1.21875: the width of 100
    // becomes 121.875 and the font size of 40 becomes 48.75.
    float k = 2340.0f / 1920;
    ASSERT_EQ(d.items.size(), 2u);
    // Right at the window's right edge in both units.
    EXPECT_NEAR(d.items[0].rect.x + d.items[0].rect.w, 1080, 0.1f);
    EXPECT_NEAR(d.items[0].rect.w, 100 * k, 0.01f);
    EXPECT_NEAR(d.items[1].label.fontSize, 40 * k, 0.01f);
}

}  // namespace
}  // namespace eng::ui
