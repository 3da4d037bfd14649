#pragma once
// One headless attempt at a level played by the autopilot, as `curbside --headless --autopilot
// --level N --levels 1 --seed K` plays it, with the frame's draw list built (into a device that
// draws nothing), and the heap allocations of every whole frame counted: from the start of one
// frame (the autopilot's look and choice included) to the start of the next.
#include <cstdint>
#include <string>
#include <vector>

namespace allocdrive {

struct DriveFrame {
    long allocations = 0;
    // Began a second or more after the level's scene was loaded.
    bool afterFirstSecond = false;
    // The level was being played (the state GAMEING) when the frame began and when it ended.
    bool played = false;
};

struct DriveResult {
    int level = 0;
    int exitCode = -1;
    std::string outcome;  // the attempt report's: "passed", "failed", ...
    // Every frame from the program's first to its last, numbered from 0.
    std::vector<DriveFrame> frames;

    // The frames that must make nothing: after the level's first second, while it was played.
    bool inPlay(long frame) const {
        const DriveFrame& f = frames[static_cast<size_t>(frame)];
        return f.afterFirstSecond && f.played;
    }
    // Frames in play after the level's first second, those of them that allocated, their
    // allocations, and the numbers of the first few that did.
    struct Tally {
        long framesInPlay = 0, allocatingFrames = 0, allocations = 0;
        std::vector<long> firstAllocating;
    };
    Tally tally(size_t firstFew = 8) const;
    // One line a person can act on: the level, its outcome and its tally.
    std::string summary() const;
};

struct CountedDrive {
    // Plays the attempt on a fresh store in a folder of its own (removed after). With
    // `keepStacks`, CountingAllocator keeps the call stacks of the allocations of the frames
    // after the level's first second, marked with the frame's number.
    static DriveResult Run(int level, uint64_t seed, bool keepStacks);
};

}  // namespace allocdrive
