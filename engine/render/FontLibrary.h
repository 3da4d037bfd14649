#pragma once
// Fonts for every text the game shows: DejaVu Sans for Latin script and WenQuanYi Micro Hei for
// Chinese (and anything else DejaVu lacks), mixed within one line. Lays out UTF-8 text into lines
// (breaking at '\n' and, when asked, at spaces and between Chinese characters to fit a width),
// measures it and renders it white on transparent, to be tinted when drawn.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/MappedFile.h"
#include "engine/core/Math.h"
#include "engine/render/ScreenDraw.h"
#include "engine/render/TextCache.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class FontLibrary {
  public:
    struct Run {
        int face;             // which font
        uint32_t begin, end;  // bytes of the text
        float x, width;       // pixels from the line's start
    };
    struct Line {
        uint32_t firstRun = 0, runCount = 0;
        float width = 0;
    };
    struct Layout {
        std::vector<Run> runs;
        std::vector<Line> lines;
        float width = 0, height = 0;  // pixels
        float lineHeight = 0, ascent = 0;
        int pixelSize = 0;
        bool bold = false;
    };

    // The font files: Latin, Latin bold, Chinese (a collection).
    using Files = std::array<std::string, 3>;

    // The game's fonts.
    static FontLibrary& instance();
    // A library over other files (tests). A file that is missing or is no font is said in one
    // line, and its texts are drawn with another of the three.
    explicit FontLibrary(const Files& files);
    // Whether `data` opens as a font (TTF_Init must have run); `why` says why not.
    static bool Usable(std::string_view data, std::string& why);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Characters that the Latin faces neither kern nor join with one another: the width of a
    // run of them is the sum of their hinted advances, widened by the first and last glyphs'
    // ink, just as SDL_ttf works it out after shaping. Numbers, prices and clocks are made of
    // them and change in play, and SDL_ttf's measuring allocates on every call, so such runs
    // are added up from glyphs read once per size (FontLibraryTest holds the sums to SDL_ttf's
    // widths).
    static constexpr std::string_view kPlain = "0123456789+-.,:%/K ";

    // False when no font could be opened (text then measures roughly and draws nothing).
    bool available() const { return faceCount_ > 0; }

    void layout(std::string_view text, int pixelSize, bool bold, int wrapWidth, Layout& out);
    // Size of the text's box at `size` pixels (any unit: the result is in the same unit).
    Vec2 measure(std::string_view text, float size, bool bold = false, float wrapWidth = 0);
    // White text on a transparent surface of the layout's size; null for empty text. The caller
    // frees the surface.
    SDL_Surface* render(std::string_view text, const Layout& layout, TextAlign align);
    // Runs measured by the font so far (the rest came from memory or from glyphs).
    uint64_t fontMeasures() const { return fontMeasures_; }

  private:
    struct Face {
        // The font file, mapped rather than read: the fonts opened from it read it in place,
        // and a run touches few of the Chinese face's 5 MB.
        MappedFile file;
        bool collection = false;
        bool empty() const { return file.empty(); }
    };
    // A face's one font, set to the size and style last asked of it. Each open font holds its
    // own copies of the face's tables for FreeType and HarfBuzz (170-300 KB; 24 sizes kept open
    // held 4 MB), and opening one costs hundreds of allocations and fresh pages, so each face is
    // opened once and re-sized: that costs nothing until glyphs are loaded at the new size, which
    // a font opened at that size would load too.
    struct Open {
        TTF_Font* font = nullptr;
        int size = 0;
        bool bold = false;  // synthetic bold
    };
    // A face's line height and ascent at a size: a line's height is the larger of the Latin and
    // Chinese faces' whatever its text, and opening the Chinese face at every size only for
    // these two numbers held a quarter of a megabyte per size.
    struct Metrics {
        int face = 0, size = 0;
        bool bold = false;
        float lineSkip = 0, ascent = 0;
        // The plain characters' glyphs at this size (see kPlain in the .cpp), read the first
        // time a run of them is measured by the font: later runs of them are added up from
        // these instead of being measured, which allocates.
        bool plainKnown = false;
        struct Glyph {
            int16_t left = 0, right = 0, advance = 0;  // pixels
        };
        std::array<Glyph, kPlain.size()> plain{};
    };
    enum { kLatin = 0, kLatinBold = 1, kCjk = 2, kFaces = 3 };
    // The face that stands in for `face` when its file is missing; -1 when none can.
    int present(int face) const;
    TTF_Font* font(int face, int size, bool bold);
    TTF_Font* openFont(int face, int size, bool synthBold) const;
    // False when no font of the face opens.
    bool metrics(int face, int size, bool bold, float& lineSkip, float& ascent);
    int faceFor(uint32_t codepoint, int size, bool bold);
    float runWidth(std::string_view text, int face, int size, bool bold);
    Metrics* findMetrics(int face, int size, bool synthBold);
    // The width of a run of plain characters added up from their glyphs; false when the run is
    // not plain or its glyphs at this size are not known yet.
    bool plainWidth(std::string_view text, int face, int size, bool bold, float& width);
    void learnPlain(TTF_Font* font, int face, int size, bool bold);
    float rangeWidth(std::string_view text, size_t g0, size_t g1, int size, bool bold);
    void addLine(std::string_view text, size_t g0, size_t g1, int size, bool bold, Layout& out);

    struct Glyph {
        uint32_t cp, byte, len;
        int face;
    };
    Face faces_[kFaces];
    int faceCount_ = 0;
    bool ttfReady_ = false;
    Open open_[kFaces];
    uint64_t fontMeasures_ = 0;
    std::vector<Metrics> metrics_;
    size_t nextMetrics_ = 0;     // the entry replaced once the table is full
    std::vector<Glyph> glyphs_;  // scratch
    std::string scratch_;        // NUL-terminated run text
    Layout measureLayout_;       // scratch for measure()
    // Sizes measured before, by the text, size, style and width: a label that fits
    // its text again (a price that changes back) costs neither a layout nor an allocation.
    TextCache<Vec2> measured_{2048, 64u << 10};
    // Widths of runs measured before, by the run's text, face, size and style. The font
    // library's own measuring allocates on every call, so a text laid out again (wrapped at
    // another width, fitted at another size) reads its runs from here instead.
    TextCache<float> runWidths_{4096, 128u << 10};
};

}  // namespace eng
