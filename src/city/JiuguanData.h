#pragma once
// The tavern's saved state: the heroes on offer, the refreshes bought today
// and the countdown to the next automatic re-roll. Every building record
// carries one; only the tavern's is used. The save also carries the offer a
// second time (HeroDatas) and the price of the next refresh.
#include <cstdint>
#include <memory>
#include <vector>

#include "army/HeroData.h"

class JiuguanData {
public:
    int32_t RefreshCountMax = 30;  // not used by the game
    std::vector<std::shared_ptr<HeroData>> heros;
    int32_t refreshCount = 0;  // refreshes bought today; prices the next one
    int32_t currentTime = 0;   // seconds until the next automatic re-roll

    const std::vector<std::shared_ptr<HeroData>>& HeroDatas() const { return heros; }
    void AddHero(std::shared_ptr<HeroData> hero) { heros.push_back(std::move(hero)); }
    void ClearHeros() { heros.clear(); }
    // The first offered hero with that instance id, or null.
    std::shared_ptr<HeroData> GetHeroData(int32_t insId) const;
    void RemoveHero(int32_t insId);
    int32_t RefreshInterval() const { return refreshInterval; }
    // The price row of the tavern configuration at min(refreshCount, rows - 1):
    // its amount and its item. 0 without a configuration.
    int32_t GetRefreshPrice() const;
    int32_t RefreshItemId() const;

    template <class V>
    void Visit(V& v) {
        v.Property("HeroDatas", [this] { return heros; });
        v.Property("GetRefreshPrice", [this] { return GetRefreshPrice(); });
        v.Property("RefreshItemId", [this] { return RefreshItemId(); });
        v.Field("RefreshCountMax", RefreshCountMax);
        v.Field("heros", heros);
        v.Field("refreshCount", refreshCount);
        v.Field("currentTime", currentTime);
    }

private:
    static constexpr int32_t refreshInterval = 1200;
};
