// The real window under a virtual display (scripts/test sets CURBSIDE_REAL_WINDOW=1 and DISPLAY):
// a small scene of a two-way crossing on a straight and a level crossing above it, taken before
// any traffic has come in and again a moment later, and compared: cars have come onto the cross
// street and a train fills the track.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/App.h"
#include "engine/app/SdlFrontend.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "game/content/roads/RoadTemplateBuilder.h"
#include "game/content/traffic/TrafficTemplates.h"
#include "game/data/StoreKey.h"
#include "game/traffic/CrossingControl.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/GameScene.h"
#include "tests/support/Picture.h"
#include "tests/support/RealWindow.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScene = 7;
constexpr int kWidth = 540, kHeight = 960;
constexpr float kStreetY = -4.16f;  // the two-way crossing, centre of the lower straight
constexpr float kTrackY = 4.16f;    // the level crossing, centre of the upper piece

// Starts its crossing's traffic on the first frame, once the scene's creation calls have run.
class StartTraffic : public eng::Cloneable<StartTraffic> {
  public:
    void start() override { gameObject().getComponent<CrossingControl>()->StartSpawningCar(); }
};

// The lower straight (code 0) with the two-way crossing 39 and the rail piece (code 48) above.
void buildCrossingScene(eng::World& w) {
    eng::GameObject* eye = w.create("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition(eng::Vec3{0, 0, -10});
    eye->addComponent<eng::Camera>()->backgroundColor = eng::Color::rgb(0xc9d6bf);

    const trafficcontent::TrafficTemplates traffic = trafficcontent::makeTrafficTemplates(w);
    RoadTemplateHooks hooks;
    hooks.rail = [&](eng::GameObject& piece, const RoadRailSpot& spot) {
        trafficcontent::addLevelCrossing(w, piece, spot, traffic.train);
    };
    const RoadCatalog& roads = RoadTemplateBuilder::catalog();
    eng::GameObject* straight = RoadTemplateBuilder::buildOne(w, roads.at(0));
    eng::GameObject* rail = RoadTemplateBuilder::buildOne(w, roads.at(48), hooks);
    eng::GameObject* container = w.create("EnemyCars");

    eng::GameObject* lower = w.instantiate(*straight);
    lower->transform().setPosition(eng::Vec2{0, kStreetY});
    eng::GameObject* upper = w.instantiate(*rail);
    upper->transform().setPosition(eng::Vec2{0, kTrackY});
    eng::GameObject* crossing = w.instantiate(*traffic.crossings[39]);
    crossing->transform().setPosition(eng::Vec2{0, kStreetY});
    for (eng::GameObject* c : {crossing, upper}) {
        auto* control = c->getComponent<CrossingControl>();
        control->setCrossingParameters(container, nullptr);
        c->addComponent<StartTraffic>();
    }
}

using test::Picture;

// Share of the pixels in the band of world rows [y - h, y + h] that changed clearly.
float changed(const Picture& a, const Picture& b, float y, float h) {
    const float perUnit = static_cast<float>(kHeight) / 16.0f;
    const int from = static_cast<int>(kHeight / 2 - (y + h) * perUnit);
    const int to = static_cast<int>(kHeight / 2 - (y - h) * perUnit);
    long hits = 0, n = 0;
    for (int row = std::max(from, 0); row < std::min(to, a.height()); ++row)
        for (int x = 0; x < a.width(); ++x, ++n) {
            const uint32_t p = a.pixel(x, row), q = b.pixel(x, row);
            int d = 0;
            for (int s = 0; s < 24; s += 8)
                d +=
                    std::abs(static_cast<int>((p >> s) & 0xff) - static_cast<int>((q >> s) & 0xff));
            hits += d > 60 ? 1 : 0;
        }
    return n ? static_cast<float>(hits) / static_cast<float>(n) : 0;
}

class TrafficWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!::test::realWindowWanted()) GTEST_SKIP() << ::test::kRealWindowHint;
    }
    fs::path shoot(const std::string& name, double seconds) {
        const fs::path file = fs::temp_directory_path() / ("curbside_traffic_" + name + "_" +
                                                           test::freshProcessToken() + ".png");
        const int code = test::runInFreshProcess(
            name,
            [&] {
                setenv("SDL_VIDEODRIVER", "x11", 1);
                auto store = eng::Store::inMemory();
                store->setInt(StoreKey::CurrentLevel, 1);
                test::asAfterTheFirstLoad(*store);
                eng::Options o;
                o.seconds = seconds;
                o.seed = 11;
                o.screenshot = file.string();
                o.windowWidth = kWidth;
                o.windowHeight = kHeight;
                eng::App app(o);
                auto f = eng::App::makeFrontend(o);
                if (!f || !dynamic_cast<eng::SdlFrontend*>(f.get())) return 10;
                app.setFrontend(std::move(f));
                app.world().registerScene(kScene, buildCrossingScene);
                app.world().loadScene(kScene);
                return app.run() == 0 ? 0 : 12;
            },
            60);
        EXPECT_EQ(code, 0) << "10: no window, 12: the run or the picture failed";
        return file;
    }
};

TEST_F(TrafficWindowTest, CarsComeOntoTheCrossStreetAndATrainFillsTheTrack) {
    const fs::path before = shoot("before", 0.1);
    const fs::path after = shoot("after", 1.2);
    Picture a(before), b(after);
    ASSERT_TRUE(a.ok() && b.ok()) << IMG_GetError();
    ASSERT_EQ(a.width(), kWidth);
    ASSERT_EQ(a.height(), kHeight);
    // The train is coming across: its nose is near the middle and its wagons trail off to the
    // right edge.
    EXPECT_GT(changed(a, b, kTrackY, 0.4f), 0.3f);
    // At least one car on each lane of the street: a couple of car lengths of new colour.
    EXPECT_GT(changed(a, b, kStreetY - 0.45f, 0.3f), 0.08f);
    EXPECT_GT(changed(a, b, kStreetY + 0.45f, 0.3f), 0.08f);
    // The road between them is as it was.
    EXPECT_LT(changed(a, b, 0, 1.0f), 0.02f);
    if (!HasFailure()) {
        fs::remove(before);
        fs::remove(after);
    }
}

}  // namespace
