#pragma once
// A purchasable map area of "areaextend.json": area k is the one opened by
// the k-th purchase, record 0 the land that is open from the start.
#include <cstdint>
#include <string>
#include <vector>

#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

class AreaExtend {
public:
    int32_t id = 0;  // the area number it sells
    std::string name;
    int32_t needCenterLevel = 0;  // town-hall level needed
    int32_t preAreaId = 0;
    int32_t expendCoins = 0;  // gold price
    std::string expendItems;  // "id,count" pairs joined by ","; empty for none

    // Set-up on kept records: splits expendItems once (while no item is known yet).
    engine::RecordStatus Init();
    // Copies, so a caller cannot change the record.
    std::vector<int32_t> GetItemIds() const { return itemIds; }
    std::vector<int32_t> GetItemCount() const { return itemCount; }

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("needCenterLevel", needCenterLevel);
        v.Field("preAreaId", preAreaId);
        v.Field("expendCoins", expendCoins);
        v.Field("expendItems", expendItems);
    }

private:
    std::vector<int32_t> itemIds;
    std::vector<int32_t> itemCount;
};

class AreaExtendTemplateManager {
public:
    AreaExtendTemplateManager() = delete;
    static RecordTable<AreaExtend>& areaextends;

    // Reads "areaextend.json" into areaextends.
    static engine::RecordStatus LoadAreaExtendData();
    static const AreaExtend* GetMapcopyLevelTemplate(int32_t id) { return areaextends.Find(id); }
    static int32_t GetAreaExtendCount() { return static_cast<int32_t>(areaextends.size()); }
};
