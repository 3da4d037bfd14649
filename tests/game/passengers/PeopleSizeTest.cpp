// People are drawn big enough to follow on a phone, and their walk frames turn over in step with
// how fast they walk: a passenger hurrying to the car steps as far per frame as a pedestrian
// strolling over a zebra.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/data/StoreKey.h"
#include "game/passengers/ManController.h"
#include "game/passengers/ManSpawner.h"
#include "game/passengers/Pedestrian.h"
#include "game/passengers/SpriteAnimator.h"
#include "tests/support/GameSceneFixture.h"

namespace {

class PeopleSize : public GameSceneFixture {};

TEST_F(PeopleSize, PassengersAndPedestriansAreSeenClearlyAndStepInTimeWithTheirSpeed) {
    store->setInt(StoreKey::CurrentLevel, 3);
    load();
    struct Walker {
        std::string who;
        float speed;
        const eng::GameObject* body;
    };
    std::vector<Walker> walkers;
    std::vector<ManController*> men;
    world.findObjectsOfType(men, true);
    for (ManController* m : men)
        walkers.push_back({m->gameObject().name, m->speed, &m->gameObject()});
    std::vector<Pedestrian*> groups;
    world.findObjectsOfType(groups, true);
    for (Pedestrian* p : groups)
        for (const auto& figure : p->pedestrian)
            if (figure) walkers.push_back({figure->name, p->speed, figure.get()});
    ASSERT_FALSE(men.empty());
    ASSERT_FALSE(groups.empty());

    // At 540 x 960 a world unit is 60 pixels.
    constexpr float kPixelsPerUnit = 540.0f / 9.0f;
    for (const Walker& w : walkers) {
        SCOPED_TRACE(w.who);
        const auto* picture = w.body->getComponent<eng::SpriteRenderer>();
        const auto* walk = w.body->getComponent<SpriteAnimator>();
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(walk, nullptr);
        EXPECT_GE(picture->drawnSize().y * kPixelsPerUnit, 50.0f);
        // Two steps to the four frames: a step of about a third of a unit for a person this size.
        const float perFrame = w.speed / walk->FPS;
        EXPECT_NEAR(perFrame, 0.15f, 0.03f) << "speed " << w.speed << ", " << walk->FPS << " fps";
    }
}

}  // namespace
