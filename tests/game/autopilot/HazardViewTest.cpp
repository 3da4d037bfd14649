// The autopilot's view of the world keeps what it found by tag until the world's objects change:
// an object given the traffic's tag after it was made is seen from the next look on, and one that
// loses it is no longer seen.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/autopilot/HazardView.h"
#include "game/autopilot/RoadTrack.h"
#include "game/control/GameStateManager.h"

namespace {

TEST(HazardView, AVehicleIsSeenFromTheLookAfterItTakesTheTrafficTagUntilItLosesIt) {
    eng::World world;
    GameStateManager::Instance();  // the game state the view reads, there before it looks
    eng::GameObject* car = world.create("Car");
    car->transform().setPosition(eng::Vec2{0, 3});
    car->addComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 1.8f});
    RoadTrack road;
    HazardView view;
    view.Forget();
    auto seen = [&](double now) {
        view.Look(world, now, road, 0, {0, 0}, 20);
        return view.Movers().size();
    };
    EXPECT_EQ(seen(1), 0u);  // untagged: scenery
    car->setTag("EnemyCar");
    EXPECT_EQ(seen(2), 1u);
    car->setTag("Untagged");
    EXPECT_EQ(seen(3), 0u);
}

}  // namespace
