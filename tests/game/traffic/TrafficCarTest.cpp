// Traffic cars: the heading they take, closing up on the car ahead, the destroyer zone, the
// route follower and the collision with the player's car.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/car/TargetWalker.h"
#include "game/content/scene/GameManager.h"
#include "game/traffic/CarSpawner.h"
#include "game/traffic/CrossingControl.h"
#include "game/traffic/EnemyCarControl.h"
#include "game/traffic/EnemyCarDetector.h"
#include "game/traffic/EnemyCarFollowScript.h"
#include "tests/game/traffic/TrafficFixture.h"

using traffictest::TrafficFixture;

namespace {

// A traffic car made straight from a template, placed and started.
eng::GameObject* car(TrafficFixture& f, eng::Vec2 at, float rotation, float speed, int model = 0) {
    eng::GameObject* c = f.world.instantiate(*f.cars[static_cast<size_t>(model)], f.container);
    c->transform().setPosition(at);
    c->transform().setRotation(rotation);
    TrafficFixture::control(c)->speed = speed;
    c->setActive(true);
    return c;
}

eng::Vec2 at(const eng::GameObject* o) {
    return o->transform().position().xy();
}
eng::Vec2 at(const eng::Ref<eng::GameObject>& o) {
    return at(o.get());
}

}  // namespace

TEST(EnemyCarControl, DrivesAlongItsHeading) {
    struct Case {
        float rotation;
        eng::Vec2 dir;
    } cases[] = {{-90, {1, 0}},
                 {90, {-1, 0}},
                 {-180, {0, -1}},
                 {0, {0, 1}},
                 // A car turned to face down drives down, however the angle is written.
                 {180, {0, -1}},
                 {270, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation);
        TrafficFixture f;
        eng::GameObject* o = car(f, {0, 0}, c.rotation, 5);
        f.step(51);  // the first frame, then a second of driving
        EXPECT_EQ(TrafficFixture::control(o)->directionVector.x, c.dir.x);
        EXPECT_EQ(TrafficFixture::control(o)->directionVector.y, c.dir.y);
        EXPECT_NEAR(at(o).x, 5 * c.dir.x, 0.15f);
        EXPECT_NEAR(at(o).y, 5 * c.dir.y, 0.15f);
    }
}

TEST(EnemyCarControl, ClosesUpOnTheCarAheadAtItsPaceAndCruisesOnceClear) {
    TrafficFixture f;
    eng::GameObject* leader = car(f, {0, 0}, -90, 3);
    eng::GameObject* follower = car(f, {-2.2f, 0}, -90, 6, 1);
    EnemyCarControl* l = TrafficFixture::control(leader);
    EnemyCarControl* c = TrafficFixture::control(follower);
    c->SetPreviousCar(leader);
    eng::GameObject* third = car(f, {-4.3f, 0}, -90, 6, 2);
    EnemyCarControl* t = TrafficFixture::control(third);
    t->SetPreviousCar(follower);
    f.step(2);
    EXPECT_FLOAT_EQ(c->speed, 3);
    EXPECT_EQ(c->PreviousCarControl.get(), l);
    // A slowed leader slows the whole queue.
    l->FixedSpeed = 1;
    f.step(3);
    EXPECT_FLOAT_EQ(c->speed, 1);
    EXPECT_FLOAT_EQ(t->speed, 1);
    // Once 2.5 or more apart, each drives at its own speed again.
    leader->transform().setPosition(at(leader) + eng::Vec2{3, 0});
    f.step(2);
    EXPECT_FLOAT_EQ(c->speed, 6);
    // Speeding up, the car ahead takes a close follower with it.
    l->FixedSpeed = 20;
    follower->transform().setPosition(at(leader) - eng::Vec2{2, 0});
    third->transform().setPosition(at(follower) - eng::Vec2{2, 0});
    f.step(3);
    EXPECT_FLOAT_EQ(c->speed, 20);
    EXPECT_FLOAT_EQ(t->speed, 20);
}

TEST(EnemyCarControl, TheDestroyerPoolsAPlainCarAndDestroysARouteCar) {
    TrafficFixture f;
    CarSpawner* plain = f.spawnerOf(f.street(0));
    plain->SpawnCar();
    plain->StopSpawning();
    eng::GameObject* a = plain->EnemyCar.get();
    CarSpawner* route = f.spawnerOf(f.curvedStreet(-20));
    route->SpawnCar();
    route->StopSpawning();
    eng::Ref<eng::GameObject> b = route->EnemyCar;
    f.seconds(4);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_GT(at(a).x, traffictest::kReach - 1.5f);
    EXPECT_FALSE(b);
}

TEST(EnemyCarFollowScript, FollowsTheRouteAndTurnsWithIt) {
    TrafficFixture f;
    CarSpawner* s = f.spawnerOf(f.curvedStreet(0));
    s->SpawnCar();
    s->StopSpawning();
    eng::Ref<eng::GameObject> c = s->EnemyCar;
    auto* follow = c->getComponent<EnemyCarFollowScript>();
    EXPECT_TRUE(follow->enabled());
    EXPECT_FLOAT_EQ(follow->speed, 5);
    f.seconds(0.5f);
    EXPECT_NEAR(at(c).y, 0, 0.2f);  // still on the first straight, heading right
    EXPECT_GT(at(c).x, -traffictest::kReach + 1.5f);
    EXPECT_NEAR(eng::wrapAngle(c->transform().rotation()), -90, 10);
    // Round the bend it heads up, along x = 0.
    ASSERT_TRUE(f.stepUntil([&] { return !c || at(c).y > 3; }, 150));
    ASSERT_TRUE(c);
    EXPECT_NEAR(at(c).x, 0, 0.3f);
    EXPECT_NEAR(eng::wrapAngle(c->transform().rotation()), 0, 10);
    // At the route's end it meets the destroyer.
    f.seconds(2);
    EXPECT_FALSE(c);
}

TEST(EnemyCarControl, HitByThePlayerStopsRecordsItsCrossingOnceAndKeepsTheCauseOnLaterHits) {
    TrafficFixture f;
    CrossingControl* crossing = f.street(0);
    CarSpawner* s = f.spawnerOf(crossing);
    s->SpawnCar();
    s->StopSpawning();
    eng::GameObject* c = s->EnemyCar.get();
    EnemyCarControl* control = TrafficFixture::control(c);
    f.placePlayer({0, 0});
    f.stepUntil([&] { return control->hitByCar; });
    ASSERT_TRUE(control->hitByCar);
    EXPECT_EQ(f.gm->DeadCrossing.get(), crossing);
    ASSERT_EQ(f.gm->HitByCarEnemy.size(), 1u);
    EXPECT_EQ(f.gm->HitByCarEnemy[0].get(), c);
    EXPECT_TRUE(f.player->GameOver);
    // The car stands where it was hit.
    const eng::Vec2 p = at(c);
    f.step(25);
    EXPECT_NEAR(eng::Vec2::distance(at(c), p), 0, 1e-4f);

    // Another hit of the same car: the cause is written again, the list not.
    f.gm->DeadCrossing = nullptr;
    f.removePlayer();
    f.step(2);
    f.placePlayer(at(c));
    f.step(2);
    EXPECT_EQ(f.gm->DeadCrossing.get(), crossing);
    EXPECT_EQ(f.gm->HitByCarEnemy.size(), 1u);
}

TEST(EnemyCarControl, TheTrafficBehindAWreckQueuesBehindItInsteadOfPilingOnIt) {
    TrafficFixture f;
    CrossingControl* crossing = f.street(0);
    CarSpawner* s = f.spawnerOf(crossing);
    s->SpawnCar();
    eng::GameObject* first = s->EnemyCar.get();
    f.placePlayer({0, 0});
    ASSERT_TRUE(f.stepUntil([&] { return TrafficFixture::control(first)->hitByCar; }));
    // The spawner keeps sending cars down the street for a while.
    f.seconds(8);
    s->StopSpawning();
    std::vector<eng::GameObject*> queue;
    for (eng::GameObject* o : f.container->children())
        if (o->activeSelf() && TrafficFixture::control(o)) queue.push_back(o);
    ASSERT_GE(queue.size(), 2u) << "no car came up behind the wreck";
    for (size_t i = 0; i < queue.size(); ++i)
        for (size_t j = i + 1; j < queue.size(); ++j)
            EXPECT_GT(eng::Vec2::distance(at(queue[i]), at(queue[j])), 2.0f)
                << "cars " << i << " and " << j << " overlap";
    for (eng::GameObject* o : queue) EXPECT_EQ(TrafficFixture::control(o)->speed, 0);
}

TEST(EnemyCarDetector, RemembersEachTrafficCarItSeesCloseByOnTheTrafficLayerOnly) {
    TrafficFixture f;
    f.placePlayer({0, 0});
    eng::GameObject* eye = f.world.create("EnemyCarDetector", f.playerObject);
    auto* d = eye->addComponent<EnemyCarDetector>();
    d->Car = f.player;
    // Ahead within 1.5 (its rear 1.4 ahead of the detector), then to the right within 1.
    eng::GameObject* ahead = car(f, {0, 2.25f}, 0, 0);
    f.step(2);
    EXPECT_EQ(d->RayCastHitCar.get(), ahead);
    ahead->setActive(false);
    eng::GameObject* right = car(f, {1.2f, 0}, 0, 0, 1);
    f.step(2);
    EXPECT_EQ(d->RayCastHitCar.get(), right);
    right->setActive(false);
    // Beyond reach, or on another layer (a car on a flyover), nothing.
    eng::GameObject* far = car(f, {0, 3.4f}, 0, 0, 2);
    eng::GameObject* over = car(f, {-1.2f, 0}, 0, 0, 3);
    over->layer = 0;
    f.step(2);
    EXPECT_EQ(d->RayCastHitCar.get(), right);
    far->setActive(false);
    over->setActive(false);
    // A wrecked car beeps at nothing.
    f.player->GameOver = true;
    car(f, {0, 2.25f}, 0, 0, 4);
    f.step(2);
    EXPECT_EQ(d->RayCastHitCar.get(), right);
}
