// Pictures without strokes drawn in other proportions than their own are rasterised in the
// proportions drawn: the raster holds the pixels drawn, not the picture's square squeezed, and
// looks as the squeezed one does.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RasterBatch.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SvgStretch.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

// A panel: a rounded, see-through body, a gradient band and a round spot.
const std::string kPanel =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 400 400' width='400' height='400'>"
    "<defs><linearGradient id='g' x1='0%' y1='0%' x2='0%' y2='100%'>"
    "<stop offset='0' stop-color='#1b2a4a'/><stop offset='1' stop-color='#ffc46b'/>"
    "</linearGradient></defs>"
    "<rect width='400' height='400' rx='40' fill='#141a22' fill-opacity='0.78'/>"
    "<rect x='20' y='100' width='360' height='200' fill='url(#g)'/>"
    "<circle cx='200' cy='200' r='60' fill='#f08a5d'/></svg>";

TEST(SvgStretchTest, OnlyPicturesWithoutStrokesOrAnAspectRuleAreStretched) {
    const struct {
        const char* what;
        std::string svg;
        bool stretchable;
    } cases[] = {
        {"a panel", kPanel, true},
        {"sized by its viewBox only",
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 50 20'><rect width='50' "
         "height='20'/></svg>",
         true},
        {"a stroke",
         "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50'><rect width='40' "
         "height='40' fill='#fff' stroke='#000' stroke-width='4'/></svg>",
         false},
        {"a stroke in a style",
         "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50'><rect width='40' "
         "height='40' style='stroke:#000'/></svg>",
         false},
        {"an aspect rule",
         "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50' viewBox='0 0 50 50' "
         "preserveAspectRatio='xMidYMid slice'><rect width='40' height='40'/></svg>",
         false},
        {"a size in percent",
         "<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='100%' viewBox='0 0 50 "
         "50'><rect width='40' height='40'/></svg>",
         false},
        {"no root", "<g><rect width='40' height='40'/></g>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SvgStretch::stretchable(c.svg), c.stretchable);
        std::string out;
        EXPECT_EQ(SvgStretch::stretch(c.svg, 80, 20, out), c.stretchable);
    }
}

// The mean of each k x 1 column block of `s` (k rows into one): the picture squeezed k times
// in height as its pixels' coverage would be.
SDL_Surface* squeezeRows(SDL_Surface* s, int k) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h / k, 32, s->format->format);
    for (int y = 0; y < out->h; ++y)
        for (int x = 0; x < out->w * 4; ++x) {
            int sum = 0;
            for (int i = 0; i < k; ++i)
                sum += static_cast<Uint8*>(s->pixels)[(y * k + i) * s->pitch + x];
            static_cast<Uint8*>(out->pixels)[y * out->pitch + x] = static_cast<Uint8>(sum / k);
        }
    return out;
}

TEST(SvgStretchTest, AStretchedRasterIsThePictureSqueezedAsDrawn) {
    // 400 x 100 straight from the picture, against its 400 x 400 raster squeezed four rows in
    // one: alike to within a few levels but at the edges, where a row's coverage is reckoned
    // apart from its neighbours'.
    SDL_Surface* stretched = RasterBatch::rasterise(kPanel, 400, 100, true);
    SDL_Surface* whole = RasterBatch::rasterise(kPanel, 400, 400);
    ASSERT_TRUE(stretched && whole);
    EXPECT_EQ(stretched->w, 400);
    EXPECT_EQ(stretched->h, 100);
    // Unless asked to fill, the rasteriser keeps the picture's proportions.
    SDL_Surface* kept = RasterBatch::rasterise(kPanel, 400, 100);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->w, 100);
    EXPECT_EQ(kept->h, 100);
    SDL_FreeSurface(kept);
    SDL_Surface* squeezed = squeezeRows(whole, 4);
    ASSERT_EQ(stretched->format->format, squeezed->format->format);
    int over = 0, most = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400 * 4; ++x) {
            const int d =
                std::abs(static_cast<Uint8*>(stretched->pixels)[y * stretched->pitch + x] -
                         static_cast<Uint8*>(squeezed->pixels)[y * squeezed->pitch + x]);
            most = std::max(most, d);
            if (d > 6) ++over;
        }
    // Of 160,000 channels, those off by more than 6 levels lie along the round spot's and the
    // corners' edges.
    EXPECT_LT(over, 1600) << "largest difference " << most;
    // The spot is round across 120 x 30 pixels (red #f0 over a band of red #8d at its middle).
    auto red = [&](int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<Uint32*>(stretched->pixels)[y * stretched->pitch / 4 + x],
                    stretched->format, &r, &g, &b, &a);
        return r;
    };
    EXPECT_GT(red(145, 50), 220);  // inside, near its left end
    EXPECT_LT(red(135, 50), 180);  // just past it
    EXPECT_GT(red(200, 37), 220);  // inside, near its top
    EXPECT_LT(red(150, 37), 180);  // beside its top, where a circle has curved away
    SDL_FreeSurface(stretched);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(squeezed);
}

class StretchedDrawTest : public RenderFixture {};

TEST_F(StretchedDrawTest, AStretchedSpriteHoldsThePixelsDrawnAndAStrokedOneItsOwnProportions) {
    // Drawn 6 x 1.5 units: 150 x 37.5 pixels; top half red, bottom half blue.
    const std::string halves =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
        "<rect width='100' height='50' fill='#ff0000'/>"
        "<rect y='50' width='100' height='50' fill='#0000ff'/>";
    Sprite plain = Sprite::fromSvg("test/stretch_plain", halves + "</svg>");
    Sprite stroked =
        Sprite::fromSvg("test/stretch_stroked",
                        halves +
                            "<rect x='1' y='1' width='98' height='98' fill='none' stroke='#ff0000' "
                            "stroke-width='0.5'/></svg>");
    spriteAt(plain, {0, 3}, 0, Color::white(), {6, 1.5f});
    spriteAt(stroked, {0, -3}, 0, Color::white(), {6, 1.5f});
    draw();
    EXPECT_NEAR(device->rasterPixels(plain.asset()), 150 * 38, 150);
    EXPECT_EQ(device->rasterPixels(stroked.asset()), 150 * 150);
    // Both look the same where they are drawn.
    for (float y : {3.0f, -3.0f}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(nearColour(rgbAt({0, y + 0.4f}), 0xff0000));
        EXPECT_TRUE(nearColour(rgbAt({-2.5f, y - 0.4f}), 0x0000ff));
        EXPECT_TRUE(nearColour(rgbAt({0, y + 0.9f}), 0x000000));  // the background above
    }
}

}  // namespace
}  // namespace eng::test
