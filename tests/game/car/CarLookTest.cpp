/*
 * Checks how CarChanger dresses the car from the stored type and id and from the level's vehicle
 * kind. LookFixture stores these before it makes the car, and the dressing happens on the first
 * tick, so most tests build the fixture, call dress and compare sprite names, smoke and the model
 * shown. NormalCar takes its body from the level and VideoCar from the id, while VIPCar and the
 * unknown types tried here keep the template's taxi body. Later changes to the store show once
 * ChangeCar is called.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/store/Store.h"
#include "game/car/CarChanger.h"
#include "game/car/TargetWalker.h"
#include "game/content/car/CarTemplates.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"

namespace {

// The real car template, dressed on its first frame from the stored choice in a level of the
// given vehicle kind.
struct LookFixture {
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;
    eng::GameObject* car = nullptr;
    TargetWalker* walker = nullptr;
    CarChanger* changer = nullptr;

    LookFixture(const char* levelCar, const char* carType, int carId) {
        LevelData row;
        row.car = levelCar;
        // Two equal rows, so that the current level of 2 has a row and both give the same vehicle
        // kind.
        GameDataManager::Instance()->levelsData = {row, row};
        store->setInt(StoreKey::CurrentLevel, 2);
        // A null type leaves the key unset, which differs from storing some unknown type.
        if (carType) store->setString(StoreKey::CarType, carType);
        store->setInt(StoreKey::CarId, carId);
        car = world.instantiate(*carcontent::makeCarTemplate(world));
        walker = car->getComponent<TargetWalker>();
        changer = car->getComponent<CarChanger>();
    }
    // The first frame: the car dresses itself. Standing, so the brake lights stay off.
    LookFixture& dress() {
        walker->m_speed = 0;
        world.tick(0.02f);
        return *this;
    }
    std::string body() const { return walker->SR->sprite.name(); }
    bool smoke() const { return walker->CarSmoke->gameObject().activeSelf(); }
    // Gives the index of the single active model, -1 if none is active and -2 if several are. With
    // models 1 and 4 on, shown becomes 1 and the loop returns -2 at 4, so a model left on from an
    // earlier choice can't pass for the right id.
    int shownModel() const {
        int shown = -1;
        for (size_t i = 0; i < changer->VIPOObjectToActivate.size(); ++i)
            if (changer->VIPOObjectToActivate[i]->activeSelf()) {
                if (shown >= 0) return -2;  // more than one
                shown = static_cast<int>(i);
            }
        return shown;
    }
};

}  // namespace

// The level alone decides the body and the id alone the model: a level of "警车" with id 3 gives
// cars/police_off and model 3. The last row is a kind without a body of its own, which falls back
// to the taxi.
TEST(CarLook, NormalCarsWearTheLevelsVehicleKind) {
    struct Case {
        const char* levelCar;
        int id;
        const char* look;
    } cases[] = {{"的士", 0, "taxi"},        {"警车", 3, "police"},        {"货车", 0, "truck"},
                 {"救护车", 7, "ambulance"}, {"消防车", 12, "fireengine"}, {"马车", 4, "taxi"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelCar);
        LookFixture f(c.levelCar, "NormalCar", c.id);
        f.dress();
        const std::string look = std::string("cars/") + c.look;
        EXPECT_EQ(f.body(), look + "_off");
        EXPECT_EQ(f.walker->LightOffSprite.name(), look + "_off");
        EXPECT_EQ(f.walker->LightOnSprite.name(), look + "_on");
        EXPECT_EQ(f.shownModel(), c.id);
        EXPECT_TRUE(f.smoke());
    }
}

TEST(CarLook, CarOneIsElectric) {
    for (const char* type : {"NormalCar", "VIPCar"}) {
        SCOPED_TRACE(type);
        LookFixture f("的士", type, 1);
        f.dress();
        EXPECT_FALSE(f.smoke());
        EXPECT_EQ(f.shownModel(), 1);
    }
    // The same id with the VideoCar type does smoke, so the type counts as well as the id.
    LookFixture video("的士", "VideoCar", 1);
    video.dress();
    EXPECT_TRUE(video.smoke());
}

TEST(CarLook, VideoCarTakesItsOwnBodyShadowGlowAndSkidColour) {
    // The level asks for a police car, so a body named car14 shows that the level's kind is
    // ignored for this type.
    LookFixture f("警车", "VideoCar", 14);
    f.dress();
    EXPECT_EQ(f.body(), "cars/garage/car14_off");
    EXPECT_EQ(f.walker->LightOnSprite.name(), "cars/garage/car14_on");
    EXPECT_EQ(f.walker->CarShadow->sprite.name(), "cars/garage/car14_shadow");
    auto* glow = f.walker->CarLightShadow->getComponent<eng::SpriteRenderer>();
    // The id indexes the colours and positions directly, so both need at least 15 entries for car
    // 14.
    EXPECT_EQ(glow->color, f.changer->VideoCarBottomLightColors[14]);
    EXPECT_EQ(f.walker->CarLightShadow->transform().localPosition(),
              (eng::Vec3{0, f.changer->VideoCarBottomLightPosition[14], 0}));
    EXPECT_EQ(f.walker->SkidMarkColor, f.changer->NormalSkidMarkColor);
    EXPECT_EQ(f.shownModel(), -1);
    EXPECT_TRUE(f.smoke());
}

TEST(CarLook, VipCarKeepsTheBodyAndShowsItsModel) {
    // In a truck level, so the taxi body below can't have come from the level.
    LookFixture f("货车", "VIPCar", 16);
    f.dress();
    EXPECT_EQ(f.body(), "cars/taxi_off");  // the template's own body
    EXPECT_EQ(f.shownModel(), 16);
    EXPECT_TRUE(f.smoke());
}

TEST(CarLook, UnknownCarTypeKeepsTheTemplatesLook) {
    // The type must match exactly, case included: "normalcar" is not taken as NormalCar, which
    // would give the ambulance body in this level.
    for (const char* type : {"SportsCar", "normalcar", ""}) {
        SCOPED_TRACE(type);
        LookFixture f("救护车", type, 2);
        f.dress();
        EXPECT_EQ(f.body(), "cars/taxi_off");
        EXPECT_EQ(f.walker->LightOnSprite.name(), "cars/taxi_on");
        EXPECT_EQ(f.shownModel(), -1);
    }
}

TEST(CarLook, GarageChoiceAppliesAtOnce) {
    LookFixture f("消防车", "NormalCar", 0);
    f.dress();
    f.store->setString(StoreKey::CarType, "VideoCar");
    f.store->setInt(StoreKey::CarId, 13);
    ASSERT_TRUE(CarChanger::Instance);
    // The instance has to be this fixture's own changer, not one left by an earlier test.
    EXPECT_EQ(CarChanger::Instance.get(), f.changer);
    // No tick follows, so the new body must be in place when the call returns.
    CarChanger::Instance->ChangeCar();
    EXPECT_EQ(f.body(), "cars/garage/car13_off");
}

TEST(CarLook, HeadlightsForNight) {
    LookFixture f("的士", "NormalCar", 0);
    f.dress();
    ASSERT_TRUE(f.walker->carLight);
    EXPECT_FALSE(f.walker->carLight->activeSelf());
    f.walker->SetCarLight(true);
    // Asks for activeInHierarchy, which also fails if a parent of the lights is switched off.
    EXPECT_TRUE(f.walker->carLight->activeInHierarchy());
    ASSERT_EQ(f.walker->carLight->childCount(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(f.walker->carLight->child(i)->getComponent<eng::SpriteRenderer>()->sortingOrder,
                  10);
    f.walker->SetCarLight(false);
    EXPECT_FALSE(f.walker->carLight->activeSelf());
}

TEST(CarLook, TemplateIsAPlayersCar) {
    // Not dressed through dress(), which would set m_speed to 0 and hide the template's starting
    // speed of 5.
    LookFixture f("的士", "NormalCar", 0);
    EXPECT_EQ(f.car->tag(), "Car");
    EXPECT_TRUE(f.walker->Character);
    EXPECT_TRUE(f.walker->m_running);
    EXPECT_FLOAT_EQ(f.walker->m_speed, 5);
    // Its references point into the copy, not the template.
    EXPECT_EQ(&f.walker->SR->gameObject().parent()->transform(), &f.car->transform());
    EXPECT_EQ(f.changer->Car.get(), f.walker);
    f.world.tick(0.02f);
    EXPECT_TRUE(f.walker->CarSmoke->isPlaying());
    // Braking from 20 lays a pair of marks in the template's gradient.
    f.walker->m_speed = 20;
    f.world.tick(0.02f);
    ASSERT_TRUE(f.walker->leftSkidMark);
    EXPECT_EQ(f.walker->leftSkidMark->getComponent<eng::TrailRenderer>()->colorGradient,
              f.walker->SkidMarkColor);
}

TEST(CarLook, TheShadowFallsTheSameWayWhicheverWayTheCarFaces) {
    LookFixture f("的士", nullptr, 0);
    f.dress();
    eng::GameObject* shadow = f.car->findChild("CarShadow");
    ASSERT_NE(shadow, nullptr);
    // -90 and 270 are the same facing written in two ways, and both must give the same shadow.
    for (float heading : {0.0f, 45.0f, 90.0f, 180.0f, -90.0f, 270.0f, -135.0f}) {
        SCOPED_TRACE(heading);
        f.car->transform().setRotation(heading);
        // The shadow is placed again during a tick. Turned along with the car, an offset of (0,
        // -d) would become (d, 0) at heading 90 and fail the check on x.
        f.world.tick(0.02f);
        // Measured in world space, since a local position would not show the car's turn.
        const eng::Vec2 fall =
            shadow->transform().position().xy() - f.car->transform().position().xy();
        EXPECT_NEAR(fall.x, 0, 1e-4f);
        EXPECT_LT(fall.y, -0.05f);
    }
}
