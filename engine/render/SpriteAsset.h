#pragma once
// The process-wide record behind a Sprite handle: where the picture comes from, its SVG text once
// read, and its natural size. Devices key their raster caches by `index` and redo a raster when
// `version` changes.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace eng {

struct SpriteAsset {
    std::string name;
    std::string path;  // the file, once looked for; empty for sprites made in memory
    std::string svg;   // the picture, once read
    Vec2 pixelSize{100, 100};
    uint32_t index = 0;    // dense, from 0, in order of first use
    uint32_t version = 0;  // bumped whenever the picture is replaced
    bool loaded = false;   // read attempted
    bool valid = false;    // read and parsed
    bool warned = false;   // the missing-picture line was logged

    // Reads the file on first need.
    void ensureLoaded() const;
};

}  // namespace eng
