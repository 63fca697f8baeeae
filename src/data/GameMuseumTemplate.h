#pragma once
// One museum collection of "museumconfig.json": the items that complete it
// and the diamonds its claims pay.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

class GameMuseumTemplate {
public:
    int32_t id = 0;
    std::string nameCn, nameCt, nameEn;
    std::optional<std::string> items;  // item ids by ","; given, it may not be empty
    int32_t firstRewardItemId = 0;
    int32_t firstRewardCount = 0;  // diamonds of the first claim
    int32_t otherRewardItemId = 0;
    int32_t otherRewardCount = 0;  // diamonds of every later claim
    int32_t getRewardCount = 0;
    std::vector<int32_t> itemIds;  // derived from items

    const std::string& name() const;
    // Set-up on every record read.
    engine::RecordStatus Init();

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("nameCn", nameCn);
        v.Field("nameCt", nameCt);
        v.Field("nameEn", nameEn);
        v.Field("items", items);
        v.Field("firstRewardItemId", firstRewardItemId);
        v.Field("firstRewardCount", firstRewardCount);
        v.Field("otherRewardItemId", otherRewardItemId);
        v.Field("otherRewardCount", otherRewardCount);
        v.Field("getRewardCount", getRewardCount);
        v.Field("itemIds", itemIds);
    }
};

class MuseumTemplateManager {
public:
    MuseumTemplateManager() = delete;
    static RecordTable<GameMuseumTemplate>& gameMuseumTemplates;

    // Reads "museumconfig.json" into gameMuseumTemplates.
    static engine::RecordStatus LoadGameMuseumTemplateData();
    static const GameMuseumTemplate* GetMuseumTemplate(int32_t id) { return gameMuseumTemplates.Find(id); }
};
