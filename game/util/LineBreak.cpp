#include "game/util/LineBreak.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/LineBreakRules.h"

namespace {

struct Glyph {
    char32_t c;
    size_t at;   // byte offset
    size_t len;  // bytes
};

// UTF-8 decoding; a malformed byte reads as itself, one byte long.
template <class Each>
void forEachGlyph(std::string_view s, Each each) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 1;
        if (i + len > s.size()) len = 1;
        char32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        each(Glyph{c, i, len});
        i += len;
    }
}

// The glyphs of a text, into a buffer kept from call to call: a talk bubble split in play
// allocates nothing once the buffers have grown to its length (all callers are on the main
// thread).
const std::vector<Glyph>& decode(std::string_view s) {
    static std::vector<Glyph> out;
    out.clear();
    forEachGlyph(s, [](Glyph g) { out.push_back(g); });
    return out;
}

void breakPoints(std::string_view text, const std::vector<Glyph>& g, std::vector<size_t>& out);

bool isSpace(char32_t c) {
    return c == ' ' || c == 0x3000;
}

}  // namespace

int LineBreak::Width(std::string_view text) {
    int w = 0;
    forEachGlyph(text, [&w](Glyph g) { w += eng::linebreak::isWide(g.c) ? 2 : 1; });
    return w;
}

std::vector<size_t> LineBreak::BreakPoints(std::string_view text) {
    std::vector<size_t> out;
    breakPoints(text, decode(text), out);
    return out;
}

namespace {

void breakPoints(std::string_view, const std::vector<Glyph>& g, std::vector<size_t>& out) {
    out.clear();
    for (size_t i = 1; i < g.size(); ++i) {
        const char32_t before = g[i - 1].c, here = g[i].c;
        if (isSpace(here)) {
            // The line may end at the space, when the next line would not start with closing
            // punctuation and this one does not end with opening punctuation.
            if (i + 1 < g.size() && !isSpace(g[i + 1].c) &&
                !eng::linebreak::isClosing(g[i + 1].c) && !eng::linebreak::isOpening(before) &&
                !isSpace(before))
                out.push_back(g[i].at);
            continue;
        }
        if (isSpace(before)) continue;  // taken at the space itself
        if (eng::linebreak::mayBreakBetween(before, here)) out.push_back(g[i].at);
    }
}

// The text with a line break at byte offset `at` (dropping a space there).
void breakAt(std::string& out, std::string_view text, size_t from, size_t at) {
    out.append(text.substr(from, at - from));
    out += '\n';
}

size_t skipSpace(std::string_view text, size_t at) {
    if (at < text.size() && text[at] == ' ') return at + 1;
    if (text.substr(at, 3) == "\xE3\x80\x80") return at + 3;  // the ideographic space
    return at;
}

}  // namespace

std::string LineBreak::SplitInTwo(std::string_view text) {
    std::string out;
    SplitInTwo(text, out);
    return out;
}

void LineBreak::SplitInTwo(std::string_view text, std::string& out) {
    static std::vector<size_t> points;
    const std::vector<Glyph>& glyphs = decode(text);
    breakPoints(text, glyphs, points);
    out.clear();
    if (points.empty()) {
        out.append(text);
        return;
    }
    const int total = Width(text);
    size_t best = points[0];
    int bestGap = 0;
    bool first = true;
    for (size_t p : points) {
        // A break after a phrase's punctuation reads better than one inside the phrase, so it
        // may stand a little further from the middle.
        bool afterPunctuation = false;
        for (size_t i = 1; i < glyphs.size(); ++i)
            if (glyphs[i].at == p) afterPunctuation = eng::linebreak::isClosing(glyphs[i - 1].c);
        const int gap =
            std::abs(2 * Width(text.substr(0, p)) - total) - (afterPunctuation ? total / 3 : 0);
        if (first || gap < bestGap) {
            best = p;
            bestGap = gap;
            first = false;
        }
    }
    breakAt(out, text, 0, best);
    out.append(text.substr(skipSpace(text, best)));
}

void LineBreak::SplitInto(std::string_view text, int lines, std::string& out) {
    if (lines == 2) {
        SplitInTwo(text, out);
        return;
    }
    static std::vector<size_t> points;
    breakPoints(text, decode(text), points);
    out.clear();
    const size_t n = std::min(static_cast<size_t>(std::max(lines, 1)), points.size() + 1);
    const int total = Width(text);
    size_t from = 0;  // where the current line starts
    size_t next = 0;  // the first break point still free
    for (size_t k = 1; k < n; ++k) {
        // Leave a break point for each line still to come.
        const size_t last = points.size() - (n - 1 - k);
        const int target = total * static_cast<int>(k) / static_cast<int>(n);
        size_t best = next;
        int bestGap = std::abs(Width(text.substr(0, points[best])) - target);
        for (size_t i = next + 1; i < last; ++i) {
            const int gap = std::abs(Width(text.substr(0, points[i])) - target);
            if (gap < bestGap) {
                best = i;
                bestGap = gap;
            }
        }
        breakAt(out, text, from, points[best]);
        from = skipSpace(text, points[best]);
        next = best + 1;
    }
    out.append(text.substr(from));
}

std::string LineBreak::Wrap(std::string_view text, int columns) {
    std::vector<size_t> points = BreakPoints(text);
    points.push_back(text.size());
    constexpr size_t kNone = std::string_view::npos;
    std::string out;
    size_t lineStart = 0, lastFit = kNone;
    for (size_t k = 0; k < points.size();) {
        const size_t p = points[k];
        const bool end = k + 1 == points.size();
        if (Width(text.substr(lineStart, p - lineStart)) <= columns) {
            lastFit = p;
            ++k;
            continue;
        }
        // Too wide up to p: end the line at the last point that fitted and look at p again
        // from the new line; a piece too wide on its own ends its line at p.
        const size_t at = lastFit != kNone ? lastFit : p;
        if (at == p) ++k;
        if (at == text.size()) break;
        if (!(end && at == p)) {
            breakAt(out, text, lineStart, at);
            lineStart = skipSpace(text, at);
        }
        lastFit = kNone;
    }
    out.append(text.substr(lineStart));
    return out;
}
