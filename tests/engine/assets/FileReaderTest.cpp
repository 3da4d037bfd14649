// Content and input files are read whole or refused in one line, never thrown over.
#include "engine/assets/FileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonAsset.h"
#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(FileReader, ReadsAPlainFileAndRefusesTheRest) {
    TempDir dir;
    std::ofstream(dir / "ok.txt") << "twelve bytes";
    // Twice the limit of 1000 bytes passed below, while the good file's 12 bytes are well under
    // it.
    std::ofstream(dir / "big.txt") << std::string(2000, 'b');
    fs::create_directories(dir / "folder.txt");
    struct Case {
        fs::path file;
        bool ok;
        const char* says;
    } cases[] = {
        {dir / "ok.txt", true, ""},
        {dir / "big.txt", false, "larger than the 1000 bytes"},
        {dir / "folder.txt", false, "is a folder"},
        {dir / "missing.txt", false, "No such file"},
        {"/dev/zero", false, "not a plain file"},
    };
    // /dev/zero never ends, so a reader that simply read on to the end would not return; it must
    // be refused by its kind.
    for (const Case& c : cases) {
        std::string text, error;
        EXPECT_EQ(eng::FileReader::read(c.file, text, 1000, &error), c.ok) << c.file;
        if (c.ok) {
            EXPECT_EQ(text, "twelve bytes");
        } else {
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
            EXPECT_NE(error.find(c.file.filename().string()), std::string::npos) << error;
        }
    }
}

// Pictures' texts stay in memory for as long as the game runs.
TEST(FileReader, AFileReadWholeHoldsLittleMoreThanItsSize) {
    TempDir dir;
    const std::string body(5000, 'p');
    std::ofstream(dir / "picture.svg") << body;
    std::string text;
    ASSERT_TRUE(eng::FileReader::read(dir / "picture.svg", text, 1 << 20));
    EXPECT_EQ(text, body);
    // A string grown by doubling could hold far more than the 5000 bytes; 64 is the slack allowed.
    EXPECT_LE(text.capacity(), body.size() + 64);
}

TEST(FileReader, AContentFileThatIsAFolderIsAnErrorNotACrash) {
    TempDir dir;
    fs::create_directories(dir / "config" / "level.json");
    // The root is the temporary folder itself, so config/level leads to the folder named
    // level.json made above.
    eng::Assets::setRoot(dir.path());
    std::string text, error;
    EXPECT_FALSE(eng::Assets::readText("config/level", text, &error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    // The root outlives the test, so it is cleared for the ones after.
    eng::Assets::setRoot({});
}

TEST(JsonAsset, NestingWithoutEndIsRefusedWithAShortMessage) {
    const std::string deep =
        "[{\"time\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}]";
    nlohmann::json doc;
    std::string error;
    EXPECT_FALSE(eng::JsonAsset::parse(deep, doc, &error));
    EXPECT_NE(error.find("nested deeper than 64 levels at line 1"), std::string::npos) << error;
    // Brackets inside texts do not count; nesting of our own depth parses.
    EXPECT_TRUE(eng::JsonAsset::parse("{\"a\":\"" + std::string(500, '[') + "\",\"b\":[[[1]]]}",
                                      doc, &error))
        << error;
    // A parse error quotes only the start of what the parser last read.
    EXPECT_FALSE(eng::JsonAsset::parse("[" + std::string(100'000, '7') + "x]", doc, &error));
    // The number alone is 100,000 digits long, so a message quoting it whole would fail here; on
    // failure only its first 400 characters are printed.
    EXPECT_LT(error.size(), 300u) << error.substr(0, 400);
}

}  // namespace
