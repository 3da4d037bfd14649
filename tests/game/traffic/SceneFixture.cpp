#include "tests/game/traffic/SceneFixture.h"

#include "engine/core/Random.h"
#include "game/car/TargetWalker.h"
#include "game/content/scene/GameManager.h"
#include "game/content/scene/GameScene.h"
#include "game/data/StoreKey.h"
#include "game/level/GenerateRoad.h"
#include "game/ui/level/GameCanvasControl.h"

namespace traffictest {

SceneFixture::SceneFixture(int level, uint64_t seed) {
    eng::Random::seed(seed);
    store->setInt(StoreKey::CurrentLevel, level);
    scene::registerScenes(world);
    world.loadScene(scene::kGameScene);
    step();
}

void SceneFixture::step(int n) {
    for (int i = 0; i < n; ++i) world.tick(kDt);
}

TargetWalker* SceneFixture::car() const {
    return GameManager::Instance ? GameManager::Instance->Car.get() : nullptr;
}

GenerateRoad* SceneFixture::road() const {
    return GameManager::Instance ? GameManager::Instance->RG.get() : nullptr;
}

void SceneFixture::begin() {
    GameCanvasControl::Instance->HideCityPanel();
    step();
}
void SceneFixture::press() {
    GameCanvasControl::Instance->TouchDetected();
}
void SceneFixture::lift() {
    GameCanvasControl::Instance->NotTouching();
}

}  // namespace traffictest
