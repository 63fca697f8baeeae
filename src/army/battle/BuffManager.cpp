/*
 * Applies a passive skill in three steps: AddBuffDataToBuffIns picks the side from the skill type,
 * ParseBuffData picks the units of a line, and BuffEffectData writes to a unit's BuffGainIns.
 * Percentages merge by maximum, so the order in which passives are applied changes the icon list
 * but not the numbers. The old round's values must be reset first, or a larger one would persist.
 */
#include "army/battle/BuffManager.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "army/battle/ArmyClazz.h"
#include "army/battle/BuffGainIns.h"
#include "data/GameConfig.h"
#include "data/GameSkillTemplate.h"

void BuffManager::AddBuffDataToBuffIns(const BuffSkillTeamplate& buffSkillInfo, ArmyList& formList,
                                       ArmyList& toList) {
    const GameSkillTemplate* skill = buffSkillInfo.buffSkill;
    if (!skill) return;
    int32_t value = skill->GetBuffValue(buffSkillInfo.heroQuality);
    // Target code k belongs to line k: {3, 0, 0, 2} reaches the infantry group and the cavalry
    // heroes.
    std::array<int32_t, 4> targets = skill->GetTargetInfo();
    ArmyList* side = nullptr;
    if (skill->type == EnumValue(GameConfig::SkillType::Buff))
        side = &formList;
    else if (skill->type == EnumValue(GameConfig::SkillType::DeBuff))
        side = &toList;
    // Skills that are neither buff nor debuff end here without being listed on a unit.
    if (!side) return;
    for (size_t k = 0; k < targets.size() && k < side->size(); ++k)
        if ((*side)[k]) ParseBuffData(targets[k], skill->buffType, value, *(*side)[k], skill->id);
}

void BuffManager::ParseBuffData(int32_t target, int32_t effectIdx, int32_t buffValue, ArmyClazz& armyClazz,
                                int32_t skillId) {
    // Codes other than 1, 2 and 3 leave both flags false, so the line is untouched.
    bool group = target == 1 || target == 3;
    bool heroes = target == 1 || target == 2;
    if (group && armyClazz.currArmyInfo)
        BuffEffectData(armyClazz.currArmyInfo->buffGainIns, effectIdx, buffValue, skillId);
    // Fallen heroes are passed over; the group above gets its effect whatever its Hp.
    if (heroes)
        for (auto& hero : armyClazz.currHeroInfoLis)
            if (hero->Hp >= 1) BuffEffectData(hero->buffGainIns, effectIdx, buffValue, skillId);
}

void BuffManager::BuffEffectData(BuffGainIns& buffGainIns, int32_t effectType, int32_t buffValue,
                                 int32_t skillId) {
    // Listed before the effect is looked at, so a weaker repeat or an unknown effect type still
    // adds its id.
    buffGainIns.usrBuffIds.push_back(skillId);
    auto keepLarger = [](auto& field, int32_t value) {
        using T = std::decay_t<decltype(field)>;
        // Values 10, 20, 15 leave 20. Fields start at 0, so a negative value has no effect. The
        // cast is needed because std::max takes two values of one type and the fields are both
        // float and int.
        field = std::max(field, static_cast<T>(value));
    };
    using Effect = GameConfig::SkillBuffEffectType;
    switch (static_cast<Effect>(effectType)) {
        case Effect::CritSub_Up:
            keepLarger(buffGainIns.CritSub_Up, buffValue);
            break;
        case Effect::Damage_Up:
            keepLarger(buffGainIns.Damage_Up, buffValue);
            break;
        case Effect::Crit_Up:
            keepLarger(buffGainIns.Crit_Up, buffValue);
            break;
        case Effect::Penetrate_Up:
            keepLarger(buffGainIns.PenetrateNum, buffValue);
            break;
        case Effect::Mitigation_Up:
            keepLarger(buffGainIns.otehr_Mitigation, buffValue);
            break;
        case Effect::ThornsDamage_Down:
            keepLarger(buffGainIns.ThornsDamageDefen, buffValue);
            break;
        case Effect::PenetrateDamage_Up:
            keepLarger(buffGainIns.PenetrateDamage, buffValue);
            break;
        case Effect::Mitigation_Down:
            keepLarger(buffGainIns.otehr_Damange, buffValue);
            break;
        case Effect::None:
        default:
            break;
    }
}
