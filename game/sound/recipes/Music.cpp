/*
 * Writes two looping tunes as notes placed in beats and has Score turn them into sound. Each tune
 * sets a tempo, registers its tracks, walks a chord table bar by bar to place the accompaniment,
 * then renders and levels the result. Tracks must be registered before their notes, which refer to
 * the returned track number, and the beats given to render must equal the bars times four. For
 * snare, hat and shaker the note number sets no pitch but picks the noise of the hit.
 */
#include "game/sound/recipes/Music.h"

#include <array>

#include "game/sound/recipes/Instruments.h"
#include "game/sound/recipes/Score.h"

namespace sounds {

using namespace eng;
namespace {
// Note numbers: C4 = 60.
enum : int {
    G3 = 55,
    A3 = 57,
    B3 = 59,
    C4 = 60,
    D4 = 62,
    E4 = 64,
    F4 = 65,
    G4 = 67,
    A4 = 69,
    B4 = 71,
    C5 = 72,
    D5 = 74,
    E5 = 76,
    F5 = 77,
    G5 = 79,
    A5 = 81,
    B5 = 83,
    C6 = 84
};

struct Step {
    float beat, beats;
    int midi;
};

// Neighbouring voicings share notes so the chords move little: C to Am only lifts G4 to A4. The
// fifth may lie below the root, as in F, where 41 drops to 36.
struct Harmony {
    int root;                      // bass note
    int fifth;                     // the bass's second note
    std::array<float, 3> voicing;  // the keys' chord
};

// Runs on the wrapped loop, so tails folded onto the start count towards the peak. The offset goes
// first because removing it shifts the peak. There are no fades, as the end must run on into the
// start.
void finishMusic(Signal& s) {
    s.removeDc().normalize(-3);
}
}  // namespace

Signal musicLoop() {
    Score score(118);
    // The sounds:: prefix is needed: inside its own initializer, bass already names this int.
    // Levels set only the balance between tracks, as finishMusic rescales the sum.
    const int bass = score.track(sounds::bass, 0.42f);
    const int keys = score.track(sounds::keys, 0.2f);
    const int pad = score.track(sounds::pad, 0.09f);
    const int lead = score.track(sounds::lead, 0.38f, [](Signal& s) {
        // Runs once over the whole lead track. The 118 repeats the Score's tempo and has to change
        // with it; the delay is about 0.38 s.
        s.echo(60.0f / 118 * 0.75f, 0.28f, 3, 3500);  // a dotted-eighth echo
    });
    const int kick = score.track(sounds::kick, 0.42f);
    const int snare = score.track(sounds::snare, 0.2f);
    const int hat = score.track(sounds::hat, 0.09f);
    const int shaker = score.track(sounds::shaker, 0.05f);

    // C Am F G | C Am Dm G | F G Em Am | Dm G C G7
    // clang-format off
    const Harmony bars[16] = {
        {36, 43, {C4, E4, G4}}, {33, 40, {C4, E4, A4}}, {41, 36, {C4, F4, A4}}, {43, 38, {B3, D4, G4}},
        {36, 43, {C4, E4, G4}}, {33, 40, {C4, E4, A4}}, {38, 45, {D4, F4, A4}}, {43, 38, {B3, D4, G4}},
        {41, 36, {C4, F4, A4}}, {43, 38, {B3, D4, G4}}, {40, 47, {B3, E4, G4}}, {33, 40, {C4, E4, A4}},
        {38, 45, {D4, F4, A4}}, {43, 38, {B3, D4, G4}}, {36, 43, {C4, E4, G4}}, {43, 38, {B3, F4, G4}},
    };
    // clang-format on
    for (int b = 0; b < 16; ++b) {
        const Harmony& h = bars[b];
        float at = 4.0f * static_cast<float>(b);
        // Bass: root, a push on the "and" of two, root again, the fifth leading on.
        score.note(bass, at + 0.0f, 1.2f, static_cast<float>(h.root), 1.0f);
        score.note(bass, at + 1.5f, 0.4f, static_cast<float>(h.root + 12), 0.7f);
        score.note(bass, at + 2.0f, 1.2f, static_cast<float>(h.root), 0.9f);
        score.note(bass, at + 3.5f, 0.4f, static_cast<float>(h.fifth), 0.75f);
        // Keys on the off-beats, lightly.
        for (float off : {0.5f, 1.5f, 2.5f, 3.5f})
            score.chord(keys, at + off, 0.3f, h.voicing, off == 1.5f || off == 3.5f ? 0.8f : 0.65f);
        // The pad holds the chord under everything, an octave up.
        for (float m : h.voicing) score.note(pad, at, 3.8f, m + 12, 0.8f);
        // Drums.
        score.note(kick, at + 0.0f, 0.25f, 0, 1.0f);
        score.note(kick, at + 2.0f, 0.25f, 0, 0.9f);
        if (b % 2 == 1) score.note(kick, at + 2.75f, 0.25f, 0, 0.55f);
        score.note(snare, at + 1.0f, 0.25f, 0, 0.9f);
        score.note(snare, at + 3.0f, 0.25f, 0, 1.0f);
        // The number e % 2 gives on-beat and off-beat hats different noise, and Score then makes
        // just two hats for the loop's 128.
        for (int e = 0; e < 8; ++e)
            score.note(hat, at + 0.5f * static_cast<float>(e), 0.1f, static_cast<float>(e % 2),
                       e % 2 ? 0.8f : 0.45f);
        // Four numbers and two velocities still come to four distinct hits, since s % 4 fixes s %
        // 2.
        for (int s = 0; s < 16; ++s)
            score.note(shaker, at + 0.25f * static_cast<float>(s), 0.1f, static_cast<float>(s % 4),
                       s % 2 ? 0.7f : 0.4f);
    }
    // A fill on the last bar's snare leads back to the top.
    score.note(snare, 63.5f, 0.1f, 1, 0.6f);
    // Follows the regular snare on beat 63 and the hit on 63.5, so the run tightens into the loop
    // point at 64. Numbers 1 and 2 keep the two added hits from sounding identical.
    score.note(snare, 63.75f, 0.1f, 2, 0.75f);

    // clang-format off
    const Step melody[] = {
        // 1 C
        {0, 1, E5}, {1, 0.5f, G5}, {1.5f, 0.5f, E5}, {2, 0.5f, D5}, {2.5f, 1.5f, C5},
        // 2 Am
        {4, 0.5f, A4}, {4.5f, 0.5f, C5}, {5, 1, E5}, {6, 0.5f, D5}, {6.5f, 0.5f, C5}, {7, 1, A4},
        // 3 F
        {8, 0.5f, C5}, {8.5f, 0.5f, A4}, {9, 0.5f, C5}, {9.5f, 1.5f, F5}, {11, 0.5f, E5},
        {11.5f, 0.5f, D5},
        // 4 G
        {12, 1, D5}, {13, 0.5f, B4}, {13.5f, 0.5f, G4}, {14, 1.5f, D5},
        // 5 C
        {16, 0.5f, E5}, {16.5f, 0.5f, G5}, {17, 1, C6}, {18, 0.5f, B5}, {18.5f, 0.5f, G5},
        {19, 1, E5},
        // 6 Am
        {20, 1, A5}, {21, 0.5f, G5}, {21.5f, 0.5f, E5}, {22, 1, C5}, {23, 1, E5},
        // 7 Dm
        {24, 0.5f, F5}, {24.5f, 0.5f, E5}, {25, 0.5f, D5}, {25.5f, 0.5f, A4}, {26, 1, D5},
        {27, 1, F5},
        // 8 G
        {28, 1.5f, G5}, {29.5f, 0.5f, F5}, {30, 0.5f, D5}, {30.5f, 0.5f, B4}, {31, 1, G4},
        // 9 F
        {32, 0.5f, A4}, {32.5f, 0.5f, C5}, {33, 1, F5}, {34, 1, A5}, {35, 0.5f, G5},
        {35.5f, 0.5f, F5},
        // 10 G
        {36, 1, G5}, {37, 0.5f, D5}, {37.5f, 0.5f, B4}, {38, 1, D5}, {39, 1, G5},
        // 11 Em
        {40, 0.5f, E5}, {40.5f, 0.5f, G5}, {41, 1, B5}, {42, 0.5f, A5}, {42.5f, 0.5f, G5},
        {43, 1, E5},
        // 12 Am
        {44, 1, C6}, {45, 0.5f, B5}, {45.5f, 0.5f, A5}, {46, 1, E5}, {47, 1, C5},
        // 13 Dm
        {48, 0.5f, D5}, {48.5f, 0.5f, F5}, {49, 1, A5}, {50, 0.5f, G5}, {50.5f, 0.5f, F5},
        {51, 1, D5},
        // 14 G
        {52, 0.5f, B4}, {52.5f, 0.5f, D5}, {53, 1, G5}, {54, 0.5f, F5}, {54.5f, 0.5f, D5},
        {55, 1, B4},
        // 15 C
        {56, 1, C5}, {57, 0.5f, E5}, {57.5f, 0.5f, G5}, {58, 2, C6},
        // 16 G7
        {60, 0.5f, B5}, {60.5f, 0.5f, A5}, {61, 0.5f, G5}, {61.5f, 0.5f, F5}, {62, 1, D5},
        {63.5f, 0.5f, B4},
    };
    // clang-format on
    for (const Step& s : melody)
        score.note(lead, s.beat, s.beats * 0.9f, static_cast<float>(s.midi),
                   s.beats >= 1 ? 0.95f : 0.85f);

    // Sixteen bars of four beats. The last lead note is held until beat 63.95, so its echoes pass
    // the end and are folded into bar 1.
    Signal out = score.render(64);
    finishMusic(out);
    return out;
}

Signal musicCalm() {
    Score score(92);
    // The echo is half a beat, the spacing of the arpeggio, so its repeats fall on the notes that
    // follow.
    const int mallets = score.track(sounds::mallet, 0.45f,
                                    [](Signal& s) { s.echo(60.0f / 92 * 0.5f, 0.3f, 3, 3000); });
    const int pad = score.track(sounds::pad, 0.16f);
    const int bass = score.track(sounds::bass, 0.45f);
    const int shaker = score.track(sounds::shaker, 0.05f);

    // F Dm Bb C | F Am Bb C  (Bb written as A#)
    struct Bar {
        int root;
        std::array<float, 3> chord;
        // One note every half beat, eight to a bar. The bare 70 in the table is the B flat just
        // above A4, and 70 - 12 the one an octave below.
        std::array<float, 8> arp;
    };
    // clang-format off
    const Bar bars[8] = {
        {41, {F4, A4, C5}, {F4, A4, C5, A4, F5, C5, A4, C5}},
        {38, {F4, A4, D5}, {D4, F4, A4, F4, D5, A4, F4, A4}},
        {46, {F4, 70, D5}, {70 - 12, D4, F4, D4, 70, F4, D4, F4}},
        {48, {E4, G4, C5}, {C4, E4, G4, E4, C5, G4, E4, G4}},
        {41, {F4, A4, C5}, {F4, A4, C5, A4, F5, C5, A4, C5}},
        {45, {E4, A4, C5}, {A3, C4, E4, C4, A4, E4, C4, E4}},
        {46, {F4, 70, D5}, {70 - 12, D4, F4, D4, 70, F4, D4, F4}},
        {48, {E4, G4, 70}, {C4, E4, G4, 70, C5, 70, G4, E4}},
    };
    // clang-format on
    for (int b = 0; b < 8; ++b) {
        float at = 4.0f * static_cast<float>(b);
        int i = 0;
        for (float m : bars[b].arp) {
            score.note(mallets, at + 0.5f * static_cast<float>(i), 0.4f, m + 12,
                       i % 2 ? 0.55f : 0.8f);
            ++i;
        }
        // Held for 3.9 of the 4 beats; the pad's release then overlaps the next chord's slow
        // attack, which hides the change.
        for (float m : bars[b].chord) score.note(pad, at, 3.9f, m, 0.8f);
        score.note(bass, at, 1.6f, static_cast<float>(bars[b].root), 0.9f);
        score.note(bass, at + 2.5f, 1.2f, static_cast<float>(bars[b].root), 0.7f);
        // The quarter-beat shift puts the shaker between the mallet notes; s % 3 cycles three
        // noises and starts again in each bar.
        for (int s = 0; s < 8; ++s)
            score.note(shaker, at + 0.5f * static_cast<float>(s) + 0.25f, 0.1f,
                       static_cast<float>(s % 3), 0.6f);
    }
    Signal out = score.render(32);
    finishMusic(out);
    return out;
}

}  // namespace sounds
