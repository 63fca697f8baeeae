#include "city/Bank.h"

#include <string>
#include <vector>

#include "core/PlayerDataHooks.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/storage/KeyValueStore.h"

void Bank::AddTempCoin(StructureData& bank, int32_t count) {
    if (const BuildingTemplate* t = bank.GetBuildingTemplate()) bank.depot.limitCapacity(t->stock);
    const int32_t paid = GameConfig::DoubleCoinsTime() >= 1 ? count * 2 : count;
    bank.depot.Add(GameConfig::TEMPCOINID, paid);
    engine::KeyValueStore::SetInt(GameConfig::TempCoinSaveCount,
                                  bank.depot.GetItemCount(GameConfig::TEMPCOINID));
    engine::Log::Info(
        "bank " + std::to_string(bank.instanceId) + ": " + std::to_string(paid) +
        " coins in; the gold average and the coin sign are not kept yet (the bank building is not "
        "built yet)");
}

void Bank::AddOfflineCoin(StructureData& bank, int32_t count) {
    if (const BuildingTemplate* t = bank.GetBuildingTemplate()) bank.depot.limitCapacity(t->stock);
    bank.depot.Add(GameConfig::TEMPCOINID, count);
    // The store alone would give way to "TempCoins" at the next launch: the coins go there too.
    engine::KeyValueStore::SetInt(GameConfig::TempCoinSaveCount,
                                  bank.depot.GetItemCount(GameConfig::TEMPCOINID));
    RefreshGoldHint(bank);
    if (count == 0) return;
    const std::vector<std::string> kinds = TextConstant::itemTypeDesc();
    const GameItemTemplate* gold = ItemTemplateManager::GetGameItemTemplate(GameConfig::GOLDCOINID);
    PlayerDataHooks::ShowCommonHint2(TextConstant::commonbtn_offlinerewardtitle().value_or(""),
                                     kinds.empty() ? std::string() : kinds[0],
                                     gold ? gold->icon : std::string(), count);
}

void Bank::RefreshGoldHint(StructureData& bank) {
    engine::Log::Info("bank " + std::to_string(bank.instanceId) +
                      ": coin sign not shown (the bank building is not built yet)");
}

int32_t Bank::TempCoinCount(const StructureData& bank) {
    return bank.depot.GetItemCount(GameConfig::TEMPCOINID);
}

bool Bank::IsFull(const StructureData& bank) { return TempCoinCount(bank) >= bank.depot.limitCapacity(); }
