#pragma once
// One row of the achievement table; its 1-based position is its number in "Achievement"+n.
#include <cstdint>
#include <string>

struct AchievementData {
    std::string type;        // one of the eleven kinds ("星星", "运输", ...)
    std::string icon;        // carried: the cell's picture follows the kind
    std::string content;     // shown in the cell; its digits give the target
    std::string rewardType;  // carried: every reward is cash
    int32_t reward = 0;
    bool finish = false;    // claimed during this process
    std::string contentEn;  // the same in English ("en"), shown in English
};
