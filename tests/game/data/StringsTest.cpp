// Texts in two languages: the shipped tables are complete, a missing key falls back, the choice
// of language at start, and "{n}" filling.
#include "game/data/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/data/StartupData.h"
#include "game/data/StoreKey.h"
#include "tests/engine/store/TempDir.h"

namespace {

// Checks the texts from loading to reading: load() fills one table per language, get() looks a key
// up in the current language and falls back to the other, and fill() puts values into the result.
// Tables, language and subscribers belong to Strings as a whole and not to an object, so a change
// made by one test would reach the next; TearDown therefore restores them. The LanguageChoice
// tests cover which language a start picks and do not use this fixture.
class StringsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        eng::Assets::setRoot({});
        Strings::setTables({}, {});
        Strings::setLanguage(Language::English);
    }
};

TEST_F(StringsTest, ShippedTablesHaveEveryKeyInBothLanguagesAndNoBlankText) {
    eng::LogCapture err;
    EXPECT_TRUE(Strings::load().empty()) << err.text();
    EXPECT_EQ(err.text(), "");
    for (Language l : kLanguages) {
        EXPECT_TRUE(Strings::missingKeys(l).empty()) << language::code(l);
        // Without this check the loop below would pass on a table with no entries.
        EXPECT_FALSE(Strings::table(l).empty());
        for (const auto& [key, text] : Strings::table(l))
            EXPECT_FALSE(text.empty()) << language::code(l) << " " << key;
    }
}

TEST_F(StringsTest, ChineseTableHoldsChineseAndEnglishTableNoChinese) {
    eng::LogCapture err;
    Strings::load();
    // Every CJK character lies in three-byte UTF-8 starting 0xE3..0xE9; an English text has none.
    auto hasCjk = [](const std::string& s) {
        // The lead bytes 0xE3 to 0xE9 cover U+3000 to U+9FFF. UTF-8 continuation bytes end at
        // 0xBF, so a single byte in this range is enough. The bytes must be unsigned, since a
        // signed char would make them negative and nothing would match.
        for (unsigned char c : s)
            if (c >= 0xE3 && c <= 0xE9) return true;
        return false;
    };
    for (const auto& [key, text] : Strings::table(Language::English))
        EXPECT_FALSE(hasCjk(text)) << key << ": " << text;
    for (const auto& [key, text] : Strings::table(Language::Chinese))
        EXPECT_TRUE(hasCjk(text) ||
                    text.find_first_not_of("0123456789{} .,:x+-%/") == std::string::npos)
            << key << ": " << text;
}

TEST_F(StringsTest, MissingKeyFallsBackToTheOtherLanguageThenToTheKey) {
    Strings::setTables({{"a", "Apple"}, {"b", "Bus"}}, {{"a", "苹果"}});
    Strings::setLanguage(Language::Chinese);
    EXPECT_EQ(Strings::get("a"), "苹果");
    // "b" has no Chinese text, so the English one is returned. A key in neither table comes back
    // as itself, which keeps a missing text visible on screen.
    EXPECT_EQ(Strings::get("b"), "Bus");
    EXPECT_EQ(Strings::get("nowhere"), "nowhere");
    EXPECT_EQ(Strings::missingKeys(Language::Chinese), std::vector<std::string>{"b"});
    EXPECT_TRUE(Strings::missingKeys(Language::English).empty());
}

TEST_F(StringsTest, FaultyTableIsSaidInOneLineAndTheOtherLanguageFillsIn) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "strings");
    std::ofstream(dir.path() / "strings" / "en.json") << R"({"hello": "Hello", "bye": "Bye"})";
    std::ofstream(dir.path() / "strings" / "zh.json") << "{ not json";
    eng::Assets::setRoot(dir.path());
    eng::LogCapture err;
    EXPECT_FALSE(Strings::load().empty());
    const std::string line = err.text();
    // The broken file and the keys it leaves without a Chinese text share a single line, so one
    // fault does not flood the log.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find("strings/zh.json"), std::string::npos) << line;
    EXPECT_NE(line.find("hello"), std::string::npos) << line;
    Strings::setLanguage(Language::Chinese);
    // The Chinese table could not be read, yet the key still finds its English text.
    EXPECT_EQ(Strings::get("hello"), "Hello");
}

TEST_F(StringsTest, FillReplacesNumberedPlaceholdersAndLeavesOthers) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> args;
        const char* want;
    };
    const Case cases[] = {
        {"LEVEL {0}", {"7"}, "LEVEL 7"},
        {"第 {0} 关", {"12"}, "第 12 关"},
        {"{1} of {0}", {"3", "2"}, "2 of 3"},
        {"{0} and {1}", {"a"}, "a and {1}"},
        {"{x} {", {"a"}, "{x} {"},
        {"", {"a"}, ""},
    };
    // A number picks the argument at that position, counted from 0, so "{1} of {0}" with 3 and 2
    // gives "2 of 3". A number without an argument, a name in braces and a lone brace stay as they
    // are.
    for (const Case& c : cases) EXPECT_EQ(Strings::fill(c.pattern, c.args), c.want) << c.pattern;
}

TEST_F(StringsTest, SubscribersHearAChangeOfLanguageOnlyWhenItChanges) {
    int heard = 0;
    const int id = Strings::subscribe([&] { ++heard; });
    Strings::setLanguage(Language::Chinese);
    Strings::setLanguage(Language::Chinese);
    Strings::setLanguage(Language::English);
    // The callback holds a reference to heard, so it has to be removed before the test ends. The
    // change below then goes unheard, which leaves the two real changes before it.
    Strings::unsubscribe(id);
    Strings::setLanguage(Language::Chinese);
    EXPECT_EQ(heard, 2);
}

TEST(LanguageChoice, CommandLineThenStoredThenSystem) {
    struct Case {
        const char* commandLine;
        const char* stored;
        std::vector<std::string> system;
        Language want;
    };
    const Case cases[] = {
        {"", "", {}, Language::English},          {"", "", {"zh_cn", "en"}, Language::Chinese},
        {"", "", {"zh-hant"}, Language::Chinese}, {"", "", {"en_us", "zh_cn"}, Language::English},
        {"", "", {"zu"}, Language::English},      {"", "en", {"zh_cn"}, Language::English},
        {"", "zh", {"de"}, Language::Chinese},    {"", "klingon", {"zh"}, Language::Chinese},
        {"en", "zh", {"zh"}, Language::English},  {"zh", "en", {"en"}, Language::Chinese},
    };
    // The command line wins over the stored choice, and that over the system's list. Of that list
    // the first entry decides, so "en_us" before "zh_cn" gives English. "zu" is not taken for
    // Chinese although it starts with z, and an unknown stored choice such as "klingon" is passed
    // over.
    for (const Case& c : cases)
        EXPECT_EQ(StartupData::chooseLanguage(c.commandLine, c.stored, c.system), c.want)
            << "'" << c.commandLine << "' '" << c.stored << "'";
}

TEST(LanguageChoice, StoredChoiceHoldsAcrossAStart) {
    TempDir dir;
    {
        // The inner block ends the first start and frees the folder's lock; otherwise the second
        // start would be refused.
        StartupData first;
        GameOptions o;
        o.dataDir = (dir.path() / "data").string();
        std::ostringstream out;
        eng::LogCapture err;
        ASSERT_EQ(first.begin(o, out), -1) << err.text();
        first.store()->setString(StoreKey::Language, "zh");
        // Puts the current language back to English, so the Chinese found below can only come from
        // the stored choice.
        Strings::setLanguage(Language::English);
    }
    StartupData second;
    GameOptions o;
    o.dataDir = (dir.path() / "data").string();
    std::ostringstream out;
    eng::LogCapture err;
    ASSERT_EQ(second.begin(o, out), -1) << err.text();
    EXPECT_EQ(Strings::language(), Language::Chinese);
    // A plain TEST has no TearDown, so the shared language is restored by hand.
    Strings::setLanguage(Language::English);
}

}  // namespace
