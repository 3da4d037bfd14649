// The behaviours that dress the city around the road: buildings that keep off the road and each
// other, lights only at night, the day or night background, hint sprites and the car's shadow.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerContact.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "game/control/GameStateManager.h"
#include "game/level/BuildingCtrl.h"
#include "game/level/BuildingLightCtrl.h"
#include "game/level/DayLightCtrl.h"
#include "game/level/ShadowControl.h"
#include "game/level/SpriteDisabler.h"

namespace {

// The world is declared after the store, so it is built second and torn down first, and the
// objects in it never outlive the store.
struct Scene {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;
    // Runs whole frames of 0.02 and rounds the time up: 0.02 gives exactly one frame, while 0.05
    // gives three, because 0, 0.02 and 0.04 all lie below it.
    void tick(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) world.tick(0.02f);
    }
    eng::GameObject* box(const char* name, const char* tag, eng::Vec2 at, eng::Vec2 size) {
        eng::GameObject* o = world.create(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<eng::BoxCollider2D>(size, eng::Vec2{}, true);
        return o;
    }
    // The collider reaches one unit each way from the centre. The body starts out Kinematic, so a
    // Static body found after some frames cannot come from this setup.
    eng::GameObject* building(eng::Vec2 at) {
        eng::GameObject* o = world.create("Building");
        o->setTag("Builind");
        o->transform().setPosition(at);
        o->addComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
        o->addComponent<eng::BoxCollider2D>(eng::Vec2{2, 2});
        o->addComponent<BuildingCtrl>();
        return o;
    }
};

TEST(Scenery, ShadowGoesRoundTheCarOnATurnedSquare) {
    struct Case {
        float rotation;
        eng::Vec2 shadow;
    };
    // The two offsets always add up to 0.25 in size, which is what makes the path a turned square:
    // at 45 degrees each is 0.125, where a circle of radius 0.25 would give about 0.177. Negative
    // angles must match their positive twins, as -90 does 270.
    const Case cases[] = {
        {0, {0, -0.25f}},  {90, {-0.25f, 0}}, {135, {-0.125f, 0.125f}}, {180, {0, 0.25f}},
        {270, {0.25f, 0}}, {-90, {0.25f, 0}}, {45, {-0.125f, -0.125f}}, {-135, {0.125f, 0.125f}}};
    Scene s;
    eng::GameObject* car = s.world.create("Car");
    auto* shadow = car->addComponent<ShadowControl>();
    shadow->CarShadow = s.world.create("Shadow", car);
    s.tick(0.02f);
    for (const Case& c : cases) {
        shadow->placeFor(c.rotation);
        // The shadow is the car's child, so its local position is the offset from the car,
        // wherever the car stands.
        const eng::Vec3 at = shadow->CarShadow->transform().localPosition();
        EXPECT_NEAR(at.x, c.shadow.x, 1e-5f) << c.rotation;
        EXPECT_NEAR(at.y, c.shadow.y, 1e-5f) << c.rotation;
    }
    // Each frame it follows the car's body.
    car->addComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
    car->transform().setRotation(90);
    s.tick(0.02f);
    // The last case left x at 0.125, so -0.25 can only come from the frame just run, not from a
    // direct call to placeFor.
    EXPECT_NEAR(shadow->CarShadow->transform().localPosition().x, -0.25f, 1e-5f);
}

TEST(Scenery, BuildingsKeepOffRoadsAndEachOther) {
    Scene s;
    s.box("Road", "Road", {0, 0}, {3.28f, 8.32f});
    // Covers x from 0.5 to 2.5, while the road reaches out to 1.64, so the two overlap.
    eng::GameObject* onRoad = s.building({1.5f, 0});
    // Its near side is at x = 3, well past the road's edge at 1.64; only the next building touches
    // it.
    eng::GameObject* clear = s.building({4, 0});
    // Covers x from 4 to 6 and shares a patch of 1 by 1.5 with the building before it, yet is
    // clear of the road.
    eng::GameObject* overlapping = s.building({5, 0.5f});
    s.tick(0.05f);
    EXPECT_FALSE(onRoad->activeSelf());
    auto* body = clear->getComponent<eng::Rigidbody2D>();
    EXPECT_EQ(body->bodyType, eng::Rigidbody2D::BodyType::Static);
    EXPECT_TRUE(clear->getComponent<eng::BoxCollider2D>()->isTrigger);
    // Of two overlapping buildings the one that looked second gives way.
    EXPECT_NE(clear->activeSelf(), overlapping->activeSelf());

    // Something tagged "Road" arriving later hides a building too; the car does not.
    eng::GameObject* standing = clear->activeSelf() ? clear : overlapping;
    // The contacts are handed over directly, without moving anything in the world. The car has to
    // come first, since the road hides the building and nothing could be told from it afterwards.
    eng::TriggerContact car;
    car.tag = "Car";
    standing->getComponent<BuildingCtrl>()->onTriggerEnter(car);
    EXPECT_TRUE(standing->activeSelf());
    eng::TriggerContact road;
    road.tag = "Road";
    standing->getComponent<BuildingCtrl>()->onTriggerEnter(road);
    EXPECT_FALSE(standing->activeSelf());
}

TEST(Scenery, LightsAndBackgroundFollowDayAndNight) {
    for (bool night : {false, true}) {
        SCOPED_TRACE(night);
        Scene s;
        // A fixed seed keeps any random choice the same from run to run; the day check below still
        // accepts either colour.
        eng::Random::seed(4);
        // This flag sits in a shared instance, not in the scene, and is set before the first frame
        // so that the controllers start with the right time of day.
        GameStateManager::Instance()->nightLight = night;
        eng::GameObject* light = s.world.create("Light");
        light->addComponent<BuildingLightCtrl>();
        auto* cam = s.world.create("Camera")->addComponent<eng::Camera>();
        auto* day = s.world.create("Day Light")->addComponent<DayLightCtrl>();
        day->cam = cam;
        day->dayColors = {eng::Color::rgb(0x111111), eng::Color::rgb(0x222222)};
        day->nightColors = {eng::Color::rgb(0xaaaaaa)};
        day->dayLight = s.world.create("Sun");
        s.tick(0.02f);
        EXPECT_EQ(light->activeSelf(), night);
        EXPECT_EQ(day->dayLight->activeSelf(), !night);
        // Night has a single colour and can be compared exactly, while day has two and either may
        // be picked.
        if (night) {
            EXPECT_EQ(cam->backgroundColor, eng::Color::rgb(0xaaaaaa));
        } else {
            EXPECT_TRUE(cam->backgroundColor == day->dayColors[0] ||
                        cam->backgroundColor == day->dayColors[1]);
        }
        // Puts the shared flag back for later tests. The EXPECT checks above do not leave the test
        // when they fail, so this line is still reached.
        GameStateManager::Instance()->nightLight = false;
    }
}

TEST(Scenery, HintSpritesBounceAndBurstOnlyWhenAsked) {
    for (bool burst : {false, true}) {
        SCOPED_TRACE(burst);
        Scene s;
        eng::GameObject* hint = s.world.create("Hint");
        // Starting left of zero makes "away from the middle" mean a falling x. The scale of 0.5 is
        // deliberately not 1, so a burst that ended at full size would be noticed.
        hint->transform().setLocalPosition(eng::Vec3{-1, 2, 0});
        hint->transform().setLocalScale(0.5f);
        auto* picture = hint->addComponent<eng::SpriteRenderer>();
        auto* d = hint->addComponent<SpriteDisabler>();
        d->disableOnColllide = burst;
        d->UpdownAnimationX = true;
        s.tick(0.25f);
        // No contact has happened yet: the burst kind already shows its picture, and the other
        // kind keeps it disabled.
        EXPECT_EQ(picture->enabled(), burst);
        const float x = hint->transform().localPosition().x;
        EXPECT_LT(x, -1.0f);  // away from the middle, there and back
        EXPECT_GT(x, -1.3f);
        s.tick(0.3f);
        // The far point of the swing is 0.3 beyond the start at -1; the tolerance of 0.03 allows
        // for the frame not falling exactly on it.
        EXPECT_NEAR(hint->transform().localPosition().x, -1.3f, 0.03f);

        eng::TriggerContact car;
        car.tag = "Car";
        d->onTriggerEnter(car);
        // Both passes get the same contact and the same wait, so the flag alone accounts for the
        // different results below.
        s.tick(0.55f);
        if (burst) {
            EXPECT_EQ(picture->color.a, 0.0f);
            EXPECT_NEAR(hint->transform().localScale().x, 0.5f, 1e-4f);  // 0.5 x 0.5 / 0.5
        } else {
            EXPECT_EQ(picture->color.a, 1.0f);
        }
    }
}

}  // namespace
