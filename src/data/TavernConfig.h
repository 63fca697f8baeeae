#pragma once
// The tavern's configuration, the one record of "tavernconfig.json": per
// tavern level the hero qualities it offers and their prices, and the price
// of refreshing the offer.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TavernQualityOpenInfo {
public:
    int32_t level = 0;  // the tavern level
    int32_t qualityMin = 0;
    int32_t qualityMax = 0;      // the best hero quality number offered
    std::vector<int32_t> ratio;  // weight of quality number k + 1 at element k
    std::vector<int32_t> price;  // gold price of a hero by its quality number

    template <class V>
    void Visit(V& v) {
        v.Field("level", level);
        v.Field("qualityMin", qualityMin);
        v.Field("qualityMax", qualityMax);
        v.Field("ratio", ratio);
        v.Field("price", price);
    }
};

// Row n is the price after n refreshes; the last row for every later one.
class TavernRefreshPrice {
public:
    int32_t refreshCount = 0;
    int32_t itemid = 0;
    int32_t itemcount = 0;

    template <class V>
    void Visit(V& v) {
        v.Field("refreshCount", refreshCount);
        v.Field("itemid", itemid);
        v.Field("itemcount", itemcount);
    }
};

class TavernConfig {
public:
    std::vector<TavernQualityOpenInfo> qualityOpenInfo;
    std::vector<TavernRefreshPrice> refreshPrice;

    // Files the rows by level, the first row of a level winning; run once after the file is read.
    void InitConfigs();
    // The row of that tavern level, or nullptr.
    const TavernQualityOpenInfo* GetConfig(int32_t level) const;

    template <class V>
    void Visit(V& v) {
        v.Field("qualityOpenInfo", qualityOpenInfo);
        v.Field("refreshPrice", refreshPrice);
    }

private:
    std::unordered_map<int32_t, size_t> configs;  // level to row index
};
