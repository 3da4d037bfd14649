/*
 * Sets up a small world in which the road builder can lay a whole level. The constructor makes
 * templates, fills the builder's lists, instantiates the live objects and only then links them to
 * each other. A test then calls build, which goes through the layout table, or lay, which hands
 * the builder lists of its own. Afterwards pieces and labels are read back as the children of the
 * builder and of the location generator.
 */
#include "tests/game/level/RoadBuilderFixture.h"

#include <cstdlib>

#include "engine/core/Random.h"
#include "game/content/roads/RoadContent.h"
#include "game/content/roads/RoadTemplateBuilder.h"
#include "game/data/GameDataManager.h"
#include "game/level/GenerateRoad.h"
#include "game/level/LastDestinationControl.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LocationControl.h"
#include "game/level/LocationGenerator.h"
#include "game/passengers/ManSpawner.h"
#include "game/traffic/CrossingControl.h"
#include "game/ui/level/GameCanvasControl.h"

namespace roadtest {

namespace {

// A bare crossing template with an empty car spawner list and only a sign, which keeps traffic out
// of the road tests.
eng::GameObject* plainCrossing(eng::World& world, const std::string& name) {
    eng::GameObject* root = world.create(name);
    root->makeTemplate();
    auto* control = root->addComponent<CrossingControl>();
    control->CarSpawners.clear();
    control->Sign = world.create("Sign", root);
    return root;
}

// Makes a live copy under a fixed name, so that container can find it by that name.
template <class T>
T* make(eng::World& world, eng::GameObject* tpl, const char* name) {
    eng::GameObject* o = world.instantiate(*tpl);
    o->name = name;
    return o->getComponent<T>();
}

}  // namespace

RoadBuilderFixture::RoadBuilderFixture(uint64_t seed) {
    // Seeding comes before anything is made, so random choices during construction are repeatable
    // too.
    eng::Random::seed(seed);
    eng::World::ConstructionScope scope(world);
    GameDataManager::Instance()->DecodeLevelData();

    hud = world.create("HUD")->addComponent<GameCanvasControl>();

    eng::GameObject* builderTpl = world.create("Roads");
    builderTpl->makeTemplate();
    auto* gr = builderTpl->addComponent<GenerateRoad>();
    // This list and the others below are cleared before filling, so that a template's position in
    // the list is its code or index.
    gr->Roads.clear();
    for (eng::GameObject* t : RoadTemplateBuilder::build(world, RoadTemplateBuilder::catalog()))
        gr->Roads.push_back(t);
    gr->pickUpLines.clear();
    for (eng::GameObject* t : roadcontent::makePickUpLineTemplates(world))
        gr->pickUpLines.push_back(t);
    gr->DropLines.clear();
    for (eng::GameObject* t : roadcontent::makeDropLineTemplates(world)) gr->DropLines.push_back(t);
    for (const char* b : {"places/buildings/london/building1", "places/buildings/london/building2"})
        gr->NormalBuilding.push_back(eng::Sprite::load(b));
    gr->LocationPoint =
        roadcontent::makeLocationLabelTemplate(world)->getComponent<LocationControl>();
    gr->crossings.clear();
    // The index goes into the name for crossingTemplateOf to read back. The trailing space ends
    // the number before anything appended to a copy's name.
    for (int k = 0; k < 43; ++k)
        gr->crossings.push_back(plainCrossing(world, "Crossing " + std::to_string(k) + " "));
    gr->Decos.clear();
    for (int k = 0; k < 5; ++k) {
        eng::GameObject* deco = plainCrossing(world, "Deco " + std::to_string(k));
        // Only the last of the five keeps its CrossingControl; the first four are plain
        // decoration.
        if (k < 4) world.destroy(deco->getComponent<CrossingControl>());
        gr->Decos.push_back(deco);
    }

    eng::GameObject* tableTpl = roadcontent::makeLevelGeneratorTemplate(world);
    eng::GameObject* spawnerTpl = world.create("Man Spawner");
    spawnerTpl->makeTemplate();
    spawnerTpl->addComponent<ManSpawner>();

    // Live copies are made only now, because they take over the lists filled in on the templates
    // above.
    table = make<LevelGenerator>(world, tableTpl, "Level Generator");
    builder = make<GenerateRoad>(world, builderTpl, "Roads");
    spawner = make<ManSpawner>(world, spawnerTpl, "Man Spawner");
    last = make<LastDestinationControl>(world, roadcontent::makeLastDestinationTemplate(world),
                                        "Last Destination");
    places = make<LocationGenerator>(world, roadcontent::makeLocationGeneratorTemplate(world),
                                     "Location Generator");
    finish = roadcontent::makeFinish(world);

    // The links go between live copies, and table and builder point at each other, so all of them
    // must exist first.
    table->GR = builder;
    builder->LG = table;
    builder->GCC = hud;
    builder->MS = spawner;
    builder->LDC = last;
    builder->LoGe = places;
    spawner->GCC = hud;
    spawner->LDC = last;
}

// Overwrites both the city and the ordinary lists, so the ending is the same whichever one the
// destination picks. It has to be called before the road is laid.
void RoadBuilderFixture::forceEnding(int32_t placementType) {
    for (auto& p : last->PlacementType) p = placementType;
    for (auto& p : last->NormalPlacementType) p = placementType;
}

void RoadBuilderFixture::build(int32_t level) {
    table->generateRoadMap(level);
}

// Bypasses the layout table: the lists are written straight into the generator, and the level
// number is stored before the builder runs.
void RoadBuilderFixture::lay(const std::vector<int32_t>& codes,
                             const std::vector<int32_t>& crossings, int32_t storedLevel) {
    store->setInt("CurrentLevel", storedLevel);
    table->RoadType = codes;
    table->crossingIndex = crossings;
    builder->DrawRoad();
}

// Advances in steps of 0.02 s, so any positive time runs at least one frame.
void RoadBuilderFixture::tick(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) world.tick(0.02f);
}

eng::GameObject* RoadBuilderFixture::container(const char* name) const {
    return world.find(name);
}

std::vector<eng::GameObject*> RoadBuilderFixture::pieces() const {
    return builder->gameObject().children();
}

std::vector<eng::GameObject*> RoadBuilderFixture::labels() const {
    return places->gameObject().children();
}

// Skips the nine characters of "Crossing " and reads digits up to the space, so "Crossing 12 "
// gives 12. The name must begin with that prefix; without digits after it the result is 0, the
// same as for the first template.
int RoadBuilderFixture::crossingTemplateOf(const eng::GameObject& crossing) {
    return std::atoi(crossing.name.c_str() + std::string("Crossing ").size());
}

}  // namespace roadtest
