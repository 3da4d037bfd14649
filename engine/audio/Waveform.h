#pragma once
// The basic periodic shapes an oscillator makes.

namespace eng {

enum class Waveform { Sine, Square, Saw, Triangle };

}  // namespace eng
