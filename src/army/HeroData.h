#pragma once
// A hero's saved record. So far the fields a new hero is made with (from its
// hero kind, RolePropertyTemplate::GetRoleData); the equipment slots, the
// computed experience cap and power and the hero's rules join them with the
// hero subsystem.
#include <cstdint>

#include "army/RoleData.h"

class HeroData : public RoleData {
public:
    int32_t exp = 0;
    int32_t sex = 0;         // 1 female, any other value male
    int32_t personType = 0;  // race 0..3
    int32_t stars = 0;
    int32_t quality = 0;
    int32_t strength = 0;
    int32_t strengthMax = 0;
    int32_t specialitySkill = 0;  // SpecialitySkillTemplate id
    int32_t starsLimit = 0;
    int32_t upgradeStrength = 0, upgradeHp = 0, upgradeAttack = 0, upgradeDefense = 0, upgradeCrit = 0,
            upgradeCritSub = 0;
    int32_t upgradeHit = 0, upgradeDodge = 0;
    float upgradeRatio = 0;
    int32_t state = 0;  // GameConfig::HeroWorkState
    int32_t restTimer = 0;
    int32_t recoverStrengthTime = 0;
    int32_t recoverStrengthValue = 0;

    template <class V>
    void Visit(V& v) {
        RoleData::Visit(v);
        v.Field("exp", exp);
        v.Field("sex", sex);
        v.Field("personType", personType);
        v.Field("stars", stars);
        v.Field("quality", quality);
        v.Field("strength", strength);
        v.Field("strengthMax", strengthMax);
        v.Field("specialitySkill", specialitySkill);
        v.Field("starsLimit", starsLimit);
        v.Field("upgradeStrength", upgradeStrength);
        v.Field("upgradeHp", upgradeHp);
        v.Field("upgradeAttack", upgradeAttack);
        v.Field("upgradeDefense", upgradeDefense);
        v.Field("upgradeCrit", upgradeCrit);
        v.Field("upgradeCritSub", upgradeCritSub);
        v.Field("upgradeHit", upgradeHit);
        v.Field("upgradeDodge", upgradeDodge);
        v.Field("upgradeRatio", upgradeRatio);
        v.Field("state", state);
        v.Field("restTimer", restTimer);
        v.Field("recoverStrengthTime", recoverStrengthTime);
        v.Field("recoverStrengthValue", recoverStrengthValue);
    }
};
