#pragma once
// A fresh World per test, a shared hook log and a frame helper.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

namespace test {

class WorldTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    void frames(int n = 1, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.tick(dt);
    }
    eng::GameObject* withRecorder(const std::string& name, eng::GameObject* parent = nullptr,
                                  int order = 0) {
        eng::GameObject* o = world.create(name, parent);
        o->addComponent<Recorder>(&log, name, order);
        return o;
    }

    Log log;  // before the world: its teardown still writes here
    eng::World world;
};

}  // namespace test
