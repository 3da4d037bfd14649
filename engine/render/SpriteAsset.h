#pragma once
// The process-wide record behind a Sprite handle: where the picture comes from and its natural
// size. Devices key their raster caches by `index` and redo a raster when `version` changes.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

struct SpriteAsset {
    std::string name;
    std::string path;  // the file, once looked for; empty for sprites made in memory
    // The picture's SVG text, for sprites made in memory. A file's text is not kept once its
    // size is known: it is read again for each raster (held for every picture a scene may show,
    // the texts took a megabyte, and a raster costs far more than reading the file).
    std::string svg;
    Vec2 pixelSize{100, 100};
    uint32_t index = 0;    // dense, from 0, in order of first use
    uint32_t version = 0;  // bumped whenever the picture is replaced
    bool loaded = false;   // read attempted
    bool valid = false;    // read and parsed
    bool warned = false;   // the missing-picture line was logged
    // Without strokes: drawn in other proportions than its own, it is rasterised in those (see
    // SvgStretch).
    bool stretchable = false;

    // Reads the file on first need.
    void ensureLoaded() const;
    // The picture's text to rasterise: the one held, else the file's, read into `scratch`.
    // Empty when the sprite is not valid or its file can no longer be read within the limits
    // (said once).
    std::string_view text(std::string& scratch) const;
};

}  // namespace eng
