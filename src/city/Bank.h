#pragma once
// The bank building. Until the building kinds exist, only the calls the login
// makes on the city's bank are here: the offline coins are paid into the
// bank's store (and kept, so no coin earned away is lost), the coin sign is a
// log line.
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
    // Shows the coin sign above the bank when it holds coins.
    static void RefreshGoldHint(StructureData& bank);
};
