// Sound costs: the engine synthesiser on the audio thread (one device buffer of 1024 frames must
// take far less than its 23 ms of playing time), and making the sound set at start-up.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/EngineSynth.h"
#include "engine/audio/SoundBank.h"
#include "game/sound/recipes/SoundSet.h"

namespace {

void EngineSynthBuffer(benchmark::State& state) {
    eng::EngineSynth synth;
    std::vector<float> buffer(1024);
    int rpm = 900;
    for (auto _ : state) {
        rpm = rpm >= 7000 ? 900 : rpm + 50;  // moving revs: the filters are recomputed
        synth.set(rpm, 1.2f, 0.8f);
        synth.render(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    // CPU seconds per second of sound made (1024 frames play for 1024 / 44100 s).
    state.counters["cpu_per_sound_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1024.0 / eng::kSampleRate,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EngineSynthBuffer);

void MakeSoundSet(benchmark::State& state) {
    for (auto _ : state) {
        eng::SoundBank bank;
        sounds::addGameSounds(bank);
        bank.buildAll();
        benchmark::DoNotOptimize(bank.get("Music").get());
    }
}
// Start-up with a device: every clip, several made at once (wall-clock time).
BENCHMARK(MakeSoundSet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void MakeEffectsOnly(benchmark::State& state) {
    for (auto _ : state) {
        eng::SoundBank bank;
        sounds::addGameSounds(bank);
        for (const std::string& n : bank.names())
            if (n.rfind("Music", 0) != 0) benchmark::DoNotOptimize(bank.get(n).get());
    }
}
// Every effect one after another on one thread (what a headless run asks for at most).
BENCHMARK(MakeEffectsOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
