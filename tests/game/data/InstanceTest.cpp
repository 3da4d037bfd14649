// The data service is one instance for the whole run, kept across reloads of the game scene.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/data/GameDataManager.h"

namespace {

TEST(GameDataManagerInstance, OneControllerKeptAcrossSceneLoads) {
    eng::World world;
    world.registerScene(1, [](eng::World&) {});
    world.loadScene(1);
    GameDataManager* dm = GameDataManager::Instance();
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(GameDataManager::Instance(), dm);
    EXPECT_EQ(dm->gameObject().name, "Controller");
    dm->levelsData.resize(3);

    world.loadScene(1);
    world.tick(1.0f / 60);
    EXPECT_EQ(GameDataManager::Instance(), dm);
    EXPECT_EQ(GameDataManager::Instance()->levelsData.size(), 3u);
}

}  // namespace
