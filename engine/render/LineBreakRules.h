#pragma once
// The rules of where a line of text may break, shared by every text the engine wraps: Latin text
// breaks at spaces, Chinese and Japanese between any two characters, and whatever the script no
// line starts with closing punctuation ("，" "。" "！" ")" ...) or ends with opening punctuation
// ("（" "“" "《" ...).
namespace eng::linebreak {

// A character that takes two columns: CJK ideographs, kana, hangul, full-width forms.
bool isWide(char32_t c);
// Punctuation that closes: never the first character of a line.
bool isClosing(char32_t c);
// Punctuation that opens: never the last character of a line.
bool isOpening(char32_t c);
// Whether a line may break between `before` and `here` (neither of them a space).
bool mayBreakBetween(char32_t before, char32_t here);

}  // namespace eng::linebreak
