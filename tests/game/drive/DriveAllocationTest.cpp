// Levels 1, 20 and 60 played by the autopilot headless as the program plays them (the real
// scene, the draw list built every frame), the heap allocations of every whole frame counted on
// every thread: no frame allocates once the level has been played for a second, up to its end.
// On a failure it names the frames and the code that allocated (tools/allocdrive's alloc_drive
// prints the same for any level).
#include <gtest/gtest.h>

#include "tools/allocdrive/AllocationSites.h"
#include "tools/allocdrive/CountedDrive.h"

namespace {

using allocdrive::CountedDrive;
using allocdrive::DriveResult;

class DriveAllocations : public testing::TestWithParam<int> {};

TEST_P(DriveAllocations, NoFrameAllocatesAfterTheLevelsFirstSecondWhileItIsPlayed) {
    const DriveResult r = CountedDrive::Run(GetParam(), 1, /*keepStacks=*/true);
    ASSERT_EQ(r.exitCode, 0) << r.summary();
    const DriveResult::Tally t = r.tally();
    // The frames counted are real play: the level is played from its first second on, without
    // a break, until it is passed.
    long first = -1, last = -1;
    for (long i = 0; i < static_cast<long>(r.frames.size()); ++i) {
        if (!r.inPlay(i)) continue;
        if (first < 0) first = i;
        last = i;
    }
    ASSERT_GE(first, 0) << "the level was never played after its first second: " << r.summary();
    EXPECT_EQ(t.framesInPlay, last - first + 1)
        << "the level stopped being played and went on again: " << r.summary();
    EXPECT_GT(t.framesInPlay, 5 * 60) << r.summary();
    EXPECT_EQ(r.outcome, "passed") << r.summary();
    EXPECT_EQ(t.allocations, 0) << r.summary() << "\n"
                                << allocdrive::AllocationSites::Describe(
                                       [&r](long f) { return r.inPlay(f); }, 10, 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, DriveAllocations, testing::Values(1, 20, 60),
                         [](const testing::TestParamInfo<int>& p) {
                             return "level" + std::to_string(p.param);
                         });

}  // namespace
