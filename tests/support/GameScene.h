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

    // Tests that are about the start of the run itself (the splash, the consent window) set
    // this; the others load as a later load of a run whose consent window was answered.
    bool freshStartUp = false;

    GameScene();
    // Loads the game scene (the store as the test left it) and runs its first frame.
    void load(float frameTime);
    // What every load does first: unless freshStartUp, sets the run and the store up as after
    // the run's first load (asAfterTheFirstLoad).
    void beforeLoad();

    // The scene's level controller, car, road builder, passenger spawner and screen, while
    // loaded (null before).
    static GameManager* gm();
    static TargetWalker* car();
    static GenerateRoad* road();
    static ManSpawner* spawner();
    static GameCanvasControl* hud();
};

// As after the run's first load, with the consent window answered: the start-up splash has
// been shown in this process, and a store that holds no answer yet gets the player's consent
// (a store that holds one keeps it). The scene tests and the window tests start this way, so
// that neither the splash nor the consent window lies over what they look at.
void asAfterTheFirstLoad(eng::Store& store);

}  // namespace test
