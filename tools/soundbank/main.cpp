// soundbank: renders the game's sounds to WAV files for listening, with a line of levels each.
//   soundbank DIR [--engine-seconds S]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/audio/SoundBank.h"
#include "game/sound/recipes/SoundSet.h"
#include "tools/soundbank/EngineDrive.h"
#include "tools/soundbank/WavWriter.h"

namespace {
// Zero has no logarithm, so silence is given as -200; 0.5 gives about -6.
float db(float v) {
    return v > 0 ? 20.0f * std::log10(v) : -200.0f;
}

// Gathers peak, sum and sum of squares in one pass, for the peak level, the mean (dc) and the rms.
// The sums are doubles so that long sounds do not lose small samples to rounding.
void report(const std::string& name, const std::vector<float>& s, double ms) {
    float peak = 0;
    double sum = 0, sq = 0;
    for (float x : s) {
        peak = std::max(peak, std::fabs(x));
        sum += x;
        sq += static_cast<double>(x) * x;
    }
    // With no samples, dividing by 1 gives zeros instead of 0 / 0.
    double n = s.empty() ? 1.0 : static_cast<double>(s.size());
    std::printf(
        "%-16s %7.3f s  peak %6.1f dBFS  rms %6.1f dBFS  dc %+.5f  ends %+.4f %+.4f"
        "  made in %.0f ms\n",
        name.c_str(), static_cast<double>(s.size()) / eng::kSampleRate,
        static_cast<double>(db(peak)),
        static_cast<double>(db(static_cast<float>(std::sqrt(sq / n)))), sum / n,
        s.empty() ? 0.0 : static_cast<double>(s.front()),
        s.empty() ? 0.0 : static_cast<double>(s.back()), ms);
}
}  // namespace

int main(int argc, char** argv) {
    std::string dir;
    float engineSeconds = 60;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--engine-seconds") == 0 && i + 1 < argc) {
            engineSeconds = static_cast<float>(std::atof(argv[++i]));
        } else if (argv[i][0] == '-' || !dir.empty()) {
            // Reached by an unknown option, an --engine-seconds without a value, or a second
            // folder.
            std::fprintf(stderr, "usage: soundbank DIR [--engine-seconds S]\n");
            return 2;
        } else {
            dir = argv[i];
        }
    }
    // Written as a negation so that NaN is refused too; text that is no number reads as 0 and is
    // also refused. The engine drive silences its last second, so it needs more than one.
    if (dir.empty() || !(engineSeconds > 1)) {
        std::fprintf(stderr, "usage: soundbank DIR [--engine-seconds S]\n");
        return 2;
    }
    std::error_code ec;
    // An error here does not end the program; if the folder is missing, the writes below fail and
    // are counted.
    std::filesystem::create_directories(dir, ec);
    sounds::installGameSounds();
    eng::SoundBank& bank = eng::SoundBank::standard();
    int failed = 0;
    // A failed write is counted and the sound's levels are still printed, so one bad file does not
    // stop the others; the count decides the exit code.
    auto save = [&](const std::string& name, const std::vector<float>& samples, double ms) {
        std::string path = (std::filesystem::path(dir) / (name + ".wav")).string();
        if (!soundbank::writeWav(path, samples, eng::kSampleRate)) {
            std::fprintf(stderr, "soundbank: cannot write %s\n", path.c_str());
            ++failed;
        }
        report(name, samples, ms);
    };
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    for (const std::string& name : bank.names()) {
        auto t = Clock::now();
        const std::vector<float>& samples = bank.get(name)->samples();
        // Taken before save, so the time covers getting the samples but not writing the file.
        const double ms = since(t);
        save(name, samples, ms);
    }
    auto t = Clock::now();
    std::vector<float> engine = soundbank::renderEngineDrive(engineSeconds);
    // The argument since(t) is evaluated before save runs, so writing is left out here too.
    save("Engine", engine, since(t));
    return failed ? 1 : 0;
}
