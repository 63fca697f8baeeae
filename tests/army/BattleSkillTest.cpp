// Active skills (cooldowns, the release condition, the target patterns) and
// the passive buffs and debuffs of a round.
#include <gtest/gtest.h>

#include <vector>

#include "BattleTestSupport.h"
#include "army/battle/BuffManager.h"

namespace {

using namespace battletest;
using Pattern = GameConfig::SkillAttackFuncEnum;

// Casts single skills and applies single passives on small fields built by hand, then compares
// lost hit points and buff records with worked values. An active skill goes through a fixed order:
// its template is registered, a SkillInsInfo is made from the id, SkillCdCount runs once, and
// ReleaseSkills gets the army list of the side to be hit. Passives go through BuffManager, which
// writes into the buffGainIns of the groups and roles they reach. The last test takes the same
// path through a whole StageBattle, where the passives are gathered from the heroes and the boss.
constexpr int32_t kBuff = 0, kSkill = 1, kDeBuff = 2;

class BattleSkillTest : public BattleTest {
protected:
    // The boss of the enemy's infantry line casts at the player's side, with its crit and attack.
    LocalRoleInfo& Caster(Field& field, int32_t skillId, int32_t crit, int32_t attack) {
        // The stats are hit points, attack, defence, critical and critical resistance. A test sets
        // only critical and attack, the two values the damage patterns draw on, and the 1000 hit
        // points matter just to skills based on the caster's own.
        auto boss = Role(kBoss, 0, {1000, attack, 1, crit, 0});
        boss->skill3 = skillId;
        boss->skillIns = SkillInsInfo(skillId);
        boss->skillIns.SkillCdCount();  // the battle's first countdown
        return field.Join(true, 0, boss);
    }
    // The hit points each of the player's groups lost, line 0 to 3.
    static std::vector<int32_t> Lost(Field& field) {
        std::vector<int32_t> lost;
        for (int32_t i = 0; i < 4; ++i) {
            // Every line has a group record, even one no soldiers were put into; its maximum and
            // present hit points are equal, so it reports 0.
            const ArmyInfoData& g = *field.Line(false, i)->currArmyInfo;
            lost.push_back(g.MaxHp - g.Hp);
        }
        return lost;
    }
};

TEST_F(BattleSkillTest, ACooldownOfNRoundsReleasesEveryNthRound) {
    struct Case {
        int32_t roundCD;
        std::vector<int32_t> rounds;  // of 1..6 in which the skill goes off
    };
    // Traced for a roundCD of 3: the countdown starts at 1, round 1 takes it to 0 and the skill
    // goes off, which sets it to 3. Rounds 2 and 3 leave 2 and 1, and round 4 reaches 0 again. A
    // roundCD of 0 behaves like 1.
    const Case cases[] = {{0, {1, 2, 3, 4, 5, 6}}, {1, {1, 2, 3, 4, 5, 6}}, {2, {1, 3, 5}}, {3, {1, 4}}};
    int32_t id = 990600;
    for (const Case& c : cases) {
        // This pattern only marks the caster and hits nobody, so the empty army list below is
        // enough to cast it.
        AddSkill(++id, kSkill, EnumValue(Pattern::Acher4), {0, 0, 0, 0}, c.roundCD);
        auto hero = Role(kHero, 0, {100, 1, 1, 0, 0});
        hero->skillIns = SkillInsInfo(id);
        EXPECT_EQ(hero->skillIns.CurrCD(), 1);
        ArmyList none;
        std::vector<int32_t> released;
        for (int32_t round = 1; round <= 6; ++round) {
            hero->skillIns.SkillCdCount();  // each round's start
            // A release sets the state to 1 and nothing in this loop would take it back, so
            // without the reset every round after the first release would look like another one.
            hero->SetSkillEffectState(0);
            hero->skillIns.ReleaseSkills(*hero, none);
            if (hero->skillEffectState == 1) released.push_back(round);
        }
        EXPECT_EQ(released, c.rounds) << "roundCD " << c.roundCD;
    }
    // no template: never; a passive in the third slot: never
    AddPassive(990650, kBuff, "1", 2, "5");
    for (int32_t skillId : {0, 990650}) {
        SkillInsInfo none(skillId);
        none.SkillCdCount();
        EXPECT_FALSE(none.IsCanRelease(*Role(kHero, 0, {100, 1, 1, 0, 0}))) << skillId;
    }
}

TEST_F(BattleSkillTest, AHpBelowSkillWaitsForItsShareOfHitPoints) {
    const GameSkillTemplate* skill = AddSkill(990700, kSkill, EnumValue(Pattern::Acher4), {0, 0, 0, 0});
    // The condition is written into the registered template itself, before any SkillInsInfo is
    // made from its id.
    const_cast<GameSkillTemplate*>(skill)->conditionType =
        EnumValue(GameConfig::SkillTrrigerCondtion::HpBelow);
    const_cast<GameSkillTemplate*>(skill)->conditionValue = 25;
    struct Case {
        int32_t hp;
        bool releases;
    };
    // The condition value is a percentage of the maximum: 25 % of 4 is 1. One hit point is exactly
    // the share and releases, 2 is already 50 % and does not. Zero releases too, so the condition
    // does not ask whether the hero is alive.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{4, false}, Case{0, true}}) {
        auto hero = Role(kHero, 0, {4, 1, 1, 0, 0});
        // Lowered after the role is built, so that the maximum stays 4.
        hero->Hp = c.hp;
        SkillInsInfo ins(990700);
        ins.SkillCdCount();
        EXPECT_EQ(ins.IsCanRelease(*hero), c.releases) << c.hp << " of 4";
    }
}

TEST_F(BattleSkillTest, PatternsHitTheirLinesWithFixedDamages) {
    // The player's side: soldiers in the infantry, archer and cavalry lines; the gunners are
    // gone but their hero lives (a line that can fight without soldiers).
    struct Case {
        // The values are percentages, one for each step of the pattern. What they are a percentage
        // of depends on the pattern: critical, attack, or the strike before.
        Pattern pattern;
        std::array<int32_t, 4> values;
        std::vector<int32_t> lost;  // by the groups of lines 0..3
        // Zero in every case: a living hero is passed over when its line has no soldiers left.
        int32_t gunnerHeroLost;
        int32_t infantryHeroLost;
    };
    // The caster has critical 7 and attack 25, and fractions round up. For Acher2, 200 % of 7 is
    // 14; for gun1, 10 % of 25 is 2.5, so 3. The second value of gun2 is a share of the first
    // strike: half of it comes to 2, where half the attack would have been 13. In gun4 each value
    // is taken from the attack instead, giving 3, 5 and 10, with the gunners' 30 % finding nobody.
    const Case cases[] = {
        {Pattern::Acher1, {100, 0, 0, 0}, {0, 0, 0, 7}, 0, 0},     // the rearmost with soldiers
        {Pattern::Acher2, {200, 0, 0, 0}, {14, 14, 0, 14}, 0, 0},  // every line with soldiers
        {Pattern::Acher3, {100, 50, 0, 0}, {0, 4, 0, 7}, 0, 0},    // 7, then ceil 3.5
        {Pattern::Acher4, {100, 100, 0, 0}, {0, 0, 0, 0}, 0, 0},
        {Pattern::gun1, {10, 0, 0, 0}, {0, 0, 0, 0}, 0, 3},     // heroes of lines with soldiers only
        {Pattern::gun2, {10, 50, 0, 0}, {3, 2, 0, 0}, 0, 3},    // infantry, archers
        {Pattern::gun3, {10, 50, 200, 0}, {3, 2, 0, 0}, 0, 3},  // the gunners' pick hits nothing
        {Pattern::rider1, {10, 0, 0, 0}, {3, 3, 0, 3}, 0, 3},
        {Pattern::footman2, {100, 0, 0, 0}, {25, 0, 0, 0}, 0, 25},
        {Pattern::gun4, {10, 20, 30, 40}, {3, 5, 0, 10}, 0, 3},  // each from the attack
        {Pattern::gun5, {10, 100, 0, 0}, {7, 0, 0, 0}, 0, 3},    // heroes by attack, then soldiers by crit
    };
    int32_t id = 990800;
    for (const Case& c : cases) {
        AddSkill(++id, kSkill, EnumValue(c.pattern), c.values);
        Field field;
        // Each group has 10 x 100 hit points and the largest strike is 25, so no line falls and
        // every loss shows in full.
        for (int32_t line : {0, 1, 3}) field.Put(false, Group(kSoldier, line, 10, {100, 1, 1, 0, 0}));
        LocalRoleInfo& gunnerHero = field.Join(false, 2, Role(kHero, 3, {100, 1, 1, 0, 0}));
        LocalRoleInfo& infantryHero = field.Join(false, 0, Role(kHero, 0, {100, 1, 1, 0, 0}));
        LocalRoleInfo& caster = Caster(field, id, 7, 25);
        // The caster stands on the enemy's side, so the list handed over is the player's.
        caster.skillIns.ReleaseSkills(caster, field.SelfArmyDataList);
        EXPECT_EQ(Lost(field), c.lost) << "pattern " << EnumValue(c.pattern);
        EXPECT_EQ(100 - gunnerHero.Hp, c.gunnerHeroLost) << "pattern " << EnumValue(c.pattern);
        EXPECT_EQ(100 - infantryHero.Hp, c.infantryHeroLost) << "pattern " << EnumValue(c.pattern);
        // Holds for all patterns, including the one that hits nobody: the mark tells of the
        // release, not of a hit.
        EXPECT_EQ(caster.skillEffectState, 1);
    }
}

TEST_F(BattleSkillTest, ASkillOnCasterHitPointsUsesThePresentOnes) {
    AddSkill(990900, kSkill, EnumValue(Pattern::rider2), {10, 0, 0, 0});
    Field field;
    field.Put(false, Group(kSoldier, 0, 10, {100, 1, 1, 0, 0}));
    // Critical and attack are 0, which leaves the caster's hit points as the only source of
    // damage. Ten percent of the maximum of 1000 would be 100, not 34.
    LocalRoleInfo& caster = Caster(field, 990900, 0, 0);
    caster.Hp = 333;  // 33.3 up
    caster.skillIns.ReleaseSkills(caster, field.SelfArmyDataList);
    EXPECT_EQ(Lost(field), (std::vector<int32_t>{34, 0, 0, 0}));
}

TEST_F(BattleSkillTest, AMarkOnlySkillRestartsItsCooldown) {
    AddSkill(990901, kSkill, EnumValue(Pattern::Acher4), {100, 0, 0, 0}, 3);
    Field field;
    field.Put(false, Group(kSoldier, 0, 10, {100, 1, 1, 0, 0}));
    LocalRoleInfo& caster = Caster(field, 990901, 50, 50);
    caster.skillIns.ReleaseSkills(caster, field.SelfArmyDataList);
    EXPECT_EQ(caster.skillEffectState, 1);
    // The cooldown is back at its full length although no one lost a hit point, so the restart
    // does not depend on damage.
    EXPECT_EQ(caster.skillIns.CurrCD(), 3);
    EXPECT_EQ(Lost(field), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(BattleSkillTest, AHeroCastsWithItsRecordsCritAndAttackEquipmentIncluded) {
    AddSkill(990902, kSkill, EnumValue(Pattern::footman2), {100, 0, 0, 0});
    std::shared_ptr<HeroData> record = AddHero(5, 0, {400, 30, 10, 7, 1});
    record->equipIds[2] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 1, 2003);
    // Has to follow the line that fills the equipment slot, or the piece would not be counted in
    // the record's attack.
    record->InitHeroEquipAttr();
    Field field(&Player());
    ArmyInfoData& enemy = field.Put(true, Group(kMonster, 0, 10, {1000, 1, 1, 0, 0}));
    // The role itself carries the bare attack of 30. Its last argument is the hero's id, which
    // ties it to the record in the player's data, and the field was given that player.
    auto hero = Role(kHero, 0, {400, 30, 10, 7, 1}, 5);
    hero->skillIns = SkillInsInfo(990902);
    hero->skillIns.SkillCdCount();
    LocalRoleInfo& caster = field.Join(false, 0, hero);
    caster.skillIns.ReleaseSkills(caster, field.EnemyArmyDataList);
    EXPECT_EQ(enemy.MaxHp - enemy.Hp, record->GetAttack(GameConfig::AttrType::AllValue));
    // Without this the check above could pass on the bare 30, with the equipment adding nothing.
    EXPECT_GT(record->GetAttack(GameConfig::AttrType::AllValue), 30);
}

TEST_F(BattleSkillTest, OfOneKindTheLargerPassiveHoldsAndEveryIdIsListed) {
    AddPassive(991001, kBuff, "1|0|0|0", EnumValue(GameConfig::SkillBuffEffectType::Damage_Up),
               "10|10|10|10");
    AddPassive(991002, kBuff, "1|0|0|0", EnumValue(GameConfig::SkillBuffEffectType::Damage_Up),
               "15|15|15|15");
    Field field;
    ArmyInfoData& infantry = field.Put(false, Group(kSoldier, 0, 10, {100, 1, 1, 0, 0}));
    // The larger value goes in first. If the last one simply overwrote the field, the result would
    // be 10; the id of the weaker passive is still listed, in the order of application.
    for (int32_t id : {991002, 991001})
        BuffManager::AddBuffDataToBuffIns(
            BuffSkillTeamplate(3, GameSkillTemplateManager::GetGameSkillTemplate(id)), field.SelfArmyDataList,
            field.EnemyArmyDataList);
    EXPECT_EQ(infantry.buffGainIns.Damage_Up, 15);
    EXPECT_EQ(infantry.buffGainIns.usrBuffIds, (std::vector<int32_t>{991002, 991001}));
}

TEST_F(BattleSkillTest, TargetCodesPickTheUnitsOfEachLine) {
    // A debuff on the opposing side, "0|3": only the archers' group.
    const auto mitigation = EnumValue(GameConfig::SkillBuffEffectType::Mitigation_Down);
    struct Case {
        int32_t type;
        std::string targets;
        bool ownInfantry, ownInfantryHero, enemyArchers, enemyArcherBoss, enemyInfantry;
    };
    // The codes are split by line, infantry first: 0 is nobody, 1 the soldiers and the heroes, 2
    // the heroes only, 3 the soldiers only. Thus "0|2" skips the infantry and reaches only the
    // boss of the archers. A line without a code gets nothing. The type decides the side: a buff
    // stays on its own, a debuff goes to the opposing one.
    const Case cases[] = {
        {kDeBuff, "0|3", false, false, true, false, false},
        {kDeBuff, "0|1", false, false, true, true, false},
        {kDeBuff, "0|2", false, false, false, true, false},
        {kDeBuff, "", false, false, false, false, false},
        {kBuff, "1", true, true, false, false, false},
        {kBuff, "2|3|3|3", false, true, false, false, false},
        {kSkill, "1|1|1|1", false, false, false, false, false},  // not a passive
    };
    int32_t id = 991100;
    for (const Case& c : cases) {
        // The values are all different, so only the entry at index 2, the quality passed below,
        // gives the 10 that the checks look for.
        AddPassive(++id, c.type, c.targets, mitigation, "8|9|10|11|12|13|14");
        Field field;
        ArmyInfoData& ownInfantry = field.Put(false, Group(kSoldier, 0, 10, {100, 1, 1, 0, 0}));
        LocalRoleInfo& ownHero = field.Join(false, 0, Role(kHero, 0, {100, 1, 1, 0, 0}));
        ArmyInfoData& enemyArchers = field.Put(true, Group(kMonster, 1, 10, {100, 1, 1, 0, 0}));
        LocalRoleInfo& boss = field.Join(true, 1, Role(kBoss, 1, {100, 1, 1, 0, 0}));
        ArmyInfoData& enemyInfantry = field.Put(true, Group(kMonster, 0, 10, {100, 1, 1, 0, 0}));
        BuffManager::AddBuffDataToBuffIns(
            BuffSkillTeamplate(2, GameSkillTemplateManager::GetGameSkillTemplate(id)), field.SelfArmyDataList,
            field.EnemyArmyDataList);
        EXPECT_EQ(ownInfantry.buffGainIns.otehr_Damange == 10, c.ownInfantry) << c.targets;
        EXPECT_EQ(ownHero.buffGainIns.otehr_Damange == 10, c.ownInfantryHero) << c.targets;
        EXPECT_EQ(enemyArchers.buffGainIns.otehr_Damange == 10, c.enemyArchers) << c.targets;
        EXPECT_EQ(boss.buffGainIns.otehr_Damange == 10, c.enemyArcherBoss) << c.targets;
        // No case reaches this group: the debuffs give the infantry line code 0 or none, and the
        // buffs stay on the other side.
        EXPECT_EQ(enemyInfantry.buffGainIns.otehr_Damange, 0) << c.targets;
    }
}

TEST_F(BattleSkillTest, EachEffectSetsItsFieldAndAFallenHeroTakesNone) {
    // Exactly one of the two member pointers is set in each case, depending on whether the
    // effect's field is a float or an integer.
    struct Case {
        GameConfig::SkillBuffEffectType effect;
        float BuffGainIns::*floatField;
        int32_t BuffGainIns::*intField;
    };
    using E = GameConfig::SkillBuffEffectType;
    const Case cases[] = {
        {E::CritSub_Up, &BuffGainIns::CritSub_Up, nullptr},
        {E::Damage_Up, &BuffGainIns::Damage_Up, nullptr},
        {E::Crit_Up, &BuffGainIns::Crit_Up, nullptr},
        {E::Penetrate_Up, nullptr, &BuffGainIns::PenetrateNum},
        {E::Mitigation_Up, &BuffGainIns::otehr_Mitigation, nullptr},
        {E::ThornsDamage_Down, nullptr, &BuffGainIns::ThornsDamageDefen},
        {E::PenetrateDamage_Up, nullptr, &BuffGainIns::PenetrateDamage},
        {E::Mitigation_Down, &BuffGainIns::otehr_Damange, nullptr},
    };
    for (const Case& c : cases) {
        BuffGainIns record;
        BuffManager::BuffEffectData(record, EnumValue(c.effect), 12, 77);
        if (c.floatField) {
            EXPECT_EQ(record.*c.floatField, 12) << EnumValue(c.effect);
        } else {
            EXPECT_EQ(record.*c.intField, 12) << EnumValue(c.effect);
        }
        EXPECT_EQ(record.usrBuffIds, std::vector<int32_t>{77});
    }
    BuffGainIns none;
    BuffManager::BuffEffectData(none, 0, 12, 5);
    BuffManager::BuffEffectData(none, 42, 12, 6);
    EXPECT_EQ(none.usrBuffIds, (std::vector<int32_t>{5, 6})) << "listed whatever the effect";

    AddPassive(991200, kBuff, "2", EnumValue(E::Damage_Up), "5");
    Field field;
    LocalRoleInfo& fallen = field.Join(false, 0, Role(kHero, 0, {100, 1, 1, 0, 0}));
    // Join returns the role standing on the field, so the change is seen by the pass below. The
    // passive is aimed at heroes of this very line and would otherwise reach it.
    fallen.Hp = 0;
    BuffManager::AddBuffDataToBuffIns(
        BuffSkillTeamplate(0, GameSkillTemplateManager::GetGameSkillTemplate(991200)), field.SelfArmyDataList,
        field.EnemyArmyDataList);
    // Even the id is missing, so the fallen hero is skipped before the record is touched, unlike
    // an unknown effect, whose id is still listed.
    EXPECT_TRUE(fallen.buffGainIns.usrBuffIds.empty());
}

TEST_F(BattleSkillTest, TheRoundsPassivesComeFromTheLivingAndTheBossUsesTheFirstValue) {
    // Stage 3's boss carries 3003 (Damage_Up on its infantry line) and 3102 (the opposing
    // infantry takes more); at quality 0 both use the first entry of their values.
    Soldiers({10, 0, 0, 0});
    AddHero(1, 0, {400, 30, 10, 7, 1}, 3001, 3102, 0, 5);
    StageRecords();
    StageBattle battle(Player());
    ASSERT_TRUE(battle.Open(*Stage(3), {1}, {{0, 10}}));
    // The start of the scene already gathers the passives, so the records can be read without
    // playing a round.
    battle.ScenceStar();
    const GameSkillTemplate* fury = GameSkillTemplateManager::GetGameSkillTemplate(3003);
    const GameSkillTemplate* bash = GameSkillTemplateManager::GetGameSkillTemplate(3102);
    const GameSkillTemplate* wall = GameSkillTemplateManager::GetGameSkillTemplate(3001);
    ArmyClazz& enemyInfantry = *battle.field().Line(true, 0);
    ArmyClazz& ownInfantry = *battle.field().Line(false, 0);
    EXPECT_EQ(enemyInfantry.currArmyInfo->buffGainIns.Damage_Up, fury->GetBuffValue(0));
    // both sides' infantry take more from 3102 (the hero's at quality 5, the boss's at 0)
    EXPECT_EQ(enemyInfantry.currArmyInfo->buffGainIns.otehr_Damange, bash->GetBuffValue(5));
    EXPECT_EQ(ownInfantry.currArmyInfo->buffGainIns.otehr_Damange, bash->GetBuffValue(0));
    EXPECT_EQ(ownInfantry.currArmyInfo->buffGainIns.otehr_Mitigation, wall->GetBuffValue(5));
    // 3001 comes from the player's own hero and 3102 from the boss. The hero's own 3102 went to
    // the enemy's infantry and is not listed here.
    EXPECT_EQ(ownInfantry.currArmyInfo->buffGainIns.usrBuffIds, (std::vector<int32_t>{3001, 3102}));
    // a fallen hero gives nothing from the next round on; the group is reset all the same
    ownInfantry.currHeroInfoLis[0]->Hp = 0;
    // The records are rebuilt from nothing. The hero's 3001 and its 3102 on the enemy both
    // disappear with it, while the boss still lives and its 3102 is entered again.
    battle.AllArmyBuffInfoCheck();
    EXPECT_EQ(ownInfantry.currArmyInfo->buffGainIns.otehr_Mitigation, 0);
    EXPECT_EQ(enemyInfantry.currArmyInfo->buffGainIns.otehr_Damange, 0);
    EXPECT_EQ(ownInfantry.currArmyInfo->buffGainIns.usrBuffIds, (std::vector<int32_t>{3102}));
}

}  // namespace
