#pragma once
// One row of the task table.
#include <cstdint>
#include <string>

struct TaskData {
    std::string taskType;     // "通关", "视频" or "抽奖"
    std::string taskContent;  // shown in the cell; its digits give the target
    std::string rewardType;   // carried: every reward is cash
    int32_t reward = 0;
    std::string taskContentEn;  // the same in English ("en"), shown in English
};
