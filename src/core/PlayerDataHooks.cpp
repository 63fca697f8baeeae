#include "core/PlayerDataHooks.h"

#include <ctime>

#include "engine/Log.h"

using engine::Log;

void PlayerDataHooks::RefreshCoinLabel(int32_t goldCoin) {
    Log::Info("coin label: " + std::to_string(goldCoin));
}

void PlayerDataHooks::RefreshDiamondLabel(int32_t diamond) {
    Log::Info("diamond label: " + std::to_string(diamond));
}

void PlayerDataHooks::ShowRemind(const std::string& text) { Log::Info("toast: " + text); }

void PlayerDataHooks::ShowGetItemTip(ItemTipType type, const std::string& iconName,
                                     const std::string& itemName, int32_t count, int32_t quality) {
    Log::Info("gain tip " + std::to_string(static_cast<int32_t>(type)) + ": " + itemName + " x" +
              std::to_string(count) + " (icon " + iconName + ", quality " + std::to_string(quality) + ")");
}

void PlayerDataHooks::ShowCommonHint(const std::string& title, const std::string& entryName,
                                     const std::string& iconName, int32_t count) {
    Log::Info("common hint: " + title + ": " + entryName + " x" + std::to_string(count) + " (icon " +
              iconName + ")");
}

void PlayerDataHooks::ShowCommonHint2(const std::string& title, const std::string& entryName,
                                      const std::string& iconName, int32_t count) {
    Log::Info("common hint 2: " + title + ": " + entryName + " x" + std::to_string(count) + " (icon " +
              iconName + ")");
}

void PlayerDataHooks::CheckExtendMap() {}

bool PlayerDataHooks::IsGuideRunning() { return false; }

int32_t PlayerDataHooks::GetCurrentTime() {
    if (heldClock) return *heldClock;
    return static_cast<int32_t>(std::time(nullptr));
}
