#pragma once
// The game's sound set, by the names game code asks for: every effect, loop and music clip as a
// recipe for the engine's sound bank (each clip is made when first played).
#include <string_view>

#include "engine/audio/Clip.h"

namespace eng {
class SoundBank;
}

namespace sounds {

// Adds every clip of the game to `bank`.
void addGameSounds(eng::SoundBank& bank);
// Puts the game's clips in the engine's standard bank, once; the run does it before the device
// opens, so the clips can be made ahead of their first play.
void installGameSounds();
// A clip of the game's sound set (installed first if need be); null for an unknown name.
eng::ClipPtr clip(std::string_view name);

}  // namespace sounds
