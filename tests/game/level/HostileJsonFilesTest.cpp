// Every JSON file the game reads, fed what an attacker or a broken disk may put in its place: a
// folder, a pipe nobody writes to, a file past the size limit, arrays nested without end, a
// member or key of 100 KB. Each reader refuses it with one short line naming the file, and none
// crashes, hangs or throws.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/data/GameDataManager.h"
#include "game/data/Strings.h"
#include "game/level/LevelContentCheck.h"
#include "game/services/ServiceSettings.h"
#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A reader, the file it reads (under the assets folder, or under the data folder for the
// player's settings), a small valid text with "@" where a hostile value goes ("..." stands for
// the members of the shipped file), and how to run it: the message it gives, empty when it
// accepted the file.
struct Reader {
    const char* name;
    const char* file;
    bool inDataFolder;
    const char* text;
    std::function<std::string(const fs::path& data)> run;
};

std::string tables(const fs::path&) {
    GameDataManager dm;
    auto e = dm.DecodeLevelData();
    return e ? e->message() : "";
}

std::string levelContent(const fs::path&) {
    auto e = LevelContentCheck::Run();
    return e ? e->message() : "";
}

std::string strings(const fs::path&) {
    eng::LogCapture err;
    Strings::load();
    std::string line = err.text();
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

std::string settings(const fs::path& data) {
    ServiceSettings::Get() = ServiceSettings{};
    std::string error;
    if (ServiceSettings::Load(data, &error)) return "";
    return error.empty() ? "refused without a word" : error;
}

void PrintTo(const Reader& r, std::ostream* os) {
    *os << r.file;
}

const Reader kReaders[] = {
    {"LevelTable", "config/level.json", false, R"([{"level":1,"taskCount":2,"time":@}])", tables},
    {"RoadTemplates", "content/roads.json", false, R"({"roads":[{"path":@}]})", levelContent},
    {"Layouts", "content/layouts.json", false,
     R"({"levels":[{"level":1,"roads":[@],"crossings":[0]}]})", levelContent},
    {"Texts", "strings/en.json", false, R"({"title":@, @:1, ...})", strings},
    {"PlayerSettings", "settings.json", true, R"({"bannerAdUnit":@})", settings},
};

const std::string kDeep = std::string(100'000, '[') + std::string(100'000, ']');
const std::string kLong = "\"" + std::string(100'000, '7') + "\"";

// What is put where the reader's file should be.
struct Hostile {
    const char* name;
    std::function<void(const Reader&, const fs::path&)> place;
    const char* says;  // a part of the message
    bool refused;      // false: a reader may take it, but a refusal still has to be short
};

void PrintTo(const Hostile& h, std::ostream* os) {
    *os << h.name;
}

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string filled(const Reader& r, const std::string& value) {
    std::string t = r.text;
    if (size_t at = t.find("..."); at != std::string::npos) {
        std::ifstream in(fs::path(CURBSIDE_SOURCE_DIR) / "assets" / r.file);
        std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        shipped = shipped.substr(shipped.find('{') + 1);
        t.replace(at, 3, shipped.substr(0, shipped.rfind('}')));
    }
    for (size_t at; (at = t.find('@')) != std::string::npos;) t.replace(at, 1, value);
    return t;
}

const Hostile kHostile[] = {
    {"AFolder", [](const Reader&, const fs::path& f) { fs::create_directory(f); }, "folder", true},
    {"APipe", [](const Reader&, const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
     "not a plain file", true},
    {"TooLarge",
     [](const Reader&, const fs::path& f) {
         write(f, "{}");
         fs::resize_file(f, eng::Assets::kMaxTextBytes + 1);
     },
     "larger than", true},
    {"NestedWithoutEnd", [](const Reader& r, const fs::path& f) { write(f, filled(r, kDeep)); },
     "nested deeper", true},
    {"AHugeValue", [](const Reader& r, const fs::path& f) { write(f, filled(r, kLong)); }, "",
     false},
};

class HostileJsonFiles : public ::testing::TestWithParam<std::tuple<Reader, Hostile>> {
  protected:
    void SetUp() override {
        const fs::path source = fs::path(CURBSIDE_SOURCE_DIR) / "assets";
        fs::create_directories(assets());
        for (const char* folder : {"config", "content", "strings"})
            fs::copy(source / folder, assets() / folder, fs::copy_options::recursive);
        fs::copy_file(source / "settings.json", assets() / "settings.json");
        fs::create_directories(data());
        eng::Assets::setRoot(assets());
    }
    void TearDown() override {
        eng::Assets::setRoot({});
        ServiceSettings::Get() = ServiceSettings{};
        eng::LogCapture quiet;
        Strings::load();
    }
    fs::path assets() const { return dir_ / "assets"; }
    fs::path data() const { return dir_ / "data"; }

  private:
    TempDir dir_;
};

TEST_P(HostileJsonFiles, AreRefusedWithOneShortLineNamingTheFile) {
    const auto& [reader, hostile] = GetParam();
    ASSERT_EQ(reader.run(data()), "") << "the shipped " << reader.file << " is accepted";

    const fs::path file = (reader.inDataFolder ? data() : assets()) / reader.file;
    fs::remove(file);
    hostile.place(reader, file);
    const std::string m = reader.run(data());

    if (!hostile.refused && m.empty()) return;
    ASSERT_NE(m, "") << "accepted";
    EXPECT_EQ(m.find('\n'), std::string::npos) << m.substr(0, 300);
    EXPECT_LT(m.size(), 300u) << m.substr(0, 300);
    const std::string stem = fs::path(reader.file).replace_extension().string();
    EXPECT_NE(m.find(stem), std::string::npos) << m;
    EXPECT_NE(m.find(hostile.says), std::string::npos) << m;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileJsonFiles,
                         ::testing::Combine(::testing::ValuesIn(kReaders),
                                            ::testing::ValuesIn(kHostile)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
