#pragma once
// A soldier kind at one level of "soldierupgrade.json"; also the enemy armies
// and bosses of the stages. It makes the fighting record SoldierData.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

class SoldierData;

class GameSoldierUpgradeTemplate {
public:
    int32_t id = 0;
    std::string nameCn, nameEn, nameCt;
    std::string icon;
    int32_t type = 0;  // GameConfig::RoleType of the soldier record
    std::string model;
    int32_t clazz = 0;
    int32_t level = 0;
    int32_t nextlevelid = 0;
    int32_t price = 0;  // training price of one unit
    int32_t defense = 0, hp = 0, attack = 0, crit = 0, critsub = 0, hit = 0, dodge = 0;
    int32_t skill1 = 0, skill2 = 0, skill3 = 0;
    std::optional<std::string> actionsName;  // animation names by "|"; must be given
    std::string indexes;
    std::vector<std::string> actions;  // derived from actionsName
    std::string attackEffect;

    const std::string& name() const;
    // Set-up on every record read.
    engine::RecordStatus Init();
    // A new soldier record of this kind and level (its name in the current language;
    // made in army/TemplateRecords.cpp, beside the soldier record).
    SoldierData GetSoldierData() const;

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("nameCn", nameCn);
        v.Field("nameEn", nameEn);
        v.Field("nameCt", nameCt);
        v.Field("icon", icon);
        v.Field("type", type);
        v.Field("model", model);
        v.Field("clazz", clazz);
        v.Field("level", level);
        v.Field("nextlevelid", nextlevelid);
        v.Field("price", price);
        v.Field("defense", defense);
        v.Field("hp", hp);
        v.Field("attack", attack);
        v.Field("crit", crit);
        v.Field("critsub", critsub);
        v.Field("hit", hit);
        v.Field("dodge", dodge);
        v.Field("skill1", skill1);
        v.Field("skill2", skill2);
        v.Field("skill3", skill3);
        v.Field("actionsName", actionsName);
        v.Field("indexes", indexes);
        v.Field("actions", actions);
        v.Field("attackEffect", attackEffect);
    }
};

class SoldierUpgradeTemplateManager {
public:
    SoldierUpgradeTemplateManager() = delete;
    static RecordTable<GameSoldierUpgradeTemplate>& soldierupgrades;

    // Reads "soldierupgrade.json" into soldierupgrades.
    static engine::RecordStatus loadGameSoldierUpgradeTemplateData();
    static const GameSoldierUpgradeTemplate* GetGameItemTemplate(int32_t id) {
        return soldierupgrades.Find(id);
    }
};
