/*
 * Refuses pictures too costly to rasterise, judging by the raw text alone. within tests the byte
 * count first, so the scan for path numbers runs only on text of bounded length. pathNumbers
 * searches the text once per attribute name and adds up the numbers in each quoted value. Both
 * limits are inclusive.
 */
#include "engine/render/SvgLimits.h"

namespace eng {
namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Numbers in an attribute value: each run of digits (with its point and exponent) counts once.
size_t numbers(std::string_view v) {
    size_t n = 0;
    bool inNumber = false;
    for (char c : v) {
        const bool part = digit(c) || c == '.';
        // Counts only where a number begins, so a sign or command letter separates two:
        // "M10-5L1e3" gives 3, the exponent's 'e' keeping 1e3 in one piece.
        if (part && !inNumber) ++n;
        inNumber = part || (inNumber && (c == 'e' || c == 'E'));
    }
    return n;
}

// Keeps the 'd' of id="..." or of an element's name from passing for path data.
bool nameStart(std::string_view svg, size_t at) {
    if (at == 0) return false;
    const char b = svg[at - 1];
    return b == ' ' || b == '\n' || b == '\t' || b == '\r';
}

}  // namespace

size_t SvgLimits::pathNumbers(std::string_view svg) {
    size_t total = 0;
    for (std::string_view name : {std::string_view("d"), std::string_view("points")}) {
        size_t at = 0;
        while ((at = svg.find(name, at)) != std::string_view::npos) {
            size_t p = at + name.size();
            const bool attribute = nameStart(svg, at);
            at = p;
            if (!attribute) continue;
            while (p < svg.size() && svg[p] == ' ') ++p;
            if (p >= svg.size() || svg[p] != '=') continue;
            ++p;
            while (p < svg.size() && svg[p] == ' ') ++p;
            if (p >= svg.size() || (svg[p] != '"' && svg[p] != '\'')) continue;
            const size_t end = svg.find(svg[p], p + 1);
            // An unclosed quote ends the search for this name only; the count so far stands.
            if (end == std::string_view::npos) break;
            total += numbers(svg.substr(p + 1, end - p - 1));
            at = end + 1;
        }
    }
    return total;
}

bool SvgLimits::within(std::string_view svg, std::string& why) {
    if (svg.size() > kMaxBytes) {
        why = std::to_string(svg.size()) + " bytes, more than the " + std::to_string(kMaxBytes) +
              " allowed";
        return false;
    }
    const size_t points = pathNumbers(svg);
    if (points > kMaxPathNumbers) {
        why = std::to_string(points) + " path numbers, more than the " +
              std::to_string(kMaxPathNumbers) + " allowed";
        return false;
    }
    return true;
}

}  // namespace eng
