// The director on screen: its timings at 1/60 s (the banner, the pause before
// an attack and the passives' extra second in round 1, an infantry fight's
// least length), a fight without an end report, the same battle as the rules
// fight it alone, a weapon skill's cooldown, and a second battle on the figures
// of the first.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "army/GameItem.h"
#include "army/battle/BattleReport.h"
#include "army/battle/StageBattle.h"
#include "army/combat/CombatTestSupport.h"
#include "army/combat/InstanceManager.h"
#include "data/GameSkillTemplate.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/records/RecordJson.h"
#include "panels/heroes/UI_tuitu_SkillTipScr.h"
#include "support/LogCapture.h"

namespace {

// Opens whole battles and judges them by the steps the base fixture records, each a name with its
// frame number. Differences between frames give the timings, so 60 frames are one second.
// RunUntilStep and RunUntil carry a battle to the point of interest.
class BattleDirectorTest : public combattest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        engine::Engine::SetDrawing(false);  // the logic of long stretches; no picture is checked
    }
    // The frames from each step of `from` to the next step named `to`.
    std::vector<int64_t> Gaps(const std::string& from, const std::string& to) const {
        std::vector<int64_t> out;
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].name != from) continue;
            // Only the first later match counts. A start with no match adds nothing, so callers
            // check the size before they trust the entries. A round at frame 100 with its fight at
            // 280 gives 180.
            for (size_t j = i + 1; j < steps.size(); ++j)
                if (steps[j].name == to) {
                    out.push_back(steps[j].frame - steps[i].frame);
                    break;
                }
        }
        return out;
    }
};

TEST_F(BattleDirectorTest, TheRoundBannerStandsThreeSecondsAndRoundOnesPassivesAddOneBeforeTheAttack) {
    Soldiers({10, 0, 0, 0});
    AddAda();  // her Shield Wall plays in round 1
    CombatSceneManager* director = OpenView(1, {1}, {{0, 10}});
    ASSERT_TRUE(RunUntilFinished());
    // The index counts from 0 through the whole battle. Three rounds of four fights make twelve,
    // so the last is 11, and this also fixes the number of banners expected below.
    EXPECT_EQ(director->battle->CurrFigfhtIndex(), 11);
    // Each round's banner: 180 frames from its start to its first fight.
    std::vector<int64_t> banners = Gaps("round", "fight");
    ASSERT_EQ(banners.size(), 3u);
    for (int64_t frames : banners) EXPECT_EQ(frames, 180);
    // The rigs arrive, 1 s passes, and in round 1 another while the passives play.
    std::vector<int64_t> pauses = Gaps("ready", "animate");
    ASSERT_EQ(pauses.size(), 3u) << "one infantry fight a round; the others are empty";
    // 60 frames of pause plus 60 for the passives. Later rounds have only the pause.
    EXPECT_EQ(pauses[0], 120);
    EXPECT_EQ(pauses[1], 60);
    EXPECT_EQ(pauses[2], 60);
    // The rigs glide to the lines in half a second.
    for (size_t i = 1; i < steps.size(); ++i)
        if (steps[i].name == "ready") {
            // The step right before the rigs' arrival must be the start of the same fight, or the
            // difference below would measure something other than the glide.
            ASSERT_EQ(steps[i - 1].name, "fight");
            EXPECT_NEAR(static_cast<double>(steps[i].frame - steps[i - 1].frame), 30, 1);
        }
}

TEST_F(BattleDirectorTest, AnInfantryFightLastsThreeSecondsFromItsFirstBlowAndEndsWithNoFallPending) {
    Soldiers({12, 0, 0, 0});
    CombatSceneManager* director = OpenView(2, {}, {{0, 12}});
    ASSERT_TRUE(RunUntilStep("animate"));
    ASSERT_EQ(director->CurrFightSoliderType(), 1) << "round 1 starts with the archers";
    // On to the first infantry fight.
    ASSERT_TRUE(RunUntil([director] { return director->CurrFightSoliderType() == 0; }, 60 * 30));
    int64_t firstBlow = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The time rises above zero with the first blow. The frame is noted once and then
            // kept, because the least length is counted from there and not from the start of the
            // attack.
            if (firstBlow < 0 && director->FootmanFightTime() > 0) firstBlow = engine::Time::frameCount();
            // The archers' fight has already left an end step behind. Only an end later than the
            // first blow belongs to the infantry.
            return !Steps("end").empty() && Steps("end").back().frame > firstBlow && firstBlow >= 0;
        },
        60 * 30));
    const double seconds = static_cast<double>(Steps("end").back().frame - firstBlow) / 60.0;
    // 3.0 + 0.8 = 3.8 s, less two frames of leeway, so at least about 3.77 s.
    EXPECT_GE(seconds, 3.0 + 0.8 - 2.0 / 60) << "at least 3 s of blows, then 0.8 s";
    for (int32_t i = 0; i < 4; ++i) {
        // A fight may not end while figures are still due to fall, so all four lines on both sides
        // are checked.
        EXPECT_FALSE(director->battle->SelfArmyDataList()[i]->CheckHasDeath());
        EXPECT_FALSE(director->battle->EnemyArmyDataList()[i]->CheckHasDeath());
    }
}

TEST_F(BattleDirectorTest, AFightWithoutAnEndReportEndsThirtySecondsAfterItsAttackBegan) {
    Soldiers({0, 0, 0, 0});
    auto hero = AddHero(7, 2, {400, 30, 10, 0, 0});  // an archer
    hero->attackEffect = "";                         // with nothing to shoot
    hero->roleModelId = 5021;
    hero->SetHeroState(GameConfig::HeroWorkState::Rest);
    // The capture starts before the view opens, so that it also holds what is logged while the
    // battle is being set up.
    testsupport::LogCapture log;
    CombatSceneManager* director = OpenView(1, {7}, {});
    ASSERT_TRUE(RunUntilStep("animate"));
    ASSERT_EQ(director->CurrFightSoliderType(), 1);
    const int64_t attack = Steps("animate").back().frame;
    // The 40 s allowed must exceed the 30 s after which the director gives up waiting, or the run
    // would stop before the step this case is about.
    ASSERT_TRUE(RunUntilStep("end", 60 * 40));
    // 1800 frames exactly, counted from the start of the attack and not from the start of the
    // fight.
    EXPECT_EQ(Steps("end").back().frame - attack, 30 * 60);
    EXPECT_TRUE(log.Contains("-------------子弹特效为null--------------"));
    EXPECT_TRUE(log.Contains("reported no end after 30 s"));
    EXPECT_GE(director->battle->CurrFigfhtIndex(), 2) << "the battle goes on from there";
    EXPECT_FALSE(director->battle->IsFinished());
}

TEST_F(BattleDirectorTest, TheBattleOnScreenFightsAsTheRulesAloneOnTheSameSaveAndSeed) {
    Soldiers({20, 12, 8, 6});
    AddAda();
    AddHero(2, 2, {500, 40, 20, 10, 5}, 0, 0, 0, 4);
    AddHero(3, 5, {700, 35, 30, 5, 5}, 0, 0, 0, 3);
    // Ada was added first, so index 1 is hero 2 and index 2 is hero 3.
    Player().herosData[1]->attackEffect = "eff_hit_arrow";
    Player().herosData[1]->roleModelId = 5021;
    Player().herosData[2]->attackEffect = "eff_hit_lance";
    Player().herosData[2]->roleModelId = 5051;
    // The battle changes the save through losses and rewards, so a copy is taken before it opens.
    // Without it the second run would start from a different army.
    const std::string before = engine::RecordJson::Write(Player());
    // Both runs must draw the same random numbers, so the seed is fixed before the view opens.
    engine::Settings::Set(StageBattle::SEED_SETTING, "4242");
    const std::map<int32_t, int32_t> soldiers{{0, 20}, {1, 12}, {2, 8}, {3, 6}};

    // On screen.
    CombatSceneManager* director = OpenView(5, {1, 2, 3}, soldiers);
    std::vector<std::string> shown;
    // Set after OpenView but before the battle is run on, so that no fight can end unrecorded.
    director->battle->onFightEnd = [&shown](const StageBattle& b) {
        shown.push_back(BattleReport::FightLine(b));
    };
    ASSERT_TRUE(RunUntilFinished());
    shown.push_back(BattleReport::ResultLine(*director->battle));
    // Both runs flush before the save is written out, so the two texts are taken at the same
    // point.
    GameDataManager::FlushSave();
    const std::string afterShown = engine::RecordJson::Write(Player());
    EXPECT_EQ(director->battle->Seed(), 4242u);

    // The rules alone, on the same save.
    auto player = engine::RecordJson::Read<PlayerData>(before);
    ASSERT_TRUE(player);
    // The copy replaces the global player first, because Player() is what the second battle is
    // built on and what is written out at the end.
    GameMain::player = std::make_unique<PlayerData>(std::move(*player));
    StageBattle alone(Player());
    // Read from the same setting the screen run used, which gives 4242 here too.
    alone.fixedSeed = StageBattle::SeedSetting();
    std::vector<std::string> fought;
    alone.onFightEnd = [&fought](const StageBattle& b) { fought.push_back(BattleReport::FightLine(b)); };
    ASSERT_TRUE(alone.Open(*Stage(5), {1, 2, 3}, soldiers));
    alone.RunToEnd();
    fought.push_back(BattleReport::ResultLine(alone));
    GameDataManager::FlushSave();
    engine::Settings::Set(StageBattle::SEED_SETTING, "");

    EXPECT_EQ(shown, fought);
    // Comparing inside EXPECT_TRUE keeps two complete saves out of the message when they differ.
    EXPECT_TRUE(afterShown == engine::RecordJson::Write(Player())) << "the same losses, rewards and stages";
}

TEST_F(BattleDirectorTest, ASecondBattleStandsOnTheFiguresOfTheFirst) {
    Soldiers({15, 15, 15, 15});
    StageRecords();
    CombatSceneManager* first = OpenView(4, {}, {{0, 15}, {1, 15}, {2, 15}, {3, 15}});
    ASSERT_TRUE(RunUntilStep("start"));
    // The number listed after the first battle has placed its lines is the yardstick: the second
    // may take figures from the list but not lengthen it.
    const size_t infantry = InstanceManager::Instance()->ListedCount("soldier_infantry_1");
    EXPECT_EQ(infantry, 15u);
    // The scene is closed before its object is destroyed, and the frame that follows lets the
    // destruction happen. Only then is Instance() empty and the way clear for a second director.
    first->CloseBatScene();
    engine::GameObject::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(CombatSceneManager::Instance(), nullptr);
    CombatSceneManager* second = OpenView(4, {}, {{0, 15}, {1, 15}, {2, 15}, {3, 15}});
    ASSERT_TRUE(RunUntilStep("start"));
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(second->battle->SelfArmyDataList()[i]->SoldierFigureCount(), 15);
        EXPECT_GT(second->battle->EnemyArmyDataList()[i]->SoldierFigureCount(), 0);
    }
    // Still 15: the second battle's infantry stands on the figures the first one gave back.
    EXPECT_EQ(InstanceManager::Instance()->ListedCount("soldier_infantry_1"), infantry) << "none made anew";
}

TEST_F(BattleDirectorTest, AWeaponSkillWithACooldownOfTwoPopsUpEveryOtherRound) {
    Soldiers({10, 0, 0, 0});
    std::shared_ptr<HeroData> ada = AddAda();
    ada->equipIds[2] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 1, 2003);  // the Steam Sword
    // The skill read on the next line comes from the weapon just put on, so the attributes are
    // worked out again before skill3 is used.
    ada->InitHeroEquipAttr();
    const GameSkillTemplate* cleave = GameSkillTemplateManager::GetGameSkillTemplate(ada->skill3);
    ASSERT_NE(cleave, nullptr);
    // The rounds expected at the end rest on this cooldown. If the skill's data changes, the case
    // stops here and not with a puzzling list of rounds.
    ASSERT_EQ(cleave->roundCD, 2);
    UI_pve_tuitu* screen = OpenScreen(2, {1}, {{0, 10}});
    ASSERT_NE(screen, nullptr);
    UI_tuitu_SkillTipScr* tips = UI_tuitu_SkillTipScr::Instance();
    ASSERT_NE(tips, nullptr);
    CombatSceneManager* director = screen->Director();

    // The rounds in which a hero tip slot starts showing the skill's name.
    std::vector<int32_t> popped;
    std::map<const SkillTipScr*, bool> shown;
    // Runs once a frame and looks for the moment a slot turns to Show. A tip stays up for many
    // frames, so the last state of each slot is remembered and one showing counts once. A slot not
    // seen before starts as false in the map.
    auto watch = [&] {
        for (int32_t i = 0; i < tips->HeroTipParent.Get()->childCount(); ++i) {
            const auto* slot = tips->HeroTipParent.Get()->GetChild(i)->GetComponent<SkillTipScr>();
            if (!slot) continue;
            const bool now = slot->tipShowType == SkillTipScr::TipShowType::Show;
            if (now && !shown[slot]) {
                EXPECT_EQ(slot->text.Get()->text(), cleave->name());
                popped.push_back(director->battle->CurrFigfhtRound());
            }
            shown[slot] = now;
        }
        // The same function is the stop condition, so the watching goes on until the battle is
        // over.
        return director->battle->IsFinished();
    };
    ASSERT_TRUE(RunUntil(watch, 60 * 400));
    const int32_t rounds = director->battle->CurrFigfhtRound();
    // With fewer than three rounds the skill could not come up a second time, and the list would
    // prove nothing about the cooldown.
    ASSERT_GE(rounds, 3) << "the stage holds out long enough to see the cooldown";
    std::vector<int32_t> expected;
    // Used in round 1 with a cooldown of 2, the skill is back in round 3. A battle of five rounds
    // gives 1, 3, 5, and one of four gives 1, 3.
    for (int32_t r = 1; r <= rounds; r += 2) expected.push_back(r);
    EXPECT_EQ(popped, expected);
}

}  // namespace
