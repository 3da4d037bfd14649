#pragma once
// The real game scene for tests: a fresh in-memory store, a world with the game's scenes
// registered, and what tests look at once it is loaded. The fixtures of the scene tests build on
// it with the frame time and the touches their tests drive it with.
#include <memory>

#include "engine/core/World.h"
#include "engine/store/Store.h"

class TargetWalker;
class GenerateRoad;
class ManSpawner;
class GameCanvasControl;
class GameManager;

namespace test {

struct GameScene {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;

    GameScene();
    // Loads the game scene (the store as the test left it) and runs its first frame.
    void load(float frameTime);

    // The scene's level controller, car, road builder, passenger spawner and screen, while
    // loaded (null before).
    static GameManager* gm();
    static TargetWalker* car();
    static GenerateRoad* road();
    static ManSpawner* spawner();
    static GameCanvasControl* hud();
};

}  // namespace test
