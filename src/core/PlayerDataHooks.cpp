#include "core/PlayerDataHooks.h"

#include <algorithm>

#include "core/GameMain.h"
#include "core/NetworkManager.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_hint_common.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "mainscreen/UI_Guide.h"

using engine::Log;

void PlayerDataHooks::RefreshCoinLabel(int32_t goldCoin) {
    Log::Info("coin label: " + std::to_string(goldCoin));
    if (UIManager* ui = UIManager::Instance())
        if (auto* t = ui->TxtCoin.Get()) t->SetText(std::to_string(goldCoin));
}

void PlayerDataHooks::RefreshDiamondLabel(int32_t diamond) {
    Log::Info("diamond label: " + std::to_string(diamond));
    if (UIManager* ui = UIManager::Instance())
        if (auto* t = ui->TxtTicket.Get()) t->SetText(std::to_string(diamond));
}

void PlayerDataHooks::ShowRemind(const std::string& text) {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowRemind(text);
    else
        Log::Info("toast: " + text);
}

void PlayerDataHooks::ShowGetItemTip(ItemTipType type, const std::string& iconName,
                                     const std::string& itemName, int32_t count, int32_t quality) {
    Log::Info("gain tip " + std::to_string(static_cast<int32_t>(type)) + ": " + itemName + " x" +
              std::to_string(count) + " ");
    if (UIManager* ui = UIManager::Instance())
        ui->ShowGetItemTip(static_cast<int>(type), iconName, itemName, count, quality);
}

void PlayerDataHooks::ShowCommonHint(const std::string& title, const std::string& entryName,
                                     const std::string& iconName, int32_t count) {
    if (UI_hint_common* hint = UI_hint_common::Instance())
        hint->Show(title, {entryName}, {ResourcesManager::LoadIconSprite(iconName)}, {count});
}

void PlayerDataHooks::ShowCommonHint2(const std::string& title, const std::string& entryName,
                                      const std::string& iconName, int32_t count) {
    if (UI_hint_common* hint = UI_hint_common::Instance())
        hint->Show2(title, {entryName}, {ResourcesManager::LoadIconSprite(iconName)}, {count});
}

void PlayerDataHooks::CheckExtendMap() {
    if (UIManager* ui = UIManager::Instance()) ui->CheckExtendMap();
}

bool PlayerDataHooks::IsGuideRunning() {
    UI_Guide* guide = UI_Guide::Instance();
    return guide && guide->isGuide;
}

int32_t PlayerDataHooks::HighestWornEquipInstanceId(const Bag& bag) {
    const PlayerData* player = GameMain::player.get();
    if (!player || &player->bag != &bag) return 0;
    int32_t highest = 0;
    for (const auto& hero : player->herosData) {
        if (!hero) continue;
        for (const auto& worn : hero->equipIds)
            if (worn) highest = std::max(highest, worn->InstanceId);
    }
    return highest;
}

int32_t PlayerDataHooks::GetCurrentTime() {
    if (heldClock) return *heldClock;
    return NetworkManager::GetCurrentTime();
}
