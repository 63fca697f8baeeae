#pragma once
// One quest the player holds, with its conditions. Only what the main-quest
// side panel shows is here until the quest records are built.
#include <cstdint>
#include <string>
#include <vector>

struct QuestCondition {
    int32_t isFinish = 0;  // 0 locked, 1 in progress, 2 reached, 3 claimed
    int32_t nowAmount = 0;
    int32_t targetAmount = 0;
    std::string GetNowAmount() const { return std::to_string(nowAmount); }
    std::string GetTargetAmount() const { return std::to_string(targetAmount); }
};

struct QuestionInstance {
    int32_t questId = 0;
    std::vector<QuestCondition> conditions;
};
