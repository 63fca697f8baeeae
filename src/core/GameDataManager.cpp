#include "core/GameDataManager.h"

#include <algorithm>
#include <limits>

#include "city/CityStandIns.h"
#include "core/Debugger.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/LocalDataManager.h"
#include "core/PlayerDataHooks.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/records/RecordJson.h"

namespace {

using SmallType = GameConfig::SMALLTYPES;

bool IsSmallType(StructureData& building, SmallType kind) {
    const BuildingTemplate* t = building.GetBuildingTemplate();
    return t && t->smallType == EnumValue(kind);
}

int32_t Clamp32(int64_t sum) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

Bag* GameDataManager::bag() { return GameMain::player ? &GameMain::player->bag : nullptr; }

bool GameDataManager::HadTownHall() {
    return std::any_of(buildings().begin(), buildings().end(),
                       [](const auto& b) { return b && IsSmallType(*b, SmallType::TownHall); });
}

void GameDataManager::AddBuilding(const std::shared_ptr<StructureData>& building) {
    if (!building) return;
    auto& list = buildings();
    auto same = std::find_if(list.begin(), list.end(),
                             [&](const auto& b) { return b && b->instanceId == building->instanceId; });
    if (same != list.end())
        *same = building;
    else
        list.push_back(building);
    CheckAllRoadsState();
    SavePlayerData();
}

void GameDataManager::AddRoadNode(const std::shared_ptr<RoadNodeSerialize>& road) {
    if (!road) return;
    auto& list = roadList();
    if (std::find(list.begin(), list.end(), road) == list.end()) list.push_back(road);
    // A tile off the grid opens nothing.
    if (road->GetRoadNode()) Grid().OpenRoad(road->mapX, road->mapY);
}

int32_t GameDataManager::GetStructureNewInstanceId() {
    int32_t highest = 0;
    for (const auto& building : buildings())
        if (building) highest = std::max(highest, building->instanceId);
    return highest + 1;
}

StructureData* GameDataManager::FindEmptyHeroHouse() {
    for (const auto& building : buildings())
        if (building && IsSmallType(*building, SmallType::HeroHouse) && building->EnterHeroInsId == -1)
            return building.get();
    return nullptr;
}

StructureData* GameDataManager::GetHeroHouse(int32_t insId) {
    for (const auto& building : buildings())
        if (building && building->instanceId == insId && IsSmallType(*building, SmallType::HeroHouse))
            return building.get();
    return nullptr;
}

void GameDataManager::CheckAllRoadsState() {
    // A record without its tile on the map has nothing to show.
    for (const auto& road : roadList()) {
        if (!road) continue;
        if (!road->GetRoadNode())
            engine::Log::Error("road record " + road->roadName + " has no tile on the map");
        else
            CityStandIns::CheckOtherRoadTile(*road);
    }
}

int32_t GameDataManager::GetWareHouseLimitCout() {
    int64_t limit = 0;
    for (const auto& building : buildings())
        if (building && IsSmallType(*building, SmallType::Depot))
            limit += building->GetBuildingTemplate()->stock;
    return Clamp32(limit);
}

int32_t GameDataManager::ProsperityValue() {
    int64_t total = 0;
    for (const auto& building : buildings()) {
        if (!building || building->IsCreatingAnimState()) continue;
        if (const BuildingTemplate* t = building->GetBuildingTemplate()) total += t->addProsperity;
    }
    const auto& price = GameConfig::roadPrice;
    for (const auto& road : roadList()) {
        if (!road || road->level < 0) continue;
        auto entry = static_cast<size_t>(road->level) * 2 + 1;
        if (entry < price.size()) total += price[entry];
    }
    return Clamp32(total);
}

int32_t GameDataManager::WaterValue() {
    int64_t total = 0;
    for (const auto& building : buildings())
        if (building)
            if (const BuildingTemplate* t = building->GetBuildingTemplate()) total += t->addWater;
    return Clamp32(total);
}

int32_t GameDataManager::SteamValue() {
    int64_t total = 0;
    for (const auto& building : buildings())
        if (building)
            if (const BuildingTemplate* t = building->GetBuildingTemplate()) total += t->addSteam;
    return Clamp32(total);
}

std::string GameDataManager::GetStructuresJson() {
    int32_t now = PlayerDataHooks::GetCurrentTime();
    for (const auto& building : buildings())
        if (building) building->LogoutTime = now;
    return engine::RecordJson::Write(gameData);
}

void GameDataManager::SavePlayerData() {
    // Without a player record there is no whole save to write; an older save stays as it is.
    if (!GameMain::player) {
        engine::Log::Error("SavePlayerData: no player record yet, nothing written");
        return;
    }
    LoadedGame::Current().save.dirty = true;
}

bool GameDataManager::IsSaveDue() { return LoadedGame::Current().save.dirty; }

double GameDataManager::SaveRetrySeconds(int32_t failures) {
    if (failures <= 1) return 0;
    return std::min(0.25 * static_cast<double>(1 << std::min(failures - 2, 3)), 2.0);
}

bool GameDataManager::FlushSave() {
    LoadedGame::SaveState& save = LoadedGame::Current().save;
    if (!save.dirty) return true;
    PlayerData* player = GameMain::player.get();
    if (!player) {
        save = {};
        return true;
    }
    Debugger::Log(">>>>>>>>>>>>>>>>>>>>>>>>>>>> SavePlayerData <<<<<<<<<<<<<<<<<<<<<<<<<<<",
                  Debugger::DebuggerColor::Red);
    player->lastSaveTime = PlayerDataHooks::GetCurrentTime();
    std::string text = GetStructuresJson();
    text += '|';
    engine::RecordJson::AppendTo(text, *player);
    // The file is replaced in one step: a failed write leaves the last good save whole.
    if (LocalDataManager::SaveFile(text, GAMEDATAFILENAME)) {
        if (save.failures > 0)
            engine::Log::Info("the save is written again after " + std::to_string(save.failures) +
                              " failed tries");
        save = {};
        return true;
    }
    ++save.failures;
    const double wait = SaveRetrySeconds(save.failures);
    save.retryAt = engine::Time::realtimeSinceStartupAsDouble() + wait;
    engine::Log::Error("the save could not be written (try " + std::to_string(save.failures) +
                       "); the last saved file stays; trying again in " + std::to_string(wait) + " s");
    // Once per run of failures: the player hears of it, the game goes on.
    if (save.failures == 1) PlayerDataHooks::ShowRemind(TextConstant::savefailedhint().value_or(""));
    return false;
}

void GameDataManager::WriteDueSave() {
    const LoadedGame::SaveState& save = LoadedGame::Current().save;
    if (!save.dirty) return;
    if (save.failures > 0 && engine::Time::realtimeSinceStartupAsDouble() < save.retryAt) return;
    FlushSave();
}

StructureData* GameDataManager::GetBank() {
    for (const auto& b : buildings())
        if (b && IsSmallType(*b, SmallType::Bank)) return b.get();
    return nullptr;
}

StructureData* GameDataManager::GetTownHall() {
    for (const auto& b : buildings())
        if (b && IsSmallType(*b, SmallType::TownHall)) return b.get();
    return nullptr;
}

StructureData* GameDataManager::GetJiuguan() {
    for (const auto& b : buildings())
        if (b && IsSmallType(*b, SmallType::Tavern)) return b.get();
    return nullptr;
}

void GameDataManager::CheckProduceState() {
    engine::Log::Info("production states of " + std::to_string(buildings().size()) +
                      " buildings not evaluated (the building component is not built yet)");
}

void GameDataManager::SetAllBuildingsObjEnabled(bool enabled) {
    for (auto& b : buildings())
        if (b)
            if (engine::GameObject* obj = b->GetStructure()) obj->SetActive(enabled);
}
