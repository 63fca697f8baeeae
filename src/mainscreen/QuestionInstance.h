#pragma once
// One quest of the player, saved in the player record: made from its quest
// template with one condition per trigger, each starting at what the player
// already has where the trigger counts a standing total.
#include <cstdint>
#include <string>
#include <vector>

#include "data/QuestReward.h"
#include "mainscreen/QuestCondition.h"

class QuestionInstance {
public:
    int32_t questId = 0;  // the quest template
    std::string questName;
    std::string description;
    int32_t questType = 0;  // GameConfig::QuestType
    int32_t isFinish = 1;   // GameConfig::QUESTSTATE_UNFINISHED, FINISHED or HADGET
    std::vector<QuestCondition> questConditions;
    std::vector<QuestReward> questRewards;

    // An empty quest in progress (the save reader's).
    QuestionInstance() = default;
    // The quest of that template, its conditions caught up with the city and the player.
    explicit QuestionInstance(int32_t _questId);

    // Back to the start: every condition at 0, in progress (or waiting for its predecessor).
    void ResetQuestion();

    template <class V>
    void Visit(V& v) {
        v.Field("questId", questId);
        v.Field("questName", questName);
        v.Field("description", description);
        v.Field("questType", questType);
        v.Field("isFinish", isFinish);
        v.Field("questConditions", questConditions);
        v.Field("questRewards", questRewards);
    }
};
