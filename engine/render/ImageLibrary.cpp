#include "engine/render/ImageLibrary.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {
namespace {

// The name the library is installed under where the game runs, then its development name.
constexpr const char* kNames[] = {
#if defined(_WIN32)
    "SDL2_image.dll",
#elif defined(__APPLE__)
    "libSDL2_image-2.0.0.dylib",
    "libSDL2_image.dylib",
#elif defined(__ANDROID__)
    "libSDL2_image.so",
#else
    "libSDL2_image-2.0.so.0",
    "libSDL2_image.so",
#endif
};

template <typename F>
bool find(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!out) log(LogLevel::Error, "no pictures can be drawn: SDL_image has no %s", name);
    return out != nullptr;
}

// Null when it cannot be loaded. Kept loaded for the process: surfaces it made may live on.
const ImageLibrary* load(ImageLibrary& l) {
    void* library = nullptr;
    for (const char* name : kNames)
        if ((library = SDL_LoadObject(name))) break;
    if (!library) {
        log(LogLevel::Error, "no pictures can be drawn: SDL_image cannot be loaded (%s)",
            SDL_GetError());
        return nullptr;
    }
    const bool ok = find(library, "IMG_LoadSizedSVG_RW", l.LoadSizedSVG_RW) &&
                    find(library, "IMG_SavePNG", l.SavePNG);
    return ok ? &l : nullptr;
}

}  // namespace

const ImageLibrary* ImageLibrary::get() {
    static ImageLibrary functions;
    static const ImageLibrary* const loaded = load(functions);
    return loaded;
}

}  // namespace eng
