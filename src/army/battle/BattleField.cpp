/*
 * Finds a battle's lines and soldier stock by soldier type, and joins groups and heroes to the
 * battle by setting their `field`. AddLine appends, so a side's groups must be added in soldier
 * type order, 0 to 3, for Line to find them by index.
 */
#include "army/battle/BattleField.h"

#include "core/PlayerData.h"

ArmyClazz* BattleField::Line(bool isEnemy, int32_t soldierType) const {
    const ArmyList& side = isEnemy ? EnemyArmyDataList : SelfArmyDataList;
    if (soldierType < 0 || static_cast<size_t>(soldierType) >= side.size()) return nullptr;
    return side[static_cast<size_t>(soldierType)].get();
}

SoldierUpgradeInstance* BattleField::SoldierStock(int32_t soldierType) const {
    if (!player || soldierType < 0) return nullptr;
    auto& records = player->soldierUpgradeInstances;
    if (static_cast<size_t>(soldierType) >= records.size()) return nullptr;
    return &records[static_cast<size_t>(soldierType)];
}

void BattleField::AddLine(bool isEnemy, std::shared_ptr<ArmyInfoData> group) {
    // Set before the move below, which leaves `group` empty.
    group->field = this;
    auto line = std::make_unique<ArmyClazz>();
    line->InitSolider(std::move(group));
    Side(isEnemy).push_back(std::move(line));
}

void BattleField::AddRole(ArmyClazz& line, std::shared_ptr<LocalRoleInfo> role) {
    role->field = this;
    line.AddHero(std::move(role));
}
