#pragma once
// The keys of every text the garage shows (the tables are assets/strings/*.json).
namespace GarageTexts {

inline constexpr const char* kTitle = "garage.title";
inline constexpr const char* kNormalBanner = "garage.banner_normal";
inline constexpr const char* kVideoBanner = "garage.banner_video";
inline constexpr const char* kVipBanner = "garage.banner_vip";
inline constexpr const char* kCashVideo = "garage.cash_video";
inline constexpr const char* kRandomUnlock = "garage.random";
inline constexpr const char* kAllUnlocked = "garage.all_unlocked";
inline constexpr const char* kVideosLeft = "garage.videos_left";  // "X{0}": videos still to watch

}  // namespace GarageTexts
