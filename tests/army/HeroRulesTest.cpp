// The hero record's rules: experience and levels under the star cap, the
// break-through, equipment on and off, strength recovery, leaving a building
// and a dismissal.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "army/Bag.h"
#include "army/Hero.h"
#include "army/HeroData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/MathTools.h"
#include "data/GameEquipTemplate.h"
#include "engine/Time.h"
#include "mainscreen/QuestionManager.h"
#include "panels/heroes/HeroPanels.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"
#include "support/SaveRecordsTest.h"

namespace {

using testsupport::LogCapture;

// The helpers give each test a hired hero and a bag with known contents, both belonging to the
// current player. The tests then call the record's own methods and check the hero, the bag, the
// building, the quest reports and the pending save together, because one action often has to
// change several of them or none. A QuestProbe counts the reports of one quest key, so it is made
// before the action it watches.
class HeroRulesTest : public testsupport::SaveRecordsTest {
protected:
    // The quest key of a trigger and its parameter.
    static int32_t Key(int32_t trigger, int32_t parameter) { return MathTools::GetInt(trigger, parameter); }
    // A hero of kind 1000 (quality 3, growth hp 44), at level 1 with one star, hired.
    std::shared_ptr<HeroData> Hire() {
        auto hero = SampleHero();
        hero->equipIds[2].reset();
        // Emptying the slot does not take back the bonuses already summed; the rebuild does. It
        // can also write skill3, which is why that is set afterwards.
        hero->InitHeroEquipAttr();
        hero->skill3 = -1;  // as a new hero has it
        // The player and the test share one record, so changes made through the player show in the
        // test's pointer.
        GameMain::player->herosData.push_back(hero);
        return hero;
    }
    // A piece of equipment in bag slot `slot`.
    std::shared_ptr<GameItem> Put(size_t slot, int32_t templateId) {
        Bag& bag = GameMain::player->bag;
        auto item =
            std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, bag.GetItemNewInstanceId(), templateId);
        // The time mark is deliberately not 0, so that a test can see it cleared when the piece
        // leaves the slot.
        bag.grids.at(slot) = BagGrid{item, 1, 1700000000.0f};
        return item;
    }
    static void FillBag() {
        // Slots already in use are left alone, so pieces put in beforehand keep their places. The
        // fillers share one instance id and are no equipment.
        for (BagGrid& g : GameMain::player->bag.grids)
            if (!g.item) g = BagGrid{std::make_shared<GameItem>(GameConfig::ITEMTYPE_ITEM, 900, 421), 1, 0};
    }
    // The id must be in the equipment table, as the result is dereferenced unchecked.
    static const GameEquipTemplate& Equip(int32_t id) {
        return *GameEquipTemplateManager::GetGameEquipTemplate(id);
    }
};

TEST_F(HeroRulesTest, ExperienceLevelsUpUnderTheStarCap) {
    struct Case {
        const char* what;
        int32_t quality, level, stars, exp, add;
        int32_t level2, exp2, steps;  // steps: growth steps, each also one HeroUpgrade report
    };
    // A level needs (level * 30 + 270) * quality. In the first row level 1 takes 600 and level 2
    // takes 660 of the 1300, which leaves 40 at level 3. Growth comes once per call that gains a
    // level, however many levels it gains: the row of quality 0 climbs from 1 to 35 with a single
    // step. One star caps the level at 35, where the surplus is cut to a full bar, 2640 at quality
    // 2.
    const Case cases[] = {
        {"two levels, 40 over, one growth", 2, 1, 1, 0, 1300, 3, 40, 1},
        {"below the next level", 2, 1, 1, 0, 599, 1, 599, 0},
        {"a flood one below the cap stops there full", 2, 34, 1, 0, 1000000, 35, (35 * 30 + 270) * 2, 1},
        {"at the cap one below full: a full bar, no level", 2, 35, 1, 2639, 10, 35, 2640, 0},
        {"quality 0 needs nothing: to the cap in one call", 0, 1, 1, 0, 0, 35, 0, 1},
        {"two stars lift the cap to 45", 1, 35, 2, 0, 1400, 36, 80, 1},
        {"a level above the cap gains no level", 1, 40, 1, 0, 100, 40, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewPlayer();
        auto hero = Hire();
        hero->quality = c.quality;
        hero->level = c.level;
        hero->stars = c.stars;
        hero->exp = c.exp;
        // Taken before the call, because the growth is checked as a difference from the sample
        // hero's values.
        const int32_t hp = hero->hp, strengthMax = hero->strengthMax, strength = hero->strength;
        testsupport::QuestProbe levelUps(0);
        hero->AddHeroExp(c.add);
        EXPECT_EQ(hero->level, c.level2);
        EXPECT_EQ(hero->exp, c.exp2);
        EXPECT_EQ(hero->hp, hp + c.steps * hero->upgradeHp);
        EXPECT_EQ(hero->strengthMax, strengthMax + c.steps * hero->upgradeStrength);
        EXPECT_EQ(hero->strength, strength);  // strength itself does not grow
        EXPECT_EQ(levelUps.heard(), c.steps);
        EXPECT_EQ(GameDataManager::IsSaveDue(), c.steps > 0);  // only a level-up saves
        // Clears the pending save, or the next row would find one due without having gained a
        // level.
        GameDataManager::FlushSave();
    }
}

TEST_F(HeroRulesTest, AHeroHeldAtItsCapTakesNoMoreAndBreaksThroughOnce) {
    NewPlayer();
    auto hero = Hire();
    hero->quality = 2;
    hero->level = 34;
    hero->AddHeroExp(100000);
    ASSERT_TRUE(hero->IsAtCapAndFull());
    // The hero is at the cap with a full bar already, so the whole amount is lost.
    hero->AddHeroExp(100000);
    EXPECT_EQ(hero->level, 35);
    EXPECT_EQ(hero->exp, hero->expMax());

    // Made after both gains of experience, so the probes count the break-through alone.
    testsupport::QuestProbe levelUps(0), breaks(23);
    // The break-through adds the star and also the level the old cap held back: 35 becomes 36, the
    // bar is emptied and the cap rises from 35 to 45.
    hero->BreakStarlevel();
    EXPECT_EQ(hero->stars, 2);
    EXPECT_EQ(hero->level, 36);
    EXPECT_EQ(hero->exp, 0);
    EXPECT_EQ(hero->LevelCap(), 45);
    EXPECT_EQ(levelUps.heard(), 1);
    EXPECT_EQ(breaks.heard(), 1);
    hero->BreakStarlevel();  // not at the new cap: nothing
    EXPECT_EQ(hero->stars, 2);
}

TEST_F(HeroRulesTest, BreakThroughsStayWithinTheLimitAndTheTable) {
    struct Case {
        const char* what;
        int32_t stars, starsLimit, level;
        bool full;
        int32_t stars2, level2;
    };
    // A break-through needs a full bar at the cap and stars not above starsLimit; equality still
    // passes, so four stars under a limit of 4 become five. The cap table ends at seven stars, so
    // a limit of 9 opens nothing further.
    const Case cases[] = {
        {"stars equal to the limit: once more", 4, 4, 65, true, 5, 66},
        {"stars above the limit: no more", 5, 4, 75, true, 5, 75},
        {"a bar not full", 1, 4, 35, false, 1, 35},
        {"six stars to seven, the last cap", 6, 6, 85, true, 7, 86},
        {"seven stars: nothing past the table", 7, 9, 95, true, 7, 95},
        {"no stars: a cap of 0", 0, 4, 0, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewPlayer();
        auto hero = Hire();
        hero->stars = c.stars;
        hero->starsLimit = c.starsLimit;
        hero->level = c.level;
        // expMax depends on the level, so the bar is filled after the level is set.
        hero->exp = c.full ? hero->expMax() : hero->expMax() - 1;
        hero->BreakStarlevel();
        EXPECT_EQ(hero->stars, c.stars2);
        EXPECT_EQ(hero->level, c.level2);
    }
    for (int32_t stars : {-1, 0, 1, 7, 8, 100}) {
        SCOPED_TRACE(stars);
        const auto& caps = GameConfig::HeroStarWithLevel;
        // Negative stars give 0 and must be sorted out first: turned into size_t, -1 would become
        // huge and pick the last cap. Counts above 7 use entry 7.
        EXPECT_EQ(HeroData::LevelCapOfStars(stars), stars < 0 ? 0 : caps[std::min<size_t>(stars, 7)]);
    }
}

TEST_F(HeroRulesTest, WearingTakesTheVeryPieceFromTheBagAndReports) {
    NewPlayer();
    auto hero = Hire();
    auto sabre = Put(3, 2002);
    LogCapture log;
    // One weapon put on is reported under two keys, one for its own type 0 and one for weapons in
    // general, 10.
    testsupport::QuestProbe sabres(Key(38, 0)), weapons(Key(38, 10));
    ASSERT_TRUE(hero->SetEquipOn(2, sabre));
    EXPECT_EQ(hero->GetEquipByPos(2), sabre);
    EXPECT_EQ(GameMain::player->bag.grids[3].item, nullptr);
    EXPECT_EQ(GameMain::player->bag.grids[3].timeMark, 0);  // no "new" mark left on the empty slot
    EXPECT_EQ(hero->GetAttack(GameConfig::AttrType::AddValue), Equip(2002).Properties[1]);
    // GetHeroPowerValue leaves equipment out, so the 9 is the sabre's own power.
    EXPECT_EQ(hero->power(), hero->GetHeroPowerValue() + 9);
    EXPECT_EQ(sabres.heard(), 1);
    EXPECT_EQ(weapons.heard(), 1);
    EXPECT_TRUE(GameDataManager::IsSaveDue());

    // A piece the bag does not hold (a second tap on a stale row) is never worn.
    auto ghost = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 77, 2003);
    // The piece is looked for in the bag before anything moves, so the refusal leaves the sabre
    // on.
    EXPECT_FALSE(hero->SetEquipOn(2, ghost));
    EXPECT_EQ(hero->GetEquipByPos(2), sabre);
    EXPECT_TRUE(log.Contains("is not in the bag"));

    // New ids count what is worn: the sabre's id is not given out again.
    EXPECT_GT(GameMain::player->bag.GetItemNewInstanceId(), sabre->InstanceId);
}

TEST_F(HeroRulesTest, ASwapPutsTheWornPieceBackAndAFullBagRefusesIt) {
    NewPlayer();
    auto hero = Hire();
    auto sabre = Put(0, 2002);
    auto sword = Put(1, 2003);
    ASSERT_TRUE(hero->SetEquipOn(2, sabre));
    // The sabre left slot 0 empty when it was put on, so it returns there and not to slot 1, where
    // the sword lay.
    ASSERT_TRUE(hero->SetEquipOn(2, sword));
    EXPECT_EQ(hero->GetEquipByPos(2), sword);
    EXPECT_EQ(GameMain::player->bag.grids[0].item, sabre);  // the first empty slot
    EXPECT_EQ(GameMain::player->bag.grids[0].timeMark, 0);
    EXPECT_EQ(hero->GetAttack(GameConfig::AttrType::AddValue), Equip(2003).Properties[1]);

    // Back to the sabre with no room: nothing changes and the player is told.
    FillBag();
    GameMain::player->bag.grids[5] = BagGrid{sabre, 1, 0};
    // FillBag left the sabre in slot 0, so it is overwritten here; otherwise the same piece would
    // lie in the bag twice.
    GameMain::player->bag.grids[0].item = std::make_shared<GameItem>(GameConfig::ITEMTYPE_ITEM, 901, 421);
    LogCapture log;
    testsupport::QuestProbe sabres(Key(38, 0));
    // The swap itself would free slot 5, but the worn sword has to come off first and finds no
    // empty slot at that moment. The whole swap is therefore refused.
    EXPECT_FALSE(hero->SetEquipOn(2, sabre));
    EXPECT_EQ(hero->GetEquipByPos(2), sword);
    EXPECT_EQ(GameMain::player->bag.grids[5].item, sabre);
    EXPECT_FALSE(hero->SetEquipOff(2));
    EXPECT_EQ(hero->GetEquipByPos(2), sword);
    // Two messages come from the refused swap and one from the SetEquipOff call.
    EXPECT_EQ(log.Count("toast: "), 3);  // taking off refuses, and wearing says so once more
    EXPECT_EQ(sabres.heard(), 0);
}

TEST_F(HeroRulesTest, TheWeaponSkillIsWhatTheWornPiecesGiveAndAReloadKeepsIt) {
    NewPlayer();
    auto hero = Hire();
    ASSERT_EQ(hero->skill3, -1);
    auto sword = Put(0, 2003);
    auto shield = Put(1, 2061);
    ASSERT_TRUE(hero->SetEquipOn(2, sword));
    EXPECT_EQ(hero->skill3, 3201);
    ASSERT_TRUE(hero->SetEquipOn(3, shield));
    EXPECT_EQ(hero->skill3, 3201);  // a piece without a skill leaves it
    ASSERT_TRUE(hero->SetEquipOff(2));
    // Taking the skill weapon off leaves 0, not the -1 of a hero who never wore one. Code that
    // reads skill3 has to expect both values.
    EXPECT_EQ(hero->skill3, 0);
    EXPECT_EQ(hero->GetAttack(GameConfig::AttrType::AddValue), 0);
    EXPECT_EQ(hero->GetMaxHp(GameConfig::AttrType::AddValue), Equip(2061).Properties[0]);
    // The rebuild must neither bring back -1 nor count the shield's hp a second time.
    hero->InitHeroEquipAttr();  // as after a load
    EXPECT_EQ(hero->skill3, 0);
    EXPECT_EQ(hero->GetMaxHp(GameConfig::AttrType::AddValue), Equip(2061).Properties[0]);
}

TEST_F(HeroRulesTest, ARestingHeroInItsHouseRecoversEveryTenCountedSeconds) {
    NewPlayer();
    auto house = Build(100227);
    struct Case {
        const char* what;
        int32_t state, stay, houseId;
        bool recovers;
    };
    // Recovery needs three things at once: the resting state, no building entered (stay of -1) and
    // a house that can be found. Each of the last four rows breaks at least one of them.
    const Case cases[] = {
        {"resting in its house", 1, -1, house->instanceId, true},
        {"working", 2, 4, house->instanceId, false},
        {"resting in a building as well", 1, 4, house->instanceId, false},
        {"houseless", 0, -1, -1, false},
        {"its house gone", 1, -1, 999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroData hero;
        hero.instanceId = 1;
        hero.state = c.state;
        hero.stayStructureInsId = c.stay;
        hero.heroHouseInsId = c.houseId;
        // Set by hand to 10 s instead of taking the house's 60, which keeps the run short.
        hero.recoverStrengthTime = 10;
        hero.recoverStrengthValue = 2;
        hero.strength = 36;
        hero.strengthMax = 40;
        testsupport::QuestProbe filled(12);
        std::vector<int> gains;  // the frame of each gain
        // 1300 frames leave room for two recoveries; a third would come at frame 1830. The check
        // runs once after each frame, as it counts the time frame by frame.
        for (int frame = 1; frame <= 1300; ++frame) {
            Frames(1);
            const int32_t before = hero.strength;
            hero.CheckHeroStrength();
            if (hero.strength != before) gains.push_back(frame);
        }
        if (!c.recovers) {
            EXPECT_TRUE(gains.empty());
            continue;
        }
        // 61 frames of 1/60 s make a counted second; 10 of them a recovery.
        EXPECT_EQ(gains, (std::vector<int>{610, 1220}));
        // Two gains of 2 bring 36 to the maximum of 40, so the report of a full hero comes once,
        // with the second gain.
        EXPECT_EQ(hero.strength, 40);
        EXPECT_EQ(filled.heard(), 1);  // on the tick that fills it
    }
}

TEST_F(HeroRulesTest, LeavingABuildingFreesBothSides) {
    NewPlayer();
    auto house = Build(100227);
    auto factory = Build(100249, 4, 4);
    auto hero = Hire();
    // The link is kept on both sides, the building's id in the hero and the hero's id in the
    // building, and a test that sets it by hand must set both.
    hero->stayStructureInsId = factory->instanceId;
    factory->EnterHeroInsId = hero->instanceId;
    hero->ExpelHero();
    EXPECT_EQ(hero->stayStructureInsId, -1);
    EXPECT_EQ(factory->EnterHeroInsId, -1);
    // The house names the hero, but the hero names no building. ExpelHero starts from the hero's
    // side, so it leaves the house's entry alone.
    house->EnterHeroInsId = hero->instanceId;
    hero->ExpelHero();  // works nowhere: nothing changes
    EXPECT_EQ(house->EnterHeroInsId, hero->instanceId);
}

TEST_F(HeroRulesTest, ADismissalReturnsTheGearAndIsRefusedWithoutRoomForIt) {
    NewPlayer();
    auto factory = Build(100249, 4, 4);
    auto hero = Hire();
    auto sword = Put(0, 2003);
    auto boots = Put(1, 2301);
    ASSERT_TRUE(hero->SetEquipOn(2, sword));
    ASSERT_TRUE(hero->SetEquipOn(4, boots));
    hero->stayStructureInsId = factory->instanceId;
    factory->EnterHeroInsId = hero->instanceId;

    // One free slot for two pieces: refused, nothing changed.
    FillBag();
    GameMain::player->bag.grids[7].item.reset();
    GameMain::player->bag.grids[7].count = 0;
    LogCapture log;
    // Room for all the gear is checked before anything is moved. One free slot is too few for two
    // pieces, so not even the sword goes back, and the hero keeps its place in the factory.
    EXPECT_FALSE(GameMain::player->DelHero(hero->instanceId));
    EXPECT_EQ(GameMain::player->GetHero(hero->instanceId), hero);
    EXPECT_EQ(hero->GetEquipByPos(2), sword);
    EXPECT_EQ(factory->EnterHeroInsId, hero->instanceId);
    EXPECT_EQ(log.Count("toast: "), 1);

    // With slots 7 and 8 free both pieces fit and go back in the order of the hero's slots: the
    // sword from slot 2 first, then the boots from slot 4.
    GameMain::player->bag.grids[8].item.reset();
    GameMain::player->bag.grids[8].count = 0;
    EXPECT_TRUE(GameMain::player->DelHero(hero->instanceId));
    EXPECT_EQ(GameMain::player->GetHero(hero->instanceId), nullptr);
    EXPECT_EQ(factory->EnterHeroInsId, -1);  // released although it had no figure
    EXPECT_EQ(GameMain::player->bag.grids[7].item, sword);
    EXPECT_EQ(GameMain::player->bag.grids[8].item, boots);
    EXPECT_FALSE(GameMain::player->DelHero(hero->instanceId));  // gone already
}

TEST_F(HeroRulesTest, AFigureFollowsItsRecordAndShowsTheHouseMarkerOnce) {
    // Registered before the marker is first asked for, since the tip gets its child from it.
    HeroPanels::Register();  // the packaged marker
    NewPlayer();
    auto hero = Hire();
    engine::GameObject* obj = engine::GameObject::Create("hero_1");
    Hero* figure = obj->AddComponent<Hero>();
    // Record and figure point at each other, and both directions have to be set for the record to
    // reach its figure.
    figure->data = hero;
    hero->SetHero(figure);
    hero->SetHeroNeedHouseTip(true);
    engine::GameObject* tip = obj->Find(Hero::kHouseTipName);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(tip->localPosition().y, 1.5f);
    EXPECT_EQ(tip->localScale().x, 3.0f);
    ASSERT_EQ(tip->childCount(), 1);  // the packaged marker
    hero->SetHeroNeedHouseTip(true);
    EXPECT_EQ(obj->childCount(), 1);  // made once
    // Hiding keeps the tip object and just switches it off, so the next showing can use it again.
    hero->SetHeroNeedHouseTip(false);
    EXPECT_FALSE(tip->activeSelf());
    engine::GameObject::Destroy(obj);
    // The destruction is completed by the next frame, after which the record has let go of its
    // figure. The record outlives it and must not keep a dead pointer.
    Frames(1);
    EXPECT_EQ(hero->GetHero(), nullptr);
    hero->SetHeroNeedHouseTip(true);  // no figure: nothing
}

TEST_F(HeroRulesTest, WearingAWeaponAlsoCountsAsAWeapon) {
    NewPlayer();
    struct Case {
        int32_t equipType;
        std::vector<int32_t> parameters;
    };
    // Types 0, 4 and 6 are weapons and are reported a second time under 10; types 7 and 9 are
    // reported under their own number alone.
    for (const Case& c : {Case{4, {4, 10}}, Case{0, {0, 10}}, Case{6, {6, 10}}, Case{7, {7}}, Case{9, {9}}}) {
        SCOPED_TRACE(c.equipType);
        std::map<int32_t, std::unique_ptr<testsupport::QuestProbe>> worn;
        // Six probes listen in each case, so a report under a wrong key is caught as well as a
        // lacking one. New probes for each case start from 0.
        for (int32_t p : {0, 4, 6, 7, 9, 10}) worn[p] = std::make_unique<testsupport::QuestProbe>(Key(38, p));
        QuestionManager::Instance()->AddWearEquip(c.equipType, 1);
        for (const auto& [p, probe] : worn)
            EXPECT_EQ(probe->heard(), std::count(c.parameters.begin(), c.parameters.end(), p)) << p;
    }
}

}  // namespace
