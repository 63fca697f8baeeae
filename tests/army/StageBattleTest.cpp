// A stage battle from its records to its end: opening, the fight order and
// counters, the end-of-fight test, the saves, the fixture fight by fight,
// repeatable battles, and the end's rewards, stage record and advert offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "army/SoldierData.h"
#include "army/battle/BattleRecords.h"
#include "army/battle/BattleReport.h"
#include "core/EventCenter.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"
#include "mainscreen/UI_Guide.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"

namespace {

using namespace battletest;
using Step = StageBattle::Step;

// Tests of a stage battle, from building its records to paying its rewards. Most follow one path:
// fill the player with soldiers, heroes and stage records, Open a battle with a chosen team, then
// call RunToEnd or step through the fights and compare the field, the player and the save. The
// player must be filled before Open, since the battle's records are built from it. Helpers here
// read the save back and add stages of a test's own.
class StageBattleTest : public BattleTest {
protected:
    // The player half of the save file as it is on disk now.
    PlayerData SavedPlayer() {
        Frames(1);  // a save asked for in a frame is on disk by its end
        std::string text = SaveText();
        // The player half begins after the bar between the two halves. A bar inside a quoted
        // string must not count, or a text value holding one would cut the JSON in the wrong
        // place.
        size_t bar = engine::JsonText::FindOutsideStrings(text, '|');
        auto player = engine::RecordJson::Read<PlayerData>(std::string_view(text).substr(bar + 1));
        EXPECT_TRUE(player) << player.error();
        // A read that fails is reported above, and an empty player is returned so that the value
        // can still be used.
        return player ? std::move(*player) : PlayerData{};
    }
    // A stage of the test's own: monsters "id,count|..." and rewards "id,count,weight|...".
    static const MapcopyLevelTemplate* AddStage(int32_t id, const std::string& monsters,
                                                const std::string& rewards = "269,100,100",
                                                int32_t bossid = 0) {
        // The strings are filled in before Init is called, and a stage whose Init fails is
        // reported as a test failure.
        MapcopyLevelTemplate t;
        t.id = id;
        t.ChapterNumber = 1;
        t.fightStrengthUse = 6;
        t.unlockLevelId = -1;
        t.monstersStr = monsters;
        t.producesStr = rewards;
        t.bossid = bossid;
        EXPECT_TRUE(t.Init());
        // The table is static and not part of the player, so tests give their stages ids of their
        // own. The template is moved in, which leaves t unusable after this line.
        return MapcopyLevelTemplateManager::mapcopyLevels.TryAdd(id, std::move(t));
    }
    // Stage 2 against ten level-1 infantry and a class-0 hero with no skills.
    void FixtureTeam() {
        // Counts go by type: infantry, archers, gunners, cavalry. A hero's values run hp, attack,
        // defense, crit, critSub. These are only what the player owns; Open still chooses who goes
        // into battle.
        Soldiers({10, 0, 0, 0});
        AddHero(1, 0, {420, 34, 22, 10, 8});
        StageRecords();
    }
    static int32_t Lost(const ArmyInfoData& g) { return g.MaxHp - g.Hp; }
};

TEST_F(StageBattleTest, TheEndOfFightTestFollowsItsTable) {
    struct Row {
        bool self, enemy;
        int32_t fights;
        int32_t result;
    };
    // 1 is defeat, 2 victory and 3 means fight on. A side standing alone settles the battle at any
    // count. With both standing or both gone it goes on until fight 40, which counts as a defeat:
    // (true, true) gives 3 after 39 fights and 1 after 40.
    const Row rows[] = {
        {false, true, 3, 1}, {false, true, 40, 1}, {true, false, 5, 2},   {true, false, 40, 2},
        {true, true, 39, 3}, {true, true, 40, 1},  {false, false, 39, 3}, {false, false, 40, 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(StageBattle::FinishTable(r.self, r.enemy, r.fights), r.result)
            << r.self << r.enemy << " after " << r.fights;
}

TEST_F(StageBattleTest, EmptyFightsRunToTheFortiethAndLose) {
    // Four groups of zero monsters against no soldiers and no heroes leave both sides without
    // anyone, so nothing but the fight limit can end this battle.
    const MapcopyLevelTemplate* stage = AddStage(990001, "1010,0|1011,0|1012,0|1013,0");
    Soldiers({0, 0, 0, 0});
    StageBattle battle(Player());
    ASSERT_TRUE(battle.Open(*stage, {}, {}));
    std::vector<int32_t> types;
    std::vector<int32_t> rounds;
    // The callback runs before the round moves on, so it sees the round of the fight just fought:
    // the fourth call still reads 1 and the fifth reads 2.
    battle.onFightEnd = [&](const StageBattle& b) {
        types.push_back(b.CurrFightSoliderType());
        rounds.push_back(b.CurrFigfhtRound());
    };
    EXPECT_FALSE(battle.RunToEnd());
    EXPECT_EQ(battle.CurrFigfhtIndex(), 40);
    // Four fights make a round, so 40 fights end in round 10. The last fight finishes the battle
    // without starting round 11.
    EXPECT_EQ(battle.CurrFigfhtRound(), 10);
    EXPECT_EQ(battle.FinishResult(), StageBattle::Fight_Defeat);
    ASSERT_EQ(types.size(), 40u);
    // The fights go archers, gunners, infantry, cavalry, which is not the numeric order of the
    // types. The second four repeat the first.
    EXPECT_EQ(std::vector<int32_t>(types.begin(), types.begin() + 8),
              (std::vector<int32_t>{1, 2, 0, 3, 1, 2, 0, 3}));
    EXPECT_EQ(rounds[3], 1);
    EXPECT_EQ(rounds[4], 2);
    EXPECT_EQ(rounds[39], 10);
    EXPECT_EQ(battle.StepFight(), Step::Finished) << "an ended battle fights no more";
    EXPECT_EQ(battle.CurrFigfhtIndex(), 40);
}

TEST_F(StageBattleTest, TheFirstStageIsWonEvenWhenItIsLost) {
    Soldiers({0, 0, 0, 0});
    // One hit point and no soldiers in front make sure this hero falls at the first strike that
    // reaches him.
    AddHero(1, 0, {1, 1, 0, 0, 0});
    StageRecords();
    StageBattle battle(Player());
    ASSERT_TRUE(battle.Open(*Stage(1), {1}, {}));
    int32_t gold = Player().goldCoin;
    // RunToEnd answers whether the battle is treated as won, while FinishResult keeps how the
    // fighting went. On stage 1 the two can differ: the fight is a defeat, yet gold is paid, the
    // stage is passed and no defeat is counted.
    EXPECT_TRUE(battle.RunToEnd());
    EXPECT_EQ(battle.FinishResult(), StageBattle::Fight_Defeat);
    // A class 0 hero stands in the infantry line, whose turn comes third in the order 1, 2, 0, 3.
    EXPECT_EQ(battle.CurrFigfhtIndex(), 3) << "the hero falls in the infantry fight";
    EXPECT_EQ(Player().goldCoin, gold + 500);
    EXPECT_EQ(Player().GetMapcopy(1)->lockState, 2);
    EXPECT_EQ(Player().GetMapcopy(1)->defeatCount, 0);
}

TEST_F(StageBattleTest, TheFixtureFightByFight) {
    FixtureTeam();
    // Any save made while setting up is removed, so that the SaveExists check further down speaks
    // only of the battle.
    RemoveSave();
    StageBattle battle(Player());
    ASSERT_TRUE(battle.Open(*Stage(2), {1}, {{0, 10}}));
    battle.ScenceStar();
    BattleField& f = battle.field();
    // These are references to the field's own records, so the checks below see what the fights do
    // to them without fetching them again. The first argument of Line picks the side, with true
    // for the enemy; the second is the soldier type.
    ArmyInfoData& infantry = *f.Line(false, 0)->currArmyInfo;
    LocalRoleInfo& hero = *f.Line(false, 0)->currHeroInfoLis.at(0);
    ArmyInfoData& bandits = *f.Line(true, 0)->currArmyInfo;
    ArmyInfoData& crossbows = *f.Line(true, 1)->currArmyInfo;
    // A line fights with one pool of hit points: ten men of 60 make 600.
    EXPECT_EQ(infantry.Hp, 600);
    EXPECT_EQ(bandits.Hp, 540);
    EXPECT_EQ(crossbows.Hp, 210);
    // power: ten infantry of power 87 and the hero's
    EXPECT_EQ(battle.SelfAttackPower(), 870 + Player().GetHero(1)->GetHeroPowerValue());

    testsupport::LogCapture log;
    // Returns the strikes logged since its last call, cut down to the text after "): ", and clears
    // the log so that the next call starts fresh. Each call therefore covers just the fights run
    // in between.
    auto strikes = [&log] {
        std::vector<std::string> out;
        for (const std::string& line : log.lines())
            if (line.rfind("strike: ", 0) == 0) out.push_back(line.substr(line.find("): ") + 3));
        log.Clear();
        return out;
    };
    // 1: the crossbows at the rearmost line that can fight, the infantry: 66^2 / 116
    EXPECT_EQ(battle.StepFight(), Step::NextFight);
    // 4356 / 116 is 37.55, logged as 38. The hp in the line is the target's before the blow, so
    // 600 becomes 562.
    EXPECT_EQ(strikes(), (std::vector<std::string>{"38.000000, hp 600"}));
    EXPECT_EQ(infantry.Hp, 562);
    // The head count follows from the pool, rounded up: 562 / 60 is 9.4, so ten men still stand,
    // the last of them wounded.
    EXPECT_EQ(infantry.count, 10);
    // 2: no gunners anywhere
    auto fight = battle.FightSolider();
    EXPECT_EQ(fight.soldierType, 2);
    EXPECT_TRUE(fight.Empty());
    // Here the fight is taken in parts: FightSolider picks who meets and FightEnd closes it. With
    // nobody on either side, CombatCalculate has nothing to work out and is left out.
    EXPECT_EQ(battle.FightEnd(), Step::NextFight);
    EXPECT_FALSE(SaveExists()) << "nothing saved in the round's first fights";
    // 3: infantry on bandits, bandits back, then the hero on the bandits
    EXPECT_EQ(battle.StepFight(), Step::NextFight);
    // The order of strikes shows in the hit points: the bandits go from 540 to 454 by the infantry
    // and to 439 by the hero, while the infantry drops from 562 to 488 in between.
    EXPECT_EQ(strikes(),
              (std::vector<std::string>{"86.000000, hp 540", "74.000000, hp 562", "15.000000, hp 454"}));
    EXPECT_EQ(infantry.Hp, 488);
    // 488 / 60 is 8.1, so nine men are left. This is the count the save must hold next.
    EXPECT_EQ(infantry.count, 9);
    EXPECT_EQ(bandits.Hp, 439);
    EXPECT_EQ(bandits.count, 10);
    EXPECT_EQ(hero.Hp, 420);
    // saved before the cavalry fight
    EXPECT_EQ(SavedPlayer().soldierUpgradeInstances[0].soldierCount, 9);
    EXPECT_EQ(Player().soldierUpgradeInstances[0].soldierCount, 9);
    // 4: no cavalry; the round is over
    EXPECT_EQ(battle.StepFight(), Step::NextRound);
    EXPECT_EQ(battle.CurrFigfhtRound(), 2);
    // Fights 5 to 7 are the first three of round 2. The losses are written after the third again,
    // which is why the saved count can be read here, before fight 8.
    for (int n = 5; n <= 7; ++n) EXPECT_EQ(battle.StepFight(), Step::NextFight) << n;
    EXPECT_EQ(SavedPlayer().soldierUpgradeInstances[0].soldierCount, 7);
    for (int n = 8; n <= 24; ++n) battle.StepFight();
    EXPECT_GT(infantry.oldCount, 0);
    // Fight 25 opens round 7, since 24 fights make six full rounds. It is therefore the archers'
    // fight, and the enemy crossbows finish off the infantry.
    battle.StepFight();
    EXPECT_EQ(infantry.oldCount, 0) << "the infantry is gone in fight 25";
    EXPECT_EQ(hero.Hp, 420) << "the bandits strike the soldiers first";
    // With his soldiers gone the hero fights on alone, so the battle goes to the limit instead of
    // ending with the infantry.
    while (battle.StepFight() != Step::Finished) {
    }
    EXPECT_EQ(battle.CurrFigfhtIndex(), 40);
    // Both sides still stand after fight 40, and that is a defeat.
    EXPECT_FALSE(battle.IsVictory());
    EXPECT_EQ(bandits.count, 2);
    EXPECT_EQ(bandits.Hp, 54);
    // The crossbows end with the 210 they began with: the player brought no archers, and the
    // infantry and the hero struck at the bandits.
    EXPECT_EQ(crossbows.Hp, 210);
    // The hero's loss of 212 falls wholly after fight 25, because until then the soldiers took the
    // blows.
    EXPECT_EQ(hero.Hp, 208);
    PlayerData saved = SavedPlayer();
    EXPECT_EQ(saved.soldierUpgradeInstances[0].soldierCount, 0);
    EXPECT_EQ(saved.GetMapcopy(2)->defeatCount, 1) << "a defeat is saved";
    EXPECT_EQ(saved.GetMapcopy(2)->lockState, 0);
    EXPECT_EQ(saved.goldCoin, 50000);
}

TEST_F(StageBattleTest, OneSeedGivesOneBattleWhateverElseDraws) {
    auto run = [this](uint64_t seed, int otherDraws) {
        // A fresh player for each run keeps the losses and rewards of one run out of the next.
        NewPlayer();
        Soldiers({20, 10, 10, 10});
        AddHero(1, 0, {420, 34, 22, 10, 8}, 3001, 3102, 3201, 4);
        AddHero(2, 2, {300, 45, 12, 30, 5}, 3005, 3104, 3207, 3);
        AddHero(3, 3, {320, 40, 14, 20, 6}, 3008, 3105, 3210, 5);
        AddHero(4, 4, {310, 42, 13, 25, 6}, 0, 0, 3213, 2);
        AddHero(5, 5, {500, 38, 20, 15, 9}, 3012, 3107, 3216, 6);
        StageRecords();
        // The shared generator is seeded before the battle is built, which makes the seed the only
        // source of chance the runs have in common.
        engine::Random::Seed(seed);
        StageBattle battle(Player());
        std::vector<std::string> report;
        battle.onFightEnd = [&](const StageBattle& b) {
            report.push_back(BattleReport::FightLine(b));
            // Drawing from the shared generator between fights moves its sequence on. If the
            // fights took their chances from it, 17 extra draws would change the report.
            for (int i = 0; i < otherDraws; ++i) engine::Random::Range(0, 100);  // the figures' own draws
        };
        EXPECT_TRUE(battle.Open(*Stage(3), {1, 2, 3, 4, 5}, {{0, 20}, {1, 10}, {2, 10}, {3, 10}}));
        battle.RunToEnd();
        report.push_back(BattleReport::ResultLine(battle));
        // The whole player goes into the report as JSON, so rewards and losses have to agree as
        // well as the fights.
        report.push_back(engine::RecordJson::Write(Player()));
        return report;
    };
    std::vector<std::string> first = run(4242, 0);
    EXPECT_EQ(run(4242, 0), first);
    EXPECT_EQ(run(4242, 17), first);
    // The result line and the player already make two entries. More than three means at least two
    // fights were reported, so the runs did not match merely by being empty.
    EXPECT_GT(first.size(), 3u);
}

TEST_F(StageBattleTest, WhatSoldiersDestroyStrikesNoMoreInThatFight) {
    // The infantry fight: the player's infantry wipes out the bandits and their boss before
    // they strike; the enemy's cavalry is struck by nothing and stands.
    auto sides = [](bool isEnemy) {
        // All four lines are filled with groups of zero men, because the battle expects a record
        // for each type. The test then replaces only the infantry.
        ArmyMap map;
        for (int32_t i = 0; i < 4; ++i) map[i] = Group(isEnemy ? kMonster : kSoldier, i, 0, {10, 1, 1, 0, 0});
        return map;
    };
    ArmyMap own = sides(false), enemy = sides(true);
    own[0] = Group(kSoldier, 0, 10, {100, 1000, 100, 0, 0});
    // An attack of 1000 a man would leave a clear mark on the player's infantry, so untouched hit
    // points there prove that the bandits never struck.
    enemy[0] = Group(kMonster, 0, 5, {10, 1000, 0, 0, 0});
    auto boss = Role(kBoss, 0, {10, 1000, 0, 0, 0});
    // A boss record with templateId 0 is what a stage without a boss yields, so this one is given
    // an id.
    boss->templateId = 1503;
    auto hero = Role(kHero, 0, {100, 1000, 100, 0, 0}, 1);
    StageBattle battle(Player());
    ASSERT_TRUE(battle.InitBatScene(own, enemy, {hero}, boss, *Stage(2), {1}));
    battle.ScenceStar();
    // FightSolider moves on to the next type by itself. These two calls use up the archers and the
    // gunners, and the third reaches the infantry.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(battle.FightSolider().Empty());
    StageBattle::Fight fight = battle.FightSolider();
    EXPECT_EQ(fight.soldierType, 0);
    EXPECT_TRUE(fight.selfCanFight && fight.enemyCanFight);
    battle.CombatCalculate();
    EXPECT_EQ(enemy[0]->Hp, 0);
    EXPECT_EQ(own[0]->Hp, 1000) << "the bandits died before their strike";
    EXPECT_EQ(boss->Hp, 0) << "the hero's strike reached the boss shielding nothing";
    EXPECT_EQ(hero->Hp, 100) << "the boss fell before its strike";
    // During the fight the losses show in Hp. The head counts are brought into line only once the
    // strikes are done.
    EXPECT_EQ(enemy[0]->oldCount, 0) << "counts caught up after the fight";
    // The other enemy groups have no men, so with the bandits and the boss gone only the player's
    // side stands and the battle ends in its third fight.
    EXPECT_EQ(battle.FightEnd(), Step::Finished);
    EXPECT_TRUE(battle.IsVictory());
}

TEST_F(StageBattleTest, ALinesPowerIsItsStandingSoldiersAndLivingHeroes) {
    Soldiers({10, 0, 0, 0});
    std::shared_ptr<HeroData> record = AddHero(1, 0, {420, 34, 22, 10, 8});
    StageRecords();
    StageBattle battle(Player());
    ASSERT_TRUE(battle.Open(*Stage(3), {1}, {{0, 10}}));
    // one level-1 infantryman: 60 + 6 + 10 + 0.3 + 10, rounded up
    EXPECT_EQ(battle.field().Line(false, 0)->GetAllFightPower(), 870 + record->GetHeroPowerValue());
    ArmyClazz& bandits = *battle.field().Line(true, 0);
    int32_t boss =
        SoldierUpgradeTemplateManager::GetGameItemTemplate(1503)->GetSoldierData().GetHeroPowerValue();
    int32_t bandit =
        SoldierUpgradeTemplateManager::GetGameItemTemplate(1010)->GetSoldierData().GetHeroPowerValue();
    EXPECT_EQ(bandits.GetAllFightPower(), 15 * bandit + boss);
    // The record is changed directly to show that a line's power is worked out from what stands at
    // the moment of asking. With four bandits left and the boss at 0 hit points, the boss adds
    // nothing.
    bandits.currArmyInfo->count = 4;
    bandits.currHeroInfoLis[0]->Hp = 0;
    EXPECT_EQ(bandits.GetAllFightPower(), 4 * bandit);
    // The lines were changed by hand, so the side totals are brought up to date before they are
    // compared with the sum over the lines.
    battle.UpdatetAllFightPower();
    float enemy = 0;
    for (const auto& line : battle.EnemyArmyDataList()) enemy += line->GetAllFightPower();
    EXPECT_EQ(battle.EnemyAttackPower(), enemy);
    // a kind with hp 100, attack 20, defense 10 and no criticals
    SoldierData plain;
    plain.hp = 100;
    plain.attack = 20;
    plain.defense = 10;
    EXPECT_EQ(plain.power(), 130);
}

TEST_F(StageBattleTest, RecordsComeFromTheSaveAndTheStage) {
    Soldiers({30, 5, 0, 0}, 3);
    std::shared_ptr<HeroData> ada = AddHero(7, 1, {420, 34, 22, 10, 8}, 3001, 3102, 3201);
    ada->equipIds[2] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 1, 2003);
    // The item was put on by hand, so the equipment values must be worked out again before the
    // hero's attack includes them.
    ada->InitHeroEquipAttr();
    const MapcopyLevelTemplate& stage = *Stage(3);
    // The last argument maps a soldier type to the number chosen. Twelve of the thirty infantry
    // go, and a choice of 0 leaves the five archers at home.
    ArmyMap own = BattleRecords::InitArmyLocalData(kSoldier, stage, Player(), {{0, 12}, {1, 0}});
    ArmyMap enemy = BattleRecords::InitArmyLocalData(kMonster, stage, Player(), {});
    ASSERT_EQ(own.size(), 4u);
    ASSERT_EQ(enemy.size(), 4u);
    const ArmyInfoData& infantry = *own[0];
    EXPECT_EQ(infantry.templateId, 3);  // level 3 of template 1
    EXPECT_EQ(infantry.type, kSoldier);
    EXPECT_EQ(infantry.level, 3);
    EXPECT_EQ(infantry.count, 12);
    EXPECT_EQ(infantry.oldCount, 12);
    EXPECT_EQ(infantry.maxcount, 12);
    EXPECT_EQ(infantry.oneMonsterHp, 75);
    // The pool is built from the number chosen, 12 * 75 = 900, not from the thirty the player
    // owns.
    EXPECT_EQ(infantry.Hp, 12 * 75);
    EXPECT_EQ(infantry.MaxHp, 12 * 75);
    EXPECT_EQ(infantry.property, (std::array<int32_t, 5>{75, 15, 6, 5, 3}));
    EXPECT_FALSE(infantry.notBattle);
    EXPECT_TRUE(own[1]->notBattle) << "none chosen";
    // A line that stays out still carries its template: the archers start at 100, so level 3 is
    // 102.
    EXPECT_EQ(own[1]->templateId, 102);
    const ArmyInfoData& gunners = *enemy[2];
    EXPECT_EQ(gunners.templateId, 1012);
    EXPECT_EQ(gunners.type, kMonster);
    EXPECT_EQ(gunners.count, 6);
    EXPECT_EQ(gunners.level, 3);
    EXPECT_EQ(gunners.Hp, 6 * 38);
    // The stage names no enemy cavalry, yet the map has an entry for it, marked as not fighting.
    EXPECT_TRUE(enemy[3]->notBattle);

    auto heroes = BattleRecords::InitHeroLocalData({ada});
    ASSERT_EQ(heroes.size(), 1u);
    const LocalRoleInfo& hero = *heroes[0];
    EXPECT_EQ(hero.instanceId, 7);
    // Hit points and strike values come from different places. The hero starts with his bare 420,
    // while his attack in the properties includes what he wears.
    EXPECT_EQ(hero.Hp, 420) << "the bar starts from the hero's own hit points";
    EXPECT_EQ(hero.property[1], ada->GetAttack()) << "its strikes carry the equipment";
    EXPECT_GT(hero.property[1], 34);
    EXPECT_EQ(hero.count, 1);
    EXPECT_EQ(hero.quality, 3);
    // The skill he fights with is the third of the three ids given to AddHero.
    EXPECT_EQ(hero.skillIns.SkillInfo(), GameSkillTemplateManager::GetGameSkillTemplate(3201));

    std::shared_ptr<LocalRoleInfo> boss = BattleRecords::InitBossLocalData(stage);
    EXPECT_EQ(boss->templateId, 1503);
    EXPECT_EQ(boss->type, kBoss);
    EXPECT_EQ(boss->clazz, 0);
    EXPECT_EQ(boss->Hp, 1200);
    EXPECT_EQ(boss->quality, 0);
    EXPECT_EQ(boss->property, (std::array<int32_t, 5>{1200, 60, 25, 15, 8}));
    EXPECT_EQ(boss->skillIns.SkillInfo(), GameSkillTemplateManager::GetGameSkillTemplate(3301));
    // No boss, a negative id and an unknown id must all give a record with templateId 0 rather
    // than null. Masking with 0xff turns the three values into the distinct stage ids 990100,
    // 990355 and 990150.
    for (int32_t none : {0, -1, 424242})
        EXPECT_EQ(BattleRecords::InitBossLocalData(*AddStage(990100 + (none & 0xff), "1010,1", "", none))
                      ->templateId,
                  0)
            << none;
}

TEST_F(StageBattleTest, EveryLineIsThereEvenWhenItsRecordIsNot) {
    testsupport::LogCapture log;
    // two bandit groups of one type, and only two entries
    const MapcopyLevelTemplate* stage = AddStage(990200, "1010,5|1010,3");
    Player().soldierUpgradeInstances.clear();  // no barracks
    ArmyMap enemy = BattleRecords::InitArmyLocalData(kMonster, *stage, Player(), {});
    ArmyMap own = BattleRecords::InitArmyLocalData(kSoldier, *stage, Player(), {{0, 5}});
    EXPECT_TRUE(log.Contains("职业重复  name="));
    ASSERT_EQ(enemy.size(), 4u);
    // The first group of a type wins: the line keeps the 5 and the later group of 3 is neither
    // added nor put in its place.
    EXPECT_EQ(enemy[0]->count, 5);
    for (int32_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(enemy[i]->notBattle) << i;
        EXPECT_EQ(enemy[i]->templateId, 0) << i;
        EXPECT_EQ(enemy[i]->type, kMonster) << i;
    }
    for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(own[i]->notBattle) << i;
    EXPECT_GE(log.Count("fights empty"), 6);
    // the battle opens and is fought all the same
    StageBattle battle(Player());
    ASSERT_TRUE(battle.Open(*stage, {}, {}));
    // The player has nobody and the enemy has five bandits, so this is lost.
    EXPECT_FALSE(battle.RunToEnd());
}

TEST_F(StageBattleTest, ALineTakesAtMostFiveHeroes) {
    Soldiers({10, 0, 0, 0});
    StageRecords();
    std::vector<int32_t> team;
    for (int32_t id = 1; id <= 6; ++id) {
        // Classes alternate 1, 0, 1, 0, 1, 0, yet all six heroes meet in one line, which is one
        // more than it holds.
        AddHero(id, id % 2, {100, 10, 10, 0, 0});  // classes 0 and 1 both lead the infantry
        team.push_back(id);
    }
    testsupport::LogCapture log;
    StageBattle six(Player());
    // An overfull line makes Open refuse the whole team instead of dropping the sixth hero. The
    // battle stays closed, and stepping it reports Finished rather than fighting.
    EXPECT_FALSE(six.Open(*Stage(1), team, {{0, 10}}));
    EXPECT_TRUE(log.Contains("more than 5 heroes"));
    EXPECT_FALSE(six.IsOpen());
    EXPECT_EQ(six.StepFight(), Step::Finished);
    // Only hero 6 is taken out and the rest stays the same, which pins the limit at exactly five.
    team.pop_back();
    StageBattle five(Player());
    EXPECT_TRUE(five.Open(*Stage(1), team, {{0, 10}}));
    EXPECT_EQ(five.field().Line(false, 0)->currHeroInfoLis.size(), 5u);
}

TEST_F(StageBattleTest, TheStartTakesStrengthDownToNothingOutsideTheTutorial) {
    auto a = AddHero(1, 0, {100, 10, 10, 0, 0});
    auto b = AddHero(2, 0, {100, 10, 10, 0, 0});
    a->strength = 6;
    b->strength = 4;
    RemoveSave();
    // At a cost of 6, the first hero lands exactly on 0, while the second has only 4 and must stop
    // at 0 instead of going to -2.
    BattleRecords::DeductHeroStrength({a, b}, 6);
    EXPECT_EQ(a->strength, 0);
    EXPECT_EQ(b->strength, 0);
    EXPECT_EQ(SavedPlayer().GetHero(1)->strength, 0);

    a->strength = 50;
    engine::GameObject* panel = engine::GameObject::Create("UI_Guide");
    // A live UI_Guide panel is what marks the tutorial as running, and then strength costs
    // nothing.
    panel->AddComponent<UI_Guide>();
    RemoveSave();
    BattleRecords::DeductHeroStrength({a}, 6);
    EXPECT_EQ(a->strength, 50);
    // Saves are written at the end of a frame, so one must pass before the missing file proves
    // that none was asked for.
    Frames(1);
    EXPECT_FALSE(SaveExists());
    // The panel has to be gone before the test ends, or the tutorial would still seem to be
    // running in a later one. Destroy needs the following frame to finish.
    engine::GameObject::Destroy(panel);
    Frames(1);
}

TEST_F(StageBattleTest, AVictoryPaysOnceAndTheAdvertOnceMore) {
    Soldiers({10, 0, 0, 0});
    AddHero(1, 0, {609, 49, 32, 14, 12});
    StageRecords();
    std::vector<std::vector<int32_t>> guide;
    struct Listener {
        std::vector<std::vector<int32_t>>* heard;
        void On(EventCenter::IntArray a) { heard->push_back(a); }
    } listener{&guide};
    EventCenter::AddListener(EventCenter::EventType::ChooseSoldierForGuide, &listener, &Listener::On);
    testsupport::LogCapture log;
    testsupport::QuestProbe won((27 << 16) | 1);
    StageBattle battle(Player());
    ASSERT_TRUE(battle.Open(*Stage(1), {1}, {{0, 10}}));
    EXPECT_TRUE(battle.RunToEnd());
    // The listener lives on this test's stack and the event center holds a pointer to it, so it is
    // removed before it goes out of scope.
    EventCenter::RemoveListener(EventCenter::EventType::ChooseSoldierForGuide, &listener, &Listener::On);
    // Fight 11 is the third of round 3, an infantry fight, so the battle ends as soon as the last
    // enemy falls and not at the end of a round.
    EXPECT_EQ(battle.CurrFigfhtIndex(), 11);
    EXPECT_EQ(Player().goldCoin, 50500);
    EXPECT_EQ(Player().bag.GetItemCountByTemplateId(401), 1);
    EXPECT_EQ(Player().GetMapcopy(1)->lockState, 2);
    EXPECT_EQ(Player().GetMapcopy(2)->lockState, 1);
    // The guide event is sent once for the victory, with the pair 1, 1.
    EXPECT_EQ(guide, (std::vector<std::vector<int32_t>>{{1, 1}}));
    EXPECT_EQ(won.heard(), 1);
    EXPECT_EQ(battle.AdvertOffer(), StageBattle::ADS_NONE) << "no advert is ready here";
    PlayerData saved = SavedPlayer();
    EXPECT_EQ(saved.goldCoin, 50500);
    EXPECT_EQ(saved.GetMapcopy(2)->lockState, 1);

    // Watching the advert pays the same rewards again: 500 more gold and a second item 401.
    battle.SucceedShowABSAction();
    EXPECT_EQ(Player().goldCoin, 51000);
    EXPECT_EQ(Player().bag.GetItemCountByTemplateId(401), 2);
    // A second finish finds the battle already ended and pays nothing, so a repeated call cannot
    // hand out the rewards twice.
    battle.OnFightFinish(true);
    EXPECT_EQ(Player().goldCoin, 51000) << "a battle ends once";
}

TEST_F(StageBattleTest, OnlyItemsGoByMailAndOnlyAllOfThem) {
    struct Case {
        std::string rewards;
        size_t freeSlots;
        bool mailed;
    };
    const Case cases[] = {
        {"269,300,100|270,5,100", 0, false},  // currencies never go by mail
        {"269,300,100|401,1,100|424,2,100", 2, false},
        {"269,300,100|401,1,100|424,2,100", 1, true},  // room for all but one: all by mail
    };
    int32_t id = 990300;
    for (const Case& c : cases) {
        NewPlayer();
        // The number of grids is the bag's room. Setting it to 0, 1 or 2 decides whether the two
        // item rewards fit.
        Player().bag.grids.resize(c.freeSlots);
        const MapcopyLevelTemplate* stage = AddStage(++id, "1010,1", c.rewards);
        Soldiers({10, 0, 0, 0});
        // The loop makes a new player for each case, so the record of this case's stage is added
        // by hand.
        Player().mapcopylevels.push_back(std::make_shared<MapcopyLevelInstance>(id));
        testsupport::LogCapture log;
        StageBattle battle(Player());
        ASSERT_TRUE(battle.Open(*stage, {}, {{0, 10}}));
        ASSERT_TRUE(battle.RunToEnd());
        // Gold arrives in all three cases, even with no room in the bag: 50000 + 300.
        EXPECT_EQ(Player().goldCoin, 50300) << c.rewards;
        EXPECT_EQ(log.Contains("bag-full mail: "), c.mailed) << c.rewards;
        EXPECT_EQ(Player().bag.GetItemCountByTemplateId(401), c.mailed || c.freeSlots == 0 ? 0 : 1)
            << c.rewards;
        if (c.mailed) {
            // With one slot for two kinds of item, the first would have fitted. It still goes by
            // mail with the other, and the bag stays empty.
            EXPECT_EQ(Player().bag.GetHadItemGridsCount(), 0);
            EXPECT_TRUE(log.Contains(
                "\"attachmentItems\":[{\"itemId\":401,\"count\":1},{\"itemId\":424,\"count\":2}]"));
        }
    }
}

TEST_F(StageBattleTest, TheDefeatOfferComesAfterTheFirstAndSecondDefeatOnly) {
    struct Case {
        bool win, ready, guide, record;
        int32_t defeats;
        int32_t offer;
    };
    // 397 is the offer after a victory and 398 the one after a defeat. Both need an advert ready
    // and no tutorial. A defeat also needs the stage's record with a count of 1 or 2, while a
    // victory is offered its advert without a record.
    const Case cases[] = {
        {true, true, false, true, 0, 397},  {true, false, false, true, 0, 0},
        {true, true, true, true, 0, 0},     {false, true, false, true, 1, 398},
        {false, true, false, true, 2, 398}, {false, true, false, true, 3, 0},
        {false, true, true, true, 1, 0},    {false, false, false, true, 1, 0},
        {false, true, false, false, 1, 0},  {true, true, false, false, 0, 397},
    };
    for (const Case& c : cases) {
        MapcopyLevelInstance stage(1);
        stage.defeatCount = c.defeats;
        EXPECT_EQ(StageBattle::ChooseAdvert(c.win, c.ready, c.guide, c.record ? &stage : nullptr), c.offer)
            << c.win << c.ready << c.guide << c.record << " after " << c.defeats;
    }
}

TEST_F(StageBattleTest, TheStrengthRefundStopsAtTheMaximum) {
    Soldiers({0, 0, 0, 0});
    auto tired = AddHero(1, 0, {1, 1, 0, 0, 0});
    auto full = AddHero(2, 0, {1, 1, 0, 0, 0});
    auto low = AddHero(3, 0, {1, 1, 0, 0, 0});
    tired->strength = 97;
    low->strength = 10;
    StageRecords();
    StageBattle battle(Player());
    // Opening and running a battle take no strength: the third hero has 10 here and 16 after the
    // refund of 6. The charge is a separate step, DeductHeroStrength.
    ASSERT_TRUE(battle.Open(*Stage(2), {1, 2, 3}, {}));
    EXPECT_FALSE(battle.RunToEnd());
    battle.RecoverHeroStrength();
    // 97 + 6 would be 103, so the refund stops at 100. The second hero is already there and gains
    // nothing.
    EXPECT_EQ(tired->strength, 100);
    EXPECT_EQ(full->strength, 100);
    EXPECT_EQ(low->strength, 16);
    EXPECT_EQ(SavedPlayer().GetHero(3)->strength, 16);
}

TEST_F(StageBattleTest, AStageWithoutItsRecordStillPays) {
    Soldiers({10, 0, 0, 0});
    testsupport::LogCapture log;
    StageBattle won(Player());
    // StageRecords is not called here, so the player has no entry for stage 1 when the battle
    // ends.
    ASSERT_TRUE(won.Open(*Stage(1), {}, {{0, 10}}));
    EXPECT_TRUE(won.RunToEnd());
    EXPECT_EQ(Player().goldCoin, 50500);
    EXPECT_TRUE(log.Contains("no record of stage 1"));
    // The absent record is logged, not created, and the list stays empty.
    EXPECT_TRUE(Player().mapcopylevels.empty());
    // With no record there is no defeat count to go by, so a defeat brings no offer.
    EXPECT_EQ(StageBattle::ChooseAdvert(false, true, false, nullptr), StageBattle::ADS_NONE);
}

TEST_F(StageBattleTest, PassingAStageOpensTheNextOnlyWhenItIsLocked) {
    StageRecords();
    auto& stages = Player().mapcopylevels;
    // States run 0 for locked, 1 for open and 2 for passed. Stage 3 is passed beforehand, so
    // opening it again would show as a fall from 2 to 1.
    Player().GetMapcopy(3)->lockState = 2;
    // The whole list is handed over because the record has to find the next stage in it and change
    // that one too.
    Player().GetMapcopy(2)->SetLockState(2, stages);
    EXPECT_EQ(Player().GetMapcopy(2)->lockState, 2);
    EXPECT_EQ(Player().GetMapcopy(3)->lockState, 2) << "a passed stage stays passed";
    EXPECT_EQ(Player().GetMapcopy(4)->lockState, 0) << "only the stage named next";
    Player().GetMapcopy(1)->SetLockState(2, stages);
    // Stage 4 is still locked when it is marked as passed, and that alone is enough to open stage
    // 5.
    Player().GetMapcopy(4)->SetLockState(2, stages);
    EXPECT_EQ(Player().GetMapcopy(5)->lockState, 1);
    Player().GetMapcopy(6)->SetLockState(1, stages);
    // Opening a stage is not passing it, so the one after it stays locked.
    EXPECT_EQ(Player().GetMapcopy(7)->lockState, 0);
}

}  // namespace
