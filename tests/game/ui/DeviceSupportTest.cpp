// Device bookkeeping: the tall-screen rules, the camera fit, the VIP-gift stamp and the praise
// texts shared with the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/AssetRelease.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "game/data/StoreKey.h"
#include "game/ui/level/DeviceSupport.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/util/GenericFunctionsScript.h"

namespace {

// Time stands still until a test advances it, so elapsed hours come out exact. The local offset is
// one hour at any moment, with no seasonal change.
class SetClock : public TimeSource {
  public:
    int64_t ticks = 1'700'000'000LL * kTicksPerSecond;
    int64_t UtcTicks() const override { return ticks; }
    int64_t LocalOffsetSeconds(int64_t) const override { return 3600; }
    void advanceSeconds(int64_t s) { ticks += s * kTicksPerSecond; }
};

class DeviceSupportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GenericFunctionsScript::SetTimeSource(&clock);
        eng::Input::setScreenSize({1080, 1920});
    }
    void TearDown() override {
        // The time source points at a member of this fixture, so it is unhooked here, while the
        // clock still exists.
        GenericFunctionsScript::SetTimeSource(nullptr);
        // The screen size is static and outlives the test, so it is put back for whichever test
        // runs next.
        eng::Input::setScreenSize({540, 960});
    }
    SetClock clock;
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    eng::World world;
};

// The expected camera size is 4.5 times height over width, but not below 8: 2400 / 1080 gives 10
// and 2052 / 1080 gives 8.55, while the tablet's 1.33 would give 6 and stays at 8.
TEST_F(DeviceSupportTest, TallScreensAreLongDevicesAndWidenTheCamera) {
    struct Case {
        eng::Vec2 screen;
        bool longDevice;
        float cameraSize;
    };
    const Case cases[] = {
        {{1080, 1920}, false, 8},      // exactly 16:9
        {{1080, 2400}, true, 10},      // 2.22
        {{1080, 2052}, false, 8.55f},  // 1.9: taller than 16:9, not long
        {{1200, 1600}, false, 8},      // a tablet
    };
    for (const Case& c : cases) {
        eng::Input::setScreenSize(c.screen);
        EXPECT_NEAR(DeviceSupport::CameraSizeFor(DeviceSupport::ScreenRatio()), c.cameraSize, 0.01f)
            << c.screen.x << "x" << c.screen.y;
        eng::World w;
        // Without this, Get() could hand back the instance of an earlier case, with longDevice
        // decided for another screen.
        DeviceSupport::Instance = nullptr;
        DeviceSupport& d = DeviceSupport::Get();
        EXPECT_EQ(d.longDevice, c.longDevice) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(DeviceSupportTest, TheStampReadsBackAsHoursSinceIt) {
    DeviceSupport& d = DeviceSupport::Get();
    d.SaveCurrentTime();
    const std::string stamp = store->getString(StoreKey::sysString);
    ASSERT_FALSE(stamp.empty());
    EXPECT_EQ(stamp.front(), '-');  // the local-time mark is the sign bit
    clock.advanceSeconds(64440);    // 17.9 hours
    // 64440 / 3600 = 17.9; the one-hour local offset must leave no trace in the difference.
    EXPECT_NEAR(d.CalculateTimeSpan(), 17.9, 1e-9);
    // Text that is not a number gives no gift rather than a fault.
    store->setString(StoreKey::sysString, "yesterday");
    EXPECT_EQ(d.CalculateTimeSpan(), 0);
}

// The clock is advanced twice and the advances add up: 64440 + 360 = 64800 seconds, which is
// exactly 18 hours, so the limit itself already counts as due.
TEST_F(DeviceSupportTest, TheGiftCheckRestampsOnlyAfterEighteenHours) {
    store->setInt(StoreKey::VIP, 1);
    DeviceSupport::Get().SaveCurrentTime();
    const std::string first = store->getString(StoreKey::sysString);

    clock.advanceSeconds(64440);  // 17.9 hours
    {
        eng::World w;  // a new process: a fresh instance runs its first frame
        DeviceSupport::Instance = nullptr;
        DeviceSupport::Get();
        w.tick(1.0f / 60);
    }
    // The stamp has to survive the early check untouched; a restamp here would leave only 0.1
    // hours for the second one to measure.
    EXPECT_EQ(store->getString(StoreKey::sysString), first);

    clock.advanceSeconds(360);  // 18.0 hours
    {
        eng::World w;
        DeviceSupport::Instance = nullptr;
        DeviceSupport::Get();
        w.tick(1.0f / 60);
    }
    EXPECT_NE(store->getString(StoreKey::sysString), first);
}

TEST_F(DeviceSupportTest, PraiseTextsAreTakenOverAndShuffledOnceThenShared) {
    DeviceSupport& d = DeviceSupport::Get();
    auto* hud1 = world.create("HUD")->addComponent<GameCanvasControl>();
    // This copies the texts, not the pointer, because the array the HUD points to is shuffled
    // after setUpDeviceSupport.
    const auto original = *hud1->InspirationTexts;
    d.GCC = hud1;
    d.setUpDeviceSupport();
    EXPECT_TRUE(d.InspireTextShuffled);
    EXPECT_EQ(d.InspirationTexts, hud1->InspirationTexts);
    // The shuffled order is random, so both lists are sorted first: the check is that no text was
    // lost, added or changed.
    auto sorted = *d.InspirationTexts, expected = original;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);

    // The next game scene's HUD gets the same array, unshuffled again.
    const auto order = *d.InspirationTexts;
    auto* hud2 = world.create("HUD2")->addComponent<GameCanvasControl>();
    d.GCC = hud2;
    d.setUpDeviceSupport();
    EXPECT_EQ(hud2->InspirationTexts, d.InspirationTexts);
    EXPECT_EQ(*hud2->InspirationTexts, order);
    d.ReshuffleInspireText();  // a later shuffle shows in the HUD too
    // Comparing the pointers shows that a reshuffle leaves the HUD and DeviceSupport on one array,
    // not on two with equal texts.
    EXPECT_EQ(hud2->InspirationTexts.get(), d.InspirationTexts.get());
}

}  // namespace

namespace {

// Loading scene 0 accounts for the first release and each later load adds one, so the third load
// of scene 1 ends at 4. Scene 1 makes no DeviceSupport of its own, so the count has to keep rising
// with only the one from scene 0.
TEST_F(DeviceSupportTest, EverySceneLoadLetsGoOfContentNothingUses) {
    int releases = 0;
    const int probe = eng::AssetRelease::add([&releases] { ++releases; });
    DeviceSupport::Instance = nullptr;
    world.registerScene(0, [](eng::World&) { DeviceSupport::Get(); });
    world.registerScene(1, [](eng::World& w) { w.create("Level"); });
    world.loadScene(0);
    world.tick(1.0f / 60);
    for (int load = 1; load <= 3; ++load) {
        world.loadScene(1);
        world.tick(1.0f / 60);
        EXPECT_EQ(releases, load + 1) << "load " << load;  // the first scene's load too
    }
    // The callback holds a reference to the local counter, so it must be removed before the test
    // returns. The checks above are EXPECTs, which do not leave early, so this line is reached
    // even when one fails.
    eng::AssetRelease::remove(probe);
}

}  // namespace
