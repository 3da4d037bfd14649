/*
 * Sets up a small running world for the traffic tests and moves it forward by hand. The
 * constructor makes the shared objects, and each street function then builds a crossing template,
 * instantiates it and hands the copy the same container and player. No crossing starts its own
 * traffic here: a test asks the crossing or its spawner for vehicles and then steps the world.
 * Vehicles gather under the one container, which is where the two counting functions look.
 */
#include "tests/game/traffic/TrafficFixture.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/car/TargetWalker.h"
#include "game/content/scene/GameManager.h"
#include "game/content/traffic/CrossingBuilder.h"
#include "game/content/traffic/TrafficTemplates.h"
#include "game/control/GameStateManager.h"
#include "game/data/StoreKey.h"
#include "game/level/RoadTemplate.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/CrossingControl.h"
#include "game/traffic/EnemyCarControl.h"

namespace traffictest {

// The seed and the level are set before any object exists, so whatever reads them while being made
// finds the test's values. The player's car is moved away before the first step, so that frame
// runs with the streets empty.
TrafficFixture::TrafficFixture(int level, uint64_t seed) {
    eng::Random::seed(seed);
    store->setInt(StoreKey::CurrentLevel, level);
    gm = world.create("Game Manager")->addComponent<GameManager>();
    container = world.create("EnemyCars");
    cars = trafficcontent::makeTrafficCarTemplates(world);

    playerObject = world.create("Car");
    playerObject->setTag("Car");
    playerObject->addComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
    playerObject->addComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 1.8f});
    player = playerObject->addComponent<TargetWalker>();
    player->Character = true;
    player->Roads = world.create("Roads");
    gm->Car = player;
    removePlayer();
    step();  // first frames: the level controller settles
    GameStateManager::Instance()->nightLight = false;
}

void TrafficFixture::step(int n) {
    // Every tick has the same length, so 50 steps make one second and a run repeats for a given
    // seed.
    for (int i = 0; i < n; ++i) world.tick(kDt);
}

CrossingControl* TrafficFixture::street(float y, bool fixedRate, float rateMin, float rateMax) {
    trafficcontent::CrossingBuilder b(world, "HorizontalCrossing", cars);
    trafficcontent::LaneStyle s;
    s.fixedRate = fixedRate;
    s.rateMin = rateMin;
    s.rateMax = rateMax;
    b.lane({-kReach, y}, {kReach, y}, s);
    eng::GameObject* made = world.instantiate(*b.finish());
    auto* c = made->getComponent<CrossingControl>();
    c->setCrossingParameters(container, player);
    return c;
}

CrossingControl* TrafficFixture::curvedStreet(float y) {
    trafficcontent::CrossingBuilder b(world, "CurvedCrossing", cars);
    // With y = 0 the lane runs 3.6 units right to (-2, 0), bends through (0, 2) and climbs 4 more
    // units to (0, 6).
    b.route({{-kReach, y}, {-2, y}, {0, y + 2}, {0, y + 6}}, {});
    eng::GameObject* made = world.instantiate(*b.finish());
    auto* c = made->getComponent<CrossingControl>();
    c->setCrossingParameters(container, player);
    return c;
}

CrossingControl* TrafficFixture::levelCrossing(eng::GameObject* train) {
    eng::GameObject* piece = world.create("RailRoadUp");
    piece->makeTemplate();
    RoadRailSpot spot;
    spot.rotation = 0;  // the track runs along x
    spot.reach = 6.5f;
    trafficcontent::addLevelCrossing(world, *piece, spot, train);
    eng::GameObject* made = world.instantiate(*piece);
    auto* c = made->getComponent<CrossingControl>();
    c->setCrossingParameters(container, player);
    return c;
}

CarSpawner* TrafficFixture::spawnerOf(CrossingControl* c, size_t i) const {
    // A null crossing or an index past the last spawner gives null, so the caller has to check
    // before using it.
    return c && i < c->CarSpawners.size() ? c->CarSpawners[i].get() : nullptr;
}

void TrafficFixture::placePlayer(eng::Vec2 p) {
    playerObject->setActive(true);
    playerObject->transform().setPosition(p);
}

void TrafficFixture::removePlayer() {
    // The car is moved, not deactivated, so its components stay active and gm->Car stays valid.
    playerObject->transform().setPosition(eng::Vec2{0, -500});
}

EnemyCarControl* TrafficFixture::control(eng::GameObject* car) {
    return car ? car->getComponent<EnemyCarControl>() : nullptr;
}

size_t TrafficFixture::vehicles() const {
    return container->childCount();
}

size_t TrafficFixture::activeVehicles() const {
    size_t n = 0;
    // A vehicle whose destruction has been requested may still be listed as a child, so being
    // active is not enough to count.
    for (eng::GameObject* c : container->children())
        if (c->activeSelf() && !c->destroyRequested()) ++n;
    return n;
}

}  // namespace traffictest
