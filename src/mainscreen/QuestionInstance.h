#pragma once
// One quest of the player, saved in the player record: made from its quest
// template with one condition per trigger, each starting at what the player
// already has where the trigger counts a standing total. It hears every
// report while it is in the player's quest list (QuestMesManager) and counts
// the conditions whose key the report names:
//
//   auto quest = std::make_shared<QuestionInstance>(1);   // from template 1
//   player.AddQuestion(quest);                             // from now on it hears reports
//   QuestionManager::Instance()->AddPutRoad(1);            // counted, its panel rows redrawn, saved
//
// Main quests count every condition and unlock each after the one before it;
// daily and growing quests count their first condition only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/QuestReward.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "mainscreen/QuestCondition.h"

class QuestEventArgs;
class QuestRowView;
class QuestMainView;

class QuestionInstance : public std::enable_shared_from_this<QuestionInstance> {
public:
    // Its row in the quest panel (daily and growing quests) and the panel's
    // main item while it is bound to this quest (components that are a
    // QuestRowView and a QuestMainView); neither is owned or saved.
    engine::Handle<engine::Component> questUI;
    engine::Handle<engine::Component> questUIMain;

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

    // The message hub's listener: counts a report (CheckMainQuest or CheckOtherQuest).
    void Check(const void* sender, QuestEventArgs& e);
    void CheckMainQuest(QuestEventArgs& e);
    void CheckOtherQuest(QuestEventArgs& e);
    // Back to the start: every condition at 0, in progress (or waiting for its predecessor).
    void ResetQuestion();
    // Hears no report from now on (the quest is being removed).
    void RemoveListener() { listening = false; }
    bool IsListening() const { return listening; }
    // Claims the whole quest at the registry (the panel has set its state to claimed first),
    // then the quest panel recounts its red points.
    void Reward();
    // Hands over the reward of condition `index` (the panel has set it to claimed first).
    void RewardChild(int32_t index);

    // Unlocks, in order, every locked condition whose predecessor is reached, each caught up
    // with the city; true when one changed. Main quests run it on every report, and also when
    // they are made and when saved ones register, so a goal reached before is never missed.
    bool UnlockReachedConditions();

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

private:
    QuestRowView* Row() const;
    QuestMainView* MainItem() const;
    // Step 2 of counting a main quest for condition i: unlocks it when the one before is reached.
    bool UnlockCondition(size_t i);
    bool listening = true;
};
