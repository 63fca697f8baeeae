/*
 * Looks up the player's buildings and adds up the soldier limit by walking the list in
 * GameDataManager. The walks pass over null entries and buildings without a template, and FirstOf
 * gives null when no building is of the wanted kind.
 */
#include "panels/heroes/StageCity.h"

#include <algorithm>
#include <limits>

#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"

namespace {

// With several of a kind, the earliest in the list wins.
StructureData* FirstOf(GameConfig::SMALLTYPES kind) {
    for (const auto& b : GameDataManager::buildings())
        if (b)
            if (const BuildingTemplate* t = b->GetBuildingTemplate(); t && t->smallType == EnumValue(kind))
                return b.get();
    return nullptr;
}

}  // namespace

StructureData* StageCity::Barracks() { return FirstOf(GameConfig::SMALLTYPES::Barrack); }
StructureData* StageCity::Smithy() { return FirstOf(GameConfig::SMALLTYPES::Tiejiangpu); }
StructureData* StageCity::Tavern() { return GameDataManager::GetJiuguan(); }

int32_t StageCity::SoldiersLimitCount() {
    // Summed in 64 bits so that large addSoldier values do not wrap before the clamp to
    // 0..2147483647. A building that fits both tests counts once.
    int64_t sum = 0;
    for (const auto& b : GameDataManager::buildings())
        if (b)
            if (const BuildingTemplate* t = b->GetBuildingTemplate();
                t && (t->buildingType == EnumValue(GameConfig::BUILDINGTYPE::House) ||
                      t->smallType == EnumValue(GameConfig::SMALLTYPES::Barrack)))
                sum += t->addSoldier;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}
