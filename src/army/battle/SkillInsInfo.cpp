/*
 * Decides when a hero's or the boss's active skill may fire and deals its damage to the opposing
 * lines. ReleaseSkills asks IsCanRelease, marks the caster, lets SkillsTarget pick lines by the
 * skill's pattern and then restarts the cooldown, which SkillCdCount lowers. Hits go through
 * AttackTarget straight to ChangeDamageValue, so they skip the strike formula yet still enter the
 * tally. Whether a line can be hit rests on oldCount, which these hits leave unchanged.
 */
#include "army/battle/SkillInsInfo.h"

#include <cmath>

#include "army/HeroData.h"
#include "army/battle/ArmyClazz.h"
#include "data/GameSkillTemplate.h"
#include "engine/Log.h"

namespace {

using Pattern = GameConfig::SkillAttackFuncEnum;
using Reach = SkillInsInfo::AttackType;

// Reads oldCount, not count: a line emptied during the current fight can still be hit until its
// oldCount is renewed.
bool HasSoldiers(const ArmyClazz& line) { return line.currArmyInfo && line.currArmyInfo->oldCount >= 1; }

// The lines whose soldiers number at least 1, front to rear.
std::vector<ArmyClazz*> LinesWithSoldiers(ArmyList& lines) {
    std::vector<ArmyClazz*> out;
    for (auto& line : lines)
        if (line && HasSoldiers(*line)) out.push_back(line.get());
    return out;
}

}  // namespace

SkillInsInfo::SkillInsInfo(int32_t skillId)
    : skillInfo(GameSkillTemplateManager::GetGameSkillTemplate(skillId)) {
    if (!skillInfo) return;
    // One countdown brings this to 0, so the skill is ready in the first round, which begins with
    // a countdown.
    currCD = 1;
    maxCD = skillInfo->roundCD;
}

void SkillInsInfo::SkillCdCount() {
    // Goes below 0 while a ready skill waits for its condition; IsCanRelease just tests for a
    // value above 0.
    --currCD;
    skillUse = GameConfig::SkilluseState::Null;
}

bool SkillInsInfo::IsCanRelease(const LocalRoleInfo& hero) const {
    if (!skillInfo) return false;
    if (skillInfo->type != EnumValue(GameConfig::SkillType::Skill)) {
        engine::Log::Debug("非攻击技能");
        return false;
    }
    if (currCD > 0) return false;
    if (skillInfo->conditionType == EnumValue(GameConfig::SkillTrrigerCondtion::HpBelow)) {
        // A caster at 30 of 120 Hp stands at 25 percent and passes a conditionValue of 25 or more;
        // equality is enough.
        float percent = static_cast<float>(hero.Hp) / static_cast<float>(hero.MaxHp) * 100.0f;
        if (percent > static_cast<float>(skillInfo->conditionValue)) return false;
    }
    return true;
}

void SkillInsInfo::ReleaseSkills(LocalRoleInfo& hero, ArmyList& target) {
    if (!IsCanRelease(hero)) return;
    hero.SetSkillEffectState(1);
    if (engine::Log::IsEnabled(engine::LogLevel::Debug))
        engine::Log::Debug("skill: " + hero.name + " releases " + std::to_string(skillInfo->id));
    SkillsTarget(hero, target);
    // With maxCD 3, a skill released in round 1 counts 2, 1, 0 at the next round starts and is
    // ready again in round 4.
    currCD = maxCD;
}

// Rounded up: 15 percent of 250 is 37.5, so 38.
int32_t SkillInsInfo::SkillDamage(int32_t base, int32_t percent) {
    return static_cast<int32_t>(std::ceil(static_cast<float>(base) * static_cast<float>(percent) / 100.0f));
}

void SkillInsInfo::SkillsTarget(const LocalRoleInfo& hero, ArmyList& target) const {
    if (!skillInfo) return;
    // A hero's figures come from the player's record, the boss's from property; buffGainIns is not
    // applied to either. They stay 0 when no record is found, and hits based on them then deal 0.
    int32_t crit = 0, attack = 0;
    if (hero.type == EnumValue(GameConfig::RoleType::Hero)) {
        if (const HeroData* record = hero.GetHeroInfo()) {
            crit = record->GetCrit(GameConfig::AttrType::AllValue);
            attack = record->GetAttack(GameConfig::AttrType::AllValue);
        }
    } else if (hero.type == EnumValue(GameConfig::RoleType::Boss)) {
        crit = hero.property[3];
        attack = hero.property[1];
    }
    const GameSkillTemplate& s = *skillInfo;
    // The first n lines of a list, each hit in turn with its damage.
    auto hitEach = [](const std::vector<ArmyClazz*>& lines, size_t n, int32_t damage, Reach reach) {
        for (size_t i = 0; i < n && i < lines.size(); ++i) AttackTarget(*lines[i], damage, reach);
    };
    // Chained damages: each from the one before.
    auto hitChained = [](const std::vector<ArmyClazz*>& lines, std::initializer_list<int32_t> percents,
                         int32_t base, Reach reach) {
        size_t i = 0;
        // With base 200 and percents 50 and 50 the lines take 100 and then 50, since the second is
        // a share of the first.
        int32_t damage = base;
        for (int32_t percent : percents) {
            if (i >= lines.size()) break;
            damage = SkillDamage(damage, percent);
            AttackTarget(*lines[i++], damage, reach);
        }
    };
    switch (static_cast<Pattern>(s.skillType)) {
        case Pattern::Acher1: {
            // The list runs front to rear, so back() is the rearmost line that still has soldiers.
            std::vector<ArmyClazz*> lines = LinesWithSoldiers(target);
            if (!lines.empty()) AttackTarget(*lines.back(), SkillDamage(crit, s.skillValue1), Reach::Solider);
            break;
        }
        case Pattern::Acher2: {
            std::vector<ArmyClazz*> lines = LinesWithSoldiers(target);
            int32_t damage = SkillDamage(crit, s.skillValue1);
            for (auto it = lines.rbegin(); it != lines.rend(); ++it)
                AttackTarget(**it, damage, Reach::Solider);
            break;
        }
        case Pattern::Acher3: {
            std::vector<ArmyClazz*> lines = LinesWithSoldiers(target);
            std::vector<ArmyClazz*> rearFirst(lines.rbegin(), lines.rend());
            hitChained(rearFirst, {s.skillValue1, s.skillValue2}, crit, Reach::Solider);
            break;
        }
        case Pattern::gun1: {
            std::vector<ArmyClazz*> lines;
            // Lines without soldiers are gathered too, but AttackTarget passes over them, so their
            // heroes stay unhurt.
            for (auto& line : target)
                if (line) lines.push_back(line.get());
            hitEach(lines, lines.size(), SkillDamage(attack, s.skillValue1), Reach::Hero);
            break;
        }
        case Pattern::gun2:
            hitChained(ArmyClazz::FightingLines(target), {s.skillValue1, s.skillValue2}, attack, Reach::All);
            break;
        case Pattern::gun3:
            hitChained(ArmyClazz::FightingLines(target), {s.skillValue1, s.skillValue2, s.skillValue3},
                       attack, Reach::All);
            break;
        case Pattern::rider1: {
            std::vector<ArmyClazz*> lines = ArmyClazz::FightingLines(target);
            hitEach(lines, lines.size(), SkillDamage(attack, s.skillValue1), Reach::All);
            break;
        }
        case Pattern::rider2: {
            std::vector<ArmyClazz*> lines = ArmyClazz::FightingLines(target);
            // Scales with the caster's Hp at this moment, so a wounded hero hits more weakly.
            hitEach(lines, lines.size(), SkillDamage(hero.Hp, s.skillValue1), Reach::All);
            break;
        }
        case Pattern::footman2:
            hitEach(ArmyClazz::FightingLines(target), 1, SkillDamage(attack, s.skillValue1), Reach::All);
            break;
        case Pattern::gun4: {
            std::vector<ArmyClazz*> lines = ArmyClazz::FightingLines(target);
            const int32_t percents[] = {s.skillValue1, s.skillValue2, s.skillValue3, s.skillValue4};
            // Unlike hitChained, each percentage applies to the full attack: 200 with 100 and 50
            // deals 200 and then 100.
            for (size_t i = 0; i < 4 && i < lines.size(); ++i)
                AttackTarget(*lines[i], SkillDamage(attack, percents[i]), Reach::All);
            break;
        }
        case Pattern::gun5: {
            std::vector<ArmyClazz*> lines = ArmyClazz::FightingLines(target);
            if (lines.empty()) break;
            // Both hits land on the same line: its heroes by attack, its soldiers by crit.
            AttackTarget(*lines.front(), SkillDamage(attack, s.skillValue1), Reach::Hero);
            AttackTarget(*lines.front(), SkillDamage(crit, s.skillValue2), Reach::Solider);
            break;
        }
        case Pattern::Acher4:
        default:
            break;
    }
}

void SkillInsInfo::AttackTarget(ArmyClazz& target, int32_t damage, AttackType attackType) {
    // A line without soldiers takes nothing, whatever the reach (its heroes included).
    if (!HasSoldiers(target)) return;
    if (attackType == AttackType::All || attackType == AttackType::Solider)
        target.currArmyInfo->ChangeDamageValue(static_cast<float>(damage));
    // Heroes already at 0 Hp are left out, so a fallen one adds nothing more to the tally.
    if (attackType == AttackType::All || attackType == AttackType::Hero)
        for (auto& hero : target.currHeroInfoLis)
            if (hero->Hp >= 1) hero->ChangeDamageValue(static_cast<float>(damage));
}
