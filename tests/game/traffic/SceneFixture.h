#pragma once
// The real game scene of one level, built headless with a fresh in-memory store and a fixed seed.
#include <cstdint>
#include <memory>

#include "engine/core/World.h"
#include "engine/store/Store.h"

class TargetWalker;
class GenerateRoad;

namespace traffictest {

struct SceneFixture {
    static constexpr float kDt = 0.02f;

    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;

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

    TargetWalker* car() const;
    GenerateRoad* road() const;
    // Play begins (as the start control does).
    void begin();
    void press();
    void lift();
};

}  // namespace traffictest
