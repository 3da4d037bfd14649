/*
 * Finds SVG files, renders them to RGBA surfaces, scans their text for listed features and counts
 * a surface's opaque pixels. A surface from load belongs to the caller, who must free it, and has
 * the byte layout that opaquePixels reads.
 */
#include "tools/svgsheet/SvgRaster.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace tools {

std::vector<std::string> SvgRaster::findSvgs(const std::string& root) {
    std::vector<std::string> out;
    std::error_code ec;
    // Errors go to `ec` instead of being thrown: a root that cannot be opened gives an empty list,
    // and a later error ends the walk with the files found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".svg")
            out.push_back(it->path().string());
    }
    // Directory order is unspecified; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

SDL_Surface* SvgRaster::load(const std::string& path, int maxW, int maxH) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, maxW, maxH);
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

std::vector<std::string> SvgRaster::unsupportedFeatures(const std::string& svgText) {
    static const char* const kElements[] = {"text",     "tspan",  "filter",       "mask",
                                            "clipPath", "use",    "style",        "image",
                                            "pattern",  "symbol", "foreignObject"};
    std::vector<std::string> found;
    for (const char* e : kElements) {
        // The character after the name keeps longer names out: "<text>" matches, "<textPath>" does
        // not.
        std::regex re(std::string("<") + e + "[\\s>/]");
        if (std::regex_search(svgText, re)) found.push_back(std::string("<") + e + ">");
    }
    static const char* const kAttributes[] = {"filter=", "mask=", "clip-path=", "class="};
    for (const char* a : kAttributes) {
        // The leading space keeps out names that merely end alike, such as "data-class=".
        std::regex re(std::string("\\s") + a);
        if (std::regex_search(svgText, re)) found.push_back(a);
    }
    return found;
}

long SvgRaster::opaquePixels(SDL_Surface* s, Uint8 threshold) {
    if (!s || SDL_LockSurface(s) != 0) return 0;
    long n = 0;
    for (int y = 0; y < s->h; ++y) {
        // Rows are `pitch` bytes apart, which can exceed w * 4; alpha is the fourth byte of each
        // pixel, so the surface must be RGBA32.
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] > threshold) ++n;
    }
    SDL_UnlockSurface(s);
    return n;
}

}  // namespace tools
