#pragma once
// The game's music loops.
#include "engine/audio/Signal.h"

namespace sounds {

using eng::Signal;

// The background loop: a light, bouncy tune in C major, sixteen bars at 118 beats a minute.
Signal musicLoop();
// A calmer second loop (menus, garage): eight bars of mallets and pad in F major.
Signal musicCalm();

}  // namespace sounds
