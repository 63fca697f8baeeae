#include "army/SoldierUpgradeInstance.h"

#include "core/PlayerDataHooks.h"
#include "data/GameConfig.h"
#include "data/GameSoldierUpgradeTemplate.h"

const GameSoldierUpgradeTemplate* SoldierUpgradeInstance::GetTemplate() const {
    return SoldierUpgradeTemplateManager::GetGameItemTemplate(templateId + Level - 1);
}

void SoldierUpgradeInstance::AddCount(int32_t count) {
    soldierCount += count;
    PlayerDataHooks::SavePlayerData();
    if (PlayerDataHooks::IsGuideRunning()) return;
    const GameSoldierUpgradeTemplate* t = GetTemplate();
    PlayerDataHooks::ShowCommonHint2("", t ? t->name() : std::string(), GameConfig::SoldierIcon, count);
}

void SoldierUpgradeInstance::DelCount(int32_t count) {
    soldierCount -= count;
    PlayerDataHooks::SavePlayerData();
}
