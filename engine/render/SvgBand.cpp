#include "engine/render/SvgBand.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/render/SvgHeader.h"

namespace eng {
namespace {

struct Attribute {
    std::string_view name, value;
};

bool space(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// The attributes of a tag's text (after its name); false when it is not plain name="value" pairs.
bool attributes(std::string_view tag, std::vector<Attribute>& out) {
    size_t p = 0;
    while (true) {
        while (p < tag.size() && space(tag[p])) ++p;
        if (p >= tag.size()) return true;
        size_t start = p;
        while (p < tag.size() && !space(tag[p]) && tag[p] != '=') ++p;
        std::string_view name = tag.substr(start, p - start);
        while (p < tag.size() && space(tag[p])) ++p;
        if (name.empty() || p >= tag.size() || tag[p] != '=') return false;
        ++p;
        while (p < tag.size() && space(tag[p])) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return false;
        size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return false;
        out.push_back({name, tag.substr(p + 1, end - p - 1)});
        p = end + 1;
    }
}

// The picture's root element split up: where its tag's text lies and what it says.
struct Root {
    size_t begin = 0, end = 0;  // "<svg" .. the '>' that closes it (excluded)
    std::vector<Attribute> attributes;
    Vec2 nat;
    float box[4] = {0, 0, 0, 0};  // the viewBox, else 0 0 width height
};

bool numbers(std::string_view text, float* out, int count) {
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = ' ';
    const char* p = s.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        out[i] = std::strtof(p, &end);
        if (end == p) return false;
        p = end;
    }
    return true;
}

bool parseRoot(std::string_view svg, Root& root) {
    root.begin = svg.find("<svg");
    if (root.begin == std::string_view::npos || !SvgHeader::size(svg, root.nat)) return false;
    root.end = svg.find('>', root.begin);
    if (root.end == std::string_view::npos || svg[root.end - 1] == '/') return false;
    if (!attributes(svg.substr(root.begin + 4, root.end - root.begin - 4), root.attributes))
        return false;
    bool boxed = false;
    for (const Attribute& a : root.attributes) {
        if (a.name == "preserveAspectRatio" || a.name == "x" || a.name == "y") return false;
        if ((a.name == "width" || a.name == "height") && a.value.find('%') != std::string::npos)
            return false;
        if (a.name == "viewBox") {
            if (!numbers(a.value, root.box, 4) || !(root.box[2] > 0 && root.box[3] > 0))
                return false;
            boxed = true;
        }
    }
    if (!boxed) {
        root.box[2] = root.nat.x;
        root.box[3] = root.nat.y;
    }
    // One scale for both axes: otherwise the picture is centred in its viewport, which a band's
    // own viewport would move.
    const float sx = root.nat.x / root.box[2], sy = root.nat.y / root.box[3];
    return std::abs(sx - sy) <= 1e-5f * std::max(sx, sy);
}

// Lengths that resolve against the viewport would resolve against a band's.
bool viewportFree(std::string_view svg, size_t from) {
    if (svg.find("userSpaceOnUse") != std::string_view::npos) return false;
    size_t at = from;
    while ((at = svg.find('<', at)) != std::string_view::npos) {
        size_t end = svg.find('>', at);
        if (end == std::string_view::npos) return false;
        std::string_view tag = svg.substr(at + 1, end - at - 1);
        at = end;
        if (tag.find('%') == std::string_view::npos) continue;
        const bool gradient = tag.starts_with("linearGradient") ||
                              tag.starts_with("radialGradient") || tag.starts_with("stop");
        if (!gradient) return false;
    }
    return true;
}

std::string number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

}  // namespace

float SvgBand::scale(Vec2 nat, int w, int h) {
    // As the rasteriser reckons it, in floats.
    const float sx = static_cast<float>(w) / nat.x, sy = static_cast<float>(h) / nat.y;
    return std::min(sx, sy);
}

void SvgBand::rasterSize(Vec2 nat, float scale, int& w, int& h) {
    w = static_cast<int>(std::ceil(nat.x * scale));
    h = static_cast<int>(std::ceil(nat.y * scale));
}

bool SvgBand::cuttable(std::string_view svg) {
    Root root;
    return parseRoot(svg, root) && viewportFree(svg, root.end);
}

bool SvgBand::cut(std::string_view svg, float scale, int row0, int rows, std::string& out) {
    Root root;
    if (rows <= 0 || !(scale > 0) || !parseRoot(svg, root) || !viewportFree(svg, root.end))
        return false;
    // The band is a viewport (raster width) x rows onto the rows' strip of the viewBox, so one
    // raster pixel stays the same stretch of the picture as in the whole raster.
    const double perRow =
        static_cast<double>(root.box[3]) / (static_cast<double>(root.nat.y) * scale);
    out.clear();
    out.reserve(svg.size() + 96);
    out.append(svg.substr(0, root.begin));
    out.append("<svg");
    for (const Attribute& a : root.attributes) {
        if (a.name == "width" || a.name == "height" || a.name == "viewBox") continue;
        out.append(" ").append(a.name).append("=\"").append(a.value).append("\"");
    }
    out.append(" width=\"").append(number(static_cast<double>(root.nat.x) * scale));
    out.append("\" height=\"").append(std::to_string(rows));
    out.append("\" viewBox=\"").append(number(root.box[0])).append(" ");
    out.append(number(root.box[1] + row0 * perRow)).append(" ");
    out.append(number(root.box[2])).append(" ").append(number(rows * perRow)).append("\"");
    out.append(svg.substr(root.end));
    return true;
}

}  // namespace eng
