#pragma once
// One condition of a quest: the quest key it counts, the amount so far and
// the amount that reaches it, the condition it waits for, its state and the
// reward a main quest pays for it.
#include <cstdint>
#include <optional>
#include <string>

#include "data/QuestReward.h"

class QuestCondition {
public:
    int32_t id = 0;  // the quest key
    std::string name;
    int32_t nowAmount = 0;
    int32_t targetAmount = 0;
    int32_t preChildIndex = -1;  // the condition reached first; -1 for none
    int32_t isFinish = 0;        // GameConfig::QUESTSTATE_*
    std::optional<QuestReward> reward;

    // The amounts as the quest panels show them: plain up to 10000, above it a
    // whole number of thousands or ten-thousands with the unit text.
    std::string GetNowAmount() const { return AmountText(nowAmount); }
    std::string GetTargetAmount() const { return AmountText(targetAmount); }
    static std::string AmountText(int32_t amount);

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("nowAmount", nowAmount);
        v.Field("targetAmount", targetAmount);
        v.Field("preChildIndex", preChildIndex);
        v.Field("isFinish", isFinish);
        v.Field("reward", reward);
    }
};
