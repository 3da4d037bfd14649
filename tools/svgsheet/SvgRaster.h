#pragma once
// Rasterises one SVG file through SDL2_image, the same loader the game's sprites use.
#include <SDL.h>

#include <string>
#include <vector>

namespace tools {

class SvgRaster {
  public:
    // Every .svg below root, sorted by path.
    static std::vector<std::string> findSvgs(const std::string& root);

    // The file fitted inside maxW x maxH (aspect kept), as RGBA; null when it does not load.
    static SDL_Surface* load(const std::string& path, int maxW, int maxH);

    // Elements and attributes nanosvg ignores; they would silently vanish in the game.
    static std::vector<std::string> unsupportedFeatures(const std::string& svgText);

    // Count of pixels whose alpha is above the threshold.
    static long opaquePixels(SDL_Surface* surface, Uint8 threshold = 16);
};

}  // namespace tools
