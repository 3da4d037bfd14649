/*
 * Rewrites an SVG's root tag so that the picture fills a given pixel size, each axis scaled by
 * itself. stretchable decides whether that is possible, fills tells whether the picture's own
 * proportions already serve, and stretch builds the new text. Only the root tag is rebuilt; what
 * stands before and after it is copied as it is.
 */
#include "engine/render/SvgStretch.h"

#include <cmath>
#include <cstdio>

#include "engine/render/SvgBand.h"
#include "engine/render/SvgHeader.h"

namespace eng {
namespace {

bool space(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// The root element's tag: from "<svg" to the '>' that closes it (excluded).
bool rootTag(std::string_view svg, size_t& begin, size_t& end) {
    begin = svg.find("<svg");
    if (begin == std::string_view::npos) return false;
    end = svg.find('>', begin);
    // A self-closed root holds no picture, so it is refused. Looking one character back stays in
    // range because end lies past "<svg".
    return end != std::string_view::npos && svg[end - 1] != '/';
}

// Calls `each(name, value)` for the tag's name="value" pairs; false when it holds anything else.
template <typename F>
bool eachAttribute(std::string_view tag, F each) {
    size_t p = 0;
    while (true) {
        while (p < tag.size() && space(tag[p])) ++p;
        if (p >= tag.size()) return true;
        const size_t start = p;
        while (p < tag.size() && !space(tag[p]) && tag[p] != '=') ++p;
        const std::string_view name = tag.substr(start, p - start);
        while (p < tag.size() && space(tag[p])) ++p;
        if (name.empty() || p >= tag.size() || tag[p] != '=') return false;
        ++p;
        while (p < tag.size() && space(tag[p])) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return false;
        const size_t close = tag.find(tag[p], p + 1);
        if (close == std::string_view::npos) return false;
        each(name, tag.substr(p + 1, close - p - 1));
        p = close + 1;
    }
}

std::string number(double v) {
    char buf[40];
    // Nine significant digits are enough to bring a float back unchanged.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

}  // namespace

bool SvgStretch::stretchable(std::string_view svg) {
    size_t begin = 0, end = 0;
    Vec2 nat;
    if (!rootTag(svg, begin, end) || !SvgHeader::size(svg, nat)) return false;
    bool ruled = false;
    const bool plain = eachAttribute(
        svg.substr(begin + 4, end - begin - 4), [&](std::string_view name, std::string_view value) {
            if (name == "preserveAspectRatio") ruled = true;
            if ((name == "width" || name == "height") && value.find('%') != std::string_view::npos)
                ruled = true;
        });
    // The word is searched for in the whole text, so even stroke="none" or an id containing it
    // makes the picture count as stroked.
    return plain && !ruled && svg.find("stroke") == std::string_view::npos;
}

// For a 100 x 50 picture, 200 x 100 gives scale 2 and is filled exactly; 200 x 50 gives scale 1
// and a raster 100 wide, so the answer is false.
bool SvgStretch::fills(Vec2 nat, int w, int h) {
    int rw = 0, rh = 0;
    SvgBand::rasterSize(nat, SvgBand::scale(nat, w, h), rw, rh);
    return std::abs(rw - w) <= 1 && std::abs(rh - h) <= 1;
}

bool SvgStretch::stretch(std::string_view svg, int w, int h, std::string& out) {
    if (w <= 0 || h <= 0 || !stretchable(svg)) return false;
    size_t begin = 0, end = 0;
    Vec2 nat;
    // The results of this call and the next need no test, as stretchable has just made both
    // succeed on the same text.
    rootTag(svg, begin, end);
    SvgHeader::size(svg, nat);
    std::string box;
    // svg must not be a view into out, since out is emptied before svg is copied. On a false
    // return above, out keeps its old text.
    out.clear();
    out.reserve(svg.size() + 96);
    out.append(svg.substr(0, begin));
    out.append("<svg");
    eachAttribute(svg.substr(begin + 4, end - begin - 4),
                  [&](std::string_view name, std::string_view value) {
                      if (name == "viewBox") box = value;
                      // These three are written anew below, and an attribute may stand only once
                      // in a tag.
                      if (name == "width" || name == "height" || name == "viewBox") return;
                      out.append(" ").append(name).append("=\"").append(value).append("\"");
                  });
    // The same stretch of the picture as before, onto w x h pixels, each axis on its own.
    if (box.empty()) box = "0 0 " + number(nat.x) + " " + number(nat.y);
    out.append(" width=\"").append(std::to_string(w));
    out.append("\" height=\"").append(std::to_string(h));
    // stretchable has refused roots with their own preserveAspectRatio, so this one is not a
    // duplicate. With "none", a box of 100 x 50 put onto 300 x 100 is scaled by 3 across and 2
    // down.
    out.append("\" viewBox=\"").append(box).append("\" preserveAspectRatio=\"none\"");
    out.append(svg.substr(end));
    return true;
}

}  // namespace eng
