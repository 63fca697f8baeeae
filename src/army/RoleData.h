#pragma once
// The common base record of heroes and soldier types, saved with the player.
#include <cstdint>
#include <optional>
#include <string>

#include "data/GameConfig.h"

class RoleData {
public:
    int32_t templateId = 0;  // a hero's RolePropertyTemplate, a soldier's GameSoldierUpgradeTemplate
    int32_t instanceId = 0;
    int32_t type = 0;  // GameConfig::RoleType
    std::optional<std::string> name;
    int32_t roleModelId = 0;           // CharacterModelTemplate id
    std::optional<std::string> model;  // soldier types only
    std::optional<std::string> icon;
    int32_t level = 0;
    int32_t clazz = 0;  // GameConfig::ClazzType
    int32_t hp = 0, attack = 0, defense = 0, crit = 0, critSub = 0;
    int32_t hit = 0, dodge = 0;                  // soldier types only
    int32_t skill1 = 0, skill2 = 0, skill3 = 0;  // buff, debuff, the weapon's skill
    std::optional<std::string> attackEffect;
    int32_t stayStructureInsId = -1;  // the building the hero works in
    int32_t heroHouseInsId = -1;

    int32_t GetAiSate() const { return AiState; }
    void SetAiState(int32_t state) { AiState = state; }
    void SetAiState(GameConfig::HeroAiState state) { AiState = static_cast<int32_t>(state); }

    template <class V>
    void Visit(V& v) {
        v.Field("templateId", templateId);
        v.Field("instanceId", instanceId);
        v.Field("type", type);
        v.Field("name", name);
        v.Field("roleModelId", roleModelId);
        v.Field("model", model);
        v.Field("icon", icon);
        v.Field("level", level);
        v.Field("clazz", clazz);
        v.Field("hp", hp);
        v.Field("attack", attack);
        v.Field("defense", defense);
        v.Field("crit", crit);
        v.Field("critSub", critSub);
        v.Field("hit", hit);
        v.Field("dodge", dodge);
        v.Field("skill1", skill1);
        v.Field("skill2", skill2);
        v.Field("skill3", skill3);
        v.Field("attackEffect", attackEffect);
        v.Field("stayStructureInsId", stayStructureInsId);
        v.Field("heroHouseInsId", heroHouseInsId);
    }

private:
    int32_t AiState = 0;  // GameConfig::HeroAiState of the city figure; not saved
};
