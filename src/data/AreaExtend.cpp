/*
 * Loads the area table and splits each kept record's item price into two parallel lists, where
 * entry i of the ids belongs to entry i of the counts.
 */
#include "data/AreaExtend.h"

#include "data/RecordLists.h"
#include "data/TemplateFileReader.h"

using engine::RecordStatus;

RecordStatus AreaExtend::Init() {
    // Filled lists mean the split is done, so a second call cannot append the pairs again.
    if (!itemIds.empty() || expendItems.empty()) return RecordStatus::Ok();
    std::vector<int32_t> values;
    if (auto s = RecordLists::ParseInts(expendItems, ',', values, "expendItems"); !s) return s;
    if (values.size() % 2 != 0)
        return RecordStatus::Fail("expendItems: \"" + expendItems +
                                  "\" is not a list of (item id, count) pairs");
    // "101,5,102,3" gives itemIds {101, 102} and itemCount {5, 3}.
    for (size_t i = 0; i < values.size(); i += 2) {
        itemIds.push_back(values[i]);
        itemCount.push_back(values[i + 1]);
    }
    return RecordStatus::Ok();
}

RecordStatus AreaExtendTemplateManager::LoadAreaExtendData() {
    return TemplateFileReader::LoadTable(
        "areaextend.json", "id", areaextends, [](const AreaExtend& t) { return t.id; },
        TemplateFileReader::SetUp::KeptRecords, [](AreaExtend& a) { return a.Init(); });
}
