#pragma once
// The voices the game's music and chimes are played on. Each makes one note: frequency, seconds
// held and velocity 0..1, release included; drums ignore the frequency.
#include "engine/audio/Signal.h"

namespace sounds {

using eng::Signal;

// Soft electric piano (FM, bright at the strike, mellow after).
Signal keys(float hz, float held, float velocity);
// Round plucked bass.
Signal bass(float hz, float held, float velocity);
// Gentle square lead with a delayed vibrato.
Signal lead(float hz, float held, float velocity);
// Slow, warm chord pad.
Signal pad(float hz, float held, float velocity);
// Clear bell / chime, for pings and sparkles.
Signal bell(float hz, float held, float velocity);
// Wooden mallet (marimba-like).
Signal mallet(float hz, float held, float velocity);
// Brassy saw for fanfares.
Signal brass(float hz, float held, float velocity);

Signal kick(float hz, float held, float velocity);
Signal snare(float hz, float held, float velocity);
Signal hat(float hz, float held, float velocity);
Signal shaker(float hz, float held, float velocity);

}  // namespace sounds
