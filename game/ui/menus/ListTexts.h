#pragma once
// The words the task and achievement lists write into their cells, in one place.
#include <string_view>

namespace ListTexts {

inline constexpr std::string_view kComingSoon = "惊喜待续";       // a video task without videos
inline constexpr std::string_view kUntilFreeDraw = "后免费抽奖";  // after the countdown
inline constexpr std::string_view kFreeDraw = "免费抽奖";         // the draw is ready
// The draw when every normal car is already owned: it pays cash instead (the amount follows).
inline constexpr std::string_view kDrawPaidInCash = "车辆已全部解锁，奖励金币 ";

}  // namespace ListTexts
