#pragma once
// A quest of "quests.json" with its child conditions: the "|" lists give one
// element per child, index for index. Unlike the other data files, each
// record is read member by member: eighteen members, numbers or texts alike.
#include <cstdint>
#include <string>
#include <vector>

#include "data/MapCopyOwn.h"
#include "data/QuestReward.h"
#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

class GameQuestTemplate {
public:
    std::string triggersStr;  // per child, its GameConfig::QuestTrigger
    std::string triggerNamesStrCn, triggerNamesStrEn, triggerNamesStrCt;
    std::string childRewardsStr;         // per child, "item id,amount"
    std::string triggerParamsStr;        // per child, the trigger's parameter
    std::string triggerValuesStr;        // per child, the target amount
    std::string rewardsStr;              // the quest's own reward, item id and count pairs by ","
    std::string chilequestRelationsStr;  // per child, the child finished before it; empty for none
    std::string gotouiStr;
    int32_t id = 0;
    std::string nameCn, nameCt, nameEn;  // may hold "{0}" for an item name
    int32_t preQuestId = 0;              // -1 for a quest that exists from the start
    int32_t canRepeat = 0;
    int32_t questType = 0;  // GameConfig::QuestType
    // Derived by Init; each stays empty when its text is empty.
    std::vector<int32_t> triggers;
    std::vector<std::string> childQuestNams;  // in the language of the load
    std::vector<QuestReward> childQuestRewards;
    std::vector<int32_t> childQuestParams;
    std::vector<int32_t> childQuestValues;
    std::vector<int32_t> childQuestRelations;  // -1 for none
    std::vector<std::string> childQuestGotoUIs;
    std::string desc;  // one text for every language
    std::vector<MapCopyOwn> rewardItems;

    const std::string& name() const;
    const std::string& triggerNamesStr() const;
    bool CanRepeat() const { return canRepeat == 1; }

    // Set-up on every record read.
    engine::RecordStatus Init();

    // The eighteen members a record must hold.
    static const std::vector<std::string>& MemberNames();
};

class GameQuestTemplateManager {
public:
    GameQuestTemplateManager() = delete;
    static RecordTable<GameQuestTemplate>& questtemplates;

    // Reads "quests.json" into questtemplates.
    static engine::RecordStatus loadGameQuestTemplateData();
    static const GameQuestTemplate* GetGameQuestTemplate(int32_t id) { return questtemplates.Find(id); }
};
