/*
 * Indexes the tavern rows by level, storing positions instead of pointers, so moving the whole
 * record leaves the index usable.
 */
#include "data/TavernConfig.h"

void TavernConfig::InitConfigs() {
    configs.clear();
    for (size_t i = 0; i < qualityOpenInfo.size(); ++i) configs.try_emplace(qualityOpenInfo[i].level, i);
}

const TavernQualityOpenInfo* TavernConfig::GetConfig(int32_t level) const {
    auto it = configs.find(level);
    return it == configs.end() ? nullptr : &qualityOpenInfo[it->second];
}
