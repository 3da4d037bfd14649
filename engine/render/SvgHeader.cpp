/*
 * Finds an SVG's natural size by searching the text of its first "<svg" tag, with no XML parser.
 * The tag is cut out up to the next '>', attribute picks values from it by name, and length
 * accepts or refuses them. Width and height count only as a pair; otherwise both sides come from
 * the viewBox.
 */
#include "engine/render/SvgHeader.h"

#include <cstdlib>
#include <string>

namespace eng {
namespace {

// The value of attribute `name` inside the tag text, or empty.
std::string_view attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // The name must follow white space, or "width" would be found inside stroke-width="2".
        // Such a hit is passed over and the search goes on behind it.
        bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                     tag[at - 1] == '\t' || tag[at - 1] == '\r');
        size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && tag[p] == ' ') ++p;
            if (p >= tag.size()) return {};
            char q = tag[p];
            if (q != '"' && q != '\'') return {};
            size_t end = tag.find(q, p + 1);
            if (end == std::string_view::npos) return {};
            return tag.substr(p + 1, end - p - 1);
        }
        at = p;
    }
    return {};
}

// A length in user units ("120", "120px", "12.5"); percentages and other units do not count.
bool length(std::string_view v, float& out) {
    if (v.empty()) return false;
    std::string s(v);
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (end == s.c_str()) return false;
    std::string_view unit(end);
    if (!unit.empty() && unit != "px") return false;
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(d > 0)) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

bool SvgHeader::size(std::string_view svg, Vec2& out) {
    size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return false;
    size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return false;
    std::string_view tag = svg.substr(open, close - open);
    float w = 0, h = 0;
    if (length(attribute(tag, "width"), w) && length(attribute(tag, "height"), h)) {
        out = {w, h};
        return true;
    }
    std::string box(attribute(tag, "viewBox"));
    if (box.empty()) return false;
    for (char& c : box)
        if (c == ',') c = ' ';
    const char* p = box.c_str();
    char* end = nullptr;
    float v[4];
    for (float& x : v) {
        x = std::strtof(p, &end);
        if (end == p) return false;
        p = end;
    }
    // Only the last two numbers, the box's width and height, make the size; its origin may be
    // anything.
    if (!(v[2] > 0 && v[3] > 0)) return false;
    out = {v[2], v[3]};
    return true;
}

}  // namespace eng
