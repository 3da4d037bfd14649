/*
 * Turns a frequency, a held time and a velocity into one finished note by layering or filtering
 * synth sources and scaling by velocity at the end. Keys, bass, lead, pad and brass size their
 * buffers with an Adsr and shape the mix with that same Adsr; bell, mallet, kick, snare and hat
 * rely on decays and short fades. Nothing is remembered between calls, so Score can run its tracks
 * on separate threads.
 */
#include "game/sound/recipes/Instruments.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace sounds {

using namespace eng;
using synth::Sweep;
using synth::ToneShape;

namespace {
// A stable per-note seed, so every repeat of a drum hit is the same hit.
uint32_t seedFor(float hz, float held) {
    // Velocity is left out, so a soft and a loud hit share the same noise. Music passes small note
    // numbers to drums to vary it through hz.
    return 0x9e3779b9u ^ static_cast<uint32_t>(hz * 131.0f) ^ static_cast<uint32_t>(held * 7919.0f);
}
}  // namespace

Signal keys(float hz, float held, float velocity) {
    Adsr env{0.003f, 0.6f, 0.25f, 0.3f, 2.0f};
    float len = env.length(held);
    Signal s = synth::fm(hz, 1.0f, 1.3f + 1.2f * velocity, 0.25f, len);
    // A faint tine an octave and a fifth up gives the strike its bell.
    s.mix(synth::fm(hz * 3.0f, 1.0f, 0.5f, 0.05f, len).decay(0.06f), 0, 0.12f * velocity);
    // The tine was already scaled by velocity, so it fades faster than the body: at 0.5 it ends at
    // 0.12 * 0.5 * 0.5 = 0.03.
    return s.envelope(env, held).gain(velocity);
}

Signal bass(float hz, float held, float velocity) {
    Adsr env{0.004f, 0.3f, 0.55f, 0.07f, 2.0f};
    float len = env.length(held);
    Signal s = synth::tone(Waveform::Triangle, hz, len);
    // The cut-offs follow the note, so the pluck keeps its character across the range: at 110 Hz
    // the filter closes from 880 to 275 Hz.
    s.mix(synth::tone(Waveform::Saw, hz, len).sweep(Biquad::Kind::LowPass, hz * 8, hz * 2.5f, 0.9f),
          0, 0.35f);
    s.mix(synth::tone(Waveform::Sine, hz * 0.5f, len), 0, 0.25f);
    return s.lowPass(1400).envelope(env, held).gain(velocity);
}

Signal lead(float hz, float held, float velocity) {
    Adsr env{0.012f, 0.18f, 0.7f, 0.12f, 1.5f};
    float len = env.length(held);
    ToneShape shape{0.35f, 5.5f, 14.0f, 0.18f};
    Signal s = synth::tone(Waveform::Square, hz, len, shape).gain(0.55f);
    s.mix(synth::tone(Waveform::Triangle, hz, len, shape));
    return s.lowPass(3200, 0.8f).envelope(env, held).gain(velocity * 0.6f);
}

Signal pad(float hz, float held, float velocity) {
    Adsr env{0.35f, 0.3f, 0.8f, 0.6f};
    float len = env.length(held);
    // Two saws detuned to either side beat slowly: at 440 Hz they sit at 438.68 and 441.32, about
    // 2.6 beats a second.
    Signal s = synth::tone(Waveform::Saw, hz * 0.997f, len);
    s.mix(synth::tone(Waveform::Saw, hz * 1.003f, len));
    s.mix(synth::tone(Waveform::Sine, hz, len), 0, 0.8f);
    return s.lowPass(hz * 3.0f + 400.0f, 0.6f).envelope(env, held).gain(0.35f * velocity);
}

Signal bell(float hz, float held, float velocity) {
    // There is no release stage: held stretches the decays, and the extra 0.6 s leaves them room
    // to ring before the final fade.
    float len = held + 0.6f;
    Signal s = synth::fm(hz, 3.5f, 1.6f, 0.08f, len).decay(0.22f + 0.15f * held);
    s.mix(synth::tone(Waveform::Sine, hz, len).decay(0.35f + 0.2f * held), 0, 0.6f);
    s.mix(synth::tone(Waveform::Sine, hz * 2.0f, len).decay(0.12f), 0, 0.25f);
    // FM sidebands of high notes reach past hearing and fold back: keep them in the band.
    return s.lowPass(std::min(12000.0f, hz * 8.0f))
        .fadeIn(0.001f)
        .fadeOut(0.05f)
        .gain(0.6f * velocity);
}

Signal mallet(float hz, float held, float velocity) {
    float len = std::max(held, 0.15f) + 0.5f;
    Signal s = synth::tone(Waveform::Sine, hz, len).decay(0.25f);
    s.mix(synth::tone(Waveform::Sine, hz * 4.0f, len).decay(0.03f), 0, 0.35f);
    s.mix(synth::noise(0.01f, seedFor(hz, held)).bandPass(hz * 6.0f, 1.0f).decay(0.002f), 0, 0.2f);
    return s.fadeIn(0.0008f).fadeOut(0.05f).gain(velocity);
}

Signal brass(float hz, float held, float velocity) {
    Adsr env{0.03f, 0.15f, 0.8f, 0.18f};
    float len = env.length(held);
    ToneShape shape{0.5f, 5.0f, 10.0f, 0.25f};
    Signal s = synth::tone(Waveform::Saw, hz, len, shape);
    s.mix(synth::tone(Waveform::Saw, hz * 1.004f, len, shape), 0, 0.6f);
    // The filter opens as the note swells, as a brass player's lips do.
    s.sweep(Biquad::Kind::LowPass, hz * 2.0f, hz * 7.0f, 1.0f);
    return s.lowPass(5000).envelope(env, held).gain(0.55f * velocity);
}

Signal kick(float, float, float velocity) {
    Signal s = synth::tone(Waveform::Sine, Sweep(160, 45), 0.35f).decay(0.11f);
    s.mix(synth::noise(0.006f, 11).lowPass(3000).decay(0.0015f), 0, 0.25f);
    return s.fadeIn(0.0005f).fadeOut(0.04f).gain(velocity);
}

Signal snare(float hz, float held, float velocity) {
    // held only feeds the seed; the hit's length is fixed. The added 3, like the 5 and 9 below,
    // gives each drum its own noise for equal arguments.
    Signal s = synth::noise(0.25f, seedFor(hz, held) + 3).bandPass(2200, 0.6f).decay(0.055f);
    s.mix(synth::tone(Waveform::Triangle, Sweep(230, 180), 0.12f).decay(0.04f), 0, 0.5f);
    return s.highPass(150).fadeIn(0.0005f).fadeOut(0.03f).gain(velocity);
}

Signal hat(float hz, float held, float velocity) {
    Signal s = synth::noise(0.08f, seedFor(hz, held) + 5).highPass(7000, 0.9f).decay(0.018f);
    return s.fadeIn(0.0003f).fadeOut(0.01f).gain(velocity);
}

Signal shaker(float hz, float held, float velocity) {
    Signal s = synth::noise(0.09f, seedFor(hz, held) + 9).bandPass(6500, 0.8f);
    // With zero sustain the grain is over after 0.025 + 0.05 s, inside the 0.09 s of noise,
    // whatever held is.
    Adsr env{0.025f, 0.05f, 0.0f, 0.0f};
    return s.envelope(env, 0.09f).fadeOut(0.01f).gain(velocity);
}

}  // namespace sounds
