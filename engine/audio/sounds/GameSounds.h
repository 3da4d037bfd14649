#pragma once
// The game's sound set, by the names game code asks for.
namespace eng {

class SoundBank;

// Adds every effect, loop and music clip to the bank.
void addGameSounds(SoundBank& bank);

}  // namespace eng
