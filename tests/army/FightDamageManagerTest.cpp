// The damage tally: the sums per side, line and half, the count fixed by the
// first record, the number a figure shows, and its emptying each round.
#include <gtest/gtest.h>

#include <set>

#include "BattleTestSupport.h"
#include "army/battle/FightDamageManager.h"

namespace {

using namespace battletest;

// Draws the number 300 times and keeps the distinct results. The number carries a random spread of
// five values, so this many draws practically surely meets each of them and the set can be
// compared exactly.
std::set<int32_t> Shown(const FightDamageManager& tally, bool isEnemy, int32_t clazz, bool isHero) {
    std::set<int32_t> seen;
    for (int i = 0; i < 300; ++i) seen.insert(tally.GetRoleTypeDmageValue(isEnemy, clazz, isHero));
    return seen;
}

TEST(FightDamageManagerTest, SumsShareTheFirstCountAndShowTheAverageWithASpread) {
    struct Record {
        bool hero;
        int32_t value, count;
    };
    struct Case {
        std::vector<Record> records;
        bool hero;
        int32_t value, count;
        std::set<int32_t> shown;
    };
    // The number shown is the sum divided by the count, rounded up, plus 0 to 4. Sums of 30 and 50
    // under the first count of 4 give 80 / 4 = 20, so 20 to 24; where the count 6 comes from the
    // second record, 80 / 6 rounds up to 14. A sum of 0 shows a plain 0 with no spread, even with
    // a count of 0.
    const Case cases[] = {
        {{{false, 95, 10}}, false, 95, 10, {10, 11, 12, 13, 14}},  // ceil 9.5
        {{{false, 30, 4}, {false, 50, 9}}, false, 80, 4, {20, 21, 22, 23, 24}},
        {{{false, 30, 0}, {false, 50, 6}}, false, 80, 6, {14, 15, 16, 17, 18}},  // a count of 0 stays open
        {{{true, 301, 1}}, true, 301, 1, {301, 302, 303, 304, 305}},             // the boss
        {{{true, 20, 2}, {false, 40, 4}}, true, 20, 2, {10, 11, 12, 13, 14}},    // halves apart
        {{{true, 20, 2}, {false, 40, 4}}, false, 40, 4, {10, 11, 12, 13, 14}},
        {{{false, 0, 3}}, false, 0, 3, {0}},  // nothing to show
        {{{false, 0, 0}, {true, 9, 3}}, false, 0, 0, {0}},
    };
    for (const Case& c : cases) {
        FightDamageManager tally;
        for (const Record& r : c.records) {
            if (r.hero)
                tally.AddHeroDamageValue(2, true, r.value, r.count);
            else
                tally.AddSoliderDamageValue(2, true, r.value, r.count);
        }
        const DamageInfo* entry = tally.Find(true, 2);
        // A record makes the entry even when its value is 0.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(c.hero ? entry->heroValue : entry->soliderValue, c.value);
        EXPECT_EQ(c.hero ? entry->heroCount : entry->soliderCount, c.count);
        EXPECT_EQ(Shown(tally, true, 2, c.hero), c.shown);
        EXPECT_EQ(tally.Find(false, 2), nullptr) << "the sides are apart";
        EXPECT_EQ(tally.GetRoleTypeDmageValue(false, 2, c.hero), 0) << "no entry: nothing";
        tally.ClearDic();
        EXPECT_EQ(tally.Find(true, 2), nullptr);
    }
}

class FightDamageTallyTest : public BattleTest {};

TEST_F(FightDamageTallyTest, StrikesRecordByUnitKindAndEachRoundStartsEmpty) {
    Soldiers({10, 0, 0, 0});
    AddHero(1, 0, {420, 34, 22, 10, 8});
    StageBattle battle(Player());
    ASSERT_TRUE(battle.Open(*Stage(2), {1}, {{0, 10}}));
    battle.ScenceStar();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(battle.StepFight(), StageBattle::Step::NextFight);
    // A reference to the field's own tally, so the checks after the fourth step see it emptied.
    const FightDamageManager& tally = battle.field().damage;
    // the archers' 38 and the bandits' 74 on ten infantry; the infantry's 86 and the hero's 15 on
    // twelve bandits
    const DamageInfo* own = tally.Find(false, 0);
    const DamageInfo* enemy = tally.Find(true, 0);
    ASSERT_TRUE(own && enemy);
    // The half follows the unit struck, not the striker: the hero's 15 lands in the bandits'
    // soldier half, while the own hero half stays 0.
    EXPECT_EQ(own->soliderValue, 38 + 74);
    EXPECT_EQ(own->soliderCount, 10);
    EXPECT_EQ(own->heroValue, 0);
    EXPECT_EQ(enemy->soliderValue, 86 + 15);
    EXPECT_EQ(enemy->soliderCount, 12);
    // The fourth step closes the round and empties the tally, so own and enemy must not be read
    // after it.
    EXPECT_EQ(battle.StepFight(), StageBattle::Step::NextRound);
    EXPECT_EQ(tally.Find(false, 0), nullptr);
    EXPECT_EQ(tally.Find(true, 0), nullptr);
}

}  // namespace
