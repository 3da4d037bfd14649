// The ground of a laid level is one surface in its city's colours: the background, by day and by
// night, with no picture of open ground lying under the road whose edges would show.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/data/StoreKey.h"
#include "tests/support/GameSceneFixture.h"

namespace {

class CityGround : public GameSceneFixture {};

float luminance(eng::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST_F(CityGround, IsTheCitysOwnColourByDayDarkByNightAndNoPictureUnderTheRoadShowsItsEdges) {
    struct Case {
        int level;
        int city;
        bool night;
    };
    // Each city's first level by day, and a night level of the same city.
    const Case cases[] = {{1, 0, false},  {4, 0, true},   {6, 1, false},  {11, 1, true},
                          {13, 2, false}, {18, 2, true},  {31, 4, false}, {41, 5, false},
                          {53, 6, true},  {51, 6, false}, {71, 8, false}, {82, 9, false}};
    std::map<int, eng::Color> dayGround;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        store->setInt(StoreKey::CurrentLevel, c.level);
        load();
        frames(3);
        ASSERT_EQ(GameStateManager::Instance()->nightLight, c.night);
        eng::Camera* cam = eng::Camera::main();
        ASSERT_NE(cam, nullptr);
        const eng::Color ground = cam->backgroundColor;
        if (c.night) {
            EXPECT_LT(luminance(ground), 0.25f);
        } else {
            EXPECT_GT(luminance(ground), 0.3f);
            dayGround[c.city] = ground;
        }
        // Lots are 2.2 across; anything much bigger drawn under the roads is a ground picture.
        std::vector<eng::Renderer*> drawn;
        world.findObjectsOfType(drawn);
        for (eng::Renderer* r : drawn) {
            eng::Bounds b;
            if (r->sortingOrder >= 0 || !r->worldBounds(b)) continue;
            const eng::Vec2 size = b.size();
            EXPECT_FALSE(size.x > 4 && size.y > 4)
                << r->gameObject().name << " covers " << size.x << " x " << size.y;
        }
    }
    // No two cities share their ground.
    for (auto a = dayGround.begin(); a != dayGround.end(); ++a)
        for (auto b = std::next(a); b != dayGround.end(); ++b)
            EXPECT_FALSE(a->second == b->second) << "cities " << a->first << " and " << b->first;
}

}  // namespace
