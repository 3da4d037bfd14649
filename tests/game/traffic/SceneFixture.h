#pragma once
// The real game scene (test::GameScene) of one level, with a fixed seed, run in physics steps.
#include <cstdint>

#include "tests/support/GameScene.h"

namespace traffictest {

struct SceneFixture : test::GameScene {
    static constexpr float kDt = 0.02f;

    explicit SceneFixture(int level, uint64_t seed = 7);

    void step(int n = 1);
    template <class F>
    bool stepUntil(F&& done, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // Play begins (as the start control does).
    void begin();
    void press();
    void lift();
};

}  // namespace traffictest
