#pragma once
// A game scene cut down to what lays a level: a fresh world and store, the real road, line,
// label and destination templates, plain crossing and decoration templates (a CrossingControl
// with a sign, named after their index), the HUD, the passenger spawner, the last destination,
// the location generator and the finish, wired the way the level controller wires them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/Store.h"

class GameCanvasControl;
class GenerateRoad;
class LastDestinationControl;
class LevelGenerator;
class LocationGenerator;
class ManSpawner;

namespace roadtest {

struct RoadBuilderFixture {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;
    GameCanvasControl* hud = nullptr;
    LevelGenerator* table = nullptr;
    GenerateRoad* builder = nullptr;
    ManSpawner* spawner = nullptr;
    LastDestinationControl* last = nullptr;
    LocationGenerator* places = nullptr;
    eng::GameObject* finish = nullptr;

    explicit RoadBuilderFixture(uint64_t seed = 1);

    // Every ending of both kinds of last destination becomes `placementType`.
    void forceEnding(int32_t placementType);
    // Builds a level as the level controller does.
    void build(int32_t level);
    // Lays the given lists as if the table had copied them (stored level `storedLevel`).
    void lay(const std::vector<int32_t>& codes, const std::vector<int32_t>& crossings,
             int32_t storedLevel = 1);
    void tick(float seconds);

    eng::GameObject* container(const char* name) const;
    std::vector<eng::GameObject*> pieces() const;
    std::vector<eng::GameObject*> labels() const;
    // The crossing template index an object laid under "Crossings" was made from.
    static int crossingTemplateOf(const eng::GameObject& crossing);
};

}  // namespace roadtest
