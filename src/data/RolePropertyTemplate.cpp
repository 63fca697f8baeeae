#include "data/RolePropertyTemplate.h"

#include <random>

#include "core/MathTools.h"
#include "data/CharacterModelTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/RecordLists.h"
#include "data/TemplateFileReader.h"
#include "engine/Log.h"

using engine::RecordStatus;

RecordStatus RolePropertyTemplate::ProcessData() {
    if (!LimitLevelStr.empty()) {
        LimitLevel.clear();
        if (auto s = RecordLists::ParseInts(LimitLevelStr, '|', LimitLevel, "LimitLevelStr"); !s) return s;
    }
    roleType = 0;
    if (!upgradeRatioStr.empty()) {
        upgradeRatio.clear();
        if (auto s = RecordLists::ParseInts(upgradeRatioStr, '|', upgradeRatio, "upgradeRatioStr"); !s)
            return s;
    }
    if (!roleModels.empty()) {
        modelIds.clear();
        if (auto s = RecordLists::ParseInts(roleModels, ',', modelIds, "roleModels"); !s) return s;
    }
    return RecordStatus::Ok();
}

int32_t RolePropertyTemplate::GetRandomSeed() { return MathTools::GetRandomSeed(); }

int32_t RolePropertyTemplate::GetRandom(int32_t max) {
    if (max < 1) return 0;
    std::mt19937 generator(static_cast<uint32_t>(GetRandomSeed()));
    return std::uniform_int_distribution<int32_t>(0, max - 1)(generator);
}

int32_t RolePropertyTemplate::GetRandomBuffId() const {
    const GameSkillTemplate* skill = GameSkillTemplateManager::RandomBuffTemplate(clazz);
    return skill ? skill->id : -1;
}

int32_t RolePropertyTemplate::GetRandomDeBuffId() const {
    const GameSkillTemplate* skill = GameSkillTemplateManager::RandomDeBuffTemplate(clazz);
    return skill ? skill->id : -1;
}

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
    if (upgradeRatio.size() < 6)
        engine::Log::Error("hero kind " + std::to_string(id) + ": upgradeRatioStr has fewer than six values");
    hero.upgradeStrength = growth(0);
    hero.upgradeHp = growth(1);
    hero.upgradeAttack = growth(2);
    hero.upgradeDefense = growth(3);
    hero.upgradeCrit = growth(4);
    hero.upgradeCritSub = growth(5);
    hero.attackEffect = attackEffect;
    hero.strength = powermax;
    hero.strengthMax = powermax;
    hero.hp = hpmax;
    hero.attack = attackmax;
    hero.defense = defensemax;
    hero.crit = critmax;
    hero.critSub = critSubMax;
    if (modelIds.empty()) {
        engine::Log::Error("hero kind " + std::to_string(id) + " names no character model");
    } else {
        hero.roleModelId = modelIds[static_cast<size_t>(GetRandom(static_cast<int32_t>(modelIds.size())))];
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

RecordStatus RolePropertyTemplateManager::LoadRoleInfoTemplateData() {
    return TemplateFileReader::LoadTable(
        "roles.json", "id", roleinfos, [](const RolePropertyTemplate& t) { return t.id; },
        TemplateFileReader::SetUp::KeptRecords, [](RolePropertyTemplate& r) { return r.ProcessData(); });
}
