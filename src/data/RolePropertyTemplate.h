#pragma once
// A hero kind of "roles.json"; it makes a new hero's record.
#include <cstdint>
#include <string>
#include <vector>

#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

class HeroData;

class RolePropertyTemplate {
public:
    int32_t id = 0;
    int32_t personType = 0;  // body type (race); the tavern draws it first
    std::string roleModels;  // character-model ids by ","
    int32_t sex = 0;
    int32_t quality = 0;
    int32_t level = 0;
    int32_t clazz = 0;
    int32_t limitStars = 0;
    std::string LimitLevelStr;  // integers by "|"
    int32_t powermax = 0;       // strength maximum, also the starting strength
    int32_t hpmax = 0, attackmax = 0, defensemax = 0, critmax = 0, critSubMax = 0;
    std::string upgradeRatioStr;  // growth of strength, hp, attack, defense, crit, crit resistance by "|"
    int32_t skill1 = 0, skill2 = 0, skill3 = 0;
    int32_t specialityskills = 0;  // SpecialitySkillTemplate id
    std::string attackEfeect;
    std::string name;  // the default name
    // Derived by ProcessData.
    std::vector<int32_t> modelIds;
    std::vector<int32_t> upgradeRatio;
    std::vector<int32_t> LimitLevel;
    int32_t roleType = 0;  // always GameConfig::RoleType::Hero
    std::string attackEffect;

    // Set-up on kept records.
    engine::RecordStatus ProcessData();
    // A new hero of this kind: one star, a random buff and debuff skill of its
    // class, a random one of its models with that model's icon, full strength
    // (made in army/TemplateRecords.cpp, beside the hero record).
    HeroData GetRoleData() const;
    // The id of a random buff skill of the class; -1 when it has none.
    int32_t GetRandomBuffId() const;
    // The id of a random debuff skill of the class (or of every class); -1 when there is none.
    int32_t GetRandomDeBuffId() const;
    // Uniform in [0, max) from a generator seeded by GetRandomSeed; 0 when max < 1.
    static int32_t GetRandom(int32_t max);
    // Four cryptographic bytes as a signed little-endian integer.
    static int32_t GetRandomSeed();

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("personType", personType);
        v.Field("roleModels", roleModels);
        v.Field("sex", sex);
        v.Field("quality", quality);
        v.Field("level", level);
        v.Field("clazz", clazz);
        v.Field("limitStars", limitStars);
        v.Field("LimitLevelStr", LimitLevelStr);
        v.Field("powermax", powermax);
        v.Field("hpmax", hpmax);
        v.Field("attackmax", attackmax);
        v.Field("defensemax", defensemax);
        v.Field("critmax", critmax);
        v.Field("critSubMax", critSubMax);
        v.Field("upgradeRatioStr", upgradeRatioStr);
        v.Field("skill1", skill1);
        v.Field("skill2", skill2);
        v.Field("skill3", skill3);
        v.Field("specialityskills", specialityskills);
        v.Field("attackEfeect", attackEfeect);
        v.Field("name", name);
        v.Field("modelIds", modelIds);
        v.Field("upgradeRatio", upgradeRatio);
        v.Field("LimitLevel", LimitLevel);
        v.Field("roleType", roleType);
        v.Field("attackEffect", attackEffect);
    }
};

class RolePropertyTemplateManager {
public:
    RolePropertyTemplateManager() = delete;
    static RecordTable<RolePropertyTemplate>& roleinfos;

    // Reads "roles.json" into roleinfos.
    static engine::RecordStatus LoadRoleInfoTemplateData();
    static const RolePropertyTemplate* GetRoleInfoTemplate(int32_t id) { return roleinfos.Find(id); }
};
