/*
 * Registers the game's scenes in a world, prepares the run and its store, then loads the game
 * scene and ticks it once. The accessors read the game's static instances at each call, so their
 * pointers should be fetched again after another load.
 */
#include "tests/support/GameScene.h"

#include "game/car/TargetWalker.h"
#include "game/content/scene/GameManager.h"
#include "game/content/scene/GameScene.h"
#include "game/data/StoreKey.h"
#include "game/level/GenerateRoad.h"
#include "game/passengers/ManSpawner.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/menus/CanvasSplash.h"

namespace test {

GameScene::GameScene() {
    scene::registerScenes(world);
}

void asAfterTheFirstLoad(eng::Store& store) {
    CanvasSplash::isGameLoaded = true;
    // The key's presence decides, not its value, so a stored refusal is kept too.
    if (store.hasKey(StoreKey::hasConsentTaken)) return;
    store.setInt(StoreKey::hasConsentTaken, 1);
    store.setInt(StoreKey::isGDPRVerified, 1);
    store.setInt(StoreKey::isPersonalizedContentallowed, 1);
}

void GameScene::beforeLoad() {
    if (!freshStartUp) asAfterTheFirstLoad(*store);
}

void GameScene::load(float frameTime) {
    // Must come before loadScene, so that the scene starts with the flag and the store already
    // set.
    beforeLoad();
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
