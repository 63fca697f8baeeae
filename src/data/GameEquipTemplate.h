#pragma once
// An equipment kind of "equip.json", with its fighter properties and power.
// The table `GameEquipTemplateManager::equiptemplates` holds them by id.
#include <cstdint>
#include <string>
#include <vector>

#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

class GameEquipTemplate {
public:
    int32_t id = 0;
    std::string name, name_en, name_ct;
    std::string icon;
    int32_t makePrice = 0;  // gold to make one in the smithy
    int32_t canSell = 0;
    int32_t sellingPrice = 0;
    int32_t coinType = 0;
    int32_t shopPrice = 0;
    int32_t canMerge = 0;  // 1: the smithy offers it
    int32_t mergeTime = 0;
    int32_t canStacking = 0;
    int32_t stackingCount = 0;
    int32_t quality = 0;
    int32_t equipType = 0;  // GameConfig::EQUIPTYPE
    int32_t equipPart = 0;
    int32_t clazz = 0;
    std::string partModel;
    int32_t partIndex = 0;  // weapon skin shown on the wearer
    std::string effect;
    std::string descript, descript_en, descript_ct;
    std::string equipFrom, equipFrom_en, equipFrom_ct;
    std::string equipProps;  // "index,value,index,value..."
    // Derived: one value per fighter property (GameConfig::ROLEPROPERTY); empty without equipProps.
    std::vector<int32_t> Properties;
    int32_t skillId = 0;        // -1 for none
    int32_t equipPower = 0;     // recomputed by Init when equipProps is given
    std::string makeMaterails;  // "item id,count,..."
    // Derived: makeMaterails as integers, (item id, count) pairs; empty without materials.
    std::vector<int32_t> materails;

    const std::string& GetName() const;
    const std::string& GetDesc() const;
    const std::string& GetFromPath() const;

    // Set-up on every record read. The property count is the number of labels
    // of the interface text "RolePropertyDesc" in the current language.
    engine::RecordStatus Init();
    // HP x 1 + attack x 0.5 + defense x 2 + crit x 0.075 + crit resistance x 5, rounded up.
    int32_t GetEquipPower() const;

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("name_en", name_en);
        v.Field("name_ct", name_ct);
        v.Field("icon", icon);
        v.Field("makePrice", makePrice);
        v.Field("canSell", canSell);
        v.Field("sellingPrice", sellingPrice);
        v.Field("coinType", coinType);
        v.Field("shopPrice", shopPrice);
        v.Field("canMerge", canMerge);
        v.Field("mergeTime", mergeTime);
        v.Field("canStacking", canStacking);
        v.Field("stackingCount", stackingCount);
        v.Field("quality", quality);
        v.Field("equipType", equipType);
        v.Field("equipPart", equipPart);
        v.Field("clazz", clazz);
        v.Field("partModel", partModel);
        v.Field("partIndex", partIndex);
        v.Field("effect", effect);
        v.Field("descript", descript);
        v.Field("descript_en", descript_en);
        v.Field("descript_ct", descript_ct);
        v.Field("equipFrom", equipFrom);
        v.Field("equipFrom_en", equipFrom_en);
        v.Field("equipFrom_ct", equipFrom_ct);
        v.Field("equipProps", equipProps);
        v.Field("Properties", Properties);
        v.Field("skillId", skillId);
        v.Field("equipPower", equipPower);
        v.Field("makeMaterails", makeMaterails);
        v.Field("materails", materails);
    }
};

class GameEquipTemplateManager {
public:
    GameEquipTemplateManager() = delete;
    static RecordTable<GameEquipTemplate>& equiptemplates;

    // Reads "equip.json" into equiptemplates.
    static engine::RecordStatus loadGameEquipTemplateData();
    static const GameEquipTemplate* GetGameEquipTemplate(int32_t id) { return equiptemplates.Find(id); }
    // Every equipment id, in table order.
    static std::vector<int32_t> GetLimitTimeitemIds();
};
