#pragma once
// One building kind at one level, from "buildings.json". A building on the
// map refers to the template of its current level; upgrading moves it to the
// template named by nextLevelId. The costs of a template are those of reaching it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

class GameItemTemplate;
class TechnologyTemplate;

class BuildingTemplate {
public:
    BuildingTemplate() { techs.fill(nullptr); }

    int32_t id = 0;
    std::string itemName;
    std::string Name_InGameCn, Name_InGameEn, Name_InGameCt;
    int32_t buildingType = 0;  // GameConfig::BUILDINGTYPE
    int32_t smallType = 0;     // GameConfig::SMALLTYPES
    std::string icon;
    std::string UIModel;
    std::string UIName;  // empty: a tap shows the general information view
    std::string sceneModel;
    int32_t outwardIndex = 0;
    std::string outwardName;
    std::string animations;
    int32_t Level = 0;
    int32_t nextLevelId = 0;  // -1 at the last level
    int32_t canDestroy = 0;
    std::string limitCount;  // most buildings of the kind per town-hall level, by ","
    std::string smallDescCn, smallDescEn, smallDescCt;
    int32_t needProsperity = 0;  // town hall: prosperity needed to upgrade into this level
    int32_t addProsperity = 0;
    int32_t payMoney = 0;
    int32_t needCitycenterLevel = 0;
    int32_t water = 0;
    int32_t steam = 0;
    int32_t needItem1Id = 0, needItem1Count = 0;
    int32_t needItem2Id = 0, needItem2Count = 0;
    int32_t rmb = 0;
    int32_t canPutPerson = 0;
    int32_t limitLevelId = 0;  // id of the highest level this building may reach
    int32_t produceAllItemsBuildingLevelId = 0;
    int32_t canMove = 0;
    int32_t canPathEnter = 0;
    int32_t recoveryHpTime = 0, recoveryHpValue = 0;
    int32_t addSteam = 0;
    int32_t addWater = 0;
    int32_t addSoldier = 0;
    int32_t upgradeTime = 0;  // seconds of building it new, and of upgrading from it
    int32_t speedUpCost = 0;
    int32_t canProduce = 0;
    int32_t canPutHero = 0;
    int32_t useHeroStrengthTime = 0, useHeroStrengthValue = 0;
    int32_t carVehicle = 0;
    int32_t carspeed = 0;
    // Technology ids by technology type, by ","; must be given (",,," for none).
    std::optional<std::string> techStr;
    // Products by "|": item id, open level, count, seconds, materials "id:count:..."
    std::string produceItemStr;
    int32_t stock = 0;
    int32_t paySpeedup = 0;

    // Derived by Init. Slot k holds the technology of type k, or nullptr.
    std::array<const TechnologyTemplate*, 4> techs;
    // One entry per product, index for index; a product whose item is not in
    // the item table has nullptr. All empty for a building without products.
    std::vector<const GameItemTemplate*> produceItems;
    std::vector<int32_t> openLevel;
    std::vector<int32_t> produceCount;
    std::vector<int32_t> produceTime;
    std::vector<std::vector<int32_t>> metrails;  // (item id, count) pairs; empty without materials
    std::vector<int32_t> limitCreateCount;  // element k-1 for town-hall level k; empty without limitCount

    const std::string& GetName() const;
    const std::string& GetDesc() const;
    // The id of the technology in slot techtype (0..3); -1 for an empty slot.
    int32_t GetTechInsId(int32_t techtype) const;
    bool IsSteamStructure() const;
    bool IsWaterStructure() const;

    // Set-up on every record read; the technologies and items are loaded before.
    engine::RecordStatus Init();

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("itemName", itemName);
        v.Field("Name_InGameCn", Name_InGameCn);
        v.Field("Name_InGameEn", Name_InGameEn);
        v.Field("Name_InGameCt", Name_InGameCt);
        v.Field("buildingType", buildingType);
        v.Field("smallType", smallType);
        v.Field("icon", icon);
        v.Field("UIModel", UIModel);
        v.Field("UIName", UIName);
        v.Field("sceneModel", sceneModel);
        v.Field("outwardIndex", outwardIndex);
        v.Field("outwardName", outwardName);
        v.Field("animations", animations);
        v.Field("Level", Level);
        v.Field("nextLevelId", nextLevelId);
        v.Field("canDestroy", canDestroy);
        v.Field("limitCount", limitCount);
        v.Field("smallDescCn", smallDescCn);
        v.Field("smallDescEn", smallDescEn);
        v.Field("smallDescCt", smallDescCt);
        v.Field("needProsperity", needProsperity);
        v.Field("addProsperity", addProsperity);
        v.Field("payMoney", payMoney);
        v.Field("needCitycenterLevel", needCitycenterLevel);
        v.Field("water", water);
        v.Field("steam", steam);
        v.Field("needItem1Id", needItem1Id);
        v.Field("needItem1Count", needItem1Count);
        v.Field("needItem2Id", needItem2Id);
        v.Field("needItem2Count", needItem2Count);
        v.Field("rmb", rmb);
        v.Field("canPutPerson", canPutPerson);
        v.Field("limitLevelId", limitLevelId);
        v.Field("produceAllItemsBuildingLevelId", produceAllItemsBuildingLevelId);
        v.Field("canMove", canMove);
        v.Field("canPathEnter", canPathEnter);
        v.Field("recoveryHpTime", recoveryHpTime);
        v.Field("recoveryHpValue", recoveryHpValue);
        v.Field("addSteam", addSteam);
        v.Field("addWater", addWater);
        v.Field("addSoldier", addSoldier);
        v.Field("upgradeTime", upgradeTime);
        v.Field("speedUpCost", speedUpCost);
        v.Field("canProduce", canProduce);
        v.Field("canPutHero", canPutHero);
        v.Field("useHeroStrengthTime", useHeroStrengthTime);
        v.Field("useHeroStrengthValue", useHeroStrengthValue);
        v.Field("carVehicle", carVehicle);
        v.Field("carspeed", carspeed);
        v.Field("techStr", techStr);
        v.Field("produceItemStr", produceItemStr);
        v.Field("stock", stock);
        v.Field("paySpeedup", paySpeedup);
        // The record links (techs, produceItems) are made by Init, never read.
        v.Field("openLevel", openLevel);
        v.Field("produceCount", produceCount);
        v.Field("produceTime", produceTime);
        v.Field("metrails", metrails);
        v.Field("limitCreateCount", limitCreateCount);
    }
};

class StructureTemplateManager {
public:
    StructureTemplateManager() = delete;
    static RecordTable<BuildingTemplate>& buildingDatas;

    // Reads "buildings.json" into buildingDatas (after the technologies and items).
    static engine::RecordStatus loadStructureTemplateData();
    static const BuildingTemplate* GetBuildingData(int32_t id) { return buildingDatas.Find(id); }
};
