/*
 * Decides whether a building may be placed or upgraded, and takes the price when it may. Each
 * check walks its rules in order and returns at the first that fails; only when all pass does it
 * hand back a cost, which the caller then gives to Pay. The town hall's level feeds both the level
 * rule and the count limit, and the player's purse and bag are read through one helper. The checks
 * change no game data, so they can be repeated freely before the payment.
 */
#include "city/BuildingActions.h"

#include <algorithm>

#include "army/Bag.h"
#include "city/Structure.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/TextFormat.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Log.h"

namespace {

// The key alone makes the check a refusal, so a key whose text is missing still refuses, with an
// empty message. The cost stays at its zero default, and paying a refused check would take
// nothing.
CityCheck Refuse(const std::string& key, const std::string& text) {
    CityCheck check;
    check.refusalKey = key;
    check.refusal = text;
    return check;
}

CityCheck Refuse(const std::string& key) { return Refuse(key, TextConstant::Text(key).value_or("")); }

CityCheck NeedTownHallLevel(int32_t level) {
    return Refuse("NeedCitycenterLevel", FormatText(TextConstant::NeedCitycenterLevel().value_or(""), level));
}

// The player's count of an item as the costs read it: the bag's, but gold and diamonds from the purse.
int32_t Held(const PlayerData& player, int32_t itemId) {
    if (itemId == GameConfig::GOLDCOINID) return player.goldCoin;
    if (itemId == GameConfig::DIAMONDID) return player.diamond;
    return player.bag.GetItemCountByTemplateId(itemId);
}

// The needed items of a template that are needed at all (an id of 0 or more and a count above 0).
std::vector<std::pair<int32_t, int32_t>> NeededItems(const BuildingTemplate& t) {
    std::vector<std::pair<int32_t, int32_t>> items;
    if (t.needItem1Id >= 0 && t.needItem1Count > 0) items.emplace_back(t.needItem1Id, t.needItem1Count);
    if (t.needItem2Id >= 0 && t.needItem2Count > 0) items.emplace_back(t.needItem2Id, t.needItem2Count);
    return items;
}

// An empty list passes, so a building that needs no items is not held back here.
bool HasItems(const PlayerData& player, const std::vector<std::pair<int32_t, int32_t>>& items) {
    return std::all_of(items.begin(), items.end(),
                       [&](const auto& item) { return Held(player, item.first) >= item.second; });
}

}  // namespace

// A hall whose template cannot be found reads as 0 too, so callers treat it just like a city
// without a hall.
int32_t BuildingActions::TownHallLevel() {
    StructureData* hall = GameDataManager::GetTownHall();
    const BuildingTemplate* t = hall ? hall->GetBuildingTemplate() : nullptr;
    return t ? t->Level : 0;
}

int32_t BuildingActions::LimitAtTownHall(const BuildingTemplate& t) {
    int32_t level = TownHallLevel();
    if (level <= 0) {
        engine::Log::Warning("building " + std::to_string(t.id) + ": no town hall, so no count limit: 0");
        return 0;
    }
    const auto& limits = t.limitCreateCount;
    if (limits.empty()) {
        engine::Log::Warning("building " + std::to_string(t.id) + " has no count limits: 0");
        return 0;
    }
    // Levels count from 1 and the list from 0. With limits {1, 2, 4}, level 3 reads index 2 and
    // allows 4; level 5 is past the end and gets the last entry, also 4.
    if (static_cast<size_t>(level) > limits.size()) {
        engine::Log::Warning("building " + std::to_string(t.id) + " has " + std::to_string(limits.size()) +
                             " count limits, none for town-hall level " + std::to_string(level) +
                             ": the last one counts");
        return limits.back();
    }
    return limits[static_cast<size_t>(level) - 1];
}

CityCheck BuildingActions::CheckNewBuilding(const BuildingTemplate& t) {
    const int32_t hallLevel = TownHallLevel();
    if (hallLevel <= 0) {
        engine::Log::Warning("building " + std::to_string(t.id) +
                             ": the city has no town hall, nothing placed");
        // At least level 1 is named, so a template that asks for level 0 does not produce a
        // message about level 0.
        return NeedTownHallLevel(std::max(1, t.needCitycenterLevel));
    }
    if (hallLevel < t.needCitycenterLevel) return NeedTownHallLevel(t.needCitycenterLevel);
    // The new building is not counted yet, so reaching the limit already refuses: with a limit of
    // 2 and 2 standing, a third is turned down.
    if (GameDataManager::GetStructureCount(t) >= LimitAtTownHall(t)) return Refuse("BuildingIsLimit");
    PlayerData* player = GameMain::player.get();
    if (!player) return Refuse("NotEnoughCoin");
    // A water building skips the water rule and a steam building the steam rule, but each must
    // still meet the other one. Otherwise a city short of water could not place the building that
    // supplies it.
    if (player->WaterValue() < t.water && !t.IsWaterStructure()) return Refuse("NotEnoughWater");
    if (player->SteamValue() < t.steam && !t.IsSteamStructure()) return Refuse("NotEnoughSteam");
    if (player->goldCoin < t.payMoney) return Refuse("NotEnoughCoin");
    CityCheck check;
    check.cost.gold = t.payMoney;
    check.cost.items = NeededItems(t);
    // The items are tested last, so a player short of both gold and materials reads about the
    // gold.
    if (!HasItems(*player, check.cost.items)) return Refuse("NotEnoughMaterial");
    return check;
}

CityCheck BuildingActions::CheckCreate(const BuildingTemplate& t) {
    const int32_t hallLevel = TownHallLevel();
    if (hallLevel <= 0) {
        engine::Log::Warning("building " + std::to_string(t.id) +
                             ": the city has no town hall, nothing placed");
        return NeedTownHallLevel(std::max(1, t.needCitycenterLevel));
    }
    if (hallLevel < t.needCitycenterLevel) return NeedTownHallLevel(t.needCitycenterLevel);
    // The kind is tested first, so for a Deck the limit is not even looked up and its warnings are
    // not logged.
    if (t.buildingType != EnumValue(GameConfig::BUILDINGTYPE::Deck) &&
        GameDataManager::GetStructureCount(t) >= LimitAtTownHall(t))
        return Refuse("BuildingIsLimit");
    PlayerData* player = GameMain::player.get();
    if (!player) return Refuse("hint_Lackofconditions");
    // The menu's own reminder for water and steam, the toast for gold and items; both say the same.
    if ((player->WaterValue() < t.water && !t.IsWaterStructure()) ||
        (player->SteamValue() < t.steam && !t.IsSteamStructure()))
        return Refuse("hint_Lackofconditions");
    CityCheck check;
    check.cost.gold = t.payMoney;
    check.cost.items = NeededItems(t);
    if (player->goldCoin < t.payMoney || !HasItems(*player, check.cost.items))
        return Refuse("hint_Lackofconditions");
    return check;
}

const BuildingTemplate* BuildingActions::NextLevel(const BuildingTemplate& t) {
    // An id of 0 or less is the normal end of the chain and passes silently; a positive id without
    // a record is logged as an error, though callers see null in both cases.
    if (t.nextLevelId <= 0) return nullptr;
    const BuildingTemplate* next = StructureTemplateManager::GetBuildingData(t.nextLevelId);
    if (!next)
        engine::Log::Error("building " + std::to_string(t.id) + ": its next level " +
                           std::to_string(t.nextLevelId) + " has no record; it counts as the top level");
    return next;
}

CityCheck BuildingActions::CheckUpgrade(const StructureData& building) {
    if (building.State_Animation != StructureData::STATE_ANIM_NORMAL) return Refuse("Upgrade_Cannot_State");
    const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(building.id);
    const BuildingTemplate* next = t ? NextLevel(*t) : nullptr;
    // A missing template for the current level ends here as well, so past this line both t and
    // next are set.
    if (!next) return Refuse("StructureLimitLevel");
    PlayerData* player = GameMain::player.get();
    // The price and the requirements come from the next level's template; the current one only
    // tells the kind.
    if (!player || player->goldCoin < next->payMoney) return Refuse("NotEnoughCoin");
    // The town hall is measured by prosperity instead of by its own level. Any other kind compares
    // the hall with what the next level asks: a hall at 3 refuses a next level that needs 4, and
    // the message names 4.
    if (t->smallType == EnumValue(GameConfig::SMALLTYPES::TownHall)) {
        if (GameDataManager::ProsperityValue() < next->needProsperity) return Refuse("NotEnoughProsperity");
    } else if (TownHallLevel() < next->needCitycenterLevel) {
        return NeedTownHallLevel(next->needCitycenterLevel);
    }
    CityCheck check;
    check.cost.gold = next->payMoney;
    check.cost.items = NeededItems(*next);
    if (!HasItems(*player, check.cost.items)) return Refuse("NotEnoughMaterial");
    return check;
}

// Tests nothing again, so the cost should come from a check made just before, with no spending in
// between. Without a player nothing is taken.
void BuildingActions::Pay(const CityCost& cost) {
    PlayerData* player = GameMain::player.get();
    if (!player) return;
    if (cost.gold > 0) player->DelGoldCoin(cost.gold);
    for (const auto& [id, count] : cost.items) player->bag.DelGameItemByTemplateId(id, count, true);
}

void BuildingActions::Occupy(const Structure& building) {
    GameDataManager::Grid().Occupy(building.GetGridsMapPosition());
}

// The cells are asked from the building at the time of the call. If they have changed since
// Occupy, the new cells are freed and the old ones stay taken, so free a building before moving
// it.
void BuildingActions::Free(const Structure& building) {
    GameDataManager::Grid().Free(building.GetGridsMapPosition());
}
