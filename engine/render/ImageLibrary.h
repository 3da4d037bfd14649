#pragma once
// SDL_image, loaded when the first picture is rasterised or saved rather than with the program:
// with the image codecs it brings along it took ~3 ms of every start before the first line of
// main, and the first frame's rasters are made on worker threads, which then pay for it instead.
#include <SDL_image.h>

#include <string>

namespace eng {

struct ImageLibrary {
    // The functions the drawing calls, under SDL_image's own names.
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;

    // The library, loaded by the first call (from any thread) and kept for the process; null,
    // with a line on stderr the first time, when it or one of its functions cannot be found.
    static const ImageLibrary* get();
};

}  // namespace eng
