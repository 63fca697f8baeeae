#pragma once
// The quest registry's progress interface: every part of the game reports the
// player's actions here as a quest key and an amount.
//
// Until the quest system exists, AddQuestEvent only logs the report and the
// player's saved quests are not registered.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/SceneSingleton.h"

class QuestionInstance;

class QuestionManager : public SceneSingleton<QuestionManager> {
public:
    const char* TypeName() const override { return "QuestionManager"; }
    // Registers the player's saved quests (at the end of the login).
    void InitQuests(const std::vector<std::shared_ptr<QuestionInstance>>& questions);
    // Hands the key and the amount to every live quest.
    void AddQuestEvent(int32_t id, int32_t count);
    // The player logged in.
    void AddUserLogin(int32_t count);
    // A rewarded advert was watched: 0 production buff, 1 construction speed-up,
    // 2 production speed-up, 3 idle-battle speed-up.
    void AddWatchAdsCount(int32_t adType, int32_t count);
    // A technology research has finished.
    void AddTech(int32_t count);
    // A building has unlocked the product `itemId`.
    void AddOpenProduct(int32_t itemId);
    // A hero's level rose.
    void AddHeroUpgrade(int32_t count);
    // A hero broke through to the next star.
    void AddHeroBreak(int32_t count);
    // `count` more heroes of that quality (0: any quality).
    void AddHaveHeroCount_Quality(int32_t quality, int32_t count);
    // `count` more heroes with that many stars.
    void AddHaveHeroCount_Star(int32_t star, int32_t count);
    // Items of that template went into the bag.
    void AddEventGameItem(int32_t itemId, int32_t count);
    // Equipment went into the bag: cloth, hat, shoes and weapons count apart.
    void AddEquip(int32_t equipId, int32_t count);
    // Items of that template were used from the bag.
    void AddUseBagItem(int32_t itemId, int32_t count);
    // Something was paid for through the pay dialog.
    void AddStructureSpeedup(int32_t count);
    // The city's prosperity, water and steam as the top bar shows them: totals, not increments.
    void AddProsperty(int32_t count);
    void AddWaterValue(int32_t value);
    void AddSteamValue(int32_t value);
    // A stage battle was won.
    void AddMapcopyFightSucc(int32_t levelId, int32_t count);
    // A hero's strength filled up by resting, or paid to fill up.
    void AddRecoverHeroStrength(int32_t count);
    void AddRecoverSpeedupHeroStrength(int32_t count);
    // A hero was dismissed; a hero joined the player.
    void AddDelHero(int32_t count);
    void AddGetHero(int32_t count);
    // Equipment of that type was put on a hero; weapons (types 0 to 6) count once more as weapons.
    void AddWearEquip(int32_t equipType, int32_t count);

    // ---- buildings
    // A building of that small type stands at that level (0: at any level).
    void AddStructure(int32_t structureType, int32_t level, int32_t count);
    // A construction of that small type finished.
    void AddCreateStructure(int32_t structureType, int32_t count);
    // A shop's construction finished while the game ran.
    void AddBussinessStructureCount(int32_t count);
    // The town hall reached that level.
    void AddCenterLevel(int32_t level, int32_t count);
    // An upgrade of that small type to that level finished; small type 53 stands
    // for any building, with the level as the amount.
    void AddStructureUpgrade(int32_t smallType, int32_t level);
    // A building was demolished.
    void AddDestroyStructure(int32_t count);

    // ---- roads
    // A drawn road was laid (once a confirm, whatever its length).
    void AddPutRoad(int32_t count);
    // A refresh of the tavern's offer bought.
    void AddTavernRefresh(int32_t count);
    // A hero set to work in a factory; in a shop.
    void AddHeroEntedFactory(int32_t count);
    void AddHeroEntedBussiness(int32_t count);
    // Soldiers of a type trained; a training of that type (one per press).
    void AddDrillSoldierCount(int32_t soldierType, int32_t count);
    void AddDrillCount(int32_t soldierType, int32_t count);

    // The key of a building report: the bytes [trigger, type, level, 0], type and level cut to a byte.
    static int32_t BuildingKey(int32_t trigger, int32_t type, int32_t level);
};
