#pragma once
// The bank building. Until the building kinds exist, only the calls the
// login makes on the city's bank are here, as log lines.
#include <cstdint>
#include <string>

#include "city/StructureData.h"
#include "engine/Log.h"

class Bank {
public:
    Bank() = delete;
    // Pays the coins earned while the game was away into the bank and shows the offline reward.
    static void AddOfflineCoin(StructureData& bank, int32_t count) {
        engine::Log::Info("bank " + std::to_string(bank.instanceId) + ": " + std::to_string(count) +
                          " offline coins not paid in yet (the bank building is not built yet)");
    }
    // Shows the coin sign above the bank when it holds coins.
    static void RefreshGoldHint(StructureData& bank) {
        engine::Log::Info("bank " + std::to_string(bank.instanceId) +
                          ": coin sign not shown (the bank building is not built yet)");
    }
};
