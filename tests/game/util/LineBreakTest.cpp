// Line breaking by the rules of each script, on the texts the game shows.
#include <gtest/gtest.h>

#include "game/util/LineBreak.h"

namespace {

TEST(LineBreak, SplitsInTwoNearTheMiddleByTheRulesOfTheScript) {
    struct Case {
        const char* text;
        const char* split;
    };
    const Case cases[] = {
        // English: at spaces only, the space dropped.
        {"Nice Driving", "Nice\nDriving"},
        {"Thanks", "Thanks"},
        {"You are a lifesaver, thanks", "You are a lifesaver,\nthanks"},
        // Chinese: between characters, by display width.
        {"师傅开得真稳谢谢", "师傅开得\n真稳谢谢"},
        // Never a line that starts with closing punctuation; a break after a phrase's
        // punctuation is preferred to one inside the phrase...
        {"谢谢，您真是救星。", "谢谢，\n您真是救星。"},
        {"快点！我要迟到了！", "快点！\n我要迟到了！"},
        {"好的。谢谢", "好的。\n谢谢"},
        // ... nor one that ends with opening punctuation.
        {"我们去《长城》", "我们去\n《长城》"},
        {"我说“谢谢”吧", "我说“谢\n谢”吧"},
        {"他说：“快走吧”", "他说：\n“快走吧”"},
        // Mixed: a Latin word stays whole beside Chinese.
        {"到了 OK", "到了\nOK"},
        {"开车OK吗", "开车\nOK吗"},
        // Nothing to break at.
        {"，。", "，。"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LineBreak::SplitInTwo(c.text), c.split) << c.text;
    // Into one kept buffer, as a bubble splits its lines in play: nothing of the line before
    // is left in it.
    std::string kept;
    for (const Case& c : cases) {
        LineBreak::SplitInTwo(c.text, kept);
        EXPECT_EQ(kept, c.split) << c.text;
    }
}

TEST(LineBreak, SplitsIntoLinesOfAboutEqualWidth) {
    struct Case {
        const char* text;
        int lines;
        const char* split;
    };
    const Case cases[] = {
        {"one two three four five six", 3, "one two\nthree four\nfive six"},
        {"师傅开得真稳谢谢您了", 3, "师傅开\n得真稳\n谢谢您了"},
        // Two and one line: as the split in two, and the text itself.
        {"Nice Driving", 2, "Nice\nDriving"},
        {"Nice Driving", 1, "Nice Driving"},
        // Fewer break points than lines: a line for each piece, none empty.
        {"Thanks so", 4, "Thanks\nso"},
        {"Thanks", 3, "Thanks"},
        // The script's rules hold at every break.
        {"好的，谢谢，再见，", 3, "好的，\n谢谢，\n再见，"},
    };
    std::string kept;
    for (const Case& c : cases) {
        LineBreak::SplitInto(c.text, c.lines, kept);
        EXPECT_EQ(kept, c.split) << c.text << " in " << c.lines;
    }
}

TEST(LineBreak, NoBreakPointLeavesClosingPunctuationAtALineStartOrOpeningAtALineEnd) {
    const char* texts[] = {"谢谢您，您真是救星。太好了！（真的）", "“快”、“稳”、“好”：三个字。",
                           "Hello, (world) and 「世界」 again."};
    for (const char* t : texts) {
        const std::string s = t;
        for (size_t at : LineBreak::BreakPoints(s)) {
            std::string_view next = std::string_view(s).substr(at);
            if (!next.empty() && next[0] == ' ') next.remove_prefix(1);
            const std::string line = LineBreak::SplitInTwo(s);
            // The first glyph of the next line is not closing, the last of this line not opening.
            for (const char* closing : {"，", "。", "！", "、", "：", "）", "”", ",", ")", "."})
                EXPECT_FALSE(next.starts_with(closing)) << t << " at " << at;
            const std::string_view before = std::string_view(s).substr(0, at);
            for (const char* opening : {"（", "“", "「", "(", "《"})
                EXPECT_FALSE(before.ends_with(opening)) << t << " at " << at;
        }
    }
}

TEST(LineBreak, WrapsGreedilyToAWidthInColumns) {
    struct Case {
        const char* text;
        int columns;
        const char* wrapped;
    };
    const Case cases[] = {
        {"Take me to the station", 10, "Take me to\nthe\nstation"},
        {"Take me to the station", 40, "Take me to the station"},
        {"师傅开得真稳谢谢您", 8, "师傅开得\n真稳谢谢\n您"},
        // "，" may not start a line, so "您" goes down with it; "。" likewise takes "星".
        {"谢谢您，真是救星。", 6, "谢谢\n您，真\n是救\n星。"},
        {"Supercalifragilistic is long", 8, "Supercalifragilistic\nis long"},
    };
    for (const Case& c : cases) EXPECT_EQ(LineBreak::Wrap(c.text, c.columns), c.wrapped) << c.text;
    EXPECT_EQ(LineBreak::Width("到了 OK"), 7);
}

}  // namespace
