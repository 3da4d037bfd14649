#pragma once
// The keys of the words the task and achievement lists write into their cells (the texts are in
// the string tables), and the draw's countdown in the current language.
#include <string>
#include <string_view>

namespace ListTexts {

inline constexpr std::string_view kComingSoon = "lists.coming_soon";    // a video task, no videos
inline constexpr std::string_view kFreeDraw = "lists.free_draw";        // the draw is ready
inline constexpr std::string_view kCountdown = "lists.draw_countdown";  // {0}: the time left
// The draw when every normal car is already owned: it pays cash instead ({0}: how much).
inline constexpr std::string_view kPaidInCash = "lists.draw_paid_in_cash";

// "23 小时 59 分 59 秒 后免费抽奖" in Chinese, "Free draw in 23h 59m 59s" in English.
std::string Countdown(int32_t secondsLeft);

}  // namespace ListTexts
