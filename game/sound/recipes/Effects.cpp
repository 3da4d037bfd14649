#include "game/sound/recipes/Effects.h"

#include <cmath>

#include "engine/audio/Noise.h"
#include "engine/audio/Synth.h"
#include "game/sound/recipes/Instruments.h"

namespace sounds {

using namespace eng;
using synth::fm;
using synth::noise;
using synth::noteHz;
using synth::Sweep;
using synth::tone;
using synth::ToneShape;

Signal& finishEffect(Signal& s, float peakDb) {
    // Above 13 kHz a phone's speaker adds only hiss and harshness.
    s.lowPass(13000).removeDc().fadeIn(0.001f).fadeOut(0.008f);
    return s.normalize(peakDb);
}

namespace {
// A short filtered noise tick: latches, clicks, rattles.
Signal tick(float hz, float q, float decay, uint32_t seed) {
    return noise(decay * 8, seed).bandPass(hz, q).decay(decay).fadeIn(0.0003f);
}

Signal thump(float fromHz, float toHz, float seconds, float decay) {
    return tone(Waveform::Sine, Sweep(fromHz, toHz), seconds).decay(decay).fadeIn(0.0008f);
}
}  // namespace

Signal button() {
    Signal s = tone(Waveform::Sine, Sweep(1500, 700), 0.09f).decay(0.018f);
    s.mix(tone(Waveform::Sine, Sweep(3000, 1400), 0.09f).decay(0.008f), 0, 0.25f);
    s.mix(tick(4200, 1.2f, 0.0015f, 7), 0, 0.35f);
    return finishEffect(s, -4);
}

Signal beep() {
    // A small car's two-note horn: two buzzy tones a third apart, through a horn's resonance.
    const float held = 0.2f;
    Adsr env{0.008f, 0.03f, 0.85f, 0.045f};
    ToneShape buzz{0.4f};
    Signal s = tone(Waveform::Square, 415, env.length(held), buzz);
    s.mix(tone(Waveform::Saw, 523, env.length(held)), 0, 0.8f);
    s.drive(1.5f)
        .filter(Biquad::Kind::Peak, 1100, 1.2f, 8)
        .lowPass(3200)
        .lowPass(4500)
        .highPass(250);
    s.envelope(env, held);
    // A steady tone sounds louder than a strike at the same peak: keep it down with the rest.
    return finishEffect(s, -9);
}

Signal carCrash() {
    Signal s = thump(120, 36, 0.6f, 0.14f);
    // Crunch: broadband noise closing down, saturated.
    s.mix(noise(1.0f, 21).sweep(Biquad::Kind::LowPass, 7000, 350, 0.8f).decay(0.28f).drive(2.0f), 0,
          1.0f);
    // Panels and frame ringing (inharmonic FM).
    s.mix(fm(Sweep(300, 270), 1.41f, 4.0f, 0.18f, 1.1f).decay(0.22f), 0.0f, 0.3f);
    s.mix(fm(Sweep(530, 500), 2.76f, 3.0f, 0.12f, 0.9f).decay(0.16f), 0.025f, 0.22f);
    // Rattles of loose parts.
    const float rattles[] = {0.09f, 0.16f, 0.21f, 0.33f, 0.41f, 0.55f};
    uint32_t seed = 40;
    for (float t : rattles) s.mix(tick(2300, 1.3f, 0.012f, ++seed), t, 0.45f * (1.1f - t));
    // Glass: bright pings scattered over the first half-second.
    Noise spread(77);
    for (int i = 0; i < 9; ++i) {
        float t = 0.05f + 0.5f * (0.5f + 0.5f * spread.next());
        float hz = 3200 + 2400 * (0.5f + 0.5f * spread.next());
        s.mix(tone(Waveform::Sine, hz, 0.12f).decay(0.025f).fadeIn(0.0005f), t, 0.12f);
    }
    // Squashed hard: a crash is the loudest thing in the game and should feel dense, not spiky.
    return finishEffect(s.drive(3.0f).lowPass(9000), -2);
}

Signal popUpVanish() {
    Signal s = tone(Waveform::Sine, Sweep(1100, 260), 0.16f).decay(0.06f);
    s.mix(noise(0.16f, 5).sweep(Biquad::Kind::BandPass, 3500, 700, 1.5f).decay(0.05f), 0, 0.4f);
    s.mix(tick(1800, 2, 0.003f, 6), 0, 0.3f);
    return finishEffect(s, -6);
}

Signal doorOpen() {
    // The handle's click, the latch letting go, and the door swinging off its seal.
    Signal s = tick(2600, 1.8f, 0.006f, 31);
    s.mix(tick(1300, 1.5f, 0.01f, 32), 0.055f, 0.9f);
    s.mix(thump(170, 110, 0.12f, 0.03f), 0.055f, 0.5f);
    s.mix(noise(0.2f, 33).bandPass(900, 0.7f).envelope(Adsr{0.04f, 0.16f, 0, 0}, 0.2f), 0.07f,
          0.12f);
    return finishEffect(s.drive(2.5f), -3);
}

Signal doorClose() {
    // A solid thud of the door on its seal, the latch catching, a short rattle.
    Signal s = thump(100, 52, 0.35f, 0.07f);
    s.mix(noise(0.3f, 35).lowPass(800).decay(0.045f), 0, 0.7f);
    s.mix(tick(3000, 1.6f, 0.004f, 36), 0.008f, 0.45f);
    s.mix(tick(1700, 1.4f, 0.008f, 37), 0.03f, 0.3f);
    s.mix(tick(2200, 1.2f, 0.006f, 38), 0.07f, 0.12f);
    return finishEffect(s.drive(2.5f).lowPass(7000), -2);
}

Signal carSelection() {
    Signal s = noise(0.16f, 51)
                   .sweep(Biquad::Kind::BandPass, 700, 4500, 1.2f)
                   .envelope(Adsr{0.08f, 0.08f, 0, 0}, 0.16f)
                   .gain(0.25f);
    s.mix(keys(noteHz(76), 0.08f, 0.9f), 0.02f, 0.8f);
    s.mix(bell(noteHz(83), 0.2f, 0.8f), 0.09f, 0.9f);
    return finishEffect(s, -4);
}

Signal carUnlock() {
    // A rising arpeggio, a held major chord and sparkles over it.
    const float notes[] = {72, 76, 79, 84};
    Signal s;
    for (int i = 0; i < 4; ++i) {
        s.mix(bell(noteHz(notes[i]), 0.12f, 0.8f), 0.07f * static_cast<float>(i), 0.7f);
        s.mix(brass(noteHz(notes[i]), 0.06f, 0.5f), 0.07f * static_cast<float>(i), 0.35f);
    }
    Signal held = Signal::silence(0.01f);
    for (float m : {84.0f, 88.0f, 91.0f})
        held.mix(synth::tone(Waveform::Triangle, noteHz(m), 0.9f, ToneShape{0.5f, 6.0f, 8.0f, 0.1f})
                     .lowPass(4000),
                 0, 0.3f);
    held.envelope(Adsr{0.02f, 0.2f, 0.6f, 0.45f, 1.5f}, 0.45f).tremolo(7, 0.25f);
    s.mix(held, 0.28f, 0.8f);
    Noise spread(91);
    for (int i = 0; i < 10; ++i) {
        float t = 0.25f + 0.07f * static_cast<float>(i);
        float m = 96 + std::round(6 * (0.5f + 0.5f * spread.next()));
        s.mix(bell(noteHz(m), 0.01f, 0.3f + 0.2f * spread.next()), t, 0.25f);
    }
    s.echo(0.11f, 0.25f, 2);
    return finishEffect(s, -3);
}

Signal dropOff() {
    // Ding-dong, falling: the fare is done.
    Signal s = mallet(noteHz(79), 0.2f, 1.0f);
    s.mix(bell(noteHz(79), 0.2f, 0.5f), 0, 0.5f);
    s.mix(mallet(noteHz(72), 0.4f, 1.0f), 0.2f);
    s.mix(bell(noteHz(72), 0.4f, 0.5f), 0.2f, 0.5f);
    return finishEffect(s, -3);
}

Signal pickUp() {
    // Ding-ding, rising: someone gets in.
    Signal s = mallet(noteHz(72), 0.15f, 0.9f);
    s.mix(bell(noteHz(72), 0.15f, 0.4f), 0, 0.5f);
    s.mix(mallet(noteHz(79), 0.35f, 1.0f), 0.14f);
    s.mix(bell(noteHz(84), 0.35f, 0.4f), 0.14f, 0.4f);
    return finishEffect(s, -4);
}

Signal money() {
    // Two bright strikes, the second higher and ringing: a coin.
    ToneShape coin{0.5f};
    Signal first = tone(Waveform::Square, noteHz(83), 0.07f, coin).lowPass(5000);
    first.mix(tone(Waveform::Sine, noteHz(95), 0.07f), 0, 0.3f);
    first.fadeIn(0.001f).fadeOut(0.004f);
    Signal second = tone(Waveform::Square, noteHz(88), 0.45f, coin).lowPass(5000).decay(0.14f);
    second.mix(tone(Waveform::Sine, noteHz(100), 0.45f).decay(0.08f), 0, 0.3f);
    Signal s = first.gain(0.8f);
    s.mix(second, 0.07f);
    return finishEffect(s.lowPass(7000), -4);
}

Signal moneyCollect() {
    // A handful of coins pouring in, then the till's ring.
    Signal s;
    const float at[] = {0, 0.05f, 0.1f, 0.14f, 0.19f, 0.25f, 0.3f, 0.37f};
    const float hz[] = {2400, 2900, 2600, 3300, 2750, 3100, 2500, 3500};
    for (int i = 0; i < 8; ++i) {
        Signal c = fm(hz[i], 2.41f, 1.5f, 0.03f, 0.25f).decay(0.045f).fadeIn(0.0005f);
        c.mix(tick(hz[i] * 1.8f, 1.5f, 0.003f, 60u + static_cast<uint32_t>(i)), 0, 0.3f);
        s.mix(c, at[i], 0.5f);
    }
    s.mix(bell(noteHz(88), 0.3f, 0.9f), 0.42f, 0.8f);
    s.mix(bell(noteHz(95), 0.3f, 0.6f), 0.5f, 0.6f);
    return finishEffect(s, -3);
}

Signal finish() {
    // A short fanfare: a quick rising run into a held major chord.
    Signal s;
    const float run[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i)
        s.mix(brass(noteHz(run[i]), 0.09f, 0.8f), 0.11f * static_cast<float>(i));
    for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) s.mix(brass(noteHz(m), 0.75f, 1.0f), 0.34f, 0.45f);
    s.mix(kick(0, 0, 0.7f), 0.34f, 0.6f);
    s.mix(noise(0.6f, 81).highPass(5000).decay(0.18f), 0.34f, 0.15f);  // a cymbal's splash
    for (int i = 0; i < 4; ++i)
        s.mix(bell(noteHz(91 + 5 * (i % 2)), 0.05f, 0.5f), 0.45f + 0.09f * static_cast<float>(i),
              0.25f);
    s.echo(0.16f, 0.2f, 2);
    return finishEffect(s, -2);
}

Signal pickUpPanel() {
    // A bubbly rise and a chime: someone is calling for a ride.
    Signal s =
        tone(Waveform::Sine, Sweep(420, 1050), 0.1f).envelope(Adsr{0.01f, 0.09f, 0, 0}, 0.1f);
    s.mix(bell(noteHz(81), 0.15f, 0.8f), 0.08f);
    s.mix(bell(noteHz(88), 0.2f, 0.6f), 0.16f, 0.8f);
    return finishEffect(s, -5);
}

Signal rewardedButton() {
    // A sparkling run up a major pentatonic scale over a soft chord.
    const float steps[] = {84, 86, 88, 91, 93, 96};
    Signal s;
    for (int i = 0; i < 6; ++i)
        s.mix(bell(noteHz(steps[i]), 0.05f, 0.6f + 0.07f * static_cast<float>(i)),
              0.045f * static_cast<float>(i), 0.6f);
    Signal chordBed = synth::chord(Waveform::Sine, {noteHz(72), noteHz(76), noteHz(79)}, 0.8f);
    chordBed.envelope(Adsr{0.03f, 0.2f, 0.6f, 0.4f}, 0.4f);
    s.mix(chordBed, 0, 0.5f);
    s.echo(0.12f, 0.3f, 3);
    return finishEffect(s, -3);
}

Signal fireWork() {
    // The launch whistling up, the bang, then crackle falling away.
    Signal whistle = tone(Waveform::Sine, Sweep(650, 2100), 0.45f, ToneShape{0.5f, 9.0f, 18.0f, 0});
    whistle.envelope(Adsr{0.25f, 0.2f, 0.0f, 0.0f}, 0.45f).gain(0.25f);
    whistle.mix(noise(0.45f, 101).highPass(3000).envelope(Adsr{0.3f, 0.15f, 0, 0}, 0.45f), 0,
                0.06f);
    Signal s = whistle;
    s.mix(thump(90, 35, 0.6f, 0.14f), 0.48f, 1.0f);
    s.mix(noise(0.9f, 102).sweep(Biquad::Kind::LowPass, 4000, 250, 0.7f).decay(0.22f), 0.48f, 0.8f);
    Noise spread(103);
    for (int i = 0; i < 26; ++i) {
        float t = 0.62f + 0.8f * static_cast<float>(i) / 26 + 0.02f * spread.next();
        float level = 0.35f * (1.0f - static_cast<float>(i) / 30);
        s.mix(tick(4200 + 1500 * spread.next(), 1.5f, 0.003f, 110u + static_cast<uint32_t>(i)), t,
              level);
    }
    return finishEffect(s, -2);
}

Signal trainHorn() {
    // A three-chime horn sounding a major chord, slightly out of tune with itself.
    const float held = 1.0f;
    Adsr env{0.07f, 0.1f, 0.9f, 0.3f};
    ToneShape wobble{0.5f, 4.5f, 6.0f, 0.2f};
    Signal s = Signal::silence(env.length(held));
    const float notes[] = {63.0f, 66.05f, 70.95f};
    for (float m : notes) s.mix(tone(Waveform::Saw, noteHz(m), env.length(held), wobble), 0, 0.4f);
    s.drive(0.8f)
        .filter(Biquad::Kind::Peak, 800, 1.0f, 6)
        .lowPass(2200)
        .lowPass(3500)
        .highPass(180);
    s.envelope(env, held);
    return finishEffect(s, -7);
}

Signal trainRumble() {
    // Two seconds and a half of wheels on rails: a low roar and the clack-clack of each bogie
    // crossing a rail joint, made to repeat seamlessly.
    const float loop = 2.4f, fade = 0.3f;
    Signal bed = noise(loop + fade, 121).lowPass(200, 0.7f).lowPass(200, 0.7f).gain(2.5f);
    bed.mix(noise(loop + fade, 122).bandPass(650, 0.8f).tremolo(9, 0.4f), 0, 0.12f);
    bed.removeDc().crossfadeLoop(loop, fade);
    Signal clacks = Signal::silence(loop);
    for (float t : {0.0f, 0.16f, 1.2f, 1.36f}) {
        clacks.mix(tick(1900, 1.4f, 0.018f, 130u + static_cast<uint32_t>(t * 100)), t, 0.8f);
        clacks.mix(thump(240, 180, 0.12f, 0.03f), t, 0.5f);
    }
    bed.mix(clacks.removeDc().wrapInto(loop));
    return bed.normalize(-4);
}

Signal countdown() {
    // A clock's tick and tock, twice a second.
    Signal s = Signal::silence(1.0f);
    s.mix(tick(3600, 2.0f, 0.004f, 141)
              .mix(tone(Waveform::Sine, 2000, 0.05f).decay(0.007f).fadeIn(0.0004f), 0, 0.6f),
          0.002f);
    s.mix(tick(2400, 2.0f, 0.004f, 142)
              .mix(tone(Waveform::Sine, 1400, 0.05f).decay(0.007f).fadeIn(0.0004f), 0, 0.6f),
          0.502f, 0.8f);
    return s.wrapInto(1.0f).normalize(-6);
}

}  // namespace sounds
