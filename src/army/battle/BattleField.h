#pragma once
// What the units of one battle share: both sides' four lines, the damage
// tally, the battle's own random generator (crit rolls) and the player whose
// soldier stock and heroes fight. A unit reaches it through its `field`.
#include <cstdint>
#include <memory>
#include <random>

#include "army/battle/ArmyClazz.h"
#include "army/battle/ArmyList.h"
#include "army/battle/FightDamageManager.h"

class PlayerData;
class SoldierUpgradeInstance;

class BattleField {
public:
    static constexpr int32_t kLines = 4;  // soldier types 0..3

    explicit BattleField(PlayerData* player = nullptr) : player(player) {}
    BattleField(const BattleField&) = delete;
    BattleField& operator=(const BattleField&) = delete;

    ArmyList SelfArmyDataList;
    ArmyList EnemyArmyDataList;
    FightDamageManager damage;
    std::mt19937 generator;  // seeded once when the battle opens
    PlayerData* player = nullptr;

    // A side's line of a soldier type, or null.
    ArmyClazz* Line(bool isEnemy, int32_t soldierType) const;
    ArmyList& Side(bool isEnemy) { return isEnemy ? EnemyArmyDataList : SelfArmyDataList; }
    // The player's record of a soldier type (by its place in the list), or null.
    SoldierUpgradeInstance* SoldierStock(int32_t soldierType) const;

    // A new line of the group, joined to this field.
    void AddLine(bool isEnemy, std::shared_ptr<ArmyInfoData> group);
    // The unit joins a line's heroes (and this field).
    void AddRole(ArmyClazz& line, std::shared_ptr<LocalRoleInfo> role);
};
