// The font library remembers the widths it measured; what it lays out from memory must be what a
// library that never measured anything lays out.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"

namespace {

const eng::FontLibrary::Files kFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};

struct Case {
    std::string text;
    int size;
    bool bold;
    int wrap;
};

std::vector<float> lineWidths(const eng::FontLibrary::Layout& l) {
    std::vector<float> w;
    for (const auto& line : l.lines) w.push_back(line.width);
    return w;
}

TEST(FontLibrary, LayoutFromRememberedWidthsMatchesAFreshLibrary) {
    eng::FontLibrary warm(kFiles);
    if (!warm.available()) GTEST_SKIP() << "no fonts";
    // The same runs at neighbouring sizes, in both styles, wrapped and not, mixed scripts, and
    // a timer's texts that share all but a digit.
    const std::vector<Case> cases = {
        {"Cash 1234", 40, false, 0},
        {"Cash 1234", 40, true, 0},
        {"Cash 1234", 41, false, 0},
        {"Cash 1234", 40, false, 90},
        {"出租车 Taxi 第十二关", 48, false, 0},
        {"出租车 Taxi 第十二关", 48, true, 200},
        {"0:14", 72, true, 0},
        {"0:13", 72, true, 0},
        {"0:14", 68, true, 0},
        {"Smooth driving, thank you!", 64, true, 300},
    };
    // Twice through, so the second pass is laid out from what the first remembered.
    eng::FontLibrary::Layout got;
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) warm.layout(c.text, c.size, c.bold, c.wrap, got);
    for (const Case& c : cases) {
        warm.layout(c.text, c.size, c.bold, c.wrap, got);
        eng::FontLibrary fresh(kFiles);
        eng::FontLibrary::Layout want;
        fresh.layout(c.text, c.size, c.bold, c.wrap, want);
        const std::string where = c.text + " @" + std::to_string(c.size) + (c.bold ? " bold" : "") +
                                  " wrap " + std::to_string(c.wrap);
        EXPECT_EQ(got.width, want.width) << where;
        EXPECT_EQ(got.height, want.height) << where;
        EXPECT_EQ(lineWidths(got), lineWidths(want)) << where;
        EXPECT_EQ(
            warm.measure(c.text, static_cast<float>(c.size), c.bold, static_cast<float>(c.wrap)),
            fresh.measure(c.text, static_cast<float>(c.size), c.bold, static_cast<float>(c.wrap)))
            << where;
    }
}

// The pixels of a text as `lib` renders it (empty when nothing is rendered).
std::vector<uint32_t> pixels(eng::FontLibrary& lib, const Case& c) {
    eng::FontLibrary::Layout layout;
    lib.layout(c.text, c.size, c.bold, c.wrap, layout);
    SDL_Surface* s = lib.render(c.text, layout, eng::TextAlign::Center);
    if (!s) return {};
    std::vector<uint32_t> out;
    out.push_back(static_cast<uint32_t>(s->w));
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return out;
}

// A face is opened once per style and re-sized for each text: a text drawn after others at
// other sizes (its glyphs loaded again, the synthetic bold widened for its size) must come out
// pixel for pixel as a library that never drew anything else draws it.
TEST(FontLibrary, DrawsATextAlikeAfterTextsAtOtherSizes) {
    eng::FontLibrary warm(kFiles);
    if (!warm.available()) GTEST_SKIP() << "no fonts";
    const std::vector<Case> cases = {
        {"Cash 1234", 40, false, 0},
        {"LEVEL 12", 72, true, 0},
        {"出租车 Taxi 第十二关", 18, false, 0},
        {"出租车 Taxi 第十二关", 48, true, 200},
        {"Smooth driving, thank you!", 23, true, 300},
        {"Cash 1234", 41, false, 0},
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) pixels(warm, c);
    // Backwards, so that every text follows one at another size than when it was first drawn.
    for (auto c = cases.rbegin(); c != cases.rend(); ++c) {
        eng::FontLibrary fresh(kFiles);
        const std::vector<uint32_t> want = pixels(fresh, *c);
        ASSERT_FALSE(want.empty()) << c->text;
        EXPECT_TRUE(pixels(warm, *c) == want)
            << c->text << " @" << c->size << (c->bold ? " bold" : "");
    }
}

TEST(FontLibrary, MeasuresRightAfterManyOtherSizes) {
    eng::FontLibrary lib(kFiles);
    if (!lib.available()) GTEST_SKIP() << "no fonts";
    const eng::Vec2 first = lib.measure("LEVEL 12", 40, true);
    for (int size = 16; size < 160; ++size)
        lib.measure("LEVEL " + std::to_string(size), size, true);
    EXPECT_EQ(lib.measure("LEVEL 12", 40, true), first);
    eng::FontLibrary::Layout a, b;
    lib.layout("LEVEL 12", 40, true, 0, a);
    eng::FontLibrary(kFiles).layout("LEVEL 12", 40, true, 0, b);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.lineHeight, b.lineHeight);
}

// A line is as high as the taller of the Latin and Chinese faces at its size. The heights of
// sizes no open font has come from one font per face resized to each: they must be the heights
// of a font opened at that size, going up, down and back, in both styles.
TEST(FontLibrary, LineHeightsAreThoseOfAFontOpenedAtTheSize) {
    eng::FontLibrary lib(kFiles);
    if (!lib.available()) GTEST_SKIP() << "no fonts";
    std::vector<int> sizes;
    for (int size = 6; size <= 240; size += 7) sizes.push_back(size);
    for (int size = 239; size >= 8; size -= 11) sizes.push_back(size);
    ASSERT_EQ(TTF_Init(), 0);
    for (const bool bold : {false, true}) {
        for (const int size : sizes) {
            TTF_Font* latin = TTF_OpenFont(kFiles[bold ? 1 : 0].c_str(), size);
            TTF_Font* chinese = TTF_OpenFontIndex(kFiles[2].c_str(), size, 0);
            ASSERT_NE(latin, nullptr);
            ASSERT_NE(chinese, nullptr);
            if (bold) TTF_SetFontStyle(chinese, TTF_STYLE_BOLD);
            eng::FontLibrary::Layout got;
            lib.layout("Taxi", size, bold, 0, got);
            const std::string where = "@" + std::to_string(size) + (bold ? " bold" : "");
            EXPECT_EQ(got.lineHeight, static_cast<float>(std::max(TTF_FontLineSkip(latin),
                                                                  TTF_FontLineSkip(chinese))))
                << where;
            EXPECT_EQ(got.ascent,
                      static_cast<float>(std::max(TTF_FontAscent(latin), TTF_FontAscent(chinese))))
                << where;
            TTF_CloseFont(latin);
            TTF_CloseFont(chinese);
        }
    }
    TTF_Quit();
}

// Labels are fitted at many sizes that are never drawn; runs at a size no font is open at are
// measured with one font per face resized to it. Their widths must be those of a font opened at
// the size, for Latin words in both faces and Chinese ones (bold made by the library), at sizes
// going up, down and back.
TEST(FontLibrary, RunsAtSizesNoFontIsOpenAtMeasureAsAFontOpenedThere) {
    eng::FontLibrary lib(kFiles);
    if (!lib.available()) GTEST_SKIP() << "no fonts";
    struct Text {
        std::string text;
        int file;
    };
    const std::vector<Text> texts = {{"Taxi", 0},    {"Smooth driving!", 0}, {"LEVEL", 0},
                                     {"AVAV Wy", 0}, {"出租车第十二关", 2},  {"谢谢", 2}};
    std::vector<int> sizes;
    for (int size = 9; size <= 200; size += 13) sizes.push_back(size);
    for (int size = 197; size >= 12; size -= 17) sizes.push_back(size);
    ASSERT_EQ(TTF_Init(), 0);
    for (const bool bold : {false, true}) {
        for (const int size : sizes) {
            for (const Text& t : texts) {
                const int file = t.file == 0 && bold ? 1 : t.file;
                TTF_Font* font =
                    TTF_OpenFontIndex(kFiles[static_cast<size_t>(file)].c_str(), size, 0);
                ASSERT_NE(font, nullptr);
                if (bold && file == 2) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
                int w = 0, h = 0;
                TTF_SizeUTF8(font, t.text.c_str(), &w, &h);
                eng::FontLibrary::Layout got;
                lib.layout(t.text, size, bold, 0, got);
                EXPECT_EQ(got.width, static_cast<float>(w))
                    << "'" << t.text << "' @" << size << (bold ? " bold" : "");
                TTF_CloseFont(font);
            }
        }
    }
    TTF_Quit();
}

// Numbers, prices and clocks are added up from glyphs instead of being measured by the font:
// every text of one or two such characters, common longer ones and random ones, at sizes from
// small to large, must come out exactly as wide as SDL_ttf measures it, in both Latin faces.
TEST(FontLibrary, PlainRunsAddUpToTheWidthsTheFontMeasures) {
    eng::FontLibrary lib(kFiles);
    if (!lib.available()) GTEST_SKIP() << "no fonts";
    const std::string_view plain = eng::FontLibrary::kPlain;
    std::vector<std::string> texts = {"+42", "+132",  "1:38", "9:59",  "0:05", "12.3K", "100%",
                                      "3/5", "10000", "-5",   "1 234", " 7 ",  "  ",    "K"};
    for (char a : plain) {
        texts.emplace_back(1, a);
        for (char b : plain) texts.push_back(std::string{a, b});
    }
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        std::string t(3 + random() % 8, ' ');
        for (char& c : t) c = plain[random() % plain.size()];
        texts.push_back(t);
    }
    ASSERT_EQ(TTF_Init(), 0);
    for (const bool bold : {false, true}) {
        for (const int size : {8, 11, 16, 23, 40, 56, 64, 68, 72, 100, 120, 173, 256}) {
            TTF_Font* font = TTF_OpenFont(kFiles[bold ? 1 : 0].c_str(), size);
            ASSERT_NE(font, nullptr);
            eng::FontLibrary::Layout got;
            lib.layout("0", size, bold, 0, got);  // reads the glyphs at this size
            const uint64_t measuredBefore = lib.fontMeasures();
            for (const std::string& t : texts) {
                lib.layout(t, size, bold, 0, got);
                int w = 0, h = 0;
                TTF_SizeUTF8(font, t.c_str(), &w, &h);
                EXPECT_EQ(got.width, static_cast<float>(w))
                    << "'" << t << "' @" << size << (bold ? " bold" : "");
            }
            EXPECT_EQ(lib.fontMeasures(), measuredBefore)
                << "plain runs were measured by the font @" << size;
            TTF_CloseFont(font);
        }
    }
    TTF_Quit();
}

}  // namespace
