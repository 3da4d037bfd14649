/*
 * Puts the car into collisions and zones by calling its enter handlers directly with hand-made
 * contacts, so neither the physics nor a real approach decides what happens. Each test builds a
 * fresh CrashFixture, calls hit() or enterZone(), then reads the car's flags, the stored counters
 * and the objects the crash leaves in the world. The light's colour lives in the shared
 * GameStateManager, so a test sets it before it enters a light zone. Time passes only through
 * step(), 0.02 s each.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CollisionContact.h"
#include "engine/physics/TriggerContact.h"
#include "engine/render/SpriteRenderer.h"
#include "game/car/Cam.h"
#include "game/control/GameStateManager.h"
#include "game/data/StoreKey.h"
#include "tests/game/car/CarFixture.h"

using cartest::CarFixture;

namespace {

struct CrashFixture : CarFixture {
    // The pass streak starts at 4 and followCamera at true, so that a wreck, which sets them to 0
    // and false, leaves a change that can be seen.
    Cam* cam = nullptr;
    CrashFixture() {
        car->collisoinSprite = eng::Sprite::load("fx/crash_mark");
        car->eMojiSprites = {eng::Sprite::load("fx/emoji_dizzy"),
                             eng::Sprite::load("fx/emoji_angry")};
        cam = world.create("Main Camera")->addComponent<Cam>();
        cam->Car = car;
        cam->followCamera = true;
        eng::store().setInt(StoreKey::ContinuousPassCount, 4);
        play();
        step();
    }
    // The contact point is passed on because the crash mark is placed by it; the other object
    // itself is left where it was created.
    void hit(std::string_view tag, eng::Vec2 at = {1, 2}) {
        eng::GameObject* other = world.create("Other");
        other->setTag(std::string(tag));
        eng::CollisionContact c;
        c.gameObject = other;
        c.tag = other->tag();
        c.point = at;
        c.pointCount = 1;
        car->onCollisionEnter(c);
    }
    // A zone tagged `tag` under an owner object, as traffic lights and pedestrian crossings are.
    void enterZone(const char* tag) {
        eng::GameObject* owner = world.create("Owner");
        eng::GameObject* zone = world.create("Zone", owner);
        zone->setTag(tag);
        auto* box = zone->addComponent<eng::BoxCollider2D>(eng::Vec2{2, 1}, eng::Vec2{}, true);
        eng::TriggerContact c;
        c.other = box;
        c.gameObject = zone;
        c.tag = zone->tag();
        car->onTriggerEnter(c);
    }
    int count(std::string_view key) const { return eng::store().getInt(key); }
};

// Holds for each way of wrecking. The counters that tell the causes apart are checked by the tests
// themselves.
void expectWrecked(CrashFixture& f) {
    EXPECT_TRUE(f.car->GameOver);
    EXPECT_FALSE(f.car->m_running);
    EXPECT_FALSE(f.cam->followCamera);
    EXPECT_EQ(f.count(StoreKey::ContinuousPassCount), 0);
}

}  // namespace

TEST(CarCrash, TrafficCarWrecksTheCarWithMarkAndEmoji) {
    CrashFixture f;
    f.hit("EnemyCar", {1, 2});
    expectWrecked(f);
    EXPECT_EQ(f.count(StoreKey::DestroyCarCount), 1);

    eng::GameObject* mark = f.world.find("CollisionCircle");
    eng::GameObject* emoji = f.world.find("emoji");
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(emoji, nullptr);
    auto* markSprite = mark->getComponent<eng::SpriteRenderer>();
    auto* face = emoji->getComponent<eng::SpriteRenderer>();
    // The emoji is drawn above the mark: 8 over 7.
    EXPECT_EQ(markSprite->sortingOrder, 7);
    EXPECT_EQ(face->sortingOrder, 8);
    EXPECT_EQ(markSprite->sprite, f.car->collisoinSprite);
    // The car takes one of its two faces, and the test accepts either.
    EXPECT_TRUE(face->sprite == f.car->eMojiSprites[0] || face->sprite == f.car->eMojiSprites[1]);
    EXPECT_EQ(mark->transform().position(), (eng::Vec3{1, 2, 0}));
    // One unit right of and above the contact: (1, 2) gives (2, 3).
    EXPECT_EQ(emoji->transform().position(), (eng::Vec3{2, 3, 0}));
    // No step has run since the hit, so this is the very start of the growth.
    EXPECT_EQ(mark->transform().localScale(), (eng::Vec2{0, 0}));

    f.step(40);  // 0.8 s: the mark has grown and faded; the emoji has grown
    EXPECT_NEAR(mark->transform().localScale().x, 1, 1e-4f);
    EXPECT_NEAR(markSprite->alpha(), 0, 1e-4f);
    EXPECT_NEAR(emoji->transform().localScale().x, 0.8f, 0.2f);
    EXPECT_FLOAT_EQ(face->alpha(), 1);
    f.step(250);  // both stay, transparent
    EXPECT_NEAR(face->alpha(), 0, 1e-4f);
    EXPECT_NE(f.world.find("CollisionCircle"), nullptr);
    EXPECT_NE(f.world.find("emoji"), nullptr);

    // The car no longer moves.
    const eng::Vec2 at = f.carPos();
    // Holding would speed up a running car; 20 steps, 0.4 s, are enough to show movement if there
    // were one.
    f.car->TouchDetected = true;
    f.step(20);
    EXPECT_EQ(f.carPos(), at);
}

// The handler must leave these three alone entirely. In the second case GameOver is set by hand,
// without a crash, so m_running still being true shows that the collision was turned away before
// it changed anything.
TEST(CarCrash, CollisionsThatDoNotWreck) {
    struct Case {
        const char* what;
        const char* tag;
        bool continueState, gameOver;
    } cases[] = {{"being revived", "EnemyCar", true, false},
                 {"already wrecked", "EnemyCar", false, true},
                 {"not traffic", "Untagged", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CrashFixture f;
        f.car->ContinueState = c.continueState;
        f.car->GameOver = c.gameOver;
        f.hit(c.tag);
        EXPECT_EQ(f.count(StoreKey::DestroyCarCount), 0);
        EXPECT_TRUE(f.car->m_running);
        EXPECT_EQ(f.count(StoreKey::ContinuousPassCount), 4);
        EXPECT_EQ(f.world.find("CollisionCircle"), nullptr);
    }
}

// Each enterZone() makes a new zone, so the second entry does not depend on what the first did. A
// red light has its own counter and leaves DestroyCarCount at 0.
TEST(CarCrash, RedLightLineWrecksGreenDoesNot) {
    CrashFixture f;
    GameStateManager::Instance()->streetLightState = StreetLightState::Green;
    f.enterZone("StreeLight");
    EXPECT_FALSE(f.car->GameOver);
    EXPECT_EQ(f.count(StoreKey::StreeLightCount), 0);

    GameStateManager::Instance()->streetLightState = StreetLightState::Red;
    f.enterZone("StreeLight");
    expectWrecked(f);
    EXPECT_EQ(f.count(StoreKey::StreeLightCount), 1);
    EXPECT_EQ(f.count(StoreKey::DestroyCarCount), 0);
    ASSERT_NE(f.world.find("CollisionCircle"), nullptr);
    // A zone's contact carries no point here, so the mark goes to the car's own position.
    EXPECT_EQ(f.world.find("CollisionCircle")->transform().position().xy(), f.carPos());
}

TEST(CarCrash, PedestrianZoneWrecks) {
    CrashFixture f;
    f.enterZone("Pedestrian");
    expectWrecked(f);
    EXPECT_NE(f.world.find("CollisionCircle"), nullptr);
}

// The crash is shown only for a running car, as the next test proves. A car standing at a stop
// must therefore still count as running, though its speed is 0.
TEST(CarCrash, WreckWhileStandingAtAStopStillShowsTheCrash) {
    CrashFixture f;
    f.car->stopAction = true;
    f.car->StopActivity();
    f.hit("EnemyCar");
    expectWrecked(f);
    EXPECT_NE(f.world.find("CollisionCircle"), nullptr);
}

TEST(CarCrash, SecondWreckWhileNotRunningCountsButShowsNothing) {
    CrashFixture f;
    f.enterZone("Pedestrian");
    f.step(50);
    // The first wreck has already cleared the streak; 3 makes the second clearing visible.
    eng::store().setInt(StoreKey::ContinuousPassCount, 3);
    GameStateManager::Instance()->streetLightState = StreetLightState::Red;
    f.enterZone("StreeLight");  // zones do not look at GameOver
    EXPECT_EQ(f.count(StoreKey::StreeLightCount), 1);
    EXPECT_EQ(f.count(StoreKey::ContinuousPassCount), 0);
    std::vector<eng::GameObject*> all;
    // find() gives a single object, so duplicates are counted by going through all the untagged
    // ones.
    f.world.findGameObjectsWithTag("Untagged", all);
    int circles = 0, emojis = 0;
    for (eng::GameObject* o : all) {
        circles += o->name == "CollisionCircle";
        emojis += o->name == "emoji";
    }
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(emojis, 1);
}

TEST(CarCrash, AWreckShakesTheCameraFlashesAndThrowsDebrisThenTheCameraSettles) {
    CrashFixture f;
    // The car's templates of the game, as the scene content makes them.
    eng::GameObject* debris = f.world.create("CrashDebris");
    debris->makeTemplate();
    eng::GameObject* flash = f.world.create("CrashFlash");
    flash->makeTemplate();
    flash->addComponent<eng::SpriteRenderer>(eng::Sprite::load("fx/spark_white"));
    f.car->CrashDebris = debris;
    f.car->CrashFlash = flash;
    f.step();
    // Taken after a step of following and just before the hit. The wreck ends the following, so
    // this is the place the camera has to come back to.
    const eng::Vec3 rest = f.cam->transform().position();
    f.hit("EnemyCar", {1, 2});
    for (const char* name : {"CrashDebris", "CrashFlash"}) {
        eng::GameObject* o = f.world.find(name);  // the copy: a template is never found
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->transform().position().xy(), (eng::Vec2{1, 2})) << name;
    }
    // The largest distance over ten frames is kept, since a shake may pass through the rest
    // position in any one of them.
    float moved = 0;
    for (int i = 0; i < 10; ++i) {
        f.step();
        moved = std::max(moved, eng::Vec2::distance(f.cam->transform().position().xy(), rest.xy()));
    }
    EXPECT_GT(moved, 0.05f);  // it shook
    f.step(40);
    EXPECT_NEAR(eng::Vec2::distance(f.cam->transform().position().xy(), rest.xy()), 0, 1e-4f);
}
