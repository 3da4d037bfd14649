/*
 * Checks what the spawner gives a passenger: its figure, place, facing, drop point and links.
 * Building the fixture already spawns the passengers, so the first two tests just read the result.
 * The last one empties the car's list and calls SpawnMen() again with one drop line fewer.
 */
#include <gtest/gtest.h>

#include "game/content/passengers/PassengerTemplates.h"
#include "tests/game/passengers/PassengerFixture.h"

using namespace passengertest;

TEST(ManSpawnerTest, EachPickUpLineGetsItsPassengerInRoadOrder) {
    PassengerFixture f("警车", 3);
    ASSERT_EQ(f.car->MenToPickUpList.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ManController* m = f.man(i);
        ASSERT_NE(m, nullptr);
        eng::GameObject& o = m->gameObject();
        EXPECT_EQ(o.parent(), &f.spawner->gameObject());
        EXPECT_TRUE(o.activeInHierarchy());
        EXPECT_EQ(o.name, "Passenger police_case");
        EXPECT_EQ(o.transform().position(), (eng::Vec3{kWaitX, 20.0f * static_cast<float>(i), 0}));
        EXPECT_FLOAT_EQ(o.transform().rotation(), -90);  // the marker's facing
        // Pairing is by index: passenger i waits at y = 20 i and is bound to drop marker i, so
        // passenger 2 waits at 40 and gets out at 50.
        EXPECT_EQ(m->ManDropPoint.get(), f.drops[static_cast<size_t>(i)]->IG.get());
        EXPECT_EQ(m->Car.get(), f.car);
        EXPECT_EQ(m->GCC.get(), f.hud);
        EXPECT_EQ(m->LDC.get(), f.ldc);
        EXPECT_FALSE(m->walking);
        EXPECT_FALSE(m->PickedByCar);
        EXPECT_EQ(f.hud->PickUpManSprite[static_cast<size_t>(i)], "people/portrait_police_case");
    }
    // Slots past the level's passengers keep what they had.
    EXPECT_EQ(f.hud->PickUpManSprite[3], "");
    EXPECT_TRUE(f.hud->permitTouching);  // the HUD was prepared for the level
}

TEST(ManSpawnerTest, TheLevelsVehicleKindPicksTheFigure) {
    struct Case {
        const char* car;
        int index;
        const char* name;
    };
    // A kind outside the five known ones, such as "自行车", falls back to index 0, the taxi figure,
    // so the level still gets a passenger.
    const Case cases[] = {
        {"的士", 0, "Passenger taxi_rider"},   {"警车", 1, "Passenger police_case"},
        {"货车", 2, "Passenger cargo_client"}, {"救护车", 3, "Passenger patient"},
        {"消防车", 4, "Passenger resident"},   {"自行车", 0, "Passenger taxi_rider"},
        {"", 0, "Passenger taxi_rider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        EXPECT_EQ(ManSpawner::TemplateIndex(c.car), c.index);
        PassengerFixture f(c.car, 1);
        EXPECT_EQ(f.man(0)->gameObject().name, c.name);
        EXPECT_EQ(f.man(0)->popUpManSprite, passengercontent::portraitFor(c.index));
    }
}

TEST(ManSpawnerTest, DropLinesPairWithPickUpsByPositionInTheList) {
    PassengerFixture f("的士", 3);
    // More pick-up lines than drop lines: the extra passenger has no drop point.
    f.spawner->DropOffPoints.pop_back();
    // The objects go first, while the list still holds the handles to them. With the list then
    // cleared, the three men counted below can come only from the second spawn.
    for (auto& m : f.car->MenToPickUpList) f.world.destroy(&m->gameObject());
    f.car->MenToPickUpList.clear();
    f.step();
    f.spawner->SpawnMen();
    ASSERT_EQ(f.car->MenToPickUpList.size(), 3u);
    EXPECT_EQ(f.man(1)->ManDropPoint.get(), f.drops[1]->IG.get());
    EXPECT_FALSE(f.man(2)->ManDropPoint);
}
