#pragma once
// A tiny sequencer for music loops: tracks (an instrument, a level and an optional effect) with
// notes placed in beats, rendered into one loop whose ringing tails carry over into its start.
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/audio/Signal.h"

namespace sounds {

using eng::Signal;

class Score {
  public:
    // Makes one note: frequency, seconds held, velocity 0..1; the result includes its release.
    using Instrument = std::function<Signal(float hz, float held, float velocity)>;
    using Effect = std::function<void(Signal&)>;

    explicit Score(float bpm) : bpm_(bpm) {}
    float beatSeconds() const { return 60.0f / bpm_; }

    int track(Instrument instrument, float level, Effect effect = nullptr);
    // midi: the note number (drums ignore it); beats: how long it is held.
    void note(int track, float beat, float beats, float midi, float velocity = 1);
    // Several notes at once.
    void chord(int track, float beat, float beats, std::span<const float> midi, float velocity = 1);
    void chord(int track, float beat, float beats, std::initializer_list<float> midi,
               float velocity = 1) {
        chord(track, beat, beats, std::span<const float>(midi.begin(), midi.size()), velocity);
    }

    // The loop, loopBeats long.
    Signal render(float loopBeats) const;

  private:
    struct Track {
        Instrument instrument;
        float level;
        Effect effect;
    };
    struct Note {
        int track;
        float beat, beats, midi, velocity;
    };
    float bpm_;
    std::vector<Track> tracks_;
    std::vector<Note> notes_;
};

}  // namespace sounds
