/*
 * Drives the car step by step, 0.02 s each, along straight pieces of road whose lengths are given
 * to CarFixture, and checks its speed, skid marks, lights and way from piece to piece. A test
 * usually calls play(), sets TouchDetected or m_speed by hand, steps, and reads the car's fields.
 * Without play() the player's car does not move. The numbers follow one law: the car starts at 5,
 * gains 10 a second while held, up to 20, and on release loses 2v + 20 a second, down to 2.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/control/GameStateManager.h"
#include "game/level/FollowPath.h"
#include "game/level/PathPoints.h"
#include "tests/game/car/CarFixture.h"

using cartest::CarFixture;

TEST(CarDriving, HoldingBeforePlayBeginsNeitherMovesNorCounts) {
    CarFixture f;
    f.car->TouchDetected = true;  // state stays IDLE: the city panel is up
    f.step(50);
    EXPECT_EQ(f.carPos(), (eng::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(f.car->m_speed, 5);
    EXPECT_FLOAT_EQ(f.car->DistanceTraveled, 0);
    // Not even the first leg (of no length) is taken.
    EXPECT_EQ(f.car->m_currentNode, 0);

    // The touch is still held from before, so the first step of play already speeds the car up: 5
    // + 0.02 * 10 = 5.2.
    f.play();
    f.step();
    EXPECT_FLOAT_EQ(f.car->m_speed, 5.2f);
}

TEST(CarDriving, HoldingAcceleratesToTheTopSpeed) {
    CarFixture f({100});
    f.play();
    f.car->TouchDetected = true;
    f.step(50);  // 1 s at 10 per second
    EXPECT_NEAR(f.car->m_speed, 15, 1e-3f);
    // A second more would make 25; the top speed holds it at 20.
    f.step(50);
    EXPECT_FLOAT_EQ(f.car->m_speed, 20);
    EXPECT_GT(f.carPos().y, 10);
    EXPECT_NEAR(f.carPos().x, 0, 1e-4f);
    EXPECT_EQ(f.attachedSkidMarks(), 0);
}

TEST(CarDriving, ReleasingAtTopSpeedBrakesWithSkidMarksDownToTheCrawl) {
    CarFixture f({200});
    f.play();
    f.car->m_speed = 20;
    f.step();
    EXPECT_NEAR(f.car->m_speed, 18.8f, 1e-5f);  // 0.02 * (2 * 20 + 20)
    ASSERT_EQ(f.attachedSkidMarks(), 2);
    EXPECT_TRUE(f.car->skidSpwned);
    // Kept here because the car lets go of its marks when braking ends, and the test looks at them
    // after that.
    eng::Ref<eng::GameObject> left = f.car->leftSkidMark, right = f.car->RightSkidMark;
    EXPECT_EQ(left->transform().localPosition(), (eng::Vec3{-0.3f, -0.9f, 0}));
    EXPECT_EQ(right->transform().localPosition(), (eng::Vec3{0.3f, -0.9f, 0}));

    int steps = f.stepWhile([&] { return f.car->m_speed > f.car->m_MinSpeed; });
    // Each step leaves 0.96 of v + 10, so going from 18.8 to 2 (28.8 to 12) takes about 22 steps.
    EXPECT_GT(steps, 10);
    EXPECT_FLOAT_EQ(f.car->m_speed, 2);
    EXPECT_EQ(f.attachedSkidMarks(), 0);
    EXPECT_FALSE(f.car->skidSpwned);
    // The trails stay on the road where they were left.
    for (auto* mark : {left.get(), right.get()}) {
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->parent(), nullptr);
        EXPECT_TRUE(mark->getComponent<eng::TrailRenderer>()->released());
    }
    // Then it crawls on at 2 without laying more.
    const float y = f.carPos().y;
    f.step(50);
    EXPECT_FLOAT_EQ(f.car->m_speed, 2);
    // 50 steps are 1 s, so 2 units at the crawl.
    EXPECT_NEAR(f.carPos().y - y, 2, 0.05f);
    EXPECT_EQ(f.attachedSkidMarks(), 0);
}

// Marks are considered with the speed already lowered by the step, so the limit of 5 applies to
// the new speed and not to the one the braking began at.
TEST(CarDriving, BrakingFromBelowFiveLaysNoSkidMarks) {
    for (float from : {4.9f, 5.0f}) {
        SCOPED_TRACE(from);
        CarFixture f({50});
        f.play();
        f.car->m_speed = from;
        bool laid = false;
        // The condition also does the watching: it is asked again as the braking goes on, so marks
        // that were laid and dropped before the end would still be noticed.
        f.stepWhile([&] {
            laid = laid || f.attachedSkidMarks() > 0;
            return f.car->m_speed > 2;
        });
        // 5 falls to 4.4 in its first step: below 5 before marks are considered.
        EXPECT_FALSE(laid);
        EXPECT_FLOAT_EQ(f.car->m_speed, 2);
    }
}

// Holding ends a braking, even a short one, and clears skidSpwned; the next release can then lay
// marks again.
TEST(CarDriving, HoldingAgainLeavesTheMarksBehind) {
    CarFixture f({200});
    f.play();
    f.car->m_speed = 20;
    f.step(3);
    ASSERT_EQ(f.attachedSkidMarks(), 2);
    f.car->TouchDetected = true;
    f.step();
    EXPECT_EQ(f.attachedSkidMarks(), 0);
    EXPECT_FALSE(f.car->skidSpwned);
    f.car->TouchDetected = false;
    f.step();
    EXPECT_EQ(f.attachedSkidMarks(), 2);  // a new braking lays a new pair
}

TEST(CarDriving, EveryBrakingTakesTheOldestOfTheMarksMadeWhenTheCarStarted) {
    CarFixture f({2000});
    f.play();
    f.step();
    // Counted after the first step, when the marks already exist. The same count at the end shows
    // that the brakings created no objects and left none behind.
    const size_t objects = f.world.objectCount();
    std::vector<eng::GameObject*> lefts, rights;
    // Two brakings more than there are pairs, so that the first two pairs come round again.
    for (int i = 0; i < TargetWalker::kSkidMarkPairs + 2; ++i) {
        // Each round starts from 20, well above the limit of 5 for marks, whatever speed the last
        // one ended at.
        f.car->m_speed = 20;
        f.car->TouchDetected = false;
        f.step(3);
        ASSERT_EQ(f.attachedSkidMarks(), 2) << "braking " << i;
        lefts.push_back(f.car->leftSkidMark.get());
        rights.push_back(f.car->RightSkidMark.get());
        auto* trail = f.car->leftSkidMark->getComponent<eng::TrailRenderer>();
        // A reused mark starts afresh at the wheel: only this braking's points.
        EXPECT_FALSE(trail->released());
        // Three steps of braking can add three points at most; more would be left over from an
        // earlier use.
        EXPECT_LE(trail->pointCount(), 3);
        // The wheels are 0.9 behind the car's centre. In three steps from 20 the car covers 0.02 *
        // (18.8 + 17.6 + 16.5), about 1.06, so the first point lies within 1.5 of where the wheels
        // are now.
        EXPECT_NEAR(trail->point(0).y, f.carPos().y - 0.9f, 1.5f);
        // Holding ends this braking. Without it the next round would go on with the same pair.
        f.car->TouchDetected = true;
        f.step();
        EXPECT_TRUE(trail->released());
    }
    EXPECT_EQ(f.world.objectCount(), objects);
    for (int i = 0; i < TargetWalker::kSkidMarkPairs; ++i) {
        // Within one round of the pairs no left mark repeats, and none is also the right mark of
        // its own pair.
        EXPECT_NE(lefts[static_cast<size_t>(i)], rights[static_cast<size_t>(i)]);
        for (int j = i + 1; j < TargetWalker::kSkidMarkPairs; ++j)
            EXPECT_NE(lefts[static_cast<size_t>(i)], lefts[static_cast<size_t>(j)]);
    }
    // Then the oldest pairs again, in the order they were first laid.
    EXPECT_EQ(lefts[TargetWalker::kSkidMarkPairs], lefts[0]);
    EXPECT_EQ(rights[TargetWalker::kSkidMarkPairs], rights[0]);
    EXPECT_EQ(lefts[TargetWalker::kSkidMarkPairs + 1], lefts[1]);
}

// The crawl at 2 is a floor for a car that is slowing down, not a speed given to one that stands:
// from 0 it stays at 0 without a touch.
TEST(CarDriving, AStandingCarStaysPutUntilHeld) {
    CarFixture f;
    f.play();
    f.step(20);
    f.car->stopAction = true;
    f.car->StopActivity();
    EXPECT_FLOAT_EQ(f.car->m_speed, 0);
    f.step();  // the last move request of the step before takes effect
    const eng::Vec2 at = f.carPos();
    // While stopped the screen has no effect; once released with no touch it still stands.
    f.car->TouchDetected = true;
    f.step(100);
    EXPECT_EQ(f.carPos(), at);
    f.car->TouchDetected = false;
    f.car->stopAction = false;
    f.step(200);
    EXPECT_EQ(f.carPos(), at);
    EXPECT_FLOAT_EQ(f.car->m_speed, 0);
    f.car->TouchDetected = true;
    // From 0 to 2 in 0.2 s, which moves the car about 0.2 units.
    f.step(10);
    EXPECT_GT(f.carPos().y, at.y);
}

// The line is really driven over here, so the physics delivers the contact. The touch stays held
// afterwards, which shows that the stop itself keeps the car standing, and the line is switched
// off so that it works only once.
TEST(CarDriving, StopLineHaltsTheCarOnIt) {
    CarFixture f({30});
    f.play();
    eng::GameObject* stop = f.line("Stop", 6);
    f.car->TouchDetected = true;
    f.stepWhile([&] { return !f.car->stopAction; }, 500);
    ASSERT_TRUE(f.car->stopAction);
    EXPECT_FLOAT_EQ(f.car->m_speed, 0);
    EXPECT_FALSE(stop->getComponent<eng::BoxCollider2D>()->enabled());
    f.step(100);
    // At about 11 units a second the car moves some 0.2 in a step, so it may stop a little past
    // the exact point of contact.
    EXPECT_NEAR(f.carPos().y, 6 - 0.9f - 0.1f, 0.6f);  // the bumper just over the line
}

// Completing the level caps the speed at 3 in a single step, without the gradual braking of a
// release, and from then on the touch neither raises nor lowers it.
TEST(CarDriving, LevelCompleteRollsOnAtThreeWhateverTheTouch) {
    CarFixture f({100});
    f.play();
    eng::GameObject* body = f.world.create("Body", f.carObject);
    f.car->SR = body->addComponent<eng::SpriteRenderer>();
    f.car->LightOffSprite = eng::Sprite::load("cars/taxi_off");
    f.car->LightOnSprite = eng::Sprite::load("cars/taxi_on");
    f.car->CarLightShadow = f.world.create("Glow", f.carObject);
    f.car->m_speed = 15;
    f.car->LevelComplete = true;
    f.step();
    EXPECT_FLOAT_EQ(f.car->m_speed, 3);
    f.car->TouchDetected = true;
    f.step(50);
    EXPECT_FLOAT_EQ(f.car->m_speed, 3);
    f.car->TouchDetected = false;
    f.step(50);
    EXPECT_FLOAT_EQ(f.car->m_speed, 3);
    // The brake lights can no longer come on; switching them off still works.
    f.car->turnOfflight();
    f.car->turnONlight();
    EXPECT_EQ(f.car->SR->sprite, f.car->LightOffSprite);
    EXPECT_FALSE(f.car->CarLightShadow->activeSelf());
    // Below 3 the speed is left as it is.
    f.car->m_speed = 2.5f;
    f.step();
    EXPECT_FLOAT_EQ(f.car->m_speed, 2.5f);
}

TEST(CarDriving, BrakeLightsFollowTheTouch) {
    CarFixture f({100});
    f.play();
    f.car->SR = f.world.create("Body", f.carObject)->addComponent<eng::SpriteRenderer>();
    f.car->LightOffSprite = eng::Sprite::load("cars/taxi_off");
    f.car->LightOnSprite = eng::Sprite::load("cars/taxi_on");
    f.car->CarLightShadow = f.world.create("Glow", f.carObject);
    // Nobody is touching, so the very first step brakes. The sprite and the glow have to change
    // together.
    f.step();  // braking from 5
    EXPECT_EQ(f.car->SR->sprite, f.car->LightOnSprite);
    EXPECT_TRUE(f.car->CarLightShadow->activeSelf());
    f.car->TouchDetected = true;
    f.step();
    EXPECT_EQ(f.car->SR->sprite, f.car->LightOffSprite);
    EXPECT_FALSE(f.car->CarLightShadow->activeSelf());
}

// The first sample lies at the car's own position, a leg of no length. One step is spent on moving
// on to node 1, with m_time still at 0; only the second step begins to travel.
TEST(CarDriving, FirstSampleUnderTheCarIsPassedInOneStep) {
    CarFixture f;
    f.play();
    EXPECT_EQ(f.car->m_currentNode, 0);
    f.step();
    EXPECT_EQ(f.car->m_currentNode, 1);
    EXPECT_FLOAT_EQ(f.car->m_currentDistance, 1);
    EXPECT_FLOAT_EQ(f.car->m_time, 0);
    f.step();
    EXPECT_GT(f.car->m_time, 0);
}

TEST(CarDriving, HandsOverFromPieceToPieceAndStopsAtTheEnd) {
    CarFixture f({10, 10, 10});
    f.play();
    f.car->TouchDetected = true;
    f.step();
    // nextRoad is the index of the piece to take after the current one, so it is 1 while the car
    // is on piece 0.
    EXPECT_EQ(f.car->nextRoad, 1);
    f.stepWhile([&] { return f.car->nextRoad < 2; });
    f.step();  // destruction lands at the end of the frame
    // Only the piece just left loses its path; the one being driven and the one ahead must still
    // be there.
    EXPECT_EQ(f.pathOf(0), nullptr);
    EXPECT_NE(f.pathOf(1), nullptr);
    EXPECT_NE(f.pathOf(2), nullptr);
    EXPECT_NEAR(f.carPos().y, 10, 0.5f);

    f.stepWhile([&] { return f.car->m_running; });
    // With three pieces, 3 means that none is left. The car stops at 10 + 10 + 10 = 30 and stays
    // there although the touch is still held.
    EXPECT_EQ(f.car->nextRoad, 3);
    EXPECT_EQ(f.pathOf(1), nullptr);
    const eng::Vec2 end = f.carPos();
    EXPECT_NEAR(end.y, 30, 0.5f);
    f.step(100);
    EXPECT_EQ(f.carPos(), end);
    EXPECT_FALSE(f.car->m_running);
}

TEST(CarDriving, NextRoadAtOrPastTheEndStopsTheCar) {
    // 3 is the first index past the three pieces, 7 one well past them.
    for (int next : {3, 7}) {
        SCOPED_TRACE(next);
        CarFixture f({10, 10, 10});
        f.play();
        // Set before the first step, so the car finds no piece to take up: its list of samples
        // stays empty and it never leaves the start.
        f.car->nextRoad = next;
        f.car->TouchDetected = true;
        f.step(50);
        EXPECT_FALSE(f.car->m_running);
        EXPECT_EQ(f.carPos(), (eng::Vec2{0, 0}));
        EXPECT_TRUE(f.car->m_list.empty());
    }
}

// The middle piece is skipped, not taken for the end of the road. When nextRoad reaches 3 the car
// is on the last piece, with samples to drive, and so still running.
TEST(CarDriving, PieceWithoutAPathIsPassedOver) {
    CarFixture f({10, 10, 10});
    f.roads->child(1)->getComponent<PathPoints>()->m_pathController = nullptr;
    f.play();
    f.car->TouchDetected = true;
    f.stepWhile([&] { return f.car->nextRoad < 3; });
    EXPECT_TRUE(f.car->m_running);
    EXPECT_FALSE(f.car->m_list.empty());
}

TEST(CarDriving, CountsDistanceAndAsksForTheNextPanelOncePerStretch) {
    CarFixture f({100});
    f.play();
    f.car->TouchDetected = true;
    f.stepWhile([&] { return f.carPos().y < 2.5f; });
    // At over 8 units a second a step is nearly 0.2, so the count and the position may differ by
    // about that much.
    EXPECT_NEAR(f.car->DistanceTraveled, f.carPos().y, 0.3f);
    EXPECT_FALSE(f.car->DontShowLocation);
    // The panel is asked for once 3 units are counted. DontShowLocation then stays set, which
    // keeps it from being asked for again.
    f.stepWhile([&] { return f.car->DistanceTraveled < 3; });
    f.step();
    EXPECT_TRUE(f.car->DontShowLocation);
    // A stopped car (not running) does not ask.
    f.car->DontShowLocation = false;
    f.car->m_running = false;
    f.step();
    EXPECT_FALSE(f.car->DontShowLocation);
}

TEST(CarDriving, HeadsAlongThePath) {
    // One piece running to the right: the car turns to face +x (a quarter turn clockwise).
    CarFixture f({12});
    // The path is laid anew before the first step, in which the car takes up its piece. Each
    // node's two handles lie 4 to either side along x, a third of the 12 between nodes, which
    // keeps the curve straight.
    FollowPath* path = f.pathOf(0)->getComponent<FollowPath>();
    float x = 0;
    for (auto& node : path->points) {
        node->transform().setPosition(eng::Vec2{x, 0});
        node->child(0)->transform().setLocalPosition(eng::Vec2{-4, 0});
        node->child(1)->transform().setLocalPosition(eng::Vec2{4, 0});
        x += 12;
    }
    f.play();
    f.car->TouchDetected = true;
    f.step(40);
    // Rotation 0 faces +y and clockwise is negative, so facing +x is -90.
    EXPECT_NEAR(f.carObject->transform().rotation(), -90, 1);
    EXPECT_NEAR(f.carPos().y, 0, 1e-3f);
    EXPECT_GT(f.carPos().x, 2);
}

// With Character off the walker needs no play(), no Roads and no touch; it takes the path given to
// it and sets its own speed of 5, though it was left at 0.
TEST(CarDriving, PlainWalkerDrivesItsOwnPathAtItsFixedSpeed) {
    CarFixture f({10});
    f.car->Character = false;
    f.car->Roads = nullptr;
    f.car->m_pathController = f.pathOf(0)->getComponent<FollowPath>();
    f.car->m_speed = 0;
    // One step goes to the first leg, of no length; the other 50 make 1 s, so at most 5 units.
    // Each later turn onto a leg costs a step, 0.1 units.
    f.step(51);
    EXPECT_FLOAT_EQ(f.car->m_speed, 5);
    // About 5 units in a second, less the step spent turning onto each new leg.
    EXPECT_GT(f.carPos().y, 4.4f);
    EXPECT_LE(f.carPos().y, 5);
    f.stepWhile([&] { return f.car->m_running; });
    EXPECT_NEAR(f.carPos().y, 10, 0.2f);
}
