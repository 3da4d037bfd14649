#pragma once
// The real game scene (test::GameScene) as a GoogleTest fixture: a seeded random draw, frames of
// 1/60 s and a finger the test puts down and lifts in canvas units.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/car/TargetWalker.h"
#include "game/content/scene/GameManager.h"
#include "game/content/scene/GameScene.h"
#include "game/control/GameStateManager.h"
#include "game/control/InputReplay.h"
#include "game/ui/level/GameCanvasControl.h"
#include "tests/support/GameScene.h"

class GameSceneFixture : public ::testing::Test, protected test::GameScene {
  protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr eng::Vec2 kScreen{540, 960};

    void SetUp() override {
        eng::Random::seed(seed);
        eng::Input::reset();
        eng::Input::setScreenSize(kScreen);
    }
    void TearDown() override { eng::Input::reset(); }

    // Loads the game scene (the store as the test left it) and runs its first frame.
    void load() {
        beforeLoad();
        world.loadScene(scene::kGameScene);
        frame();
    }
    void frame() {
        world.tick(kFrame);
        eng::Input::endFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    // Runs until the condition holds or the time runs out; true when it held.
    template <class Pred>
    bool runUntil(Pred done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    void press(eng::Vec2 canvas = {540, 960}) {
        eng::Input::pointerDown(0, InputReplay::canvasToPixel(canvas, kScreen));
    }
    void lift() { eng::Input::pointerUp(0, eng::Input::lastPointer()); }

    static GameManager& gm() { return *test::GameScene::gm(); }
    static GameCanvasControl& hud() { return *test::GameScene::hud(); }
    static TargetWalker& car() { return *test::GameScene::car(); }
    static GAMESTATE state() { return GameStateManager::Instance()->eGameSate; }

    uint64_t seed = 20261222;
};
