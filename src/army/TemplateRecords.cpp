// The army's records made from their data templates, beside the records: a
// new hero of a hero kind, a soldier of a soldier kind, and the weighted skill
// picks. The templates (src/data) declare these and know nothing of the army.
#include <string>

#include "army/ActorsManager.h"
#include "army/HeroData.h"
#include "army/SoldierData.h"
#include "data/CharacterModelTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "engine/Log.h"

// The skills and the character model are drawn at random, so two calls on one template can give
// different heroes. No instanceId is set here.
HeroData RolePropertyTemplate::GetRoleData() const {
    HeroData hero;
    hero.templateId = id;
    hero.type = roleType;
    hero.name = name;
    hero.sex = sex;
    hero.personType = personType;
    hero.level = level;
    hero.quality = quality;
    hero.clazz = clazz;
    hero.stars = 1;
    hero.starsLimit = limitStars;
    hero.skill1 = GetRandomBuffId();
    hero.skill2 = GetRandomDeBuffId();
    hero.skill3 = -1;
    // Growth of strength, hp, attack, defense, crit and crit resistance; a short list grows nothing more.
    auto growth = [&](size_t i) { return i < upgradeRatio.size() ? upgradeRatio[i] : 0; };
    // A short list is only logged and the hero is still made: with four values, growth(4) and
    // growth(5) give 0, so crit and crit resistance do not grow.
    if (upgradeRatio.size() < 6)
        engine::Log::Error("hero kind " + std::to_string(id) + ": upgradeRatioStr has fewer than six values");
    hero.upgradeStrength = growth(0);
    hero.upgradeHp = growth(1);
    hero.upgradeAttack = growth(2);
    hero.upgradeDefense = growth(3);
    hero.upgradeCrit = growth(4);
    hero.upgradeCritSub = growth(5);
    hero.attackEffect = attackEffect;
    // Current and greatest strength start equal, so a new hero begins at full strength.
    hero.strength = powermax;
    hero.strengthMax = powermax;
    hero.hp = hpmax;
    hero.attack = attackmax;
    hero.defense = defensemax;
    hero.crit = critmax;
    hero.critSub = critSubMax;
    // The draw below needs at least one entry to index; without one the hero is still returned,
    // with the default roleModelId and no icon from a model.
    if (modelIds.empty()) {
        engine::Log::Error("hero kind " + std::to_string(id) + " names no character model");
    } else {
        hero.roleModelId = modelIds[static_cast<size_t>(GetRandom(static_cast<int32_t>(modelIds.size())))];
        // The drawn model id is kept even when its template is missing; only the icon stays unset.
        if (const CharacterModelTemplate* model =
                CharacterModelTemplateManager::GetTemplate(hero.roleModelId))
            hero.icon = model->icon;
        else
            engine::Log::Error("hero kind " + std::to_string(id) + ": character model " +
                               std::to_string(hero.roleModelId) + " does not exist");
    }
    hero.specialitySkill = specialityskills;
    return hero;
}

// Copies the template's values with no random part, so equal templates give equal soldiers and
// changing the result leaves the template alone. The battle line also calls this to reckon the
// power of one unit.
SoldierData GameSoldierUpgradeTemplate::GetSoldierData() const {
    SoldierData soldier;
    soldier.templateId = id;
    soldier.type = type;
    soldier.name = name();
    soldier.hp = hp;
    soldier.attack = attack;
    soldier.defense = defense;
    soldier.critSub = critsub;
    soldier.crit = crit;
    soldier.hit = hit;
    soldier.dodge = dodge;
    soldier.level = level;
    soldier.model = model;
    soldier.icon = icon;
    soldier.clazz = clazz;
    soldier.skill1 = skill1;
    soldier.skill2 = skill2;
    soldier.skill3 = skill3;
    soldier.actions = actions;
    return soldier;
}

// The two lists run in parallel: the index drawn from the weights is used directly as the index
// into the skills.
const GameSkillTemplate* GameSkillTemplateManager::Pick(const std::vector<const GameSkillTemplate*>& skills,
                                                        const std::vector<int32_t>& weights) {
    if (skills.empty()) return nullptr;
    // A lone skill is taken without looking at its weight, so the weights may be empty here.
    if (skills.size() == 1) return skills[0];
    int32_t index = ActorsManager::GetRandomNum(weights);
    // Weights longer than the skill list could yield an index with no skill behind it: index 3 for
    // three skills gives null.
    if (index < 0 || static_cast<size_t>(index) >= skills.size()) return nullptr;
    return skills[static_cast<size_t>(index)];
}

// Null when the class has no buff list; otherwise the class's skills are drawn with the weights
// kept under the same class.
const GameSkillTemplate* GameSkillTemplateManager::RandomBuffTemplate(int32_t clazz) {
    auto it = buffs.find(clazz);
    if (it == buffs.end()) return nullptr;
    return Pick(it->second, buffsweight[clazz]);
}

const GameSkillTemplate* GameSkillTemplateManager::RandomDeBuffTemplate(int32_t clazz) {
    auto it = debuffs.find(clazz);
    if (it == debuffs.end()) return nullptr;
    return Pick(it->second, debuffsweight[clazz]);
}
