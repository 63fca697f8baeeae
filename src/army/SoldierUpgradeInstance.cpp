/*
 * Finds a soldier type's record in the player's list, resolves the upgrade template of its current
 * level, and books soldiers gained or lost. Both booking methods change the count before they
 * save, so the saved data holds the new number. Only a gain goes on to a popup, which takes its
 * name from the template of the current level.
 */
#include "army/SoldierUpgradeInstance.h"

#include <string>

#include "core/PlayerDataHooks.h"
#include "data/GameConfig.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "engine/Log.h"

SoldierUpgradeInstance* SoldierUpgradeInstance::OfType(std::vector<SoldierUpgradeInstance>& records,
                                                       int32_t soldierType) {
    // Normally at its own place; a list completed from an older save may hold it further on.
    if (soldierType >= 0 && static_cast<size_t>(soldierType) < records.size() &&
        records[static_cast<size_t>(soldierType)].InstanceId == soldierType)
        return &records[static_cast<size_t>(soldierType)];
    for (SoldierUpgradeInstance& record : records)
        if (record.InstanceId == soldierType) return &record;
    engine::Log::Warning("soldiers: no record of soldier type " + std::to_string(soldierType) + " (" +
                         std::to_string(records.size()) + " kept)");
    return nullptr;
}

const GameSoldierUpgradeTemplate* SoldierUpgradeInstance::GetTemplate() const {
    // Relies on a type's templates having consecutive ids by level: a first template 101 at level
    // 3 gives 101 + 3 - 1 = 103.
    return SoldierUpgradeTemplateManager::GetGameItemTemplate(templateId + Level - 1);
}

void SoldierUpgradeInstance::AddCount(int32_t count) {
    soldierCount += count;
    PlayerDataHooks::SavePlayerData();
    // The gain is already counted and saved here; the tutorial skips only the popup.
    if (PlayerDataHooks::IsGuideRunning()) return;
    const GameSoldierUpgradeTemplate* t = GetTemplate();
    PlayerDataHooks::ShowCommonHint2("", t ? t->name() : std::string(), GameConfig::SoldierIcon, count);
}

void SoldierUpgradeInstance::DelCount(int32_t count) {
    soldierCount -= count;
    PlayerDataHooks::SavePlayerData();
}
