/*
 * Answers questions about the city by walking the building and road records on each call, with no
 * cached results, so an answer follows the lists as they stand. Null records are skipped, and so
 * are buildings without a template wherever the answer depends on the template. Lookups return the
 * first match in list order as a pointer into a record the list owns. Totals add up in 64 bits and
 * are clamped on return.
 */
#include "core/GameData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"

namespace {

using SmallType = GameConfig::SMALLTYPES;

bool IsSmallType(StructureData& building, SmallType kind) {
    const BuildingTemplate* t = building.GetBuildingTemplate();
    return t && t->smallType == EnumValue(kind);
}

// Limits a total instead of letting it wrap: 4,000,000,000 becomes 2,147,483,647.
int32_t Clamp32(int64_t sum) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool GameData::HadTownHall() {
    return std::any_of(buildings.begin(), buildings.end(),
                       [](const auto& b) { return b && IsSmallType(*b, SmallType::TownHall); });
}

int32_t GameData::GetStructureNewInstanceId() {
    int32_t highest = 0;
    for (const auto& building : buildings)
        if (building) highest = std::max(highest, building->instanceId);
    // Ids 3 and 7 give 8. Once 7 has left the list the next id is 7 minus nothing kept of it, that
    // is 4, so the id of a removed building can come back.
    return highest + 1;
}

StructureData* GameData::FindEmptyHeroHouse() {
    // An EnterHeroInsId of -1 marks a house without a resident.
    for (const auto& building : buildings)
        if (building && IsSmallType(*building, SmallType::HeroHouse) && building->EnterHeroInsId == -1)
            return building.get();
    return nullptr;
}

StructureData* GameData::GetHeroHouse(int32_t insId) {
    for (const auto& building : buildings)
        if (building && building->instanceId == insId && IsSmallType(*building, SmallType::HeroHouse))
            return building.get();
    return nullptr;
}

int32_t GameData::GetWareHouseLimitCout() {
    int64_t limit = 0;
    // IsSmallType has already turned down records without a template, which is why stock is read
    // without another check.
    for (const auto& building : buildings)
        if (building && IsSmallType(*building, SmallType::Depot))
            limit += building->GetBuildingTemplate()->stock;
    return Clamp32(limit);
}

int32_t GameData::ProsperityValue() {
    int64_t total = 0;
    for (const auto& building : buildings) {
        if (!building || building->IsCreatingAnimState()) continue;
        if (const BuildingTemplate* t = building->GetBuildingTemplate()) total += t->addProsperity;
    }
    const auto& price = GameConfig::roadPrice;
    for (const auto& road : roadList) {
        if (!road || road->level < 0) continue;
        // The prosperity of a road level sits at the odd index of its pair in roadPrice: level 0
        // reads entry 1, level 2 reads entry 5. A level whose entry lies past the end adds
        // nothing.
        auto entry = static_cast<size_t>(road->level) * 2 + 1;
        if (entry < price.size()) total += price[entry];
    }
    return Clamp32(total);
}

int32_t GameData::WaterValue() {
    int64_t total = 0;
    for (const auto& building : buildings)
        if (building)
            if (const BuildingTemplate* t = building->GetBuildingTemplate()) total += t->addWater;
    return Clamp32(total);
}

int32_t GameData::SteamValue() {
    int64_t total = 0;
    for (const auto& building : buildings)
        if (building)
            if (const BuildingTemplate* t = building->GetBuildingTemplate()) total += t->addSteam;
    return Clamp32(total);
}

StructureData* GameData::GetBank() {
    for (const auto& b : buildings)
        if (b && IsSmallType(*b, SmallType::Bank)) return b.get();
    return nullptr;
}

StructureData* GameData::GetTownHall() {
    for (const auto& b : buildings)
        if (b && IsSmallType(*b, SmallType::TownHall)) return b.get();
    return nullptr;
}

StructureData* GameData::GetJiuguan() {
    for (const auto& b : buildings)
        if (b && IsSmallType(*b, SmallType::Tavern)) return b.get();
    return nullptr;
}
