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
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/Files.h"

Bag* GameDataManager::bag() { return GameMain::player ? &GameMain::player->bag : nullptr; }

bool GameDataManager::HadTownHall() { return gameData.HadTownHall(); }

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

int32_t GameDataManager::GetStructureNewInstanceId() { return gameData.GetStructureNewInstanceId(); }

StructureData* GameDataManager::FindEmptyHeroHouse() { return gameData.FindEmptyHeroHouse(); }

StructureData* GameDataManager::GetHeroHouse(int32_t insId) { return gameData.GetHeroHouse(insId); }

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

int32_t GameDataManager::GetWareHouseLimitCout() { return gameData.GetWareHouseLimitCout(); }

int32_t GameDataManager::ProsperityValue() { return gameData.ProsperityValue(); }

int32_t GameDataManager::WaterValue() { return gameData.WaterValue(); }

int32_t GameDataManager::SteamValue() { return gameData.SteamValue(); }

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

namespace {

engine::BackgroundWriter& SaveWriter() {
    auto& writer = LoadedGame::Current().saveWriter;
    if (!writer) writer = std::make_unique<engine::BackgroundWriter>();
    return *writer;
}

// Makes the text of the whole save now (the records belong to this thread) and hands it
// to the writer, which puts it on disk off the frame.
void StartWrite(LoadedGame::SaveState& save, PlayerData& player) {
    Debugger::Log(">>>>>>>>>>>>>>>>>>>>>>>>>>>> SavePlayerData <<<<<<<<<<<<<<<<<<<<<<<<<<<",
                  Debugger::DebuggerColor::Red);
    player.lastSaveTime = PlayerDataHooks::GetCurrentTime();
    std::string text = GameDataManager::GetStructuresJson();
    text += '|';
    engine::RecordJson::AppendTo(text, player);
    save.dirty = false;
    save.writing = true;
    save.writeId = SaveWriter().Submit(engine::Files::PersistentPath(GameDataManager::GAMEDATAFILENAME),
                                       std::move(text));
}

// What the writer finished. The file is replaced in one step, so a failed write leaves the
// last good save whole; the save is then due again, for a retry after its wait.
void CollectWrites(LoadedGame::SaveState& save) {
    if (!LoadedGame::Current().saveWriter) return;
    for (const engine::BackgroundWriter::Outcome& done : SaveWriter().Poll()) {
        if (done.id != save.writeId) continue;  // an older text another one replaced
        save.writing = false;
        if (done.ok) {
            if (save.failures > 0)
                engine::Log::Info("the save is written again after " + std::to_string(save.failures) +
                                  " failed tries");
            save.failures = 0;
            continue;
        }
        save.dirty = true;
        ++save.failures;
        const double wait = GameDataManager::SaveRetrySeconds(save.failures);
        save.retryAt = engine::Time::realtimeSinceStartupAsDouble() + wait;
        engine::Log::Error("the save could not be written (try " + std::to_string(save.failures) +
                           "); the last saved file stays; trying again in " + std::to_string(wait) + " s");
        // Once per run of failures: the player hears of it, the game goes on.
        if (save.failures == 1) PlayerDataHooks::ShowRemind(TextConstant::savefailedhint().value_or(""));
    }
}

}  // namespace

bool GameDataManager::IsSaveDue() {
    const LoadedGame::SaveState& save = LoadedGame::Current().save;
    return save.dirty || save.writing;
}

double GameDataManager::SaveRetrySeconds(int32_t failures) {
    if (failures <= 1) return 0;
    return std::min(0.25 * static_cast<double>(1 << std::min(failures - 2, 3)), 2.0);
}

void GameDataManager::WaitForSaveWrite() {
    if (!LoadedGame::Current().saveWriter) return;
    SaveWriter().Wait();
    CollectWrites(LoadedGame::Current().save);
}

bool GameDataManager::FlushSave() {
    LoadedGame::SaveState& save = LoadedGame::Current().save;
    WaitForSaveWrite();
    if (save.dirty) {
        PlayerData* player = GameMain::player.get();
        if (!player) {
            save.dirty = false;
            return true;
        }
        StartWrite(save, *player);
        WaitForSaveWrite();
    }
    return !save.dirty;
}

void GameDataManager::WriteDueSave() {
    LoadedGame::SaveState& save = LoadedGame::Current().save;
    CollectWrites(save);
    // A write still under way is no reason to wait: the writer drops its older text if it
    // has not begun it, so this frame's changes are on disk with the next write.
    if (!save.dirty) return;
    if (save.failures > 0 && engine::Time::realtimeSinceStartupAsDouble() < save.retryAt) return;
    PlayerData* player = GameMain::player.get();
    if (!player) {
        save.dirty = false;
        return;
    }
    StartWrite(save, *player);
}

StructureData* GameDataManager::GetBank() { return gameData.GetBank(); }

StructureData* GameDataManager::GetTownHall() { return gameData.GetTownHall(); }

StructureData* GameDataManager::GetJiuguan() { return gameData.GetJiuguan(); }

void GameDataManager::CheckProduceState() {
    engine::Log::Info("production states of " + std::to_string(buildings().size()) +
                      " buildings not evaluated (the building component is not built yet)");
}

void GameDataManager::SetAllBuildingsObjEnabled(bool enabled) {
    for (auto& b : buildings())
        if (b)
            if (engine::GameObject* obj = b->GetStructure()) obj->SetActive(enabled);
}
