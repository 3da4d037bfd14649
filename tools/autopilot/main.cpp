// The autopilot's tool.
//
//   autopilot play [--from N] [--to M] [--tries K] [--data-dir DIR] [--report FILE]
//       plays levels N to M (1 to 60) in order on one store (a fresh one unless DIR is given),
//       each until it is passed or K attempts (3) have been made, the k-th with seed k; prints one
//       line per level (with the wall time its attempts took) and the total wall time, and exits
//       0 when every level was passed.
//   autopilot times [--write] [--from N] [--to M]
//       drives every level row's road clean (held throughout, nothing in the way) and prints the
//       time a good drive takes and the level time that makes it 60 % of it; --write puts those
//       times into assets/config/level.json (its "time" values only).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/GameRun.h"
#include "game/data/AttemptReport.h"
#include "game/data/GameOptions.h"
#include "tools/autopilot/CleanDrive.h"

namespace fs = std::filesystem;

namespace {

constexpr float kCleanShare = 0.6f;  // a clean drive takes this share of the level time

struct Args {
    std::string mode;
    int from = 1, to = 60, tries = 3;
    bool write = false;
    std::string dataDir, report;
};

bool parse(int argc, char** argv, Args& a) {
    if (argc < 2) return false;
    a.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string s = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (s == "--write") {
            a.write = true;
        } else if (s == "--from" && next(v)) {
            a.from = std::atoi(v.c_str());
        } else if (s == "--to" && next(v)) {
            a.to = std::atoi(v.c_str());
        } else if (s == "--tries" && next(v)) {
            a.tries = std::atoi(v.c_str());
        } else if (s == "--data-dir" && next(v)) {
            a.dataDir = v;
        } else if (s == "--report" && next(v)) {
            a.report = v;
        } else {
            return false;
        }
    }
    return (a.mode == "play" || a.mode == "times") && a.from >= 1 && a.to >= a.from && a.tries >= 1;
}

fs::path freshFolder(const char* what) {
    std::string tmpl =
        (fs::temp_directory_path() / (std::string("curbside-") + what + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return tmpl;
}

int play(const Args& a) {
    const bool own = a.dataDir.empty();
    const fs::path folder = own ? freshFolder("autopilot") : fs::path(a.dataDir);
    const std::string report = (folder / "attempt.jsonl").string();
    std::ofstream all;
    if (!a.report.empty()) all.open(a.report, std::ios::trunc);
    int failed = 0;
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    for (int n = a.from; n <= a.to; ++n) {
        const auto levelBegan = Clock::now();
        std::string line;
        bool passed = false;
        int tries = 0;
        for (int k = 1; k <= a.tries && !passed; ++k) {
            GameOptions o = GameRun::AutopilotAttempt(folder.string(), n, static_cast<uint64_t>(k));
            o.report = report;
            if (GameRun::Play(o) != 0) break;
            ++tries;
            std::ifstream in(report);
            std::getline(in, line);
            passed = line.find("\"outcome\":\"passed\"") != std::string::npos;
            if (all) all << line << '\n';
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - levelBegan).count();
        std::printf("level %2d: %s after %d attempt(s) in %.3f s  %s\n", n,
                    passed ? "passed" : "FAILED", tries, seconds, line.c_str());
        std::fflush(stdout);
        failed += !passed;
    }
    if (own) fs::remove_all(folder);
    std::printf("%d of %d levels passed in %.3f s\n", a.to - a.from + 1 - failed, a.to - a.from + 1,
                std::chrono::duration<double>(Clock::now() - began).count());
    return failed == 0 ? 0 : 1;
}

// Rewrites the "time" of the rows whose level number has a new time; everything else stays
// byte for byte.
bool writeTimes(const std::vector<std::pair<int, int>>& times) {
    const auto path = eng::Assets::resolve("config/level", ".json");
    if (!path) return false;
    std::ifstream in(*path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    for (const auto& [level, seconds] : times) {
        // The row's opening up to its time value, then the value itself.
        const std::regex row("\\{\\s*\"level\"\\s*:\\s*" + std::to_string(level) +
                             "\\s*,[^}]*?\"time\"\\s*:\\s*([0-9.]+)");
        std::smatch m;
        if (!std::regex_search(text, m, row)) return false;
        const auto at = static_cast<size_t>(m.position(1));
        text.replace(at, static_cast<size_t>(m.length(1)), std::to_string(seconds));
    }
    std::ofstream out(*path, std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

int times(const Args& a) {
    std::vector<std::pair<int, int>> found;
    int failed = 0;
    for (int n = a.from; n <= a.to; ++n) {
        const fs::path folder = freshFolder("times");
        const CleanDriveResult r = CleanDrive(n, folder);
        fs::remove_all(folder);
        if (!r.finished) {
            std::printf("level %3d: the clean drive did not finish\n", n);
            ++failed;
            continue;
        }
        const int t = static_cast<int>(std::lround(r.seconds / kCleanShare));
        std::printf("level %3d: clean drive %6.2f s  ->  time %d\n", n, r.seconds, t);
        std::fflush(stdout);
        found.emplace_back(n, t);
    }
    if (a.write && !writeTimes(found)) {
        std::fprintf(stderr, "autopilot: cannot write the level table\n");
        return 1;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parse(argc, argv, a)) {
        std::fprintf(stderr,
                     "usage: autopilot play [--from N] [--to M] [--tries K] [--data-dir DIR] "
                     "[--report FILE]\n"
                     "       autopilot times [--write] [--from N] [--to M]\n");
        return 2;
    }
    return a.mode == "play" ? play(a) : times(a);
}
