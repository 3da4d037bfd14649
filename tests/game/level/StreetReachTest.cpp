// How a cross street is carried on past the view of the drive: how far it must run, and what
// goes with it (its pictures, its traffic's spawner and destroyer, a route's end), or where it
// ends short in a drive or a junction because a road stands in its way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/FollowPath.h"
#include "game/level/StreetEnd.h"
#include "game/level/StreetReach.h"

namespace {

using eng::Vec2;

constexpr float kWideHalf = StreetReach::kViews[0].x + StreetReach::kBeyondView;  // 16:9 across
constexpr float kTallHalf = StreetReach::kViews[1].y + StreetReach::kBeyondView;  // 20:9 upright

TEST(StreetReach, AStreetRunsOnUntilItLeavesEveryViewOfTheDrive) {
    struct Case {
        const char* what;
        Vec2 end, outward;
        std::vector<Vec2> cameras;
        float reach;
    };
    const Case cases[] = {
        {"across, from a view's middle", {3, 0}, {1, 0}, {{0, 0}}, kWideHalf - 3},
        {"up, the tall view's height", {0, 2}, {0, 1}, {{0, 0}}, kTallHalf - 2},
        {"already out of view", {kWideHalf + 1, 0}, {1, 0}, {{0, 0}}, 0},
        {"heading away from the only view", {3, 0}, {-1, 0}, {{20, 0}}, 0},
        // The drive goes on along the street's way: every later view counts.
        {"the road turns the street's way", {3, 0}, {1, 0}, {{0, 0}, {10, 0}}, 10 + kWideHalf - 3},
        {"a view it only passes beside", {3, 0}, {1, 0}, {{0, 0}, {10, 30}}, kWideHalf - 3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(StreetReach::reachOutOfView(c.end, c.outward, c.cameras), c.reach, 1e-3f)
            << c.what;
}

struct Street {
    eng::World world;
    eng::GameObject* crossings = world.create("Crossings");
    eng::GameObject* crossing = world.create("Crossing", crossings);
    StreetEnd* end = nullptr;
    eng::GameObject* spawner = world.create("CarSpawner 0", crossing);
    eng::GameObject* destroyer = world.create("EnemyCarDestroyer", crossing);

    // A lane from x = -6.2 to 6.2 along y = 0 with its traffic heading right; its right end open.
    Street() {
        spawner->transform().setPosition(Vec2{-5.6f, 0});
        destroyer->transform().setPosition(Vec2{5.6f, 0});
        eng::GameObject* o = world.create("Street End", crossing);
        o->transform().setPosition(Vec2{6.2f, 0});
        end = o->addComponent<StreetEnd>();
        end->tile = eng::Sprite::load("crossings/lane");
        end->drive = eng::Sprite::load("crossings/garage");
        end->movers.emplace_back(destroyer);
    }
    void road(Vec2 at, Vec2 size) {
        eng::GameObject* r = world.create("StraightRoadUp");
        r->setTag("Road");
        r->transform().setPosition(at);
        r->addComponent<eng::BoxCollider2D>(size, Vec2{}, true);
    }
    // The street's pictures of a sprite, in order along x.
    std::vector<const eng::SpriteRenderer*> drawn(const std::string& sprite) {
        std::vector<eng::SpriteRenderer*> all;
        crossing->getComponentsInChildren(all);
        std::vector<const eng::SpriteRenderer*> out;
        for (const eng::SpriteRenderer* r : all)
            if (r->sprite.name() == sprite) out.push_back(r);
        return out;
    }
    float far() {
        float x = -1e9f;
        for (const eng::SpriteRenderer* r : drawn("crossings/lane"))
            x = std::max(x, r->gameObject().transform().position().x + r->size.y * 0.5f);
        return x;
    }
};

TEST(StreetReach, OutOfViewTheStreetAndItsDestroyerGoOnTogetherAndTheSpawnerStays) {
    Street s;
    StreetReach::carryOn({s.crossings}, {{0, 0}});
    const float to = kWideHalf;  // the view of the one camera, left behind
    EXPECT_NEAR(s.far(), to, 0.05f);
    EXPECT_NEAR(s.end->gameObject().transform().position().x, to, 1e-3f);
    EXPECT_NEAR(s.destroyer->transform().position().x, 5.6f + (to - 6.2f), 1e-3f);
    EXPECT_FLOAT_EQ(s.spawner->transform().position().x, -5.6f);  // the closed end's traffic
    EXPECT_TRUE(s.drawn("crossings/garage").empty());
    // Pictures of at most about 4 units, closing up end to end.
    for (const eng::SpriteRenderer* r : s.drawn("crossings/lane")) EXPECT_LE(r->size.y, 4.1f);
}

TEST(StreetReach, ARoadInTheWayEndsTheStreetInADriveWhereItsTrafficGoesIn) {
    Street s;
    s.road({12, 0}, {3.3f, 40});  // a road running up, across the street's way
    StreetReach::carryOn({s.crossings}, {{0, 0}});
    ASSERT_EQ(s.drawn("crossings/garage").size(), 1u);
    const eng::SpriteRenderer* garage = s.drawn("crossings/garage")[0];
    const float back = garage->gameObject().transform().position().x + s.end->driveSize.y * 0.5f;
    EXPECT_LT(back, 12 - 1.65f);  // clear of the road's pavement
    EXPECT_LT(s.far(), 12 - 1.65f);
    // The destroyer stands under the garage's roof, inside its door.
    const float door = back - s.end->driveSize.y;
    EXPECT_NEAR(s.destroyer->transform().position().x, door + StreetReach::kInDrive, 0.15f);
}

TEST(StreetReach, AStreetRightUpToARoadEndsInADriveOnItsLastStretchWithItsTrafficInside) {
    for (const bool route : {false, true}) {
        SCOPED_TRACE(route ? "a route" : "a straight lane");
        Street s;
        s.road({6.2f + 1.65f, 0}, {3.3f, 40});  // its pavement right at the street's end
        FollowPath* path = nullptr;
        if (route) {
            eng::GameObject* routeObject = s.world.create("Route 0", s.crossing);
            path = routeObject->addComponent<FollowPath>();
            for (float x : {-6.2f, 0.0f, 6.2f}) {
                eng::GameObject* n = s.world.create("Node", routeObject);
                n->transform().setPosition(Vec2{x, 0});
                path->points.emplace_back(n);
            }
            s.end->route = path;
        }
        StreetReach::carryOn({s.crossings}, {{0, 0}});
        ASSERT_EQ(s.drawn("crossings/garage").size(), 1u);
        const eng::SpriteRenderer* garage = s.drawn("crossings/garage")[0];
        const float back =
            garage->gameObject().transform().position().x + s.end->driveSize.y * 0.5f;
        const float door = back - s.end->driveSize.y;
        EXPECT_LT(back, 6.2f);  // clear of the road
        EXPECT_GT(door, 0.0f);  // on the street's own last stretch
        // The cars vanish under the roof, not at the kerb; a route's cars end their way there.
        const float vanish = s.destroyer->transform().position().x;
        EXPECT_GT(vanish, door + 0.5f);
        EXPECT_LT(vanish, back);
        if (path) {
            ASSERT_EQ(path->points.size(), 3u);
            EXPECT_NEAR(path->points.back()->transform().position().x, vanish, 1e-3f);
        }
    }
}

TEST(StreetReach, ARouteEndRunsOnStraightFromItsLastNode) {
    Street s;
    eng::GameObject* routeObject = s.world.create("Route 0", s.crossing);
    auto* route = routeObject->addComponent<FollowPath>();
    for (float x : {-6.2f, 0.0f, 6.2f}) {
        eng::GameObject* n = s.world.create("Node", routeObject);
        n->transform().setPosition(Vec2{x, 0});
        route->points.emplace_back(n);
    }
    s.end->route = route;
    StreetReach::carryOn({s.crossings}, {{0, 0}});
    ASSERT_EQ(route->points.size(), 4u);
    EXPECT_NEAR(route->points.back()->transform().position().x, kWideHalf, 1e-3f);
    EXPECT_NEAR(route->points.front()->transform().position().x, -6.2f, 1e-3f);
}

}  // namespace
