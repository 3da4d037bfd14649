#include "game/sound/recipes/Score.h"

#include <future>
#include <map>
#include <tuple>

#include "engine/audio/Synth.h"

namespace sounds {

using namespace eng;

int Score::track(Instrument instrument, float level, Effect effect) {
    tracks_.push_back(Track{std::move(instrument), level, std::move(effect)});
    return static_cast<int>(tracks_.size()) - 1;
}

void Score::note(int track, float beat, float beats, float midi, float velocity) {
    notes_.push_back(Note{track, beat, beats, midi, velocity});
}

void Score::chord(int track, float beat, float beats, std::span<const float> midi, float velocity) {
    for (float m : midi) note(track, beat, beats, m, velocity);
}

Signal Score::render(float loopBeats) const {
    const float beat = beatSeconds();
    // Tracks are independent: make them side by side, then add them up in order, so the result
    // does not depend on which finished first.
    std::vector<std::future<Signal>> parts;
    for (size_t t = 0; t < tracks_.size(); ++t)
        parts.push_back(std::async(std::launch::async, [this, t, beat, loopBeats] {
            const Track& tr = tracks_[t];
            Signal part = Signal::silence(loopBeats * beat);
            // Loops repeat the same notes a lot: make each distinct one once.
            std::map<std::tuple<float, float, float>, Signal> made;
            for (const Note& n : notes_) {
                if (n.track != static_cast<int>(t)) continue;
                auto key = std::make_tuple(n.midi, n.beats, n.velocity);
                auto it = made.find(key);
                if (it == made.end())
                    it = made.emplace(key, tr.instrument(synth::noteHz(n.midi), n.beats * beat,
                                                         n.velocity))
                             .first;
                part.mix(it->second, n.beat * beat);
            }
            if (tr.effect) tr.effect(part);
            return part;
        }));
    Signal loop = Signal::silence(loopBeats * beat);
    for (size_t t = 0; t < parts.size(); ++t) loop.mix(parts[t].get(), 0, tracks_[t].level);
    return loop.wrapInto(loopBeats * beat);
}

}  // namespace sounds
