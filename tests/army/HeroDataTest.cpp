// The hero record's computed values, equipment bonuses, work state and the
// strength a resting hero regains while the game was closed.
#include <gtest/gtest.h>

#include "army/HeroData.h"
#include "data/BuildingTemplate.h"
#include "data/GameEquipTemplate.h"
#include "engine/records/RecordJson.h"
#include "support/LogCapture.h"
#include "support/SaveRecordsTest.h"

namespace {

// The tests lean on the loaded tables for equipment 2001 and 2003 and building 100227. Their
// heroes are bare records that belong to no player.
class HeroDataTest : public testsupport::SaveRecordsTest {};

// The need of a level is (level * 30 + 270) * quality: at quality 2 that is 600 for level 1 and
// 660 for level 2. Power starts as hp + attack + defense, here 100 + 20 + 10 = 130.
TEST_F(HeroDataTest, ExperienceNeedAndPowerFollowTheRecord) {
    HeroData hero;
    hero.level = 1;
    hero.quality = 2;
    EXPECT_EQ(hero.expMax(), 600);
    EXPECT_EQ(hero.GetTargetLeveExp(2), 660);

    hero.hp = 100;
    hero.attack = 20;
    hero.defense = 10;
    EXPECT_EQ(hero.GetHeroPowerValue(), 130);
    hero.crit = 10;  // 0.75 more, rounded up
    EXPECT_EQ(hero.GetHeroPowerValue(), 131);

    // worn equipment adds its own power, not its attributes, to the power
    const GameEquipTemplate* sword = GameEquipTemplateManager::GetGameEquipTemplate(2003);
    ASSERT_NE(sword, nullptr);
    hero.equipIds[2] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 1, 2003);
    // InitHeroEquipAttr has not run here, so power() has to find the sword through the slot
    // itself.
    EXPECT_EQ(hero.power(), 131 + sword->equipPower);
    // The computed values are written ahead of the stored fields. Searching with rfind from
    // position 0 can match just at the start of the text, so the check means "begins with".
    std::string json = engine::RecordJson::Write(hero);
    EXPECT_EQ(json.rfind("{\"expMax\":600,\"power\":" + std::to_string(131 + sword->equipPower) + ",", 0),
              0u);
}

TEST_F(HeroDataTest, WornEquipmentBonusesAreRebuiltOnceFromTheSlots) {
    HeroData hero;
    hero.attack = 50;
    hero.crit = 4;
    hero.skill3 = -1;
    const GameEquipTemplate* sword = GameEquipTemplateManager::GetGameEquipTemplate(2003);  // a skill weapon
    const GameEquipTemplate* plain = GameEquipTemplateManager::GetGameEquipTemplate(2001);
    // skill3 starts at -1, so a sword whose skill were -1 would let the last check pass without
    // the rebuild having done anything.
    ASSERT_NE(sword->skillId, -1);
    hero.equipIds[2] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 1, 2003);
    hero.equipIds[3] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 2, 2001);
    hero.InitHeroEquipAttr();
    // The second call proves that the bonuses are summed afresh: adding to the old sums would
    // double the attack bonus.
    hero.InitHeroEquipAttr();
    int32_t attack = sword->Properties[1] + plain->Properties[1];
    // AddValue is the equipment's share alone, OrgValue the record's own 50, and the call without
    // an argument their sum. Properties and GetAllPropertyValue both hold attack at index 1.
    EXPECT_EQ(hero.GetAttack(GameConfig::AttrType::AddValue), attack);
    EXPECT_EQ(hero.GetAttack(GameConfig::AttrType::OrgValue), 50);
    EXPECT_EQ(hero.GetAttack(), 50 + attack);
    EXPECT_EQ(hero.GetCrit(), 4 + sword->Properties[3] + plain->Properties[3]);
    EXPECT_EQ(hero.GetAllPropertyValue()[1], 50 + attack);
    EXPECT_EQ(hero.skill3, sword->skillId);
}

TEST_F(HeroDataTest, ASavedRecordWithAnotherNumberOfSlotsIsReadAsFive) {
    // Lists shorter and longer than five are brought to length by InitHeroEquipAttr before it sums
    // the bonuses. With 3 slots the piece in slot 2 survives; with 7 the piece in slot 6 falls
    // away and is named in the log.
    for (size_t slots : {size_t{0}, size_t{3}, size_t{7}}) {
        SCOPED_TRACE(slots);
        HeroData hero;
        hero.instanceId = 4;
        hero.equipIds.assign(slots, nullptr);
        if (slots > 2) hero.equipIds[2] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 1, 2001);
        if (slots > 6) hero.equipIds[6] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 2, 2003);
        testsupport::LogCapture log;
        hero.InitHeroEquipAttr();
        ASSERT_EQ(hero.equipIds.size(), HeroData::kEquipSlots);
        EXPECT_TRUE(log.Contains("hero 4: " + std::to_string(slots) + " equipment slots read as 5"));
        EXPECT_EQ(log.Contains("dropped: 2003"), slots == 7);
        const int32_t kept =
            slots > 2 ? GameEquipTemplateManager::GetGameEquipTemplate(2001)->Properties[1] : 0;
        // Just the piece in slot 2 may count; the dropped 2003 adds neither attack nor power.
        EXPECT_EQ(hero.GetAttack(GameConfig::AttrType::AddValue), kept);
        EXPECT_EQ(hero.GetHeroEquipPower(),
                  slots > 2 ? GameEquipTemplateManager::GetGameEquipTemplate(2001)->equipPower : 0);
    }
}

TEST_F(HeroDataTest, AHeroRestingInAHouseRegainsTheStrengthOfTheTimeAway) {
    BuildingTemplate* house = AddBuildingTemplate(990001, EnumValue(GameConfig::SMALLTYPES::HeroHouse));
    house->recoveryHpTime = 600;
    house->recoveryHpValue = 5;

    HeroData hero;
    hero.strength = 10;
    hero.strengthMax = 100;
    // 3600 s hold six whole periods of 600 s at 5 strength each, so 10 + 30 = 40.
    hero.AddOfflineStrength(3600, *house);
    EXPECT_EQ(hero.strength, 40);
    hero.AddOfflineStrength(599, *house);  // not a whole period
    EXPECT_EQ(hero.strength, 40);
    // 60 periods would bring 300; the result stops at strengthMax.
    hero.AddOfflineStrength(36000, *house);
    EXPECT_EQ(hero.strength, 100);
    // Back to 10, well between 0 and the maximum, so that a wrong gain would show as clearly as a
    // wrong loss.
    hero.strength = 10;
    hero.AddOfflineStrength(-3600, *house);  // a clock that went back takes nothing
    EXPECT_EQ(hero.strength, 10);
    // A period of 0 gives no recovery and must not reach the division by it.
    house->recoveryHpTime = 0;
    hero.AddOfflineStrength(3600, *house);
    EXPECT_EQ(hero.strength, 10);
}

TEST_F(HeroDataTest, RestingInAHouseTakesItsRecoveryTimes) {
    NewPlayer();
    auto house = Build(100227);
    HeroData hero;
    hero.restTimer = 9;
    // The house id has to be set before the state: SetHeroState(Rest) looks the house up by it and
    // copies the 60 s and 5 strength into the record, and sets restTimer back to 0.
    hero.heroHouseInsId = house->instanceId;
    hero.SetHeroState(GameConfig::HeroWorkState::Rest);
    EXPECT_TRUE(hero.IsRestState());
    EXPECT_EQ(hero.restTimer, 0);
    EXPECT_EQ(hero.recoverStrengthTime, 60);
    EXPECT_EQ(hero.recoverStrengthValue, 5);
    hero.SetHeroState(GameConfig::HeroWorkState::Work);
    EXPECT_FALSE(hero.IsRestState());
    EXPECT_TRUE(hero.IsWorkState());
    // without its house the old recovery stays
    hero.heroHouseInsId = 99;
    // 7 differs from the house's 60, so an overwritten value would be noticed.
    hero.recoverStrengthTime = 7;
    hero.SetHeroState(GameConfig::HeroWorkState::Rest);
    EXPECT_EQ(hero.recoverStrengthTime, 7);
}

}  // namespace
