// The real window under a virtual display (scripts/test sets CURBSIDE_REAL_WINDOW=1 and DISPLAY):
// the game as a player first sees it, the city panel over the level, and a moment of driving,
// each saved as a picture and checked for its content.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/app/SdlFrontend.h"
#include "engine/store/Store.h"
#include "game/content/scene/GameScene.h"
#include "game/data/StoreKey.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/GameScene.h"
#include "tests/support/Picture.h"
#include "tests/support/RealWindow.h"

namespace {

namespace fs = std::filesystem;

using test::Picture;
using test::Rgb;

// The mean colour of a small square around (x, y), in fractions of the picture's size.
Rgb at(const Picture& p, float fx, float fy) {
    return p.mean(static_cast<int>(fx * p.width()), static_cast<int>(fy * p.height()), 3);
}

// Share of the pixels in a band of rows that are taxi yellow.
float yellowShare(const Picture& p, float fromY, float toY) {
    long hits = 0, n = 0;
    for (int y = static_cast<int>(fromY * p.height()); y < static_cast<int>(toY * p.height()); ++y)
        for (int x = 0; x < p.width(); ++x, ++n) {
            const uint32_t c = p.pixel(x, y);
            const int r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
            hits += (r > 200 && g > 150 && b < 90) ? 1 : 0;
        }
    return n ? static_cast<float>(hits) / static_cast<float>(n) : 0;
}

::testing::AssertionResult grey(Rgb c, int maxLevel) {
    if (c.r <= maxLevel && c.g <= maxLevel && c.b <= maxLevel && std::abs(c.r - c.b) < 40)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rgb " << c.r << "," << c.g << "," << c.b;
}

class GameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!::test::realWindowWanted()) GTEST_SKIP() << ::test::kRealWindowHint;
    }
    // Runs the game in a 540 x 960 window for `seconds` and saves the last frame.
    fs::path shoot(const std::string& name, double seconds, int level) {
        const fs::path file = fs::temp_directory_path() /
                              ("curbside_" + name + "_" + test::freshProcessToken() + ".png");
        const int code = test::runInFreshProcess(
            name,
            [&] {
                setenv("SDL_VIDEODRIVER", "x11", 1);
                auto store = eng::Store::inMemory();
                test::asAfterTheFirstLoad(*store);
                if (level > 0) {
                    store->setInt(StoreKey::SelectLevel, level);
                    // A returning player: the first-play guides are done and leave the view clear.
                    store->setInt(StoreKey::Guide1, 2);
                    store->setInt(StoreKey::Guide2, 2);
                }
                eng::Options o;
                o.seconds = seconds;
                o.seed = 11;
                o.screenshot = file.string();
                eng::App app(o);
                auto f = eng::App::makeFrontend(o);
                if (!f || !dynamic_cast<eng::SdlFrontend*>(f.get())) return 10;
                app.setFrontend(std::move(f));
                scene::registerScenes(app.world());
                app.world().loadScene(scene::kStartScene);
                return app.run() == 0 ? 0 : 12;
            },
            60);
        EXPECT_EQ(code, 0) << "10: no window, 12: the run or the picture failed";
        return file;
    }
};

TEST_F(GameWindowTest, TheCityPanelWaitsOverTheLevel) {
    const fs::path file = shoot("city", 1.5, 0);
    Picture p(file);
    ASSERT_TRUE(p.ok()) << IMG_GetError();
    EXPECT_EQ(p.width(), 540);
    EXPECT_EQ(p.height(), 960);
    // The first city's picture: its sky is blue.
    const Rgb sky = at(p, 0.5f, 0.2f);
    EXPECT_GT(sky.b, sky.r + 40) << sky.r << "," << sky.g << "," << sky.b;
    // The city's name in its dark ink on the panel, and the white prompt below the level.
    const Rgb prompt = at(p, 0.25f, 0.715f);
    EXPECT_GT(prompt.r + prompt.g + prompt.b, 3 * 190)
        << prompt.r << "," << prompt.g << "," << prompt.b;
    // The road runs up the middle of the view, and the taxi waits on it.
    EXPECT_TRUE(grey(at(p, 0.44f, 0.62f), 110));
    EXPECT_GT(yellowShare(p, 0.55f, 0.8f), 0.002f);
    if (!HasFailure()) fs::remove(file);
}

TEST_F(GameWindowTest, AMomentOfDriving) {
    // Level 2 from the level list: play starts by itself a second after the level is built.
    const fs::path file = shoot("drive", 5, 2);
    Picture p(file);
    ASSERT_TRUE(p.ok()) << IMG_GetError();
    // The city panel is gone: where its picture stood the road and the ground show through.
    const Rgb where = at(p, 0.5f, 0.2f);
    EXPECT_FALSE(where.b > where.r + 40) << where.r << "," << where.g << "," << where.b;
    // The clock has come down into the top bar: a dark box at the top left.
    EXPECT_TRUE(grey(at(p, 0.11f, 0.03f), 90));
    // The taxi is on the road.
    EXPECT_GT(yellowShare(p, 0.3f, 1.0f), 0.002f);
    if (!HasFailure()) fs::remove(file);
}

}  // namespace
