/*
 * Checks how a resource name becomes a file under the assets folder, and which names and files are
 * refused. The fixture builds a small folder in a temporary directory and makes it the root, which
 * is shared by the whole process, so TearDown clears it again. A file placed beside that folder
 * serves as the target that names and links must not reach. The last test runs without the fixture
 * and checks how the root is chosen when none is set.
 */
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/assets/JsonAsset.h"
#include "tests/engine/store/TempDir.h"

namespace {

using eng::Assets;
namespace fs = std::filesystem;

// Points the assets folder at a temporary one for the test.
class AssetsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir / "assets" / "config");
        std::ofstream(dir / "assets" / "config" / "level.json") << R"([{"level": 1}])";
        std::ofstream(dir / "assets" / "config" / "broken.json") << "[{\"level\": 1,\n]";
        std::ofstream(dir / "secret.json") << "{}";
        Assets::setRoot(dir / "assets");
    }
    void TearDown() override { Assets::setRoot({}); }
    TempDir dir;
};

TEST_F(AssetsFolder, NamesMapToJsonFilesInTheFolder) {
    std::string text, error;
    ASSERT_TRUE(Assets::readText("config/level", text, &error)) << error;
    EXPECT_EQ(text, R"([{"level": 1}])");
    // SetUp writes no such picture: a name resolves without its file being there.
    EXPECT_EQ(*Assets::resolve("sprites/car_red", ".svg"),
              dir / "assets" / "sprites" / "car_red.svg");

    EXPECT_FALSE(Assets::readText("config/missing", text, &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    EXPECT_FALSE(Assets::readText("config", text, &error)) << "a folder is not a resource";
}

TEST_F(AssetsFolder, NamesThatCouldLeaveTheFolderAreRefused) {
    // Some of these would still end up inside the folder, such as config//level; they are refused
    // for their spelling alone.
    const char* bad[] = {"",
                         "../secret",
                         "config/../../secret",
                         "/etc/passwd",
                         "config//level",
                         "./config/level",
                         "config/",
                         "config\\level",
                         "con fig",
                         "a/./b",
                         "..",
                         "config/level\n"};
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        std::string text, error;
        EXPECT_FALSE(Assets::validName(name));
        EXPECT_FALSE(Assets::readText(name, text, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(Assets::validName("config/level"));
    // A dot inside a longer part is fine, unlike the parts . and .. above.
    EXPECT_TRUE(Assets::validName("content/road.v2"));
}

TEST_F(AssetsFolder, ALinkOutOfTheFolderIsRefused) {
    // The name itself is valid, so only a look at where the link leads can refuse it.
    fs::create_symlink(dir / "secret.json", dir / "assets" / "config" / "escape.json");
    std::string text, error;
    EXPECT_FALSE(Assets::readText("config/escape", text, &error));
    EXPECT_NE(error.find("outside"), std::string::npos) << error;
}

TEST_F(AssetsFolder, JsonErrorsSayWhereOnOneLine) {
    nlohmann::json j;
    std::string error;
    ASSERT_TRUE(eng::JsonAsset::read("config/level", j, &error)) << error;
    EXPECT_EQ(j[0]["level"], 1);
    EXPECT_FALSE(eng::JsonAsset::read("config/broken", j, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(AssetsRoot, EnvironmentVariableNamesTheFolder) {
    // ctest sets CURBSIDE_ASSETS to the source tree's assets.
    Assets::setRoot({});
    setenv("CURBSIDE_ASSETS", "/somewhere/assets", 1);
    EXPECT_EQ(Assets::root(), fs::path("/somewhere/assets"));
    unsetenv("CURBSIDE_ASSETS");
    Assets::setRoot({});
    // Without it: next to the executable when there is such a folder, else the source tree.
    EXPECT_EQ(Assets::root(), fs::path(CURBSIDE_SOURCE_DIR) / "assets");
    Assets::setRoot({});
}

}  // namespace
