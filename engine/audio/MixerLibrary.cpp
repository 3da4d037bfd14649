/*
 * Loads SDL_mixer at run time and fills a table with the functions the backend calls. A missing
 * library or function ends as an error text and a null table, so the caller can carry on without
 * it.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL2/SDL.h>

namespace eng {
namespace {

// The name the library is installed under where the game runs, then its development name.
constexpr const char* kNames[] = {
#if defined(_WIN32)
    "SDL2_mixer.dll",
#elif defined(__APPLE__)
    "libSDL2_mixer-2.0.0.dylib",
    "libSDL2_mixer.dylib",
#elif defined(__ANDROID__)
    "libSDL2_mixer.so",
#else
    "libSDL2_mixer-2.0.so.0",
    "libSDL2_mixer.so",
#endif
};

struct Loaded {
    MixerLibrary functions;
    bool ok = false;
    std::string error;
};

// F is deduced from the table's member, so that declaration alone decides how the address will be
// called; nothing checks it against the library.
template <typename F>
bool find(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!out) error = std::string("SDL_mixer has no ") + name;
    return out != nullptr;
}

Loaded load() {
    Loaded l;
    void* library = nullptr;
    for (const char* name : kNames)
        if ((library = SDL_LoadObject(name))) break;
    // SDL_GetError() here describes the last name tried.
    if (!library) {
        l.error = std::string("SDL_mixer cannot be loaded: ") + SDL_GetError();
        return l;
    }
    MixerLibrary& m = l.functions;
    std::string& e = l.error;
    // The chain stops at the first missing function, so the error names that one.
    l.ok = find(library, "Mix_OpenAudioDevice", m.OpenAudioDevice, e) &&
           find(library, "Mix_CloseAudio", m.CloseAudio, e) &&
           find(library, "Mix_AllocateChannels", m.AllocateChannels, e) &&
           find(library, "Mix_SetPostMix", m.SetPostMix, e) &&
           find(library, "Mix_QuickLoad_RAW", m.QuickLoad_RAW, e) &&
           find(library, "Mix_FreeChunk", m.FreeChunk, e) &&
           find(library, "Mix_PlayChannelTimed", m.PlayChannelTimed, e) &&
           find(library, "Mix_HaltChannel", m.HaltChannel, e) &&
           find(library, "Mix_Playing", m.Playing, e) &&
           find(library, "Mix_GetChunk", m.GetChunk, e) &&
           find(library, "Mix_Volume", m.Volume, e) &&
           find(library, "Mix_RegisterEffect", m.RegisterEffect, e) &&
           find(library, "Mix_UnregisterAllEffects", m.UnregisterAllEffects, e) &&
           find(library, "Mix_Pause", m.Pause, e) && find(library, "Mix_Resume", m.Resume, e);
    // Kept loaded either way: the process may still hold chunks or callbacks of it.
    return l;
}

}  // namespace

// The static makes loading happen once, even with several threads asking. A failure is remembered
// too: later calls get the same error without another try. On success error is left untouched.
const MixerLibrary* MixerLibrary::get(std::string& error) {
    static const Loaded loaded = load();
    if (loaded.ok) return &loaded.functions;
    error = loaded.error;
    return nullptr;
}

}  // namespace eng
