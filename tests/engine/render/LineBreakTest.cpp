// Wrapped text breaks by the rules of its script, whatever the width: no line starts with
// closing punctuation, none ends with opening punctuation, and Latin words stay whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/LineBreakRules.h"

namespace {

// Lays text out at size 40 for a wrap width and cuts the original string back into the lines it
// was given, so that the tests can judge the breaks. The wrapping tests feed these lines to the
// decoders below, which turn the first or last UTF-8 bytes into a code point for the rule
// functions to classify. Those tests need real glyph widths and skip without fonts; the class test
// calls the rules directly and runs anywhere.
std::vector<std::string> lines(std::string_view text, int wrap) {
    eng::FontLibrary::Layout out;
    eng::FontLibrary::instance().layout(text, 40, false, wrap, out);
    std::vector<std::string> got;
    for (const auto& l : out.lines) {
        // With no runs there is no first or last run to index; the empty string keeps the line
        // visible to the caller.
        if (l.runCount == 0) {
            got.emplace_back();
            continue;
        }
        const auto& first = out.runs[l.firstRun];
        const auto& last = out.runs[l.firstRun + l.runCount - 1];
        // Run offsets are bytes into the text, with the end exclusive, so the slice also keeps
        // whatever lies between runs.
        got.emplace_back(text.substr(first.begin, last.end - first.begin));
    }
    return got;
}

// The first and last code points of a UTF-8 line.
char32_t decodeAt(const std::string& s, size_t i) {
    // Where char is signed, a byte from 0x80 up would be negative and pass for ASCII without this
    // cast.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    if (b(i) < 0x80) return b(i);
    if ((b(i) & 0xE0) == 0xC0) return ((b(i) & 0x1F) << 6) | (b(i + 1) & 0x3F);
    // U+FF0C is stored as EF BC 8C: 0xF000, 0xF00 and 0x0C join to 0xFF0C.
    if ((b(i) & 0xF0) == 0xE0)
        return ((b(i) & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
    return ((b(i) & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) |
           (b(i + 3) & 0x3F);
}
char32_t lastOf(const std::string& s) {
    // Needs a non-empty string, since size() - 1 would wrap round; the caller asserts that first.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return decodeAt(s, i);
}

TEST(LineBreakRules, PunctuationAndLatinClasses) {
    using namespace eng::linebreak;
    EXPECT_TRUE(isClosing(U'，'));
    EXPECT_TRUE(isClosing(U'。'));
    EXPECT_TRUE(isClosing(U'!'));
    EXPECT_TRUE(isOpening(U'“'));
    EXPECT_TRUE(isOpening(U'（'));
    EXPECT_FALSE(isClosing(U'好'));
    EXPECT_TRUE(mayBreakBetween(U'好', U'的'));
    EXPECT_FALSE(mayBreakBetween(U'好', U'。'));
    EXPECT_FALSE(mayBreakBetween(U'《', U'好'));
    EXPECT_FALSE(mayBreakBetween(U'a', U'b'));
    EXPECT_TRUE(mayBreakBetween(U'a', U'好'));
}

TEST(LineBreakRules, WrappedLinesNeverStartWithClosingNorEndWithOpeningPunctuation) {
    if (!eng::FontLibrary::instance().available()) GTEST_SKIP() << "no fonts";
    const char* texts[] = {
        "航班还来得及，您真是救星。",
        "师傅开得真稳，谢谢！下次打车还找您！",
        "他说：“《城市》这本书真好看。”",
        "I'll still make my flight. You're a lifesaver.",
        "Take me downtown, please! (I'm late.)",
    };
    for (const char* t : texts)
        for (int wrap = 40; wrap <= 400; wrap += 7) {
            const std::vector<std::string> got = lines(t, wrap);
            std::string joined;
            for (size_t i = 0; i < got.size(); ++i) {
                const std::string& l = got[i];
                ASSERT_FALSE(l.empty()) << t << " at " << wrap;
                // The first line's start and the last line's end come from the text itself, not
                // from a break, so they are exempt.
                if (i > 0) {
                    EXPECT_FALSE(eng::linebreak::isClosing(decodeAt(l, 0)))
                        << t << " @" << wrap << ": " << l;
                }
                if (i + 1 < got.size()) {
                    EXPECT_FALSE(eng::linebreak::isOpening(lastOf(l)))
                        << t << " @" << wrap << ": " << l;
                }
                joined += l;
            }
            // Nothing lost but the spaces the breaks took.
            std::string flat = t;
            // Spaces go from both sides, so only a lost, repeated or reordered character makes
            // them differ.
            std::erase(flat, ' ');
            std::erase(joined, ' ');
            EXPECT_EQ(joined, flat) << wrap;
        }
}

TEST(LineBreakRules, EnglishBreaksOnlyAtSpaces) {
    if (!eng::FontLibrary::instance().available()) GTEST_SKIP() << "no fonts";
    const std::string t = "Smooth driving, thank you!";
    for (int wrap = 120; wrap <= 600; wrap += 11)
        for (const std::string& l : lines(t, wrap)) EXPECT_NE(t.find(l), std::string::npos) << l;
    const std::vector<std::string> words = {"Smooth", "driving,", "thank", "you!"};
    // Width 1 forces a break at every chance: words overflow rather than split, and punctuation
    // stays with its word.
    EXPECT_EQ(lines(t, 1), words);
}

}  // namespace
