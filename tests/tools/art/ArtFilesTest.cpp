// Every picture under assets/sprites must load through the game's SVG loader and draw something;
// features the loader ignores would silently vanish on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/svgsheet/SvgRaster.h"

namespace {

std::string spritesRoot() {
    const char* env = std::getenv("CURBSIDE_ASSETS");
    // An unset and an empty variable both fall back to the source tree's assets.
    std::string assets = env && *env ? env : std::string(CURBSIDE_SOURCE_DIR) + "/assets";
    return assets + "/sprites";
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ArtFiles, EverySvgLoadsAndDrawsWithSupportedFeaturesOnly) {
    auto files = tools::SvgRaster::findSvgs(spritesRoot());
    // An empty list would let the loop below pass without checking a single picture.
    ASSERT_FALSE(files.empty()) << "no pictures under " << spritesRoot();
    for (const std::string& f : files) {
        // Names the picture in the failures raised during this pass of the loop.
        SCOPED_TRACE(f);
        std::string text = readAll(f);
        EXPECT_NE(text.find("viewBox"), std::string::npos) << "no viewBox: the aspect is unknown";
        // Each unsupported feature is reported on its own, and the picture is still loaded and
        // measured afterwards.
        for (const std::string& bad : tools::SvgRaster::unsupportedFeatures(text))
            ADD_FAILURE() << "uses " << bad << ", which the loader ignores";
        SDL_Surface* s = tools::SvgRaster::load(f, 128, 128);
        // Ends the whole test at the first picture that fails to load, since the lines below read
        // through the pointer.
        ASSERT_NE(s, nullptr) << "does not load";
        EXPECT_GT(s->w, 0);
        EXPECT_GT(s->h, 0);
        // A picture can load with a proper size and still be fully transparent, so its pixels are
        // counted.
        EXPECT_GT(tools::SvgRaster::opaquePixels(s), 0) << "draws nothing";
        SDL_FreeSurface(s);
    }
}

TEST(ArtFiles, FeatureScanCatchesWhatTheLoaderDrops) {
    struct Case {
        const char* svg;
        bool clean;
    };
    // The flag is true where the scan must return nothing; false asks for at least one reported
    // feature, whichever it is.
    const Case cases[] = {
        {"<svg viewBox='0 0 1 1'><rect width='1' height='1'/></svg>", true},
        {"<svg viewBox='0 0 1 1'><text x='0'>hi</text></svg>", false},
        {"<svg viewBox='0 0 1 1'><g filter='url(#b)'><rect/></g></svg>", false},
        {"<svg viewBox='0 0 1 1'><clipPath id='c'/></svg>", false},
        {"<svg viewBox='0 0 1 1'><use href='#a'/></svg>", false},
        {"<svg viewBox='0 0 1 1'><style>rect{}</style></svg>", false},
        // A gradient's stop-opacity or a "user" id must not read as <use>.
        {"<svg viewBox='0 0 1 1'><g id='user'><rect/></g></svg>", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::SvgRaster::unsupportedFeatures(c.svg).empty(), c.clean) << c.svg;
}

}  // namespace
