/*
 * Checks that the camera puts the map at a random height, waits, and then trails the car at a
 * fixed offset. Each test builds its own CamFixture, which leaves the level running with a touch
 * on the car, so stepping the world is enough to drive. The camera follows once a test calls
 * StartFollowCamera, which takes the offset from where both stand at that moment.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/car/Cam.h"
#include "tests/game/car/CarFixture.h"

using cartest::CarFixture;

namespace {

struct CamFixture : CarFixture {
    // The CarFixture base is built before these members, so world already exists here.
    eng::GameObject* camera = world.create("Main Camera");
    eng::GameObject* map = world.create("Map");
    Cam* cam = nullptr;
    CamFixture() : CarFixture({100}) {
        camera->transform().setPosition(eng::Vec3{0, 4, -10});
        map->addComponent<eng::SpriteRenderer>();
        // Starts hidden, so a map found active later was switched on by the camera.
        map->setActive(false);
        // The level controller hands the camera its car before the camera wakes.
        camera->setActive(false);
        cam = camera->addComponent<Cam>();
        cam->Car = car;
        cam->map = map;
        camera->setActive(true);
        play();
        car->TouchDetected = true;
    }
    eng::Vec3 camPos() const { return camera->transform().position(); }
};

}  // namespace

TEST(CarCamera, MapIsPutBehindEverythingAtARandomHeight) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        // Seeded before the fixture, whose constructor wakes the camera: the height is already
        // drawn when the checks run, with no step between.
        eng::Random::seed(seed);
        CamFixture f;
        EXPECT_TRUE(f.map->activeSelf());
        EXPECT_EQ(f.map->getComponent<eng::SpriteRenderer>()->sortingOrder, -10);
        const float y = f.map->transform().position().y;
        EXPECT_GE(y, -10);
        EXPECT_LE(y, 10);
        EXPECT_EQ(f.map->transform().position().x, 0);
    }
}

TEST(CarCamera, StandsStillUntilTheStartLine) {
    CamFixture f;
    f.step(60);
    // Shows that the car did drive off; a still camera would prove nothing otherwise.
    EXPECT_GT(f.carPos().y, 3);
    EXPECT_EQ(f.camPos(), (eng::Vec3{0, 4, -10}));
}

TEST(CarCamera, FollowsWithTheOffsetItHadAtTheStart) {
    CamFixture f;
    f.step(30);
    const eng::Vec2 car = f.carPos();
    f.cam->StartFollowCamera();
    EXPECT_FLOAT_EQ(f.cam->xoff, car.x);
    EXPECT_FLOAT_EQ(f.cam->yoff, car.y - 4);
    // The offset is camera minus car, so its x and y have the opposite sign to xoff and yoff: with
    // the car at y = 1, yoff is -3 and offset.y is 3.
    EXPECT_EQ(f.cam->offset, (eng::Vec3{-car.x, 4 - car.y, -10}));
    f.step(40);
    const eng::Vec3 p = f.camPos();
    EXPECT_FLOAT_EQ(p.x, f.carPos().x);
    EXPECT_FLOAT_EQ(p.y, f.carPos().y + 4 - car.y);
    EXPECT_FLOAT_EQ(p.z, f.carObject->transform().position().z - 10);
    // The camera does not turn with the car.
    EXPECT_FLOAT_EQ(f.camera->transform().rotation(), 0);

    // Letting go and locking on again recomputes the offset from where both stand now.
    f.cam->followCamera = false;
    // The car drives on while the camera is held, so the gap changes and an offset kept from the
    // first lock would fail the next check.
    f.step(20);
    const eng::Vec3 held = f.camPos();
    f.cam->StartFollowCamera();
    EXPECT_FLOAT_EQ(f.cam->offset.y, held.y - f.carPos().y);
    f.step(10);
    EXPECT_NEAR(f.camPos().y - f.carPos().y, f.cam->offset.y, 1e-4f);
}
