#pragma once
// Where a line of text may break, by the rules of its script, and breaking by them: English (and
// any Latin text) breaks at spaces only; Chinese and Japanese break between any two characters,
// and next to a Latin word. Whatever the script, no line starts with closing punctuation ("，"
// "。" "！" ")" ...) and none ends with opening punctuation ("（" "“" "《" ...).
// Widths are display columns: a wide (CJK or full-width) character counts two, others one.
#include <string>
#include <string_view>
#include <vector>

class LineBreak {
  public:
    // Byte offsets at which a new line may start. A break at a space drops the space.
    static std::vector<size_t> BreakPoints(std::string_view text);
    // The text broken once, with '\n', at the break point nearest the middle of its width;
    // unchanged when it has none.
    static std::string SplitInTwo(std::string_view text);
    // The same into `out`, whose buffer is kept (a bubble's text in play).
    static void SplitInTwo(std::string_view text, std::string& out);
    // The text broken into `lines` lines of about equal width, each break at the break point
    // nearest its share of the width, into `out` (buffer kept); fewer lines when the text has
    // fewer break points.
    static void SplitInto(std::string_view text, int lines, std::string& out);
    // The text broken with '\n' into lines of at most `columns` where the rules allow (a piece
    // with no break point inside stays whole, however wide).
    static std::string Wrap(std::string_view text, int columns);

    // Display columns (the punctuation and width tables are the engine's line-break rules).
    static int Width(std::string_view text);
};
