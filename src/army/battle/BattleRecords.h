#pragma once
// The battle records of a stage fight, made from the save and the stage as the
// battle screen makes them: own line i from the player's soldier-type record
// i with the soldiers chosen, enemy line i from the stage's monster entry i,
// the heroes in team order, the boss from the stage's boss id. Always four
// lines a side: a missing record, template or entry gives an empty line (logged).
//
//   ArmyMap own = BattleRecords::InitArmyLocalData(1, stage, player, {{0, 10}});
//   ArmyMap enemy = BattleRecords::InitArmyLocalData(2, stage, player, {});
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "army/battle/LoaclArmyBase.h"

class HeroData;
class MapcopyLevelTemplate;
class PlayerData;

using ArmyMap = std::map<int32_t, std::shared_ptr<ArmyInfoData>>;

class BattleRecords {
public:
    BattleRecords() = delete;

    // One side's four lines: targetType 1 the player's (with `SoliderCostDic`, soldier
    // type to soldiers chosen), 2 the stage's monsters. A second line of one soldier
    // type is refused with the error "职业重复  name=" and its name.
    static ArmyMap InitArmyLocalData(int32_t targetType, const MapcopyLevelTemplate& stage,
                                     const PlayerData& player,
                                     const std::map<int32_t, int32_t>& SoliderCostDic);
    // One record per hero, in team order.
    static std::vector<std::shared_ptr<LocalRoleInfo>> InitHeroLocalData(
        const std::vector<std::shared_ptr<HeroData>>& heroes);
    // The stage's boss; an empty record (templateId 0) for a boss id of 0 or -1 or without a record.
    static std::shared_ptr<LocalRoleInfo> InitBossLocalData(const MapcopyLevelTemplate& stage);
    // The start's strength cost: each hero loses the stage's cost, not below 0, then a save.
    // Nothing at all while the tutorial panel exists.
    static void DeductHeroStrength(const std::vector<std::shared_ptr<HeroData>>& heroes,
                                   int32_t fightStrengthUse);

    // A line with no soldiers and no kind.
    static std::shared_ptr<ArmyInfoData> EmptyLine(int32_t targetType, int32_t soldierType);
};
