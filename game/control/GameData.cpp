/*
 * Searches the world before creating a manager, and does so again whenever the cached reference is
 * empty, so a deleted manager is replaced on the next call.
 */
#include "game/control/GameData.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/data/GameDataManager.h"

GameDataManager& GameData() {
    static eng::Ref<GameDataManager> cached;
    if (!cached) {
        eng::World& w = eng::world();
        cached = w.findObjectOfType<GameDataManager>(true);
        if (!cached) {
            eng::GameObject* o = w.create("GameDataManager");
            w.dontDestroyOnLoad(o);
            cached = o->addComponent<GameDataManager>();
        }
    }
    return *cached;
}
