// The strike rules of the army lines: damage, critical hits, hit points and
// soldier counts, the lines each strike reaches, a charge's recoil and the
// soldier losses that reach the player's stock.
#include <gtest/gtest.h>

#include <set>

#include "BattleTestSupport.h"

namespace {

using namespace battletest;

// Works from the bare formulas up to whole lines: GetDamageValue and CritChance first, then
// LaunchingAttack, which joins them with the buffs and takes hit points from the target, then the
// line controllers, which choose whom to strike. Stats are hit points, attack, defence, critical
// and critical resistance, and a group's hit points are those of one soldier times the count.
// Losses reach the player's stock only when ChangeSoliderCount is called, on a field that was
// given the player.
class BattleStrikeTest : public BattleTest {};

TEST_F(BattleStrikeTest, BaseDamageIsTheSquareOverTheSumRoundedUpAndNeverBelowOne) {
    struct Case {
        float attack, defense;
        int32_t hit;  // 0 critical, 1 normal
        float expected;
    };
    // The base is attack x attack / (attack + defence). The case of 10 against 3 is 100 / 13 =
    // 7.69, and -5 against 2 would be 25 / -3, a negative number that still ends as 1.
    const Case cases[] = {
        {60, 40, 1, 36},                 // 3600 / 100
        {60, 40, 0, 54},                 // 36 x 1.5
        {45, 0, 1, 45},  {10, 3, 1, 8},  // 7.69 up
        {0, 10, 1, 1},                   // a base of 0 becomes 1
        {0, 0, 1, 1},                    // nothing against nothing: 1, not a division by zero
        {-5, 2, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoaclArmyBase::GetDamageValue(c.attack, c.defense, 0, c.hit), c.expected)
            << c.attack << " vs " << c.defense << " hit " << c.hit;
}

TEST_F(BattleStrikeTest, TheBuffFactorScalesTheStrikeAndOnlyWholePointsAreLost) {
    Field field;
    ArmyInfoData& a = field.Put(false, Group(kSoldier, 0, 1, {100, 60, 0, 0, 0}));
    ArmyInfoData& t = field.Put(true, Group(kMonster, 0, 1, {100, 0, 40, 0, 0}));
    a.buffGainIns.Damage_Up = 10;
    t.buffGainIns.otehr_Mitigation = 20;
    // The percentages are added before they scale the strike: 1 + 0.10 - 0.20 = 0.9, and 36 x 0.9
    // = 32.4. Multiplied one by one they would give 31.68. The returned damage keeps its fraction,
    // while the target loses only 32.
    EXPECT_NEAR(a.LaunchingAttack(t), 32.4f, 1e-4);
    EXPECT_EQ(t.Hp, 68);
    // the target's own malus adds
    t.buffGainIns.otehr_Mitigation = 0;
    t.buffGainIns.otehr_Damange = 50;
    EXPECT_NEAR(a.LaunchingAttack(t), 36 * 1.6f, 1e-3);
    // 36 x 1.6 is 57.6, of which 57 whole points are taken, leaving 11.
    EXPECT_EQ(t.Hp, 68 - 57);
}

TEST_F(BattleStrikeTest, HitPointsFallByWholePointsAndTheCountFollowsThemUp) {
    struct Case {
        float damage;
        int32_t hp, count;
    };
    // ten soldiers of 10 hit points
    const Case cases[] = {
        {15, 85, 9},      // a soldier goes only below the next multiple
        {0.9f, 100, 10},  // the fraction is dropped
        {10, 90, 9},     {99.5f, 1, 1}, {100, 0, 0}, {250, 0, 0},
    };
    for (const Case& c : cases) {
        auto group = Group(kSoldier, 0, 10, {10, 1, 1, 0, 0});
        // The count is the remaining hit points divided by 10, rounded up: 85 left make 9
        // soldiers. A strike of 99.5 takes 99, and the last point keeps one soldier standing.
        // Damage beyond the total stops at 0.
        group->ChangeDamageValue(c.damage);
        EXPECT_EQ(group->Hp, c.hp) << c.damage;
        EXPECT_EQ(group->count, c.count) << c.damage;
        EXPECT_EQ(group->oldCount, 10) << "strikes keep the count of the last fight";
    }
}

TEST_F(BattleStrikeTest, CriticalChanceGrowsWithTheRatioAndIsHeldToAPercentage) {
    struct Case {
        float crit, critSub;
        int32_t chance;
    };
    // The chance is 5 % for each time the critical covers the resistance, rounded up and held at
    // 100. No critical gives 0 even when the resistance is 0 as well, so that case is decided
    // before the missing resistance.
    const Case cases[] = {
        {10, 10, 5}, {20, 10, 10}, {7, 10, 4},                                   // 3.5 up
        {19, 1, 95}, {20, 1, 100}, {200, 10, 100}, {1000, 1, 100}, {5, 0, 100},  // no resistance: always
        {0, 10, 0},  {0, 0, 0},                                                  // no critical: never
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoaclArmyBase::CritChance(c.crit, c.critSub), c.chance) << c.crit << " / " << c.critSub;
}

TEST_F(BattleStrikeTest, OnlyHeroesAndTheBossHitEachOtherCritically) {
    struct Case {
        int32_t attackerType, targetType;
        Stats attacker, target;
        std::set<int32_t> damages;  // over many strikes
    };
    // With 100000 hit points a target outlasts all 400 strikes, which take at most 400 x 54 =
    // 21600. A critical of 1000 against no resistance would be certain, so a 36 shows that no
    // critical was rolled for that pair.
    const Stats strong{100000, 60, 0, 1000, 0}, armoured{100000, 0, 40, 0, 0}, open{100000, 0, 40, 0, 0};
    const Case cases[] = {
        {kHero, kBoss, strong, open, {54}},  // no resistance: always critical
        {kBoss, kHero, strong, open, {54}},
        {kBoss, kHero, {100000, 60, 0, 0, 0}, open, {36}},  // no critical: never
        {kHero, kMonster, strong, armoured, {36}},          // groups never
        {kSoldier, kBoss, strong, armoured, {36}},
        {kHero, kBoss, {100000, 60, 0, 10, 0}, {100000, 0, 40, 0, 10}, {36, 54}},  // 5 %
    };
    for (const Case& c : cases) {
        Field field(nullptr, 11);
        auto a = c.attackerType == kHero || c.attackerType == kBoss
                     ? std::shared_ptr<LoaclArmyBase>(Role(c.attackerType, 0, c.attacker))
                     : Group(c.attackerType, 0, 1, c.attacker);
        auto t = c.targetType == kHero || c.targetType == kBoss
                     ? std::shared_ptr<LoaclArmyBase>(Role(c.targetType, 0, c.target))
                     : Group(c.targetType, 0, 1, c.target);
        // These units are not put into a line, so they have to be told their field by hand.
        a->field = t->field = &field;
        std::set<int32_t> seen;
        // A set keeps each damage once. At 5 % some 20 of the 400 strikes are critical, enough for
        // both values to turn up in the last case.
        for (int i = 0; i < 400; ++i) seen.insert(static_cast<int32_t>(a->LaunchingAttack(*t)));
        EXPECT_EQ(seen, c.damages) << c.attackerType << " on " << c.targetType;
    }
}

TEST_F(BattleStrikeTest, EachSoldierTypeStrikesItsLines) {
    // The enemy: infantry and gunners stand, archers and cavalry are gone.
    struct Case {
        int32_t clazz;
        int32_t penetrate;
        std::vector<int32_t> struck;  // enemy lines that lost hit points
    };
    const Case cases[] = {
        {0, 0, {0}},     // front
        {1, 0, {2}},     // rear: the last line that can fight
        {2, 0, {0, 2}},  // piercing: the first two
        {2, 1, {0}},     // a piercing buff of 1
        {3, 0, {0, 2}},  // all
    };
    for (const Case& c : cases) {
        Field field;
        // Attack 50 against defence 10 costs 42 hit points at most a strike, far from the 1000 of
        // a group, so a struck line shows a loss without falling.
        ArmyInfoData& striker = field.Put(false, Group(kSoldier, c.clazz, 10, {100, 50, 0, 0, 0}));
        striker.buffGainIns.PenetrateNum = c.penetrate;
        field.Put(true, Group(kMonster, 0, 10, {100, 1, 10, 0, 0}));
        field.Put(true, Group(kMonster, 2, 10, {100, 1, 10, 0, 0}));
        field.Line(false, c.clazz)->SoliderAttackContorllor(field.EnemyArmyDataList);
        std::vector<int32_t> struck;
        for (int32_t i = 0; i < 4; ++i)
            if (field.Line(true, i)->currArmyInfo->Hp < field.Line(true, i)->currArmyInfo->MaxHp)
                struck.push_back(i);
        EXPECT_EQ(struck, c.struck) << "soldier type " << c.clazz;
    }
}

TEST_F(BattleStrikeTest, AChargeCostsTheRidersTwoHundredthsOfEveryEnemyStruck) {
    struct Case {
        int32_t thornsDefence;
        int32_t riderHpAfter;
    };
    // The recoil is 0.02 x 100 enemies = 2 points. A thorns defence of 50 halves it to 1, and 100
    // cancels it.
    for (const Case& c : {Case{0, 998}, Case{50, 999}, Case{100, 1000}}) {
        Field field;
        ArmyInfoData& riders = field.Put(false, Group(kSoldier, 3, 1, {1000, 1, 1000, 0, 0}));
        riders.buffGainIns.ThornsDamageDefen = c.thornsDefence;
        // The huge defence holds the charge to a single point of damage, so all 100 enemies are
        // still standing when the recoil is worked out.
        field.Put(true, Group(kMonster, 0, 100, {10, 0, 1000000, 0, 0}));
        field.Line(false, 3)->SoliderAttackContorllor(field.EnemyArmyDataList);
        EXPECT_EQ(riders.Hp, c.riderHpAfter) << "thorns defence " << c.thornsDefence;
    }
    // a hero's charge counts the units of a line's heroes where those are struck
    Field field;
    LocalRoleInfo& rider = field.Join(false, 3, Role(kHero, 5, {1000, 1, 0, 0, 0}));
    for (int i = 0; i < 3; ++i) field.Join(true, 1, Role(kBoss, 1, {10, 0, 1000000, 0, 0}));
    // Counted by these 500 soldiers the recoil would be 10 points. The rider staying at 1000 shows
    // that they are left out.
    field.Put(true, Group(kMonster, 1, 500, {10, 0, 1000000, 0, 0}));
    field.Line(false, 3)->HeroAttackContorllor(field.EnemyArmyDataList);
    EXPECT_EQ(rider.Hp, 1000) << "0.02 x 3 takes no whole point";
    // nothing to charge at: no recoil
    Field empty;
    ArmyInfoData& alone = empty.Put(false, Group(kSoldier, 3, 1, {1000, 1, 0, 0, 0}));
    empty.Line(false, 3)->SoliderAttackContorllor(empty.EnemyArmyDataList);
    EXPECT_EQ(alone.Hp, 1000);
}

TEST_F(BattleStrikeTest, ALineWithHeroesShieldsItsSoldiersFromHeroStrikes) {
    // The enemy's infantry line: ten soldiers behind a fallen boss; nothing else can fight.
    for (int32_t heroClass : {0, 1, 2, 3, 4, 5}) {
        Field field;
        ArmyInfoData& soldiers = field.Put(true, Group(kMonster, 0, 10, {100, 1, 1, 0, 0}));
        LocalRoleInfo& boss = field.Join(true, 0, Role(kBoss, 0, {500, 1, 1, 0, 0}));
        // The boss is dead but still listed in its line, and that alone keeps the soldiers out of
        // a hero's reach.
        boss.Hp = 0;
        // A hero's class is not its line number; the table gives the line it stands in.
        int32_t own = GameConfig::HeroClazzTypeChange.at(heroClass);
        field.Join(false, own, Role(kHero, heroClass, {500, 100, 1, 0, 0}));
        field.Line(false, own)->HeroAttackContorllor(field.EnemyArmyDataList);
        // Any strike costs at least one point, so an untouched total of 10 x 100 means that none
        // was made.
        EXPECT_EQ(soldiers.Hp, 1000) << "hero class " << heroClass;
    }
    // The soldiers' own strikes reach them.
    Field field;
    ArmyInfoData& soldiers = field.Put(true, Group(kMonster, 0, 10, {100, 1, 1, 0, 0}));
    field.Join(true, 0, Role(kBoss, 0, {500, 1, 1, 0, 0})).Hp = 0;
    field.Put(false, Group(kSoldier, 0, 10, {100, 10, 1, 0, 0}));
    field.Line(false, 0)->SoliderAttackContorllor(field.EnemyArmyDataList);
    EXPECT_LT(soldiers.Hp, 1000);
}

TEST_F(BattleStrikeTest, TheDeadStrikeNothingAndTheDeadTakeNothing) {
    Field field;
    ArmyInfoData& a = field.Put(false, Group(kSoldier, 0, 10, {10, 50, 1, 0, 0}));
    ArmyInfoData& t = field.Put(true, Group(kMonster, 0, 10, {10, 50, 1, 0, 0}));
    a.Hp = 0;
    // The minimum damage of 1 does not apply here. The group still has its count of 10, so it is
    // the hit points that decide who is dead.
    EXPECT_EQ(a.LaunchingAttack(t), 0);
    EXPECT_EQ(t.Hp, 100);
    t.Hp = 0;
    a.Hp = 100;
    EXPECT_EQ(a.LaunchingAttack(t), 0);
    EXPECT_EQ(t.Hp, 0);
}

TEST_F(BattleStrikeTest, LossesLeaveTheSoldierStockOnceEach) {
    Soldiers({0, 40, 0, 0});
    Field field(&Player());
    ArmyInfoData& archers = field.Put(false, Group(kSoldier, 1, 10, {10, 1, 1, 0, 0}));
    archers.ChangeSoliderCount();
    EXPECT_EQ(Player().soldierUpgradeInstances[1].soldierCount, 40) << "nothing lost yet";
    archers.ChangeDamageValue(25);  // 75 left: 8
    archers.ChangeSoliderCount();
    // The second call must take nothing: the loss from 10 to 8 is already booked, and booking it
    // again would leave 36.
    archers.ChangeSoliderCount();
    EXPECT_EQ(Player().soldierUpgradeInstances[1].soldierCount, 38);
    archers.ChangeDamageValue(60);  // 15 left: 2
    archers.ChangeSoliderCount();
    // Only the new loss is taken, from 8 to 2 soldiers: 38 - 6 = 32.
    EXPECT_EQ(Player().soldierUpgradeInstances[1].soldierCount, 32);
    // monsters never touch it
    ArmyInfoData& monsters = field.Put(true, Group(kMonster, 1, 10, {10, 1, 1, 0, 0}));
    // Five monsters fall, of the same type as the player's archers and on a field that knows the
    // player, so only their side keeps them out of the stock.
    monsters.ChangeDamageValue(50);
    monsters.ChangeSoliderCount();
    EXPECT_EQ(Player().soldierUpgradeInstances[1].soldierCount, 32);
}

}  // namespace
