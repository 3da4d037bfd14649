#pragma once
// SDL_mixer, loaded when a sound device first opens rather than with the program: with the
// libraries it brings along (a MIDI synthesiser with its readers, the codecs) it took ~9 ms of
// every start, silent and headless runs included, which never open a device.
#include <SDL2/SDL_mixer.h>

#include <string>

namespace eng {

struct MixerLibrary {
    // The functions the mixer backend calls, under SDL_mixer's own names.
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_SetPostMix) SetPostMix = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_RegisterEffect) RegisterEffect = nullptr;
    decltype(&Mix_UnregisterAllEffects) UnregisterAllEffects = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;

    // The library, loaded by the first call (from any thread) and kept for the process; null,
    // with `error` saying why, when it or one of its functions cannot be found.
    static const MixerLibrary* get(std::string& error);
};

}  // namespace eng
