#pragma once
// The bank building. Until the building kinds exist, only the calls the login
// and the build menu make on the city's bank are here: income and the coins
// earned away are paid into the bank's store (and kept, so no coin is lost);
// the gold average and the coin sign are log lines.
#include <cstdint>

#include "city/StructureData.h"

class Bank {
public:
    Bank() = delete;
    // Income into the bank's store (twice while double coins run), up to its template's
    // stock, and the stored key "TempCoins" set to what it holds.
    static void AddTempCoin(StructureData& bank, int32_t count);
    // Pays the coins earned while the game was away into the bank's store, up to its
    // template's stock, and shows the offline reward. The store's coins are also
    // written to the stored "TempCoins", which the next launch refills the store from.
    static void AddOfflineCoin(StructureData& bank, int32_t count);
    // The coins the bank holds, and whether they reached its limit (the store's capacity).
    static int32_t TempCoinCount(const StructureData& bank);
    static bool IsFull(const StructureData& bank);
    // Shows the coin sign above the bank when it holds coins.
    static void RefreshGoldHint(StructureData& bank);
};
