// Pictures beyond what the rasteriser should be asked for are refused and drawn as the
// placeholder, a picture declaring a huge size costs no more memory than a picture at the raster
// cap, and a font file that is no font is told apart from a good one.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SvgLimits.h"
#include "tests/engine/store/TempDir.h"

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

// SDL's allocations (SDL_image's rasteriser and the software renderer use them too) with the
// largest one asked for kept; anything past kRefuse is refused rather than made, so that the
// fault shows as a figure instead of taking the machine's memory.
class LargestSdlAllocation {
  public:
    static constexpr size_t kRefuse = size_t{1} << 30;
    LargestSdlAllocation() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        largest_ = 0;
        SDL_SetMemoryFunctions(onMalloc, onCalloc, onRealloc, free_);
    }
    ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    size_t largest() const { return largest_; }

  private:
    static bool allowed(size_t n) {
        largest_ = std::max(largest_, n);
        return n <= kRefuse;
    }
    static void* onMalloc(size_t n) { return allowed(n) ? malloc_(n) : nullptr; }
    static void* onCalloc(size_t k, size_t n) { return allowed(k * n) ? calloc_(k, n) : nullptr; }
    static void* onRealloc(void* p, size_t n) { return allowed(n) ? realloc_(p, n) : nullptr; }
    static inline SDL_malloc_func malloc_;
    static inline SDL_calloc_func calloc_;
    static inline SDL_realloc_func realloc_;
    static inline SDL_free_func free_;
    static inline size_t largest_ = 0;
};

TEST(SpriteLimits, APictureDeclaringAHugeSizeIsDrawnWithinTheRasterCap) {
    // Orange on the left half, blue on the right.
    eng::Sprite huge = eng::Sprite::fromSvg(
        "limits/huge",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100000\" height=\"100000\" "
        "viewBox=\"0 0 10 10\"><rect width=\"5\" height=\"10\" fill=\"#e17055\"/>"
        "<rect x=\"5\" width=\"5\" height=\"10\" fill=\"#0984e3\"/></svg>");
    ASSERT_TRUE(huge.valid());
    auto device = eng::SdlRenderDevice::offscreen(320, 240);
    ASSERT_TRUE(device);
    // Drawn at its declared size, a corner of it over the screen: upright, turned about its
    // middle and mirrored. The colour is the one at the screen's middle.
    struct Case {
        const char* name;
        eng::ImageQuad quad;
        uint32_t colour;
    } cases[] = {
        {"upright", {.x = -50000, .y = -50000, .w = 100000, .h = 100000}, 0x0984e3},
        {"turned",
         {.x = -50000,
          .y = -50000,
          .w = 100000,
          .h = 100000,
          .angle = 30,
          .cx = 50000,
          .cy = 50000},
         0x0984e3},
        {"mirrored", {.x = -99800, .y = -99800, .w = 100000, .h = 100000, .flipX = true}, 0xe17055},
    };
    // The most a raster may take: the longest side at the cap, four bytes a pixel.
    const size_t cap = size_t{4096} * 4096 * 4 + 4096;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LargestSdlAllocation watch;
        device->begin(eng::Color::black());
        device->drawImage(huge.asset(), c.quad);
        EXPECT_LE(watch.largest(), cap);
        EXPECT_LE(device->rasterSize(huge.asset()), 4096);
        SDL_Surface* shot = device->capture();
        ASSERT_TRUE(shot);
        const uint32_t px = static_cast<uint32_t*>(shot->pixels)[120 * shot->pitch / 4 + 160];
        SDL_FreeSurface(shot);
        EXPECT_EQ(px & 0xffffff, c.colour) << std::hex << px;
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

// What the process writes to its standard error while one of these lives.
class StderrCapture {
  public:
    explicit StderrCapture(const std::filesystem::path& file) : file_(file) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        std::FILE* f = std::fopen(file.c_str(), "w");
        ::dup2(::fileno(f), 2);
        std::fclose(f);
    }
    ~StderrCapture() { restore(); }
    std::string text() {
        restore();
        std::ifstream in(file_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::filesystem::path file_;
    int saved_ = -1;
};

TEST(FontCheck, AFontFileThatIsNoFontIsSaidOnceAndItsTextsDrawnInAnother) {
    const std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    const std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    std::ifstream in(latin, std::ios::binary);
    if (!in || !std::filesystem::exists(cjk)) GTEST_SKIP() << "the game's fonts are not installed";
    const std::string font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", std::string(4096, '\x5a')},
        {"truncated", font.substr(0, font.size() / 3)},
        {"its head only", font.substr(0, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string broken = (dir / "DejaVuSans.ttf").string();
        std::ofstream(broken, std::ios::binary) << c.bytes;
        StderrCapture err(dir / "stderr.txt");
        eng::FontLibrary lib({broken, bold, cjk});
        const std::string said = err.text();

        EXPECT_EQ(said.rfind("font unreadable: " + broken, 0), 0u) << said;  // no program named
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("using another font"), std::string::npos) << said;
        // Plain Latin text still measures and draws, in the other font.
        ASSERT_TRUE(lib.available());
        eng::FontLibrary::Layout layout;
        lib.layout("Garage", 32, false, 0, layout);
        EXPECT_GT(layout.width, 32.0f);
        SDL_Surface* text = lib.render("Garage", layout, eng::TextAlign::Center);
        ASSERT_TRUE(text);
        SDL_LockSurface(text);
        int inked = 0;
        for (int y = 0; y < text->h; ++y)
            for (int x = 0; x < text->w; ++x) {
                const auto* row = static_cast<const uint8_t*>(text->pixels) + y * text->pitch;
                uint32_t px = 0;
                std::memcpy(&px, row + 4 * x, 4);
                uint8_t r, g, b, a;
                SDL_GetRGBA(px, text->format, &r, &g, &b, &a);
                inked += a > 128;
            }
        SDL_UnlockSurface(text);
        SDL_FreeSurface(text);
        EXPECT_GT(inked, 100) << "the text is drawn";
    }
}

}  // namespace
