#pragma once
// One level of a technology of "teches.json". A building's technologies sit
// in its technology slots; the technology centre researches them level by level.
#include <cstdint>
#include <string>

#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

class TechnologyTemplate {
public:
    int32_t id = 0;
    std::string name;
    std::string nameingameCn, nameingameCt, nameingameEn;
    std::string icon;
    std::string buildNameCn, buildNameCt, buildNameEn;
    int32_t level = 0;
    int32_t canspeedup = 0;
    int32_t unlockcondition = 0, unlockvalue = 0;
    int32_t pricetype = 0;
    int32_t pricecount = 0;  // gold price of researching this level
    int32_t mergetime = 0;   // research seconds
    // The effect of this level; the first of the four above 0 is the technology's value.
    int32_t addcoinsproduce = 0;
    int32_t subcarrytime = 0;
    int32_t addbuildingproducecount = 0;
    int32_t addcarrycapacity = 0;
    int32_t pretechid = 0;
    int32_t nexttechid = 0;  // the next level's id; -1 at the last level
    std::string remarks;
    std::string descriptCn, descriptCt, descriptEn;

    const std::string& nameingame() const;
    const std::string& buildName() const;
    const std::string& descript() const;

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("nameingameCn", nameingameCn);
        v.Field("nameingameCt", nameingameCt);
        v.Field("nameingameEn", nameingameEn);
        v.Field("icon", icon);
        v.Field("buildNameCn", buildNameCn);
        v.Field("buildNameCt", buildNameCt);
        v.Field("buildNameEn", buildNameEn);
        v.Field("level", level);
        v.Field("canspeedup", canspeedup);
        v.Field("unlockcondition", unlockcondition);
        v.Field("unlockvalue", unlockvalue);
        v.Field("pricetype", pricetype);
        v.Field("pricecount", pricecount);
        v.Field("mergetime", mergetime);
        v.Field("addcoinsproduce", addcoinsproduce);
        v.Field("subcarrytime", subcarrytime);
        v.Field("addbuildingproducecount", addbuildingproducecount);
        v.Field("addcarrycapacity", addcarrycapacity);
        v.Field("pretechid", pretechid);
        v.Field("nexttechid", nexttechid);
        v.Field("remarks", remarks);
        v.Field("descriptCn", descriptCn);
        v.Field("descriptCt", descriptCt);
        v.Field("descriptEn", descriptEn);
    }
};

class TechnologyTemplateManager {
public:
    TechnologyTemplateManager() = delete;
    static RecordTable<TechnologyTemplate>& technologys;

    // Reads "teches.json" into technologys.
    static engine::RecordStatus loadTechnologyTemplateData();
    static const TechnologyTemplate* GetGameItemTemplate(int32_t id) { return technologys.Find(id); }
};
