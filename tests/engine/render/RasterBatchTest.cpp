// Rasters made ahead on worker threads: a large picture cut in bands comes out as the picture
// rasterised whole, the batch lends what it was asked for, and a frame drawn from a batch filled
// by drawing the frame on the gathering device takes every picture from it and looks the same;
// so with the texts rendered ahead on a thread of their own.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/RasterBatch.h"
#include "engine/render/RasterGather.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SvgBand.h"
#include "engine/render/SvgHeader.h"
#include "engine/render/TextBatch.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

// The largest channel difference of two surfaces of one format, and how many pixels differ by
// more than `tol`; -1 when their sizes differ.
int largestDifference(SDL_Surface* a, SDL_Surface* b, int tol, int& over) {
    // Set before the size check, so a caller that gets -1 back still has a defined count of 0.
    over = 0;
    // Surfaces of unlike size can't be compared byte by byte. Since -1 would pass an upper bound
    // such as EXPECT_LE(most, 4), callers also require the result to be at least 0.
    if (a->w != b->w || a->h != b->h) return -1;
    int most = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w * 4; ++x) {
            // Each row starts at y * pitch, because a surface may pad its rows beyond w * 4 bytes.
            // The walk goes over bytes, four to a pixel, so alpha is compared as well as colour.
            const int d = std::abs(static_cast<Uint8*>(a->pixels)[y * a->pitch + x] -
                                   static_cast<Uint8*>(b->pixels)[y * b->pitch + x]);
            most = std::max(most, d);
            // Counts channel bytes: one pixel that is off in three channels adds 3. Limits set on
            // `over` are in this unit.
            if (d > tol) ++over;
        }
    return most;
}

// A scene with a gradient and shapes crossing every band edge. No long slanted edge: the
// rasteriser steps along one in fixed point from where it starts, so a band, which starts it
// afresh, may place it up to half a pixel from where the whole picture does.
std::string scene(const std::string& root) {
    // `root` must be an opening svg tag left unclosed, since the text appended here ends with the
    // closing one. That lets one drawing be tried under several viewBox and size declarations.
    return root +
           "<defs><linearGradient id='g' x1='0%' y1='0%' x2='0%' y2='100%'>"
           "<stop offset='0' stop-color='#1b2a4a'/><stop offset='1' stop-color='#ffc46b'/>"
           "</linearGradient></defs>"
           "<rect x='10' y='20' width='300' height='500' fill='url(#g)'/>"
           "<circle cx='160' cy='270' r='120' fill='#f08a5d' fill-opacity='0.6'/>"
           "<circle cx='60' cy='100' r='9.5' fill='#ffffff'/>"
           "<rect x='40' y='150' width='200' height='317.3' fill='#2b2547' fill-opacity='0.8'/>"
           "<rect x='100' y='30' width='3' height='480' fill='#ffffff'/></svg>";
}

// Rasterises each picture once whole and once band by band at the same scale, copies the bands
// into one surface and compares the two. The cases differ in how the root declares its size and in
// which side of the box limits the scale: 320 x 530 into 480 x 900 gives 1.5 by width against
// about 1.7 by height, so the raster is 480 x 795.
TEST(SvgBandTest, BandsLaidTogetherAreThePictureRasterisedWhole) {
    struct Case {
        const char* what;
        std::string svg;
        int w, h;
    } cases[] = {
        {"viewBox off the origin, scaled down",
         scene("<svg xmlns='http://www.w3.org/2000/svg' "
               "viewBox='10 20 300 500' width='300' "
               "height='500'>"),
         157, 262},
        {"no viewBox, scaled up, width decides",
         scene("<svg xmlns='http://www.w3.org/2000/svg' "
               "width='320' height='530'>"),
         480, 900},
        {"viewBox units not pixels, height decides",
         scene("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 640 1060' width='320' "
               "height='530'>"),
         700, 397},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SvgBand::cuttable(c.svg));
        Vec2 nat;
        ASSERT_TRUE(SvgHeader::size(c.svg, nat));
        SDL_Surface* whole = RasterBatch::rasterise(c.svg, c.w, c.h);
        ASSERT_TRUE(whole);
        const float scale = SvgBand::scale(nat, c.w, c.h);
        // The raster keeps the picture's proportions and may be smaller than the box asked for.
        // The bands must be cut from the size worked out here, so it is first checked against the
        // whole raster.
        int rw = 0, rh = 0;
        SvgBand::rasterSize(nat, scale, rw, rh);
        EXPECT_EQ(rw, whole->w);
        EXPECT_EQ(rh, whole->h);
        SDL_Surface* laid =
            SDL_CreateRGBSurfaceWithFormat(0, whole->w, whole->h, 32, whole->format->format);
        // Uneven bands, the last one short.
        const int rows = rh / 3 + 7;
        // A height of 795 gives rows = 272 and so bands of 272, 272 and 251; the min keeps the
        // last band from running past the bottom.
        for (int r = 0; r < rh; r += rows) {
            const int n = std::min(rows, rh - r);
            std::string band;
            ASSERT_TRUE(SvgBand::cut(c.svg, scale, r, n, band));
            SDL_Surface* part = RasterBatch::rasterise(band, rw, n);
            ASSERT_TRUE(part);
            // The width must match exactly, as rw * 4 bytes are copied from each row. The height
            // may exceed n, and then only the first n rows are used.
            ASSERT_EQ(part->w, rw);
            ASSERT_GE(part->h, n);
            for (int y = 0; y < n; ++y)
                std::memcpy(static_cast<Uint8*>(laid->pixels) + (r + y) * laid->pitch,
                            static_cast<Uint8*>(part->pixels) + y * part->pitch, rw * 4);
            SDL_FreeSurface(part);
        }
        int over = 0;
        const int most = largestDifference(whole, laid, 2, over);
        // Rules out the -1 for unlike sizes, which the next check would let through.
        EXPECT_GE(most, 0);
        EXPECT_LE(most, 4);
        // Allows one differing channel per 500 pixels, so 763 for a raster of 480 x 795.
        // Antialiased edges may round a little differently when a band is rasterised by itself.
        EXPECT_LE(over, whole->w * whole->h / 500) << "pixels off by more than 2";
        SDL_FreeSurface(laid);
        SDL_FreeSurface(whole);
    }
}

// Pairs each refused form with its reason in `what`. Percentages are accepted inside a gradient
// but not on a shape.
TEST(SvgBandTest, PicturesWhoseLengthsFollowTheViewportAreNotCut) {
    const std::string ns = "<svg xmlns='http://www.w3.org/2000/svg' ";
    const std::string body = "<rect width='10' height='10'/></svg>";
    struct Case {
        const char* what;
        std::string svg;
        bool cuttable;
    } cases[] = {
        {"plain", ns + "width='10' height='10'>" + body, true},
        {"gradient in percentages", scene(ns + "viewBox='10 20 300 500' width='300' height='500'>"),
         true},
        {"a shape in percentages",
         ns + "width='10' height='10'><rect width='100%' height='5'/></svg>", false},
        {"a user-space gradient",
         ns + "width='10' height='10'><linearGradient id='g' gradientUnits='userSpaceOnUse'/>" +
             body,
         false},
        {"an aspect rule", ns + "width='10' height='10' preserveAspectRatio='none'>" + body, false},
        {"viewBox out of proportion", ns + "viewBox='0 0 10 20' width='10' height='10'>" + body,
         false},
        {"size in percentages", ns + "width='100%' height='100%' viewBox='0 0 10 10'>" + body,
         false},
        {"no size", ns + ">" + body, false},
        {"empty root", ns + "width='10' height='10'/>", false},
        {"not SVG", "<html></html>", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SvgBand::cuttable(c.svg), c.cuttable) << c.what;
        std::string band;
        // `cut` has to refuse the same pictures as `cuttable` by its own return value, so a caller
        // that skips the first check still learns that no band was made.
        EXPECT_EQ(SvgBand::cut(c.svg, 1.0f, 0, 4, band), c.cuttable) << c.what;
    }
}

TEST(RasterBatchTest, LendsWhatItWasAskedForAsTheRasteriserMakesIt) {
    const std::string big = scene(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='10 20 300 500' "
        "width='300' height='500'>");
    Sprite large = Sprite::fromSvg("test/batch_large", big);
    Sprite small = solidSprite("test/batch_small", 0x336699, 40, 30);
    // The sprite is not valid but still has an asset, which is handed to the batch below to show
    // that it is left out.
    Sprite broken = Sprite::fromSvg("test/batch_broken", "<svg");
    ASSERT_FALSE(broken.valid());
    // Large enough to be cut in bands.
    const int lw = 600, lh = 1000;
    // Guards the test's own premise: if the band size grew past 300,000 pixels, this picture of
    // 600,000 might no longer be cut and the comparison below would prove less.
    ASSERT_GT(lw * lh, RasterBatch::kBandPixels * 2);

    RasterBatch batch(3);
    batch.add(*large.asset(), lw, lh);
    batch.add(*large.asset(), lw, lh);
    batch.add(*small.asset(), 80, 60);
    batch.add(*broken.asset(), 10, 10);
    // Four requests leave two entries: the repeated large picture counts once and the broken one
    // not at all.
    EXPECT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch.find(*small.asset(), 80, 60), nullptr) << "lent before it was started";
    batch.start();
    // The list is closed once the batch has started, so a later request is dropped without
    // failing.
    batch.add(*small.asset(), 8, 6);
    EXPECT_EQ(batch.size(), 2u) << "asked for once started";

    for (auto [sprite, w, h] : {std::tuple{large, lw, lh}, std::tuple{small, 80, 60}}) {
        // Called straight after start with no wait in between, and still has to return the
        // finished raster. The surface stays the batch's own: only `made` is freed below.
        SDL_Surface* lent = batch.find(*sprite.asset(), w, h);
        ASSERT_TRUE(lent) << sprite.name();
        std::string text;
        SDL_Surface* made = RasterBatch::rasterise(sprite.asset()->text(text), w, h);
        ASSERT_TRUE(made);
        int over = 0;
        const int most = largestDifference(made, lent, 2, over);
        EXPECT_GE(most, 0) << sprite.name();
        EXPECT_LE(most, 4) << sprite.name();
        EXPECT_LE(over, made->w * made->h / 500) << sprite.name();
        SDL_FreeSurface(made);
    }
    // A raster is lent for the exact size only; 81 x 60 does not get the one made for 80 x 60.
    EXPECT_EQ(batch.find(*small.asset(), 81, 60), nullptr) << "a size not asked for";
    EXPECT_EQ(batch.find(*broken.asset(), 10, 10), nullptr);
}

class GatheredFrameTest : public RenderFixture {};

TEST_F(GatheredFrameTest, AFrameDrawnFromItsGatheredBatchTakesEveryPictureFromItAndLooksTheSame) {
    Sprite halves = halvesSprite("test/gather_halves", 0xff0000, 0x00ff00);
    Sprite solid = solidSprite("test/gather_solid", 0x3366cc, 100, 50);
    spriteAt(halves, {0, 2}, 0, Color::white(), {3, 3});
    spriteAt(solid, {1, -3}, 1, Color::white(), {4, 2})->transform().setRotation(90);
    spriteAt(halves, {-2, -5}, 2, Color::white(), {1.5f, 1.5f})->flipX = true;
    draw();
    // The capture is a surface of its own that the test must free. It is compared after the device
    // it came from has been replaced.
    SDL_Surface* plain = device->capture();
    ASSERT_TRUE(plain);

    // A fresh device, as at the first frame, drawing from the batch.
    device = SdlRenderDevice::offscreen(kWidth, kHeight);
    RasterBatch batch(2);
    // Given the output size and texture limit of the device that will draw, so that the sizes
    // gathered are the sizes later looked up.
    RasterGather gather(batch, device->outputSize(), device->maxTexture());
    // The gatherer takes the device's place in an ordinary render and fills the batch. This must
    // come before start, after which requests are ignored.
    world.system<RenderSystem>().render(gather);
    EXPECT_EQ(batch.size(), 3u) << "halves at two sizes and the solid";
    batch.start();
    device->useBatch(&batch);
    draw();
    // The device is a member of the fixture and outlives this local batch, so the pointer is taken
    // back before the batch goes.
    device->useBatch(nullptr);
    EXPECT_EQ(device->stats().lentRasters, device->stats().rasters);
    // Without this the equality above would also hold for a frame that rasterised nothing, as 0 ==
    // 0.
    EXPECT_GE(device->stats().rasters, 3);
    SDL_Surface* batched = device->capture();
    int over = 0;
    // Tolerance 0: lending must not change a single channel.
    EXPECT_EQ(largestDifference(plain, batched, 0, over), 0);
    SDL_FreeSurface(batched);
    SDL_FreeSurface(plain);
}

TEST_F(GatheredFrameTest, AFrameDrawnWithItsGatheredTextsTakesEveryTextFromThemAndLooksTheSame) {
    struct Case {
        const char* text;
        Vec2 at;
        bool bold;
        TextAlign align;
        float alpha;
    };
    const Case cases[] = {
        {"Go 出发", {0, 6}, false, TextAlign::Center, 1},
        {"Go 出发", {0, -6}, false, TextAlign::Center, 1},  // the same text again: rendered once
        {"Go 出发", {0, 3}, true, TextAlign::Center, 1},    // bold: a text of its own
        {"two\nlines", {-2, 0}, false, TextAlign::Left, 1},
        {"hidden", {2, -3}, false, TextAlign::Center, 0},  // not drawn, so not asked for
    };
    for (const Case& c : cases) {
        GameObject* o = world.create(c.text);
        o->transform().setPosition(c.at);
        auto* t = o->addComponent<TextRenderer>(c.text);
        t->size = 0.8f;
        t->bold = c.bold;
        t->alignment = c.align;
        t->color = Color::rgb(0xffcc00);
        t->setAlpha(c.alpha);
    }
    draw();
    SDL_Surface* plain = device->capture();
    ASSERT_TRUE(plain);
    // Five objects give three renders: the plain text shared by two of them, the bold one and the
    // two-line one. The one with alpha 0 adds none.
    ASSERT_EQ(device->stats().textRenders, 3);

    device = SdlRenderDevice::offscreen(kWidth, kHeight);
    RasterBatch batch(1);
    TextBatch texts(FontLibrary::instance());
    RasterGather gather(batch, device->outputSize(), device->maxTexture(), &texts);
    world.system<RenderSystem>().render(gather);
    EXPECT_EQ(texts.size(), 3u);
    batch.start();
    texts.start();
    // Makes sure the texts are finished before the frame is drawn, so that the count of lent texts
    // does not depend on thread timing.
    texts.wait();
    device->useBatch(&batch);
    device->useTexts(&texts);
    draw();
    device->useTexts(nullptr);
    device->useBatch(nullptr);
    EXPECT_EQ(device->stats().lentTexts, 3);
    // Lent texts are counted among the renders too, so equal figures mean that the device rendered
    // none itself.
    EXPECT_EQ(device->stats().textRenders, 3);
    SDL_Surface* batched = device->capture();
    int over = 0;
    EXPECT_EQ(largestDifference(plain, batched, 0, over), 0);
    SDL_FreeSurface(batched);
    SDL_FreeSurface(plain);
}

}  // namespace
}  // namespace eng::test
