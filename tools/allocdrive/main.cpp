// Counts the heap allocations of real drives: levels played by the autopilot headless, as the
// program plays them, every whole frame counted, and names the code that made them.
//
//   alloc_drive [--level N]... [--seed K] [--sites G] [--lines L]
//       plays each level given (1, 20 and 60 unless told) once with seed K (1) and prints, per
//       level, its outcome and the allocations of the frames in play after its first second
//       (how many, in how many frames, the first frames' numbers). With --sites it also prints
//       the G call stacks that made the most of them (L calls of each, 12 unless told); the dev
//       build names functions, files and lines. Exits 0 when no such frame allocated and every
//       level was passed.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/allocdrive/AllocationSites.h"
#include "tools/allocdrive/CountedDrive.h"

int main(int argc, char** argv) {
    std::vector<int> levels;
    uint64_t seed = 1;
    int sites = 0, lines = 12;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--level" && hasValue) {
            levels.push_back(std::atoi(argv[++i]));
        } else if (a == "--seed" && hasValue) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--sites" && hasValue) {
            sites = std::atoi(argv[++i]);
        } else if (a == "--lines" && hasValue) {
            lines = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: alloc_drive [--level N]... [--seed K] [--sites G] [--lines L]\n");
            return 2;
        }
    }
    if (levels.empty()) levels = {1, 20, 60};
    bool clean = true;
    for (int level : levels) {
        const allocdrive::DriveResult r = allocdrive::CountedDrive::Run(level, seed, sites > 0);
        std::printf("%s\n", r.summary().c_str());
        clean = clean && r.outcome == "passed" && r.tally().allocations == 0;
        if (sites > 0 && r.tally().allocations > 0)
            std::printf("%s\n", allocdrive::AllocationSites::Describe(
                                    [&r](long f) { return r.inPlay(f); }, sites, lines)
                                    .c_str());
        std::fflush(stdout);
    }
    return clean ? 0 : 1;
}
