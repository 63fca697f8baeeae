#pragma once
// The quest registry and its progress interface. Every part of the game
// reports the player's actions here, one method per quest trigger, at the
// moment the action succeeds; each turns the action into a quest key and an
// amount and hands both to every live quest at once (QuestMesManager):
//
//   QuestionManager::Instance()->AddPutRoad(1);             // a road was laid
//   QuestionManager::Instance()->AddStructureUpgrade(13, 5); // the town hall reached level 5
//
// The registry (`dictionary`) holds the same quest objects as the player's
// quest list; its events tell the quest panel of registered quests and the
// reward listener (QuestNotification) of rewards to hand over. Both live in
// the loaded game; this component only reaches them.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/SceneSingleton.h"
#include "mainscreen/QuestEventArgs.h"

class QuestionInstance;

class QuestionManager : public SceneSingleton<QuestionManager> {
public:
    const char* TypeName() const override { return "QuestionManager"; }

    // ---- the registry
    static std::map<int32_t, std::shared_ptr<QuestionInstance>>& dictionary();
    // Registers the player's saved quests at the end of the login, in list order: a
    // registered id and a claimed quest other than a daily one are left out.
    void InitQuests(const std::vector<std::shared_ptr<QuestionInstance>>& quests);
    // Registers one quest unless its id is registered; then tells the getEvent listeners.
    void GetQeust(const std::shared_ptr<QuestionInstance>& quest);
    // Hands the key and the amount to every live quest.
    void AddQuestEvent(int32_t id, int32_t count);
    // Hands over the rewards of quest `e.questID` and disposes of it by its kind.
    void GetReward(QuestEventArgs& e);
    // Hands over one goal's reward (e.id the item, e.amount, e.questID the goal's key).
    void GetChildReward(QuestEventArgs& e);
    // Unregisters the quest and takes it out of the player's list.
    void RemoveQuestionInstance(int32_t questId);
    // Makes the quests that follow `preQuestId` and registers them.
    void CheckNextQuest(int32_t preQuestId);

    static void AddGetListener(const QuestEvent::Listener& l);
    static void RemoveGetListener(const QuestEvent::Listener& l);
    static void AddFinishListener(const QuestEvent::Listener& l);
    static void RemoveFinishListener(const QuestEvent::Listener& l);
    static void AddRewardListener(const QuestEvent::Listener& l);
    static void RemoveRewardListener(const QuestEvent::Listener& l);

    // ---- reporters, in trigger order (arguments as the reporting parts pass them)
    void AddHeroUpgrade(int32_t count);                             // 0
    void AddTavernRefresh(int32_t count);                           // 1
    void AddStructureSpeedup(int32_t count);                        // 2: a payment through the pay dialog
    void AddHeroEntedFactory(int32_t count);                        // 3
    void AddHeroEntedBussiness(int32_t count);                      // 4
    void AddBankGetcount(int32_t count);                            // 5
    void AddDrillSoldierCount(int32_t soldierType, int32_t count);  // 6: soldiers trained
    void AddDrillCount(int32_t soldierType, int32_t count);         // 7: drills
    // 8 to 11 by the equipment's kind: cloth, hat, shoes, weapons; any other kind and -1 send nothing.
    void AddEquip(int32_t equipId, int32_t count);
    void AddRecoverHeroStrength(int32_t count);         // 12
    void AddRecoverSpeedupHeroStrength(int32_t count);  // 13
    // 14: a building of that small type stands at that level (0: at any level).
    void AddStructure(int32_t structureType, int32_t level, int32_t count);
    void AddExtendArea(int32_t count);                              // 15, and 48 with the same amount
    void AddPutRoad(int32_t count);                                 // 16
    void AddDelHero(int32_t count);                                 // 17
    void AddBankGetGoldCoin(int32_t count);                         // 18: gold taken
    void AddCenterLevel(int32_t level, int32_t count);              // 19: the town hall reached that level
    void AddDestroyStructure(int32_t count);                        // 20
    void AddGetHero(int32_t count);                                 // 21
    void AddTech(int32_t count);                                    // 22
    void AddHeroBreak(int32_t count);                               // 23
    void AddHaveHeroCount_Quality(int32_t quality, int32_t count);  // 24 (0: any quality)
    void AddHaveHeroCount_Star(int32_t star, int32_t count);        // 25
    void AddHaveWeapon_Quality(int32_t star, int32_t count);        // 26
    void AddMapcopyFightSucc(int32_t levelId, int32_t count);       // 27: a stage won
    void AddOnhookCount(int32_t count);                             // 28
    void AddEventGameItem(int32_t itemId, int32_t count);           // 29: items into the bag
    // 30: 0 production buff, 1 construction speed-up, 2 production finished, 3 idle-battle skip.
    void AddWatchAdsCount(int32_t adType, int32_t count);
    void AddProduceSpeedup(int32_t count);                          // 31
    void AddBussinessStructureCount(int32_t count);                 // 32: a shop finished while the game ran
    void AddGiftBuyCount(int32_t count);                            // 33
    void AddMysticBuyCount(int32_t count);                          // 34
    void AddOnhookUseStrength(int32_t count);                       // 35: strength spent on idle battles
    void AddCreateStructure(int32_t structureType, int32_t count);  // 36: a construction finished
    void AddUseBagItem(int32_t itemId, int32_t count);              // 37
    // 38, and for weapons (types 0 to 6) also the key of any weapon (parameter 10).
    void AddWearEquip(int32_t equipType, int32_t count);
    void AddStartOnhook(int32_t levelId, int32_t count);  // 39
    // 40: an upgrade of that small type to that level; small type 53 stands for any
    // building, with the level as the amount.
    void AddStructureUpgrade(int32_t smallType, int32_t level);
    void AddProduceItem(int32_t itemId, int32_t count);  // 41: a production run finished
    void AddUserLogin(int32_t count);                    // 42
    // 43 to 45: the city's prosperity, water and steam as the top bar shows them (totals).
    void AddProsperty(int32_t count);
    void AddWaterValue(int32_t value);
    void AddSteamValue(int32_t value);
    void AddOpenProduct(int32_t itemId);    // 46: a product made for the first time
    void AddBreakItemCount(int32_t count);  // 47: a floating box opened
    void HadExtendArea(int32_t count);      // 48

    // The key of a building report: the bytes [trigger, type, level, 0], type and level cut to a byte.
    static int32_t BuildingKey(int32_t trigger, int32_t type, int32_t level);
};
