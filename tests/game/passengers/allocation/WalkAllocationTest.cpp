// Walking people allocate nothing per frame: the crossing's walkers between its events and a
// passenger on the way to the car, walk animation included. Counts every operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/content/passengers/PassengerTemplates.h"
#include "game/level/RoadTemplate.h"
#include "game/passengers/Pedestrian.h"
#include "tests/game/passengers/PassengerFixture.h"
#include "tests/support/CountingNew.h"

namespace {
auto& g_counting = testalloc::counting;
auto& g_allocations = testalloc::allocations;
}  // namespace

namespace {

long countedOver(int frames, eng::World& world, float dt) {
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < frames; ++i) world.tick(dt);
    g_counting = false;
    return g_allocations.load();
}

// One crossing's walkers, across a road 3 units wide, in a world of their own.
struct CrossingWalkers {
    static constexpr float kDt = 0.02f;
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;
    eng::GameObject* group = nullptr;

    CrossingWalkers() {
        group = world.create("Pedestrian", world.create("Road"));
        RoadPedestrianSpot spot;
        spot.from = {-1.54f, 0, 0};
        spot.to = {1.54f, 0, 0};
        passengercontent::addPedestrians(world, *group, spot);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.tick(kDt);
    }
    long countedOver(int frames) { return ::countedOver(frames, world, kDt); }
};

}  // namespace

TEST(PeopleAllocations, CrossingWalkersAllocateNothingWhileTheyWalk) {
    CrossingWalkers c;
    // Two whole cycles warm the pools, then into the third walk: 20.5 s.
    c.run(1025);
    auto* ped = c.group->getComponent<Pedestrian>();
    ASSERT_TRUE(ped->walking);
    // 20.5 s to 22.5 s: moving and animating, with nothing starting or ending.
    EXPECT_EQ(c.countedOver(100), 0);
    EXPECT_TRUE(ped->walking);
}

TEST(PeopleAllocations, CrossingWalkersAllocateNothingOverAWholeCycleItsStartAndEndIncluded) {
    CrossingWalkers c;
    // Two whole cycles warm the pools (12 s), then the third one: the walkers fade in, walk, stop
    // and fade out.
    c.run(600);
    const int cycle = static_cast<int>(Pedestrian::kCycle / CrossingWalkers::kDt);
    EXPECT_EQ(c.countedOver(cycle), 0);
    EXPECT_FALSE(c.group->getComponent<Pedestrian>()->walking);
}

TEST(PeopleAllocations, APassengerWalkingToTheCarAllocatesNothing) {
    passengertest::PassengerFixture f("的士", 2);
    // The first ride grows every pool; the second passenger's walk is then counted.
    f.serve(0);
    f.step(150);  // the first bubble and cash label have finished animating
    f.stopAtPickUp(1);
    f.step(2);
    EXPECT_EQ(countedOver(15, f.world, passengertest::kDt), 0);
    EXPECT_TRUE(f.man(1)->walking);
    EXPECT_FALSE(f.man(1)->PickedByCar);
}
