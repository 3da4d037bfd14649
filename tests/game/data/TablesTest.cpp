// The four table loaders: how members are read, and the content-error rules.
#include <gtest/gtest.h>

#include "game/data/ConfigTables.h"
#include "game/data/TableReader.h"
#include "tests/game/data/DataFixture.h"

namespace {

// A complete level row with its numbers unquoted. It has no brackets of its own, so tests splice
// it into arrays beside other rows.
const char* kLevelRow =
    R"({"level":1,"taskCount":2,"time":45,"lockStar":0,"car":"的士","Night":1,"Crossing":2,"ColourLight":3})";

using Tables = DataFixture;

// The second row gives its columns in another order, with mixed JSON types, padding and an unknown
// member; members are found by name, so none of this is an error.
TEST_F(Tables, LevelMembersAreReadAsTextAndParsedAsWholeNumbers) {
    tables["config/level"] = std::string("[") + kLevelRow + R"(,
        {"ColourLight":"0","Crossing":" +4 ","Night":"-1","car":7,"lockStar":null,
         "time":"  45\t","taskCount":"0","level":"2","extra":{"ignored":true}}])";
    ASSERT_FALSE(dm->DecodeLevelData());
    ASSERT_EQ(dm->levelsData.size(), 2u);
    const LevelData& a = dm->levelsData[0];
    const LevelData& b = dm->levelsData[1];
    EXPECT_EQ(a.time, 45);
    EXPECT_EQ(b.time, 45) << "a string of digits and a number load alike";
    EXPECT_EQ(a.car, "的士");
    EXPECT_EQ(a.night, 1);
    EXPECT_EQ(a.crossing, 2);
    EXPECT_EQ(a.streeLigt, 3);
    EXPECT_EQ(b.lockStar, 0) << "null leaves the default";
    EXPECT_EQ(b.crossing, 4);
    EXPECT_EQ(b.night, -1);
    EXPECT_EQ(b.car, "7") << "a number in a text column reads as its digits";
    EXPECT_EQ(b.level, 2);
}

// Each loader converts by the column it fills, not by the JSON type: the text "100" becomes the
// number 100, while the number 30 becomes the text "30".
TEST_F(Tables, TaskAchievementAndTalkMembers) {
    tables["config/task"] =
        R"([{"taskType":"通关","taskContent":"累计通关 3 次","rewardType":"金币","reward":"100"}])";
    tables["config/achievement"] =
        R"([{"任务类型":"星星","图标":null,"任务内容":30,"奖励类型":"金币","奖励数量":150}])";
    tables["config/talklist"] = R"([{"车型":"消防车","类型":"市民","对话内容":"谢谢！"}])";
    ASSERT_FALSE(dm->DecodeTaskData());
    ASSERT_FALSE(dm->DecodeAchievementData());
    ASSERT_FALSE(dm->DecodeTalkListData());
    EXPECT_EQ(dm->tasksData.at(0).taskContent, "累计通关 3 次");
    EXPECT_EQ(dm->tasksData.at(0).reward, 100);
    EXPECT_EQ(dm->achievementsData.at(0).content, "30");
    EXPECT_EQ(dm->achievementsData.at(0).icon, "");
    EXPECT_EQ(dm->achievementsData.at(0).reward, 150);
    EXPECT_FALSE(dm->achievementsData.at(0).finish);
    EXPECT_EQ(dm->talkListData.at(0).content, "谢谢！");
    ASSERT_EQ(dm->talkListFireControlData.size(), 1u);
}

struct ErrorCase {
    const char* name;
    const char* json;  // null: the resource is missing
    // Counted from 1; 0 when the fault belongs to the whole text or a missing resource rather than
    // to a row.
    int row;
    // Empty when no single member is at fault, as for a row that is the number 5.
    const char* member;
    // Rows before the faulty one, which stay loaded: a fault in row 3 leaves 2.
    size_t kept;
};

// A row whose member holds an array nested far too deep, and one whose member is a huge value.
const std::string kDeep = R"([{"level":1,"taskCount":2,"time":)" + std::string(100'000, '[') +
                          std::string(100'000, ']') + "}]";
// The fault is only that an array sits in a number column; its 50,000 digits test that the message
// doesn't quote the value at full length.
const std::string kHuge =
    R"([{"level":1,"taskCount":2,"time":[")" + std::string(50'000, '7') + R"("]}])";
const char* kFull =
    R"({"level":1,"taskCount":2,"time":TIME,"lockStar":0,"car":CAR,"Night":0,"Crossing":0,"ColourLight":0})";

// Fills the two placeholders with raw JSON, so a text value must bring its own quotes. The search
// is case-sensitive, so TIME skips the "time" key that comes before it.
std::string row(const char* time, const char* car = "\"的士\"") {
    std::string r = kFull;
    r.replace(r.find("TIME"), 4, time);
    r.replace(r.find("CAR"), 3, car);
    return r;
}

const std::string kZeroTime = "[" + row("0") + "]";
// The valid first row moves the fault to row 2 and leaves one row kept. The padded " -5" is a
// well-formed number; what it breaks is the rule that a time must be above zero.
const std::string kNegativeTime = std::string("[") + kLevelRow + "," + row("\" -5\"") + "]";
const std::string kNullTime = "[" + row("null") + "]";  // null leaves 0, which is no time
const std::string kObjectCar = "[" + row("45", R"({"kind":"taxi"})") + "]";
const std::string kArrayCar = "[" + row("45", R"(["的士"])") + "]";
const std::string kBoolCar = "[" + row("45", "true") + "]";

// Several entries hold pointers into the strings above, so those must be defined first and live as
// long as the array: globals in one source file are initialised in order of definition.
const ErrorCase kErrors[] = {
    {"NestedWithoutEnd", kDeep.c_str(), 0, "", 0},
    {"HugeValueQuotedShort", kHuge.c_str(), 1, "time", 0},
    {"ZeroTime", kZeroTime.c_str(), 1, "time", 0},
    {"NegativeTime", kNegativeTime.c_str(), 2, "time", 1},
    {"NullTime", kNullTime.c_str(), 1, "time", 0},
    {"ObjectInATextMember", kObjectCar.c_str(), 1, "car", 0},
    {"ArrayInATextMember", kArrayCar.c_str(), 1, "car", 0},
    {"BooleanInATextMember", kBoolCar.c_str(), 1, "car", 0},
    {"Missing", nullptr, 0, "", 0},
    {"NotJson", "[{\"level\": 1,", 0, "", 0},
    {"NotAnArray", "{\"level\": 1}", 0, "", 0},
    {"RowNotAnObject", "[ROW, 5]", 2, "", 1},
    {"MemberMissing",
     R"([ROW, ROW, {"level":3,"taskCount":2,"time":45,"lockStar":0,"car":"的士","Crossing":2,"ColourLight":3}])",
     3, "Night", 2},
    {"LettersInANumber", R"([{"level":1,"taskCount":2,"time":"12a","lockStar":0}])", 1, "time", 0},
    {"Fraction", R"([ROW, {"level":1,"taskCount":2,"time":12.5}])", 2, "time", 1},
    {"WholeFraction", R"([{"level":1,"taskCount":2,"time":"12.0"}])", 1, "time", 0},
    {"TooBig", R"([{"level":1,"taskCount":3000000000}])", 1, "taskCount", 0},
    {"Boolean", R"([{"level":true}])", 1, "level", 0},
    {"Empty", R"([{"level":""}])", 1, "level", 0},
    {"SignAlone", R"([{"level":" - 5"}])", 1, "level", 0},
};

// DataFixture already brings the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring a second Test base.
class TableErrors : public DataFixture, public ::testing::WithParamInterface<ErrorCase> {};

// Each case must report the exact place of the fault, in the fields and in the message, and stop
// there with the earlier rows kept.
TEST_P(TableErrors, NameTableRowAndMemberAndKeepEarlierRows) {
    const ErrorCase& c = GetParam();
    if (c.json) {
        std::string text = c.json;
        // Replaces every ROW. The inserted row doesn't contain that text itself, so each pass
        // leaves one fewer and the loop ends.
        for (size_t at; (at = text.find("ROW")) != std::string::npos;)
            text.replace(at, 3, kLevelRow);
        tables["config/level"] = text;
    }
    dm->levelsData.resize(7);  // whatever was there before goes
    auto e = dm->DecodeLevelData();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->table, "config/level");
    EXPECT_EQ(e->row, c.row);
    EXPECT_EQ(e->member, c.member);
    // No case keeps more than 2, so leftovers from the 7 records placed beforehand would show.
    EXPECT_EQ(dm->levelsData.size(), c.kept);
    const std::string m = e->message();
    EXPECT_EQ(m.find('\n'), std::string::npos) << m;
    EXPECT_LT(m.size(), 300u) << "a readable length: " << m.substr(0, 400);
    EXPECT_EQ(m.rfind("config/level", 0), 0u) << m;
    if (c.row > 0) {
        EXPECT_NE(m.find("row " + std::to_string(c.row)), std::string::npos) << m;
    }
    if (*c.member) {
        EXPECT_NE(m.find(std::string("\"") + c.member + "\""), std::string::npos) << m;
    }
}

// The name becomes part of the test's name, so it must be unique in the list and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TableErrors, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// Blanks around the number and one sign are allowed; letters, inner blanks and full-width digits
// are refused. The limits are tested on both sides: 2147483647 passes and 2147483648 fails.
TEST(TableReader, WholeNumbers) {
    struct {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {{"0", true, 0},
                 {"-0", true, 0},
                 {"+12", true, 12},
                 {" \t7\r\n", true, 7},
                 {"2147483647", true, INT32_MAX},
                 {"-2147483648", true, INT32_MIN},
                 {"2147483648", false, 0},
                 {"-2147483649", false, 0},
                 {"99999999999999999999", false, 0},
                 {"1 2", false, 0},
                 {"0x10", false, 0},
                 {"", false, 0},
                 {"+", false, 0},
                 {"--1", false, 0},
                 {"１２", false, 0}};
    for (auto& c : cases) {
        int32_t v = -99;
        EXPECT_EQ(TableReader::parseWholeNumber(c.text, v), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// A load replaces what the last one left, in the derived lists too: appending would give 24 levels
// and 4 achievements here.
TEST_F(Tables, LoadingTwiceKeepsOneRecordPerRow) {
    tables["config/level"] = levelTable(12, 0, {20});
    tables["config/task"] = R"([{"taskType":"通关","taskContent":"3","rewardType":"","reward":1}])";
    tables["config/achievement"] =
        R"([{"任务类型":"星星","图标":"","任务内容":"30","奖励类型":"","奖励数量":1},
            {"任务类型":"关卡","图标":"","任务内容":"0","奖励类型":"","奖励数量":1}])";
    tables["config/talklist"] =
        R"([{"车型":"的士","类型":"","对话内容":"a"},{"车型":"警车","类型":"","对话内容":"b"}])";
    loadAll();
    loadAll();
    EXPECT_EQ(dm->levelsData.size(), 12u);
    EXPECT_EQ(dm->tasksData.size(), 1u);
    EXPECT_EQ(dm->achievementsData.size(), 2u);
    EXPECT_EQ(dm->achievementsDataOrder.size(), 2u);
    EXPECT_EQ(dm->achievementReceive.size(), 1u);
    EXPECT_EQ(dm->achievementUnFinish.size(), 1u);
    EXPECT_EQ(dm->talkListData.size(), 2u);
    EXPECT_EQ(dm->talkListTaxiData.size(), 1u);
    EXPECT_EQ(dm->talkListPoliceData.size(), 1u);
}

// The texts go same, same, other, back again, so rows remembered from an earlier read would show
// as a wrong count.
TEST_F(Tables, ATableReadAgainFromOtherTextGivesThatTextsRows) {
    const std::string twelve = levelTable(12, 0, {20}), three = levelTable(3, 0, {20});
    for (const std::string* text : {&twelve, &twelve, &three, &twelve}) {
        tables["config/level"] = *text;
        ASSERT_FALSE(dm->DecodeLevelData());
        EXPECT_EQ(dm->levelsData.size(), text == &three ? 3u : 12u);
    }
    // A faulty text after a clean one reports its fault, not the clean text's rows.
    tables["config/level"] = std::string("[") + kLevelRow + R"(,{"level":"x"}])";
    EXPECT_TRUE(dm->DecodeLevelData());
    EXPECT_EQ(dm->levelsData.size(), 1u);
}

// Groups hold pointers into the full list, in table order, and match the vehicle text exactly.
TEST_F(Tables, TalkRowsAreGroupedByVehicleAsTheSameRecords) {
    tables["config/talklist"] = R"([
        {"车型":"的士","类型":"","对话内容":"taxi 1"},
        {"车型":"公交车","类型":"","对话内容":"no such kind"},
        {"车型":null,"类型":"","对话内容":"no kind at all"},
        {"车型":"救护车","类型":"","对话内容":"ambulance"},
        {"车型":"的士","类型":"","对话内容":"taxi 2"},
        {"车型":"货车","类型":"","对话内容":"truck"},
        {"车型":"消防车","类型":"","对话内容":"fire"},
        {"车型":"警车","类型":"","对话内容":"police"},
        {"车型":"的士 ","类型":"","对话内容":"a space makes it another text"}])";
    ASSERT_FALSE(dm->DecodeTalkListData());
    ASSERT_EQ(dm->talkListData.size(), 9u);
    ASSERT_EQ(dm->talkListTaxiData.size(), 2u);
    // Addresses are compared, not contents: taxi rows 1 and 5 are records 0 and 4. Anything that
    // moves the full list's storage must rebuild the groups.
    EXPECT_EQ(dm->talkListTaxiData[0], &dm->talkListData[0]);
    EXPECT_EQ(dm->talkListTaxiData[1], &dm->talkListData[4]);
    ASSERT_EQ(dm->talkListAmbulanceData.size(), 1u);
    EXPECT_EQ(dm->talkListAmbulanceData[0], &dm->talkListData[3]);
    EXPECT_EQ(dm->talkListTruckData.size(), 1u);
    EXPECT_EQ(dm->talkListFireControlData.size(), 1u);
    EXPECT_EQ(dm->talkListPoliceData.size(), 1u);
    size_t grouped = dm->talkListTaxiData.size() + dm->talkListAmbulanceData.size() +
                     dm->talkListTruckData.size() + dm->talkListFireControlData.size() +
                     dm->talkListPoliceData.size();
    EXPECT_EQ(grouped, 6u) << "unknown kinds, null and near-misses stay in the full list only";
}

// The second row has no content member, so the load fails; grouping must still have been done for
// the row already read.
TEST_F(Tables, AFaultyTalkRowKeepsTheGroupsOfTheRowsBeforeIt) {
    tables["config/talklist"] = R"([
        {"车型":"的士","类型":"","对话内容":"kept"},
        {"车型":"的士","类型":""}])";
    auto e = dm->DecodeTalkListData();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->member, "对话内容");
    ASSERT_EQ(dm->talkListTaxiData.size(), 1u);
    EXPECT_EQ(dm->talkListTaxiData[0]->content, "kept");
}

TEST_F(Tables, ACopyPointsIntoItsOwnRecords) {
    tables["config/talklist"] = R"([{"车型":"的士","类型":"","对话内容":"a"}])";
    tables["config/achievement"] =
        R"([{"任务类型":"星星","图标":"","任务内容":"0","奖励类型":"","奖励数量":1}])";
    dm->DecodeTalkListData();
    dm->DecodeAchievementData();
    // A plain memberwise copy would carry over pointers to the records of dm, so the copy has to
    // aim its groups and order at its own.
    GameDataManager copy(*dm);
    ASSERT_EQ(copy.talkListTaxiData.size(), 1u);
    EXPECT_EQ(copy.talkListTaxiData[0], &copy.talkListData[0]);
    ASSERT_EQ(copy.achievementsDataOrder.size(), 1u);
    EXPECT_EQ(copy.achievementsDataOrder[0], &copy.achievementsData[0]);
}

}  // namespace
