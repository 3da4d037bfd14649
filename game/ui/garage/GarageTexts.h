#pragma once
// Every text the garage shows, in one place.
namespace GarageTexts {

inline constexpr const char* kTitle = "GARAGE";
inline constexpr const char* kNormalBanner = "UNLOCK FOR CASH";
inline constexpr const char* kVideoBanner = "WATCH VIDEOS";
inline constexpr const char* kVipBanner = "ELITE CARS";
inline constexpr const char* kCashVideo = "+100";
inline constexpr const char* kRandomUnlock = "RANDOM";
inline constexpr const char* kAllUnlocked = "ALL CARS UNLOCKED!";
inline constexpr const char* kPanelComplete = "ALL CARS HERE ARE YOURS";
inline constexpr const char* kVideosPrefix = "X";  // "X3": three videos still to watch

}  // namespace GarageTexts
