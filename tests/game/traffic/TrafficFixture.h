#pragma once
// A small hand-built street for the traffic: a fresh world and store at a given level, a level
// controller (for the wreck bookkeeping), a player's car standing where a test puts it, and
// crossings made by hand with the game's own traffic-car templates.
//
//   street(y): a crossing with one spawner at (-5.6, y) heading right and a destroyer at
//              (5.6, y); the player's road would run up x = 0.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/Store.h"

class CarSpawner;
class CrossingControl;
class EnemyCarControl;
class GameManager;
class TargetWalker;
class TrainSpwaner;

namespace traffictest {

inline constexpr float kDt = 0.02f;
inline constexpr float kReach = 5.6f;

struct TrafficFixture {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;
    GameManager* gm = nullptr;
    eng::GameObject* container = nullptr;
    std::vector<eng::GameObject*> cars;  // the game's traffic-car templates
    eng::GameObject* playerObject = nullptr;
    TargetWalker* player = nullptr;

    explicit TrafficFixture(int level = 1, uint64_t seed = 11);

    void step(int n = 1);
    void seconds(float s) { step(static_cast<int>(s / kDt + 0.5f)); }
    template <class F>
    bool stepUntil(F&& done, int limit = 2000) {
        for (int i = 0; i < limit && !done(); ++i) step();
        return done();
    }

    // A crossing of one lane from (-reach, y) to (reach, y), heading right.
    CrossingControl* street(float y = 0, bool fixedRate = false, float rateMin = 1.6f,
                            float rateMax = 2.6f);
    CarSpawner* spawnerOf(CrossingControl* c, size_t i = 0) const;
    // A lane that curves: from (-reach, y) right, then up at x = 0 to (0, y + 6).
    CrossingControl* curvedStreet(float y = 0);
    // A level crossing at the origin with its track along x; trains come from +x.
    CrossingControl* levelCrossing(eng::GameObject* train);

    // Puts the player's car (a kinematic box tagged "Car") at p, or takes it off the street.
    void placePlayer(eng::Vec2 p);
    void removePlayer();

    static EnemyCarControl* control(eng::GameObject* car);
    // Traffic vehicles alive under the container (active or waiting in a pool).
    size_t vehicles() const;
    size_t activeVehicles() const;
};

}  // namespace traffictest
