#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "game/car/TargetWalker.h"
#include "game/content/passengers/PassengerTemplates.h"
#include "game/control/GameStateManager.h"
#include "game/level/RoadTemplate.h"
#include "game/passengers/Pedestrian.h"
#include "game/passengers/SpriteAnimator.h"

namespace {

constexpr float kDt = 0.02f;

// A crossing as the road content makes it: the group under a road piece turned `turn` degrees,
// its walkers crossing the road from x = -1.54 to x = 1.54 of the zebra.
struct CrossingFixture {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;
    eng::GameObject* piece = world.create("StraightRoad");
    eng::GameObject* group = world.create("Pedestrian", piece);
    Pedestrian* ped = nullptr;
    int frames = 0;

    explicit CrossingFixture(bool night = false, float turn = 0) {
        GameStateManager::Instance()->nightLight = night;
        piece->transform().setRotation(turn);
        RoadPedestrianSpot spot;
        spot.position = {0, 0, 0};
        spot.from = {-1.54f, 0, 0};
        spot.to = {1.54f, 0, 0};
        passengercontent::addPedestrians(world, *group, spot);
        ped = group->getComponent<Pedestrian>();
        group->setActive(false);  // as laid: the road builder switches it on
        group->setActive(true);
        step();
    }
    // Runs until `seconds` after the group's first frame.
    void until(float seconds) {
        while (static_cast<float>(frames) * kDt < seconds - 1e-4f) step();
    }
    void step() {
        world.tick(kDt);
        ++frames;
    }
    eng::GameObject* walker(int i) const { return ped->pedestrian[static_cast<size_t>(i)].get(); }
    eng::Vec2 local(int i) const { return walker(i)->transform().localPosition().xy(); }
    float alpha(int i) const { return walker(i)->getComponent<eng::SpriteRenderer>()->color.a; }
};

}  // namespace

TEST(PedestrianContent, WalkersAreTaggedChildrenOfTheGroupWithTargetsAndALamp) {
    CrossingFixture f;
    ASSERT_NE(f.ped, nullptr);
    ASSERT_EQ(f.ped->pedestrian.size(), 2u);
    ASSERT_EQ(f.ped->targetPos.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* w = f.walker(i);
        EXPECT_EQ(w->tag(), "Pedestrian");
        // The car's handler takes the crossing from the zone's parent.
        EXPECT_EQ(w->parent(), f.group);
        auto* box = w->getComponent<eng::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_NE(w->getComponent<SpriteAnimator>(), nullptr);
        EXPECT_EQ(f.alpha(i), 0);  // hidden until the first walk
        // Start and target lie on opposite kerbs, 3.08 apart.
        eng::Vec2 target =
            f.ped->targetPos[static_cast<size_t>(i)]->transform().localPosition().xy();
        EXPECT_NEAR(std::fabs(f.local(i).x), 1.54f, 1e-5f);
        EXPECT_NEAR(eng::Vec2::distance(f.local(i), target), 3.08f, 1e-5f);
    }
    // The two walkers go opposite ways.
    EXPECT_LT(f.local(0).x * f.local(1).x, 0);
    ASSERT_TRUE(f.ped->roadLight);
    EXPECT_FALSE(f.ped->roadLight->activeSelf());
}

TEST(PedestrianContent, TheLampIsLitOnlyAtNight) {
    CrossingFixture day(false);
    EXPECT_FALSE(day.ped->roadLight->activeInHierarchy());
    CrossingFixture night(true);
    EXPECT_TRUE(night.ped->roadLight->activeInHierarchy());
}

TEST(PedestrianGroup, EverySixSecondsFadeInWaitWalkThreeUnitsFadeOutAndGoBack) {
    CrossingFixture f(false, 90);  // under a turned piece: the walk follows the zebra, not the axes
    const eng::Vec3 home = f.walker(0)->transform().position();
    f.until(5.9f);
    EXPECT_FALSE(f.ped->walking);
    EXPECT_EQ(f.alpha(0), 0);
    EXPECT_EQ(f.walker(0)->transform().position(), home);

    f.until(6.3f);  // faded in, still at the kerb
    EXPECT_TRUE(f.ped->walking);
    EXPECT_FLOAT_EQ(f.alpha(0), 1);
    EXPECT_EQ(f.walker(0)->transform().position(), home);

    f.until(8.0f);  // starts off at 8 s
    f.until(9.0f);
    EXPECT_NEAR(f.local(0).x - (-1.54f), 1.0f, 0.06f);
    EXPECT_NEAR(f.local(0).y, -0.18f, 1e-4f);  // straight across, in its lane
    EXPECT_TRUE(f.walker(0)->getComponent<SpriteAnimator>()->PlayWalkAnimation);

    f.until(11.1f);  // walking was cleared at 11 s: three units covered
    EXPECT_FALSE(f.ped->walking);
    EXPECT_NEAR(f.local(0).x, -1.54f + 3.0f, 0.06f);
    EXPECT_LT(f.alpha(0), 1);
    EXPECT_FALSE(f.walker(0)->getComponent<SpriteAnimator>()->PlayWalkAnimation);

    f.until(11.4f);  // faded out and back at the start
    EXPECT_EQ(f.alpha(0), 0);
    EXPECT_NEAR(eng::Vec3::distance(f.walker(0)->transform().position(), home), 0, 1e-5f);

    f.until(12.3f);  // the next cycle
    EXPECT_TRUE(f.ped->walking);
    EXPECT_FLOAT_EQ(f.alpha(0), 1);
}

TEST(PedestrianGroup, AWalkerWithANearerTargetWaitsOnItUntilWalkingEnds) {
    CrossingFixture f;
    eng::GameObject* target = f.ped->targetPos[0].get();
    target->transform().setLocalPosition(eng::Vec2{-0.54f, -0.18f});  // one unit away
    f.until(10.0f);
    EXPECT_TRUE(f.ped->walking);
    EXPECT_NEAR(eng::Vec2::distance(f.local(0), {-0.54f, -0.18f}), 0, 1e-5f);
    f.until(10.9f);
    EXPECT_NEAR(eng::Vec2::distance(f.local(0), {-0.54f, -0.18f}), 0, 1e-5f);
    f.until(11.4f);
    EXPECT_NEAR(f.local(0).x, -1.54f, 1e-5f);
}

TEST(PedestrianGroup, ACarOnTheZebraIsWreckedWhenTheWalkersReachItNotBefore) {
    CrossingFixture f;
    eng::GameObject* carObject = f.world.create("Car");
    carObject->setTag("Car");
    carObject->addComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
    carObject->addComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 1.8f});
    auto* car = carObject->addComponent<TargetWalker>();
    car->Character = true;
    car->Roads = f.world.create("Roads");
    carObject->transform().setPosition(eng::Vec2{0, 0});
    f.until(8.5f);  // the walkers wait, hidden, on the kerbs beside it
    EXPECT_FALSE(car->GameOver);
    f.until(9.6f);  // 0.6 from the car's side: the boxes meet
    EXPECT_TRUE(car->GameOver);
}

TEST(PedestrianGroup, SwitchedOffItStopsWalking) {
    CrossingFixture f;
    f.until(9.0f);
    const eng::Vec2 at = f.local(0);
    f.group->setActive(false);  // a second chance clears the crossing that wrecked the car
    f.until(20.0f);
    EXPECT_EQ(f.local(0), at);
    EXPECT_FALSE(f.walker(0)->activeInHierarchy());
}
