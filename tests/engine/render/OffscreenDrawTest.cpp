// The headless backend draws a known scene into an off-screen picture; the colours read back
// where the scene puts them. The view is 8 x 16 units at 25 pixels per unit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/Assets.h"
#include "engine/core/AssetRelease.h"
#include "engine/render/CanvasMapping.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/store/TempDir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff, kWhite = 0xffffff, kBlack = 0x000000;

class OffscreenDrawTest : public RenderFixture {
  protected:
    Sprite white = solidSprite("test/white", kWhite);
    Sprite red = solidSprite("test/red", kRed);
    Sprite blue = solidSprite("test/blue", kBlue);
};

TEST_F(OffscreenDrawTest, SpritesLandWhereTheWorldPutsThem) {
    camera->backgroundColor = Color::rgb(0x203040);
    spriteAt(red, {1, 2}, 0, Color::white(), {2, 1});
    draw();
    EXPECT_TRUE(nearColour(rgbAt({1, 2}), kRed));
    EXPECT_TRUE(nearColour(rgbAt({0.1f, 2.4f}), kRed));
    EXPECT_TRUE(nearColour(rgbAt({1.9f, 1.6f}), kRed));
    EXPECT_TRUE(nearColour(rgbAt({2.2f, 2}), 0x203040));
    EXPECT_TRUE(nearColour(rgbAt({1, 2.6f}), 0x203040));
    EXPECT_TRUE(nearColour(rgbAt({-3, -7}), 0x203040));
    // The camera moves the picture, not the world.
    cameraObject->transform().setPosition(Vec2{1, 2});
    draw();
    EXPECT_TRUE(nearColour(rgbAtPixel(kWidth / 2, kHeight / 2), kRed));
}

TEST_F(OffscreenDrawTest, HigherOrdersCoverLowerAndEqualOrdersKeepCreationOrder) {
    spriteAt(blue, {0.5f, 0}, 2);
    spriteAt(red, {0, 0}, 1);
    spriteAt(red, {0, 3}, 4);
    spriteAt(blue, {0.5f, 3}, 4);  // made later, same order: on top
    draw();
    EXPECT_TRUE(nearColour(rgbAt({0.25f, 0}), kBlue));
    EXPECT_TRUE(nearColour(rgbAt({-0.25f, 0}), kRed));
    EXPECT_TRUE(nearColour(rgbAt({0.25f, 3}), kBlue));
}

TEST_F(OffscreenDrawTest, TransformsTurnScaleAndNest) {
    SpriteRenderer* sq = spriteAt(red, {0, 0}, 0, Color::white(), {2, 2});
    sq->transform().setRotation(45);
    GameObject* parent = world.create("Parent");
    parent->transform().setPosition(Vec2{0, 4});
    parent->transform().setRotation(90);
    parent->transform().setLocalScale(2);
    SpriteRenderer* child = spriteAt(blue, {0, 0}, 0, Color::white(), {0.5f, 0.5f});
    child->gameObject().setParent(parent, false);
    child->transform().setLocalPosition(Vec2{1, 0});  // 2 units up once turned and scaled
    draw();
    EXPECT_TRUE(nearColour(rgbAt({1.3f, 0}), kRed));         // the diamond's tip reaches 1.41
    EXPECT_TRUE(nearColour(rgbAt({0.85f, 0.85f}), kBlack));  // the square's corner is gone
    EXPECT_TRUE(nearColour(rgbAt({0, 6}), kBlue));
    EXPECT_TRUE(nearColour(rgbAt({0.45f, 6}), kBlue));  // 1 unit wide after scaling
    EXPECT_TRUE(nearColour(rgbAt({0.6f, 6}), kBlack));
}

TEST_F(OffscreenDrawTest, TintAlphaAndFlip) {
    spriteAt(white, {-2, 5}, 0, Color{0, 1, 0, 1});
    spriteAt(white, {0, 5}, 0, Color{1, 1, 1, 0.5f});
    Sprite halves = halvesSprite("test/halves", kRed, kBlue);
    spriteAt(halves, {-2, 2});
    spriteAt(halves, {0, 2})->flipX = true;
    spriteAt(halves, {2, 2})->transform().setLocalScale(Vec2{-1, 1});  // a mirror flips too
    draw();
    EXPECT_TRUE(nearColour(rgbAt({-2, 5}), 0x00ff00));
    EXPECT_TRUE(nearColour(rgbAt({0, 5}), 0x808080, 12));
    EXPECT_TRUE(nearColour(rgbAt({-2.25f, 2}), kRed));
    EXPECT_TRUE(nearColour(rgbAt({-1.75f, 2}), kBlue));
    EXPECT_TRUE(nearColour(rgbAt({-0.25f, 2}), kBlue));
    EXPECT_TRUE(nearColour(rgbAt({0.25f, 2}), kRed));
    EXPECT_TRUE(nearColour(rgbAt({1.75f, 2}), kBlue));
    EXPECT_TRUE(nearColour(rgbAt({2.25f, 2}), kRed));
}

TEST_F(OffscreenDrawTest, PivotIsThePointAtThePosition) {
    SpriteRenderer* s = spriteAt(red, {0, 0});
    s->pivot = {0, 0};
    draw();
    EXPECT_TRUE(nearColour(rgbAt({0.5f, 0.5f}), kRed));
    EXPECT_TRUE(nearColour(rgbAt({-0.3f, 0.5f}), kBlack));
    EXPECT_TRUE(nearColour(rgbAt({0.5f, -0.3f}), kBlack));
}

TEST_F(OffscreenDrawTest, NaturalSizeComesFromThePicture) {
    Sprite tall = solidSprite("test/tall", kRed, 80, 180);  // 0.8 x 1.8 units
    EXPECT_NEAR(tall.size().x, 0.8f, 1e-5f);
    SpriteRenderer* s = spriteAt(tall, {0, 0});
    s->size = {0, 0};
    draw();
    EXPECT_TRUE(nearColour(rgbAt({0.35f, 0.85f}), kRed));
    EXPECT_TRUE(nearColour(rgbAt({0.45f, 0}), kBlack));
    EXPECT_TRUE(nearColour(rgbAt({0, 0.95f}), kBlack));
}

TEST_F(OffscreenDrawTest, MissingPictureDrawsMagentaAndBrokenOneToo) {
    spriteAt(Sprite::load("test/no_such_picture"), {-2, 0});
    spriteAt(Sprite::fromSvg("test/broken", "not an svg at all"), {2, 0});
    draw();
    EXPECT_TRUE(nearColour(rgbAt({-2, 0}), 0xff00ff));
    EXPECT_TRUE(nearColour(rgbAt({2, 0}), 0xff00ff));
}

// Counts pixels that are not background inside a world box.
class InkFixture : public OffscreenDrawTest {
  public:
    int ink(Bounds box) const {
        int n = 0;
        for (float y = box.min.y; y <= box.max.y; y += 0.04f)
            for (float x = box.min.x; x <= box.max.x; x += 0.04f)
                if (!nearColour(rgbAt({x, y}), kBlack, 40)) ++n;
        return n;
    }
};

TEST_F(InkFixture, WorldTextInLatinAndChineseAtItsAnchor) {
    GameObject* o = world.create("Label");
    o->transform().setPosition(Vec2{-3, 4});
    auto* t = o->addComponent<TextRenderer>("Go 出发");
    t->size = 0.8f;
    t->anchor = TextAnchor::MiddleLeft;
    t->color = Color::rgb(0xffcc00);
    draw();
    Vec2 box = t->boxSize();
    EXPECT_GT(box.x, 1.5f);
    EXPECT_NEAR(box.y, 0.8f * 1.2f, 0.3f);
    // Everything lies right of the anchor, the Latin and the Chinese halves both inked.
    EXPECT_EQ(ink({{-4, 3.5f}, {-3.1f, 4.5f}}), 0);
    EXPECT_GT(ink({{-3, 3.6f}, {-3 + box.x * 0.35f, 4.4f}}), 20);
    EXPECT_GT(ink({{-3 + box.x * 0.55f, 3.6f}, {-3 + box.x, 4.4f}}), 20);
    EXPECT_EQ(ink({{-3 + box.x + 0.15f, 3.5f}, {4, 4.5f}}), 0);
    // Tinted: the brightest ink is the text's colour.
    bool found = false;
    for (float x = -3; x < -3 + box.x && !found; x += 0.02f)
        for (float y = 3.7f; y < 4.3f && !found; y += 0.02f)
            found = nearColour(rgbAt({x, y}), 0xffcc00, 20);
    EXPECT_TRUE(found);
}

TEST_F(InkFixture, TextAnchorsPlaceTheBox) {
    struct Case {
        TextAnchor anchor;
        Bounds inked, empty;
    };
    const Case cases[] = {
        {TextAnchor::MiddleRight, {{-1.5f, -0.3f}, {-0.1f, 0.3f}}, {{0.15f, -0.5f}, {3, 0.5f}}},
        {TextAnchor::MiddleCenter, {{-0.6f, -0.3f}, {0.6f, 0.3f}}, {{2, -0.5f}, {3.5f, 0.5f}}},
        {TextAnchor::LowerCenter, {{-0.6f, 0.1f}, {0.6f, 0.6f}}, {{-1, -1}, {1, -0.15f}}},
    };
    GameObject* o = world.create("Label");
    auto* t = o->addComponent<TextRenderer>("WWWW");
    t->size = 0.8f;
    for (const Case& c : cases) {
        t->anchor = c.anchor;
        draw();
        EXPECT_GT(ink(c.inked), 20) << static_cast<int>(c.anchor);
        EXPECT_EQ(ink(c.empty), 0) << static_cast<int>(c.anchor);
    }
}

TEST_F(InkFixture, TrailIsDrawnAlongItsPathInItsGradient) {
    GameObject* o = world.create("Skid");
    auto* trail = o->addComponent<TrailRenderer>();
    trail->time = 10;
    trail->startWidth = trail->endWidth = 0.4f;
    trail->colorGradient = Gradient::solid(Color::rgb(0x00ff00));
    for (int i = 0; i <= 30; ++i) {
        o->transform().setPosition(Vec2{-3 + 0.2f * static_cast<float>(i), -2});
        tick();
    }
    draw();
    EXPECT_TRUE(nearColour(rgbAt({-2, -2}), 0x00ff00, 30));
    EXPECT_TRUE(nearColour(rgbAt({2.5f, -2}), 0x00ff00, 30));
    EXPECT_EQ(ink({{-3, -1.6f}, {3, -1.3f}}), 0);
    trail->release();
    tick(11 * 60);
    draw();
    EXPECT_EQ(ink({{-3, -2.2f}, {3, -1.8f}}), 0);
}

TEST_F(InkFixture, ParticlesAreDrawnWhileAlive) {
    GameObject* o = world.create("Burst");
    o->transform().setPosition(Vec2{0, -5});
    auto* ps = o->addComponent<ParticleSystem>();
    ps->addBurst(0, 30);
    ps->startSpeed = {0, 0};
    ps->startSize = {1, 1};
    ps->startLifetime = {0.5f, 0.5f};
    ps->startColorA = ps->startColorB = Color::rgb(0xff8800);
    tick(2);
    draw();
    EXPECT_TRUE(nearColour(rgbAt({0, -5}), 0xff8800, 20));
    tick(40);
    draw();
    EXPECT_EQ(ink({{-1, -6}, {1, -4}}), 0);
}

struct Painter : ScreenLayer {
    std::function<void(ScreenDraw&)> fn;
    void drawScreen(ScreenDraw& d) override { fn(d); }
};

TEST_F(OffscreenDrawTest,
       UnderALayerThatHidesTheWindowTheWorldIsNotRasterisedAndTheCoverGoesWhenItDoes) {
    struct Cover : ScreenLayer {
        Sprite picture;
        bool on = true;
        bool coversScreen(Vec2) override { return on; }
        void drawScreen(ScreenDraw& d) override {
            if (on)
                d.image({.sprite = picture, .rect = {0, 0, d.canvasSize().x, d.canvasSize().y}});
        }
    } cover;
    cover.picture = solidSprite("test/splash", kWhite);
    addScreenLayer(world, &cover);
    spriteAt(red, {0, 0}, 0, Color::white(), {2, 2});
    spriteAt(blue, {0, -4}, kOverScreenOrder, Color::white(), {1, 1});
    draw();
    // The world under it is neither drawn nor rasterised; bursts over the layer still are.
    EXPECT_EQ(device->rasterSize(red.asset()), 0);
    EXPECT_TRUE(nearColour(rgbAt({0, 0}), kWhite));
    EXPECT_TRUE(nearColour(rgbAt({0, -4}), kBlue));
    ASSERT_GT(device->rasterSize(cover.picture.asset()), 0);
    // The frame it goes, its large raster goes at once, before what it hid is rasterised.
    cover.on = false;
    draw();
    EXPECT_EQ(device->rasterSize(cover.picture.asset()), 0);
    EXPECT_GT(device->rasterSize(red.asset()), 0);
    EXPECT_TRUE(nearColour(rgbAt({0, 0}), kRed));
    EXPECT_GT(device->rasterSize(blue.asset()), 0);
    removeScreenLayer(world, &cover);
}

TEST_F(OffscreenDrawTest, ScreenLayerDrawsOverTheWorldAndUnderBursts) {
    // The 200x400 window is the reference canvas at scale 400/1920.
    Painter p;
    p.fn = [](ScreenDraw& d) {
        EXPECT_NEAR(d.canvasSize().x, 1080, 0.5f);
        d.rect({0, 0, 540, 960}, Color::rgb(0x00ff00));  // the lower-left quarter
    };
    addScreenLayer(world, &p);
    spriteAt(red, {-2, -4}, 20, Color::white(), {3, 3});
    spriteAt(blue, {-2, -6}, kOverScreenOrder, Color::white(), {1, 1});
    draw();
    removeScreenLayer(world, &p);
    EXPECT_TRUE(nearColour(rgbAt({-2, -4}), 0x00ff00));
    EXPECT_TRUE(nearColour(rgbAt({-2, -6}), kBlue));
    EXPECT_TRUE(nearColour(rgbAt({2, 4}), kBlack));
}

TEST_F(OffscreenDrawTest, ScreenClipsFillsAndRotation) {
    Sprite full = solidSprite("test/panel", kWhite, 200, 200);
    Painter p;
    p.fn = [&](ScreenDraw& d) {
        // Row 1 (canvas y 1500..1700): a clip keeps the left half of a wide rectangle.
        d.pushClip({0, 1500, 540, 200});
        d.rect({0, 1500, 1080, 200}, Color::rgb(0xff0000));
        d.popClip();
        // Row 2: horizontal fill of a half, from the right.
        ScreenImage h{.sprite = full, .rect = {0, 1100, 1080, 200}, .color = Color::rgb(0x00ff00)};
        h.fill = FillMethod::Horizontal;
        h.fillAmount = 0.5f;
        h.fillOrigin = 1;
        d.image(h);
        // Row 3: half a radial sweep clockwise from the top shows the right half.
        ScreenImage r{.sprite = full, .rect = {340, 600, 400, 400}, .color = Color::rgb(0x0000ff)};
        r.fill = FillMethod::Radial360;
        r.fillAmount = 0.5f;
        r.fillOrigin = 2;
        d.image(r);
        // Row 4: a tall bar turned a quarter about its centre lies across.
        ScreenImage t{.rect = {490, 100, 100, 400}, .color = Color::rgb(0xffff00), .rotation = 90};
        d.image(t);
    };
    addScreenLayer(world, &p);
    draw();
    removeScreenLayer(world, &p);
    CanvasMapping m = CanvasMapping::fit({kWidth, kHeight});
    auto at = [&](float x, float y) {
        Vec2 px = m.toPixel({x, y});
        return rgbAtPixel(static_cast<int>(px.x), static_cast<int>(px.y));
    };
    EXPECT_TRUE(nearColour(at(270, 1600), 0xff0000));
    EXPECT_TRUE(nearColour(at(810, 1600), kBlack));
    EXPECT_TRUE(nearColour(at(270, 1200), kBlack));
    EXPECT_TRUE(nearColour(at(810, 1200), 0x00ff00));
    EXPECT_TRUE(nearColour(at(640, 800), 0x0000ff));
    EXPECT_TRUE(nearColour(at(440, 800), kBlack));
    EXPECT_TRUE(nearColour(at(340 + 350, 900), 0x0000ff));
    EXPECT_TRUE(nearColour(at(380, 300), 0xffff00));  // 200 either side of the centre at 540
    EXPECT_TRUE(nearColour(at(540, 460), kBlack));
}

TEST_F(OffscreenDrawTest, ScreenTextIsAlignedInItsBox) {
    Painter p;
    p.fn = [](ScreenDraw& d) {
        d.text({.text = "LEFT 左",
                .rect = {0, 1600, 1080, 200},
                .fontSize = 120,
                .align = TextAlign::Left});
        d.text({.text = "RIGHT 右",
                .rect = {0, 1200, 1080, 200},
                .fontSize = 120,
                .align = TextAlign::Right});
    };
    addScreenLayer(world, &p);
    draw();
    removeScreenLayer(world, &p);
    CanvasMapping m = CanvasMapping::fit({kWidth, kHeight});
    auto inkBetween = [&](float x0, float x1, float y0, float y1) {
        int n = 0;
        for (float y = y0; y < y1; y += 4)
            for (float x = x0; x < x1; x += 4) {
                Vec2 px = m.toPixel({x, y});
                if (!nearColour(rgbAtPixel(static_cast<int>(px.x), static_cast<int>(px.y)), kBlack,
                                60))
                    ++n;
            }
        return n;
    };
    Vec2 left = measureText("LEFT 左", 120);
    EXPECT_GT(inkBetween(0, left.x, 1600, 1800), 10);
    EXPECT_EQ(inkBetween(left.x + 20, 1080, 1600, 1800), 0);
    Vec2 right = measureText("RIGHT 右", 120);
    EXPECT_GT(inkBetween(1080 - right.x, 1080, 1200, 1400), 10);
    EXPECT_EQ(inkBetween(0, 1080 - right.x - 20, 1200, 1400), 0);
}

TEST_F(OffscreenDrawTest, SpritesAreRasterisedOnceUntilDrawnMuchBiggerOrSmaller) {
    Sprite s = solidSprite("test/cached", kRed);
    SpriteRenderer* r = spriteAt(s, {0, 0});
    draw();
    int rasters = device->stats().rasters;
    int size = device->rasterSize(s.asset());
    EXPECT_GE(size, 25);  // 1 unit at 25 pixels per unit
    EXPECT_LT(size, 25 * 1.25f);
    for (int i = 0; i < 10; ++i) draw();
    r->transform().setLocalScale(1.05f);
    draw();
    r->transform().setLocalScale(1.1f);
    draw();
    EXPECT_LE(device->stats().rasters, rasters + 1);
    r->transform().setLocalScale(4);
    draw();
    EXPECT_GE(device->rasterSize(s.asset()), 100);
    // Shown small for a while, the big raster is let go and redone small.
    r->transform().setLocalScale(1);
    for (int i = 0; i < 260; ++i) draw();
    EXPECT_LT(device->rasterSize(s.asset()), 40);
    // A replaced picture is redone at once.
    int before = device->stats().rasters;
    solidSprite("test/cached", kBlue);
    draw();
    EXPECT_EQ(device->stats().rasters, before + 1);
    EXPECT_TRUE(nearColour(rgbAt({0, 0}), kBlue));
}

TEST_F(OffscreenDrawTest, ReleasingUnusedContentDropsTheRastersNotDrawnSinceTheLastRelease) {
    Sprite kept = solidSprite("test/kept", kRed), gone = solidSprite("test/gone", kBlue);
    spriteAt(kept, {-2, 0});
    SpriteRenderer* other = spriteAt(gone, {2, 0});
    draw();
    eng::AssetRelease::releaseUnused();  // both drawn since the device was made: both kept
    EXPECT_GT(device->rasterSize(gone.asset()), 0);
    other->gameObject().setActive(false);
    draw();
    eng::AssetRelease::releaseUnused();
    EXPECT_GT(device->rasterSize(kept.asset()), 0);
    EXPECT_EQ(device->rasterSize(gone.asset()), 0);
    // Shown again, it is rasterised again and drawn as before.
    other->gameObject().setActive(true);
    draw();
    EXPECT_GT(device->rasterSize(gone.asset()), 0);
    EXPECT_TRUE(nearColour(rgbAt({2, 0}), kBlue));
}

TEST_F(OffscreenDrawTest, ALargeRasterGoesHalfASecondAfterItWasLastDrawnAndASmallOneStays) {
    // 6 x 8 units: 150 x 200 pixels, more than a quarter of the 200 x 400 screen.
    Sprite big = solidSprite("test/big_panel", kBlue), small = solidSprite("test/button", kRed);
    SpriteRenderer* panel = spriteAt(big, {0, 0}, 0, Color::white(), {6, 8});
    SpriteRenderer* button = spriteAt(small, {0, 6});
    draw();
    ASSERT_GT(device->rasterSize(big.asset()), 0);
    // A few frames out of sight keep it (a panel that blinks is not rasterised every time)...
    panel->gameObject().setActive(false);
    button->gameObject().setActive(false);
    for (int i = 0; i < 12; ++i) draw();
    EXPECT_GT(device->rasterSize(big.asset()), 0);
    // ...a second lets it go, while the small picture hidden as long keeps its own.
    for (int i = 0; i < 50; ++i) draw();
    EXPECT_EQ(device->rasterSize(big.asset()), 0);
    EXPECT_GT(device->rasterSize(small.asset()), 0);
    panel->gameObject().setActive(true);
    draw();
    EXPECT_EQ(device->rasterSize(big.asset()), 200);
    EXPECT_TRUE(nearColour(rgbAt({0, 0}), kBlue));
}

TEST_F(OffscreenDrawTest, ARasterNotDrawnForSecondsGoesAndComesBackAsBeforeWhenShownAgain) {
    Sprite shown = solidSprite("test/always", kRed), hidden = solidSprite("test/closed", kBlue);
    spriteAt(shown, {-2, 0});
    SpriteRenderer* panel = spriteAt(hidden, {2, 0});
    draw();
    ASSERT_GT(device->rasterSize(hidden.asset()), 0);
    // A second hidden keeps it (a panel that blinks is not rasterised every time)...
    panel->gameObject().setActive(false);
    for (int i = 0; i < 60; ++i) draw();
    EXPECT_GT(device->rasterSize(hidden.asset()), 0);
    // ...and seconds more let it go; the one drawn all along is kept.
    for (int i = 0; i < 400; ++i) draw();
    EXPECT_EQ(device->rasterSize(hidden.asset()), 0);
    EXPECT_GT(device->rasterSize(shown.asset()), 0);
    panel->gameObject().setActive(true);
    draw();
    EXPECT_GT(device->rasterSize(hidden.asset()), 0);
    EXPECT_TRUE(nearColour(rgbAt({2, 0}), kBlue));
    EXPECT_TRUE(nearColour(rgbAt({-2, 0}), kRed));
}

// A picture read from the assets folder keeps only its size: each raster reads the file again.
TEST_F(OffscreenDrawTest, APictureFromAFileIsDrawnFromTheFileAgainWhenItsRasterComesBack) {
    TempDir dir;
    fs::create_directories(dir / "sprites" / "test");
    const fs::path file = dir / "sprites" / "test" / "from_file.svg";
    std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='200'>"
                           "<rect width='100' height='200' fill='#ff0000'/></svg>";
    Assets::setRoot(dir.path());
    Sprite picture = Sprite::load("test/from_file");
    ASSERT_TRUE(picture.valid());
    EXPECT_NEAR(picture.size().y, 2.0f, 1e-5f);
    EXPECT_TRUE(picture.asset()->svg.empty()) << "the file's text is not held";
    SpriteRenderer* shown = spriteAt(picture, {2, 0});
    shown->size = {0, 0};  // its own size, 1 x 2
    draw();
    EXPECT_TRUE(nearColour(rgbAt({2, 0.8f}), kRed));
    // Hidden until its raster goes, then shown again: made from the file as before.
    auto hideUntilItGoes = [&] {
        shown->gameObject().setActive(false);
        for (int i = 0; i < 460 && device->rasterSize(picture.asset()) > 0; ++i) draw();
        ASSERT_EQ(device->rasterSize(picture.asset()), 0);
        shown->gameObject().setActive(true);
    };
    hideUntilItGoes();
    draw();
    EXPECT_TRUE(nearColour(rgbAt({2, 0.8f}), kRed));
    // Its file gone meanwhile, it is drawn as the placeholder, as a missing picture is.
    hideUntilItGoes();
    fs::remove(file);
    draw();
    EXPECT_TRUE(nearColour(rgbAt({2, 0.8f}), 0xff00ff));
    Assets::setRoot({});
}

TEST_F(OffscreenDrawTest, SpritesAreRasterisedAtTheSizeDrawnAndRefittedOnceTheySettle) {
    Sprite s = solidSprite("test/fitted", kRed);
    SpriteRenderer* r = spriteAt(s, {0, 0}, 0, Color::white(), {1.2f, 1.2f});
    draw();
    EXPECT_EQ(device->rasterSize(s.asset()), 30);  // 1.2 units at 25 pixels per unit
    // Grown, it is redone a little bigger than drawn, then fitted at the next look over.
    r->transform().setLocalScale(1.25f);
    draw();
    EXPECT_GT(device->rasterSize(s.asset()), 38);
    for (int i = 0; i < 130; ++i) draw();
    EXPECT_EQ(device->rasterSize(s.asset()), 38);  // 37.5 pixels
    EXPECT_TRUE(nearColour(rgbAt({0.7f, 0.7f}), kRed));
    EXPECT_TRUE(nearColour(rgbAt({0.8f, 0.8f}), kBlack));
}

// The software renderer draws quarter turns from turned copies of the raster: each side of the
// picture must still land where the turn puts it, on a footprint turned with it.
TEST_F(OffscreenDrawTest, QuarterTurnedPicturesShowEachSideWhereTheTurnPutsIt) {
    struct Case {
        float degrees;  // counter-clockwise
        Vec2 red, blue, outside;
        int rasters;  // the picture's raster, and its turned copy
    };
    const Case cases[] = {
        {0, {-0.7f, 0}, {0.7f, 0}, {0, 0.8f}, 1},    {90, {0, -0.7f}, {0, 0.7f}, {0.8f, 0}, 2},
        {180, {0.7f, 0}, {-0.7f, 0}, {0, -0.8f}, 2}, {270, {0, 0.7f}, {0, -0.7f}, {-0.8f, 0}, 2},
        {-90, {0, 0.7f}, {0, -0.7f}, {0.8f, 0}, 2},  {450, {0, -0.7f}, {0, 0.7f}, {-0.8f, 0}, 2},
    };
    Sprite halves = halvesSprite("test/turned", kRed, kBlue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        device = SdlRenderDevice::offscreen(kWidth, kHeight);  // nothing rasterised yet
        SpriteRenderer* r = spriteAt(halves, {0, 0}, 0, Color::white(), {2, 1});
        r->transform().setRotation(c.degrees);
        draw();
        EXPECT_TRUE(nearColour(rgbAt(c.red), kRed));
        EXPECT_TRUE(nearColour(rgbAt(c.blue), kBlue));
        EXPECT_TRUE(nearColour(rgbAt(c.outside), kBlack));
        EXPECT_EQ(device->stats().rasters, c.rasters);
        world.destroy(&r->gameObject());
        tick();
    }
}

TEST_F(OffscreenDrawTest, TextIsRenderedOnlyWhenItChanges) {
    GameObject* o = world.create("Cash");
    auto* t = o->addComponent<TextRenderer>("+25");
    draw();
    int renders = device->stats().textRenders;
    t->color = Color::rgb(0xff0000);
    t->setAlpha(0.5f);
    o->transform().setLocalScale(0.5f);  // scale animations reuse the picture
    o->transform().setPosition(Vec2{1, 1});
    for (int i = 0; i < 5; ++i) draw();
    EXPECT_EQ(device->stats().textRenders, renders);
    t->setText("+30");
    draw();
    EXPECT_EQ(device->stats().textRenders, renders + 1);
    t->size = 1.0f;
    draw();
    EXPECT_EQ(device->stats().textRenders, renders + 2);
    // Pictures nobody draws any more are let go after a few seconds.
    size_t cached = device->cachedTexts();
    o->setActive(false);
    for (int i = 0; i < 500; ++i) draw();
    EXPECT_LT(device->cachedTexts(), cached);
}

}  // namespace
}  // namespace eng::test
