// The level content refused at start when it is faulty or out of bounds: each fault names the
// file, the entry and the member, and the game stops with exit 1 before anything is written.
#include "game/level/LevelContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/GameRun.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/level/LevelContent.h"

namespace {

using nlohmann::json;

// Freshly parsed copies of both shipped documents, for one case to alter in memory. The assets on
// disk stay as they are.
struct Files {
    json roads = json::parse(levelcontent::readAsset("content/roads.json"));
    json layouts = json::parse(levelcontent::readAsset("content/layouts.json"));

    // The returned reader holds a pointer to this object, so it must not outlive it. Every name
    // but "content/roads" gets the layouts text. The error string is left alone because reading
    // succeeds each time.
    LevelContentCheck::ReadText reader() const {
        return [this](std::string_view name, std::string& text, std::string*) {
            // The text is made anew on every call, so the check sees whatever the documents hold
            // at that moment.
            text = name == "content/roads" ? roads.dump() : layouts.dump();
            return true;
        };
    }
};

TEST(LevelContentCheck, TheShippedContentPasses) {
    auto fault = LevelContentCheck::Run();
    // The message is streamed only when the expectation fails, so an empty fault is not
    // dereferenced here.
    EXPECT_FALSE(fault) << fault->message();
}

TEST(LevelContentCheck, EachFaultNamesTheFileTheEntryAndTheMember) {
    // The change plants one fault; file, entry and member must then match exactly, while says need
    // only occur within the description. Layout entries and pieces count from 1: levels[4] with
    // roads[2] changed is "level 5", "piece 3". Roads count from 0, so roads[3] is "road 3". When
    // the code or level number is itself at fault, the entry goes by its position from 1 instead:
    // roads[2] is "entry 3".
    struct Case {
        const char* what;
        std::function<void(Files&)> change;
        const char* file;
        const char* entry;
        const char* member;
        const char* says;
    } cases[] = {
        // Numbers far out of bounds, each of which once hung or exhausted the game.
        {"a node far away",
         [](Files& f) { f.roads["roads"][0]["path"]["nodes"][0]["position"][0] = 1e38; },
         "content/roads", "road 0", "path.nodes[0].position", "outside -64..64"},
        {"curve samples",
         [](Files& f) { f.roads["roads"][3]["path"]["segmentsForCurve"] = 100000000; },
         "content/roads", "road 3", "path.segmentsForCurve", "outside 1..64"},
        {"a layout of 3,000 pieces",
         [](Files& f) {
             // Both lists grow to 3,000 zeros, so their lengths still agree and the number of
             // pieces is what gets reported.
             auto& level = f.layouts["levels"][0];
             level["roads"] = json(std::vector<int>(3000, 0));
             level["crossings"] = json(std::vector<int>(3000, 0));
         },
         "content/layouts", "level 1", "roads", "3000 pieces"},
        {"many nodes",
         [](Files& f) {
             // The list is filled with copies of the road's own first node, so it is the count
             // that is wrong and not a node.
             f.roads["roads"][5]["path"]["nodes"] =
                 json(std::vector<json>(5000, f.roads["roads"][5]["path"]["nodes"][0]));
         },
         "content/roads", "road 5", "path.nodes", "5000 path nodes"},
        {"a huge code", [](Files& f) { f.roads["roads"][2]["code"] = 10000000000LL; },
         "content/roads", "entry 3", "code", "outside 0..48"},
        {"a turn of a billion degrees", [](Files& f) { f.roads["roads"][2]["rotation"] = 1e9; },
         "content/roads", "road 2", "rotation", "outside -360..360"},
        {"a sprite outside the sprites",
         [](Files& f) { f.roads["roads"][1]["sprite"]["name"] = "../../secret"; }, "content/roads",
         "road 1", "sprite.name", "not a plain name"},
        {"a missing joint", [](Files& f) { f.roads["roads"][6].erase("placeGap"); },
         "content/roads", "road 6", "placeGap", "missing"},
        // Layouts the builder cannot lay.
        {"an unknown road code", [](Files& f) { f.layouts["levels"][4]["roads"][2] = 77; },
         "content/layouts", "level 5", "roads", "piece 3 is road code 77"},
        {"a negative road code", [](Files& f) { f.layouts["levels"][4]["roads"][0] = -1; },
         "content/layouts", "level 5", "roads", "piece 1 is road code -1"},
        {"an unknown crossing index", [](Files& f) { f.layouts["levels"][1]["crossings"][5] = 55; },
         "content/layouts", "level 2", "crossings", "crossing index 55"},
        {"a huge crossing index", [](Files& f) { f.layouts["levels"][1]["crossings"][5] = 1e15; },
         "content/layouts", "level 2", "crossings", "not a list of numbers"},
        {"a passenger without a drop-off",
         [](Files& f) { f.layouts["levels"][3]["crossings"][3] = 3; }, "content/layouts", "level 4",
         "crossings", "3 pick-up points and 1 drop-off points"},
        {"a level number far away", [](Files& f) { f.layouts["levels"][0]["level"] = 1e20; },
         "content/layouts", "entry 1", "level", "missing or not a whole number"},
        {"a level number out of range", [](Files& f) { f.layouts["levels"][0]["level"] = 100000; },
         "content/layouts", "entry 1", "level", "is not 1..60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new pair of documents for each case keeps one planted fault from leaking into the
        // next.
        Files files;
        c.change(files);
        auto fault = LevelContentCheck::Run(files.reader());
        // An assertion rather than an expectation, because the lines below dereference the fault.
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->table, c.file);
        EXPECT_EQ(fault->entry, c.entry);
        EXPECT_EQ(fault->member, c.member);
        EXPECT_NE(fault->what.find(c.says), std::string::npos) << fault->message();
        // The message must stay short even for lists of thousands of entries, so it cannot quote
        // the faulty value whole.
        EXPECT_LT(fault->message().size(), 200u) << fault->message();
    }
}

// The whole start: a faulty layout stops the game with exit 1 and one line, before the data
// folder is made.
TEST(LevelContentCheck, AFaultyLayoutStopsTheGameAtStart) {
    namespace fs = std::filesystem;
    TempDir dir;
    const fs::path source = fs::path(CURBSIDE_SOURCE_DIR) / "assets";
    const fs::path assets = dir / "assets";
    // The tables and the road templates as shipped; the game stops before it needs anything else.
    fs::create_directories(assets / "content");
    // Without the recursive option this copies the files directly inside config, not those in
    // folders below it.
    fs::copy(source / "config", assets / "config");
    fs::copy_file(source / "content/roads.json", assets / "content/roads.json");
    json layouts = json::parse(levelcontent::readAsset("content/layouts.json"));
    // This is level 12, piece 7. Code 49 lies just past 48, the highest road code allowed.
    layouts["levels"][11]["roads"][6] = 49;
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the game reads it.
    std::ofstream(assets / "content/layouts.json") << layouts.dump();
    eng::Assets::setRoot(assets);

    GameOptions options;
    options.headless = true;
    options.seconds = 1;
    options.dataDir = (dir / "data").string();
    // The capture starts before the run so that it holds the refusal line.
    eng::LogCapture err;
    const int code = GameRun::Play(options);
    // The root is shared by the whole process, so it is reset before the expectations and later
    // tests do not read from this folder.
    eng::Assets::setRoot({});

    EXPECT_EQ(code, 1);
    // Comparing the whole captured text also proves that nothing else was logged.
    EXPECT_EQ(err.text(),
              "curbside: content/layouts, level 12, member \"roads\": piece 7 is road code 49, "
              "which has no road template\n");
    EXPECT_FALSE(fs::exists(dir / "data"));
}

}  // namespace
