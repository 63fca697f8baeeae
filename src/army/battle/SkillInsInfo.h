#pragma once
// A hero's or the boss's active skill for one battle: its cooldown in whole
// rounds, its release condition and its target pattern, whose fixed damages
// pass by defence, criticals and buffs.
#include <cstdint>

#include "army/battle/ArmyList.h"
#include "data/GameConfig.h"

class GameSkillTemplate;
class LocalRoleInfo;

class SkillInsInfo {
public:
    // What a skill hit on a line reaches.
    enum class AttackType : int32_t { All = 1, Solider = 2, Hero = 3 };

    SkillInsInfo() = default;  // no skill
    // The skill of that id: ready after the first countdown; none without a template.
    explicit SkillInsInfo(int32_t skillId);

    GameConfig::SkilluseState skillUse = GameConfig::SkilluseState::Null;

    // One round less to wait; the figure's "in use" mark goes.
    void SkillCdCount();
    // The release condition; no side effect but the log line of a skill that is not an attack.
    bool IsCanRelease(const LocalRoleInfo& hero) const;
    // When it may: marks the caster, hits the opposing lines, restarts the cooldown.
    void ReleaseSkills(LocalRoleInfo& hero, ArmyList& target);
    // The target pattern of the skill's skillType.
    void SkillsTarget(const LocalRoleInfo& hero, ArmyList& target) const;
    // One skill hit on one line: nothing while the line has no soldiers left.
    static void AttackTarget(ArmyClazz& target, int32_t damage, AttackType attackType);
    void SetSkillState(GameConfig::SkilluseState state) { skillUse = state; }

    const GameSkillTemplate* SkillInfo() const { return skillInfo; }
    int32_t CurrCD() const { return currCD; }
    int32_t MaxCD() const { return maxCD; }

    // ceil(base * percent / 100) in single precision.
    static int32_t SkillDamage(int32_t base, int32_t percent);

private:
    const GameSkillTemplate* skillInfo = nullptr;
    int32_t currCD = 0;
    int32_t maxCD = 0;
};
