#include "tests/support/GameScene.h"

#include "game/car/TargetWalker.h"
#include "game/content/scene/GameManager.h"
#include "game/content/scene/GameScene.h"
#include "game/level/GenerateRoad.h"
#include "game/passengers/ManSpawner.h"
#include "game/ui/level/GameCanvasControl.h"

namespace test {

GameScene::GameScene() {
    scene::registerScenes(world);
}

void GameScene::load(float frameTime) {
    world.loadScene(scene::kGameScene);
    world.tick(frameTime);
}

GameManager* GameScene::gm() {
    return GameManager::Instance.get();
}

TargetWalker* GameScene::car() {
    return GameManager::Instance ? GameManager::Instance->Car.get() : nullptr;
}

GenerateRoad* GameScene::road() {
    return GameManager::Instance ? GameManager::Instance->RG.get() : nullptr;
}

ManSpawner* GameScene::spawner() {
    return GameManager::Instance ? GameManager::Instance->MS.get() : nullptr;
}

GameCanvasControl* GameScene::hud() {
    return GameCanvasControl::Instance.get();
}

}  // namespace test
