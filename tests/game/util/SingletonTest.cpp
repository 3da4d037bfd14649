// Single instances over the World: kind A (kept across loads, duplicates removed) and kind B
// (named after its type, Init on creation, forgotten on quit).
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/util/AutoSingleton.h"
#include "game/util/Singleton.h"

namespace {

// Counts its own set-ups per object in setUps and across all objects in created, so a copy that
// sets itself up shows even after it is gone.
class DataService : public Singleton<DataService> {
  public:
    int setUps = 0;
    // Lives as long as the process, so a test that checks it must set it to 0 first.
    static inline int created = 0;

  protected:
    void onAwake() override {
        ++setUps;
        ++created;
    }
};

class MobileController : public AutoSingleton<MobileController> {
  public:
    int inits = 0;

  protected:
    void Init() override { ++inits; }
};

TEST(Singleton, ReadingTwiceWhenNoneExistsMakesOneControllerObject) {
    eng::World world;
    // Asked before the first Instance call, because that call makes the object.
    EXPECT_FALSE(DataService::HasInstance());
    DataService* a = DataService::Instance();
    DataService* b = DataService::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->gameObject().name, "Controller");
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(a->setUps, 1);
    EXPECT_TRUE(a->gameObject().keptAcrossLoads());
}

TEST(Singleton, ExistingObjectIsFoundAndLaterCopiesRemoveThemselves) {
    eng::World world;
    DataService::created = 0;
    world.registerScene(0,
                        [](eng::World& w) { w.create("Services")->addComponent<DataService>(); });
    world.registerScene(1,
                        [](eng::World& w) { w.create("Services")->addComponent<DataService>(); });
    world.loadScene(0);
    DataService* first = DataService::Instance();
    EXPECT_EQ(first->gameObject().name, "Services");
    world.loadScene(1);  // the second scene brings its own copy
    // A whole frame runs before the count, so a removal put off until the frame's end has also
    // happened by then.
    world.tick(1.0f / 60);
    EXPECT_EQ(DataService::Instance(), first);
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(DataService::created, 1);  // the copy never set itself up

    // The instance is forgotten with no tick in between. No scene object is left to find, so the
    // next read makes a new "Controller".
    world.destroy(&first->gameObject());
    EXPECT_FALSE(DataService::HasInstance());
    DataService* again = DataService::Instance();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject().name, "Controller");
}

TEST(AutoSingleton, MadeOnFirstReadNamedAfterItsTypeAndInitialisedOnce) {
    eng::World world;
    MobileController* m = MobileController::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(MobileController::Instance(), m);
    EXPECT_EQ(m->gameObject().name, "MobileController");
    EXPECT_EQ(m->inits, 1);
    EXPECT_FALSE(m->gameObject().keptAcrossLoads());
    world.quitApplication();
    EXPECT_FALSE(MobileController::HasInstance());
}

// With two controllers in one scene, the first one created is the instance, and the second stays
// beside it, giving a count of 2. Init runs for an object that Instance makes, not for one found
// in a scene, so inits stays 0.
TEST(AutoSingleton, SceneObjectBecomesTheInstanceWithoutInitAndIsNotKeptOrDeduplicated) {
    eng::World world;
    world.registerScene(0, [](eng::World& w) {
        w.create("Bridge")->addComponent<MobileController>();
        w.create("Bridge2")->addComponent<MobileController>();
    });
    world.registerScene(1, [](eng::World&) {});
    world.loadScene(0);
    MobileController* m = MobileController::Instance();
    EXPECT_EQ(m->gameObject().name, "Bridge");
    EXPECT_EQ(m->inits, 0);
    EXPECT_EQ(world.objectCount(), 2u);
    // The empty scene brings no controller, so a count of 0 shows that neither object outlived the
    // load.
    world.loadScene(1);
    EXPECT_FALSE(MobileController::HasInstance());
    EXPECT_EQ(world.objectCount(), 0u);
}

}  // namespace
