/*
 * Holds three pairs of names, a Call and its CallBack for each flow. Every constant's text equals
 * its own identifier, and as views of string literals they stay valid for the whole run.
 */
#pragma once
// Named constants: the analytics events of the rewarded-video flows.
#include <string_view>

struct GameDefine {
    static constexpr std::string_view CallVedioRewardADResurgence = "CallVedioRewardADResurgence";
    static constexpr std::string_view CallBackVedioRewardADResurgence =
        "CallBackVedioRewardADResurgence";
    static constexpr std::string_view CallVedioRewardADX3Cash = "CallVedioRewardADX3Cash";
    static constexpr std::string_view CallBackVedioRewardADX3Cash = "CallBackVedioRewardADX3Cash";
    static constexpr std::string_view CallVedioRewardADX1Cash = "CallVedioRewardADX1Cash";
    static constexpr std::string_view CallBackVedioRewardADX1Cash = "CallBackVedioRewardADX1Cash";
};
