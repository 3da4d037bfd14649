// The car's speed law, which the car drives by and the autopilot plays ahead by.
#include "game/car/CarSpeedLaw.h"

#include <gtest/gtest.h>

namespace {

TEST(CarSpeedLaw, HoldingSpeedsUpAndLiftingBrakesWithinTheCarsRange) {
    const CarSpeedLaw law;  // top 20, creep 2, +10/s held, lifted -(2v + 20)/s
    struct Case {
        const char* what;
        float v;
        bool hold;
        float dt;
        float expected;
    } cases[] = {
        {"held from standing", 0, true, 0.1f, 1},
        {"held near the top stops at it", 19.95f, true, 0.02f, 20},
        {"held at the top stays", 20, true, 0.02f, 20},
        {"lifted at speed sheds a share and a constant", 10, false, 0.02f, 10 - 0.02f * 40},
        {"lifted near the creep stops at it", 2.1f, false, 0.02f, 2},
        {"lifted at the creep keeps creeping", 2, false, 0.02f, 2},
        {"standing at a line stays standing", 0, false, 0.02f, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(law.next(c.v, c.hold, c.dt), c.expected) << c.what;
}

}  // namespace
