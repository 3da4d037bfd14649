/*
 * Turns UTF-8 text into positioned runs, measured boxes and white bitmaps through SDL_ttf. The
 * constructor maps the font files and drops those that do not open, and present() then sends a
 * wanted face to one that loaded. layout() decodes the text, picks a face for each glyph, breaks
 * lines by measured width and stores runs as byte ranges; render() draws those ranges, so it must
 * be given the same text. The open fonts, caches and scratch buffers are shared without a lock, so
 * calls must not overlap, and a font pointer keeps its size only until the face is next requested.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/LineBreakRules.h"

namespace eng {
namespace {

const FontLibrary::Files kFontFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};
// Faces times sizes times styles whose line metrics are remembered.
constexpr size_t kMaxMetrics = 256;

// 64 MiB, the limit passed when opening each file; a size within it also fits the int that
// SDL_RWFromConstMem takes.
constexpr size_t kMaxFontBytes = 64u << 20;

// Position in kPlain, which is also the index into Metrics::plain: '0' gives 0 and '+' gives 10.
// Bytes of multi-byte characters give -1, so a run holding one is not plain.
int plainIndex(char c) {
    const size_t i = FontLibrary::kPlain.find(c);
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

// Decodes one UTF-8 sequence at text[i]; bad bytes read as U+FFFD and advance by one.
uint32_t decode(std::string_view t, size_t i, uint32_t& len) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(t[k]); };
    unsigned char c = b(i);
    // The bounds test comes first, so a sequence cut off by the end of the text is treated as bad
    // and not read past.
    auto cont = [&](size_t k) { return k < t.size() && (b(k) & 0xC0) == 0x80; };
    if (c < 0x80) {
        len = 1;
        return c;
    }
    if ((c & 0xE0) == 0xC0 && cont(i + 1)) {
        len = 2;
        return ((c & 0x1Fu) << 6) | (b(i + 1) & 0x3Fu);
    }
    // For example E4 B8 AD gives 0x4000 | 0xE00 | 0x2D = 0x4E2D.
    if ((c & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
        len = 3;
        return ((c & 0x0Fu) << 12) | ((b(i + 1) & 0x3Fu) << 6) | (b(i + 2) & 0x3Fu);
    }
    if ((c & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        len = 4;
        return ((c & 0x07u) << 18) | ((b(i + 1) & 0x3Fu) << 12) | ((b(i + 2) & 0x3Fu) << 6) |
               (b(i + 3) & 0x3Fu);
    }
    len = 1;
    return 0xFFFD;
}

}  // namespace

FontLibrary& FontLibrary::instance() {
    static FontLibrary lib(kFontFiles);
    return lib;
}

FontLibrary::FontLibrary(const Files& files) {
    glyphs_.reserve(256);
    scratch_.reserve(256);
    metrics_.reserve(kMaxMetrics);
    // On failure faceCount_ stays 0, so available() is false and layout() takes its rough path
    // without touching SDL_ttf.
    if (TTF_Init() != 0) {
        log(LogLevel::Warning, "text disabled: %s", TTF_GetError());
        return;
    }
    ttfReady_ = true;
    for (int f = 0; f < kFaces; ++f) {
        const char* file = files[static_cast<size_t>(f)].c_str();
        std::string why;
        if (!faces_[f].file.open(file, kMaxFontBytes, &why)) {
            log(LogLevel::Warning, "font missing: %s; using another font", why.c_str());
            continue;
        }
        // A file that is there but is no font must fall back like a missing one, not draw
        // every text as nothing.
        if (!Usable(faces_[f].file.bytes(), why)) {
            log(LogLevel::Warning, "font unreadable: %s (%s); using another font", file,
                why.c_str());
            // present() judges a face by whether its file is empty, so the mapping has to go for
            // the fallback to apply.
            faces_[f].file.close();
            continue;
        }
        faces_[f].collection = f == kCjk;
        ++faceCount_;
    }
}

// Opens the font at an arbitrary size and closes it again, only to learn whether SDL_ttf accepts
// the bytes. The stream reads `data` in place, so the bytes must stay valid during the call.
bool FontLibrary::Usable(std::string_view data, std::string& why) {
    if (data.empty()) {
        why = "empty";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails; the 0 picks the
    // first face of a collection.
    TTF_Font* f = TTF_OpenFontIndexRW(rw, 1, 16, 0);
    if (!f) {
        why = TTF_GetError();
        return false;
    }
    TTF_CloseFont(f);
    return true;
}

// The fonts go first: they need SDL_ttf still running and read from the mappings in faces_, which
// are released only after this body ends.
FontLibrary::~FontLibrary() {
    for (const Open& o : open_)
        if (o.font) TTF_CloseFont(o.font);
    if (ttfReady_) TTF_Quit();
}

int FontLibrary::present(int face) const {
    // Fall back along Latin bold -> Latin -> Chinese, and Chinese -> Latin.
    if (!faces_[face].empty()) return face;
    if (face == kLatinBold && !faces_[kLatin].empty()) return kLatin;
    if (face != kCjk && !faces_[kCjk].empty()) return kCjk;
    if (face == kCjk && !faces_[kLatin].empty()) return kLatin;
    return -1;
}

// The font goes on reading the mapped file while it is open, so the mapping must outlive it. The
// face must have a file, which font() makes sure of through present().
TTF_Font* FontLibrary::openFont(int face, int size, bool synthBold) const {
    const MappedFile& data = faces_[face].file;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* f = TTF_OpenFontIndexRW(rw, 1, size, 0);
    if (f && synthBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    return f;
}

// Returns the face's single font, set to this size and style, or null. A later call for the same
// face changes the same object, so callers use the pointer at once and ask again next time.
TTF_Font* FontLibrary::font(int face, int size, bool bold) {
    face = present(face);
    if (face < 0) return nullptr;
    // Worked out after the substitution: bold text whose bold file is missing lands on the regular
    // face and is thickened by SDL_ttf instead.
    const bool synthBold = bold && face != kLatinBold;
    Open& o = open_[face];
    if (!o.font) {
        o.font = openFont(face, size, synthBold);
        o = {o.font, size, synthBold};
        return o.font;
    }
    if (o.size == size && o.bold == synthBold) return o.font;
    // Sized and styled as a font opened so is: the same metrics, widths and glyphs.
    if (TTF_SetFontSize(o.font, size) != 0) {
        // Size 0 matches no real request, so the next call sets the size again instead of trusting
        // a font left in doubt.
        o.size = 0;
        return nullptr;
    }
    if (o.bold != synthBold)
        TTF_SetFontStyle(o.font, synthBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    o.size = size;
    o.bold = synthBold;
    return o.font;
}

bool FontLibrary::metrics(int face, int size, bool bold, float& lineSkip, float& ascent) {
    face = present(face);
    if (face < 0) return false;
    const bool synthBold = bold && face != kLatinBold;
    for (const Metrics& m : metrics_)
        if (m.face == face && m.size == size && m.bold == synthBold) {
            lineSkip = m.lineSkip;
            ascent = m.ascent;
            return true;
        }
    // The face's font, set to the size: opening one for the answer read a quarter of a megabyte
    // of the Chinese face's tables into the heap and gave it back, at each size.
    TTF_Font* f = font(face, size, bold);
    if (!f) return false;
    const Metrics m{face, size, synthBold, static_cast<float>(TTF_FontLineSkip(f)),
                    static_cast<float>(TTF_FontAscent(f))};
    // Grows only within the capacity reserved by the constructor, so the table never reallocates.
    // Once full, entries are overwritten in turn, and a replaced one loses its plain glyphs until
    // learnPlain() reads them again.
    if (metrics_.size() < metrics_.capacity()) {
        metrics_.push_back(m);
    } else {
        metrics_[nextMetrics_] = m;
        nextMetrics_ = (nextMetrics_ + 1) % metrics_.size();
    }
    lineSkip = m.lineSkip;
    ascent = m.ascent;
    return true;
}

// ASCII goes to the Latin face without a lookup. Other characters stay there only if that face has
// the glyph, so one line can switch between faces. The result is the wanted face; font() still
// applies the fallback to it.
int FontLibrary::faceFor(uint32_t cp, int size, bool bold) {
    int latin = bold ? kLatinBold : kLatin;
    if (cp < 0x80 || faces_[kCjk].empty()) return latin;
    if (faces_[kLatin].empty()) return kCjk;
    TTF_Font* f = font(latin, size, bold);
    return f && TTF_GlyphIsProvided32(f, cp) ? latin : kCjk;
}

FontLibrary::Metrics* FontLibrary::findMetrics(int face, int size, bool synthBold) {
    for (Metrics& m : metrics_)
        if (m.face == face && m.size == size && m.bold == synthBold) return &m;
    return nullptr;
}

bool FontLibrary::plainWidth(std::string_view text, int face, int size, bool bold, float& width) {
    // Only a face of its own: synthetic bold widens glyphs in ways the sum leaves out.
    if (face == kCjk || present(face) != face || (bold && face != kLatinBold)) return false;
    const Metrics* m = findMetrics(face, size, false);
    if (!m || !m->plainKnown) return false;
    // Tracks the pen and the ink's extremes. Two glyphs with left 1, right 8 and advance 9 end
    // with the pen at 18 and ink at 17, giving 18; a first glyph with left -1 would give 19.
    int x = 0, minX = 0, maxX = 0;
    for (char c : text) {
        const int i = plainIndex(c);
        if (i < 0) return false;
        const Metrics::Glyph& g = m->plain[static_cast<size_t>(i)];
        minX = std::min(minX, x + g.left);
        maxX = std::max(maxX, x + g.right);
        x += g.advance;
    }
    width = static_cast<float>(std::max(maxX, x) - minX);
    return true;
}

// `f` must already be set to this face and size, as it is just after font() in runWidth(). It
// needs the entry made by metrics(), and does nothing without one.
void FontLibrary::learnPlain(TTF_Font* f, int face, int size, bool bold) {
    if (face == kCjk || present(face) != face || (bold && face != kLatinBold)) return;
    Metrics* m = findMetrics(face, size, false);
    if (!m || m->plainKnown) return;
    for (size_t i = 0; i < kPlain.size(); ++i) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, static_cast<unsigned char>(kPlain[i]), &minX, &maxX, &minY, &maxY,
                               &advance) != 0)
            return;
        m->plain[i] = {static_cast<int16_t>(minX), static_cast<int16_t>(maxX),
                       static_cast<int16_t>(advance)};
    }
    // Set only after the whole table is filled; an early return above leaves it false, so
    // plainWidth() never adds up a partial table.
    m->plainKnown = true;
}

// Tries the cheapest source first: the sum of known glyphs, then the remembered width, then the
// font itself.
float FontLibrary::runWidth(std::string_view text, int face, int size, bool bold) {
    if (text.empty()) return 0;
    float plain = 0;
    if (plainWidth(text, face, size, bold, plain)) return plain;
    // Face in the low 8 bits, size from bit 8, bold at bit 40: face 2 at size 16 without bold is 2
    // + 4096 = 4098.
    const uint64_t key =
        uint64_t(uint32_t(face)) | uint64_t(uint32_t(size)) << 8 | uint64_t(bold ? 1 : 0) << 40;
    if (const float* w = runWidths_.find(text, key)) return *w;
    TTF_Font* f = font(face, size, bold);
    // Not remembered, so a later call tries the font again.
    if (!f) return 0;
    scratch_.assign(text);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, scratch_.c_str(), &w, &h);
    ++fontMeasures_;
    runWidths_.put(text, key, static_cast<float>(w));
    // The font is open now: a plain run's glyphs are read once, for the next ones.
    if (std::all_of(text.begin(), text.end(), [](char c) { return plainIndex(c) >= 0; }))
        learnPlain(f, face, size, bold);
    return static_cast<float>(w);
}

// Width of glyphs g0 up to but not including g1. It splits at face changes exactly as addLine()
// does, so the width that decides a wrap equals that of the line then added.
float FontLibrary::rangeWidth(std::string_view text, size_t g0, size_t g1, int size, bool bold) {
    float w = 0;
    size_t i = g0;
    while (i < g1) {
        size_t j = i + 1;
        while (j < g1 && glyphs_[j].face == glyphs_[i].face) ++j;
        uint32_t b0 = glyphs_[i].byte, b1 = glyphs_[j - 1].byte + glyphs_[j - 1].len;
        w += runWidth(text.substr(b0, b1 - b0), glyphs_[i].face, size, bold);
        i = j;
    }
    return w;
}

// Appends one line, with a run for each stretch of one face. In "A中" with both faces loaded, a
// Latin run covers bytes 0 to 1 and a Chinese run 1 to 4. An empty range still adds a line without
// runs, which keeps its height.
void FontLibrary::addLine(std::string_view text, size_t g0, size_t g1, int size, bool bold,
                          Layout& out) {
    Line line;
    line.firstRun = static_cast<uint32_t>(out.runs.size());
    float x = 0;
    size_t i = g0;
    while (i < g1) {
        size_t j = i + 1;
        while (j < g1 && glyphs_[j].face == glyphs_[i].face) ++j;
        uint32_t b0 = glyphs_[i].byte, b1 = glyphs_[j - 1].byte + glyphs_[j - 1].len;
        float w = runWidth(text.substr(b0, b1 - b0), glyphs_[i].face, size, bold);
        out.runs.push_back({glyphs_[i].face, b0, b1, x, w});
        x += w;
        i = j;
    }
    line.runCount = static_cast<uint32_t>(out.runs.size()) - line.firstRun;
    line.width = x;
    out.lines.push_back(line);
    out.width = std::max(out.width, x);
}

void FontLibrary::layout(std::string_view text, int size, bool bold, int wrapWidth, Layout& out) {
    out.runs.clear();
    out.lines.clear();
    out.width = 0;
    out.pixelSize = size = std::max(size, 1);
    out.bold = bold;
    out.lineHeight = 0;
    out.ascent = 0;
    for (int face : {static_cast<int>(bold ? kLatinBold : kLatin), static_cast<int>(kCjk)}) {
        float lineSkip = 0, ascent = 0;
        if (metrics(face, size, bold, lineSkip, ascent)) {
            out.lineHeight = std::max(out.lineHeight, lineSkip);
            out.ascent = std::max(out.ascent, ascent);
        }
    }
    if (!available()) {
        // No fonts: a rough box so that layout still behaves.
        out.lineHeight = size * 1.2f;
        out.ascent = size * 0.9f;
        // Counts bytes, not characters: four bytes at size 20 give 4 * 20 * 0.55 = 44. No runs are
        // added, so render() returns null.
        out.lines.push_back({0, 0, static_cast<float>(text.size()) * size * 0.55f});
        out.width = out.lines.back().width;
        out.height = out.lineHeight;
        return;
    }

    glyphs_.clear();
    for (size_t i = 0; i < text.size();) {
        uint32_t len = 1;
        uint32_t cp = decode(text, i, len);
        glyphs_.push_back(
            {cp, static_cast<uint32_t>(i), len, cp == '\n' ? -1 : faceFor(cp, size, bold)});
        // decode() gives a length of at least 1 even for bad bytes, so the loop always ends.
        i += len;
    }
    auto isSpace = [&](size_t g) { return glyphs_[g].cp == ' '; };
    // At a space (unless the next line would start with closing punctuation), or between two
    // characters of which one is wide, by the rules of the script.
    auto canBreakBefore = [&](size_t g, size_t start) {
        if (g <= start) return false;
        const auto here = static_cast<char32_t>(glyphs_[g].cp);
        if (isSpace(g - 1)) return !linebreak::isClosing(here);
        // No break before the space that ends a word; it comes after that space, which
        // trimmedEnd() then leaves out of the width.
        if (isSpace(g)) return false;
        return linebreak::mayBreakBetween(static_cast<char32_t>(glyphs_[g - 1].cp), here);
    };
    auto trimmedEnd = [&](size_t s, size_t e) {
        while (e > s && isSpace(e - 1)) --e;
        return e;
    };

    size_t p = 0;
    // One pass for each stretch between newlines. Empty text gives one empty line, and "a\n" gives
    // two, because the last pass starts at the end.
    while (true) {
        size_t e = p;
        while (e < glyphs_.size() && glyphs_[e].cp != '\n') ++e;
        if (wrapWidth <= 0) {
            addLine(text, p, e, size, bold, out);
        } else {
            size_t s = p;
            while (s < e) {
                // Takes the furthest break that fits. If "aa", "aa bb" and "aa bb cc" measure 20,
                // 45 and 70 and the limit is 50, the line is cut after "bb" and "cc" starts the
                // next one.
                size_t lastFit = s;
                size_t g = s + 1;
                for (; g <= e; ++g) {
                    if (g < e && !canBreakBefore(g, s)) continue;
                    if (rangeWidth(text, s, trimmedEnd(s, g), size, bold) <= wrapWidth)
                        lastFit = g;
                    else
                        break;
                }
                // If nothing fitted, g stands at the first break that was too wide, so the long
                // word stays whole and overflows the limit.
                size_t cut = lastFit > s ? lastFit : std::max(g, s + 1);  // a word too long alone
                cut = std::min(cut, e);
                addLine(text, s, trimmedEnd(s, cut), size, bold, out);
                s = cut;
                while (s < e && isSpace(s)) ++s;
            }
            // The loop above adds nothing for an empty paragraph, so its blank line is added here.
            if (p == e) addLine(text, p, e, size, bold, out);
        }
        if (e >= glyphs_.size()) break;
        p = e + 1;
    }
    out.height = out.lineHeight * static_cast<float>(out.lines.size());
}

Vec2 FontLibrary::measure(std::string_view text, float size, bool bold, float wrapWidth) {
    // Measured at whole pixel sizes; small sizes are measured larger and scaled down.
    float k = size < 16 ? 16.0f / std::max(size, 0.01f) : 1.0f;
    int px = static_cast<int>(std::lround(size * k));
    const int wrap = static_cast<int>(wrapWidth * k);
    const uint64_t key =
        uint64_t(uint32_t(px)) | uint64_t(uint32_t(wrap)) << 24 | uint64_t(bold ? 1 : 0) << 60;
    Vec2 box;
    if (const Vec2* known = measured_.find(text, key)) {
        box = *known;
    } else {
        layout(text, px, bold, wrap, measureLayout_);
        box = {measureLayout_.width, measureLayout_.height};
        // The box is kept in pixels before scaling back, so sizes 8 and 12 without wrapping share
        // one entry.
        measured_.put(text, key, box);
    }
    return {box.x / k, box.y / k};
}

SDL_Surface* FontLibrary::render(std::string_view text, const Layout& layout, TextAlign align) {
    int w = static_cast<int>(std::ceil(layout.width));
    int h = static_cast<int>(std::ceil(layout.height));
    if (w <= 0 || h <= 0 || layout.runs.empty()) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // White with no alpha underneath, so blended glyph edges stay white.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const Line& line = layout.lines[li];
        float x0 = 0;
        // In a layout 100 wide, a line of 60 starts at 20 when centred and at 40 when aligned
        // right.
        if (align == TextAlign::Center) x0 = (layout.width - line.width) * 0.5f;
        if (align == TextAlign::Right) x0 = layout.width - line.width;
        float top = layout.lineHeight * static_cast<float>(li);
        for (uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            const Run& run = layout.runs[r];
            // Asked for again at the layout's size, since other text may have re-sized the face
            // since layout() ran.
            TTF_Font* f = font(run.face, layout.pixelSize, layout.bold);
            if (!f) continue;
            scratch_.assign(text.substr(run.begin, run.end - run.begin));
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, scratch_.c_str(), white);
            if (!s) continue;
            // Blended, not copied, so the clear pixels of one run do not erase ink of a neighbour
            // that it overlaps.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            // Faces share a baseline: with a layout ascent of 20, a face whose ascent is 18 is
            // placed 2 pixels lower.
            SDL_Rect dst{static_cast<int>(std::lround(x0 + run.x)),
                         static_cast<int>(std::lround(top + layout.ascent - TTF_FontAscent(f))),
                         s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
            SDL_FreeSurface(s);
        }
    }
    return out;
}

}  // namespace eng
