// Pictures beyond what the rasteriser should be asked for are refused and drawn as the
// placeholder; a font file that is no font is told apart from a good one.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgLimits.h"

namespace {

using eng::SvgLimits;

std::string svgWith(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">" + body +
           "</svg>";
}

// A path of `n` numbers.
std::string pathOf(size_t n) {
    std::string d = "M";
    for (size_t i = 0; i < n; ++i) d += (i % 2 ? " " : " L") + std::to_string(i % 97) + ".5";
    return "<path d=\"" + d + "\" fill=\"#e17055\"/>";
}

TEST(SpriteLimits, PathNumbersAreCountedInPathsAndPolygons) {
    EXPECT_EQ(SvgLimits::pathNumbers(svgWith("<path d=\"M0 0 L1.5e3,-2 z\"/>")), 4u);
    EXPECT_EQ(SvgLimits::pathNumbers(svgWith("<polygon points=\"1,2 3,4 5,6\"/>")), 6u);
    EXPECT_EQ(SvgLimits::pathNumbers(svgWith("<rect width=\"10\" height=\"20\" id=\"d1\"/>")), 0u)
        << "other attributes do not count";
}

TEST(SpriteLimits, OverSizePicturesAreRefusedAndDrawnAsThePlaceholder) {
    struct Case {
        const char* name;
        std::string svg;
        bool valid;
    } cases[] = {
        {"ordinary", svgWith(pathOf(400)), true},
        {"too many path numbers", svgWith(pathOf(SvgLimits::kMaxPathNumbers + 2)), false},
        {"too many bytes",
         svgWith("<!--" + std::string(SvgLimits::kMaxBytes, ' ') + "-->" + pathOf(4)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(SvgLimits::within(c.svg, why), c.valid) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos);
        eng::Sprite s = eng::Sprite::fromSvg(std::string("limits/") + c.name, c.svg);
        EXPECT_EQ(s.valid(), c.valid);
    }
}

TEST(FontCheck, AFileThatIsNoFontIsToldApartFromAFont) {
    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
    std::string why;
    EXPECT_FALSE(eng::FontLibrary::Usable(std::string(4096, '\x5a'), why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(eng::FontLibrary::Usable("", why));
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    if (!in) GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::string font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(eng::FontLibrary::Usable(font, why)) << why;
}

}  // namespace
