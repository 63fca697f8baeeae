// Fixed values and tables of the game configuration.
#include <gtest/gtest.h>

#include "data/GameConfig.h"
#include "engine/Layers.h"

namespace {

using GC = GameConfig;

// Families 1, 2 and 3 give 1000, 1001 and 1002, and each other number tried gives -1. The rows 0
// and 4 sit just outside the range, so an off-by-one at either end shows up.
TEST(GameConfigTest, CarTimeAdvertTypeOnlyForTheThreeProducingFamilies) {
    struct Case {
        int32_t family;
        int32_t advertType;
    };
    for (Case c : {Case{1, 1000}, Case{2, 1001}, Case{3, 1002}, Case{0, -1}, Case{4, -1}, Case{6, -1},
                   Case{-1, -1}, Case{-999, -1}}) {
        EXPECT_EQ(GC::GetCarTimeTypeByStructureType(c.family), c.advertType) << "family " << c.family;
    }
    // The table above uses bare numbers. This ties the enum member and the named constant to the
    // same mapping, so renumbering one without the other fails.
    EXPECT_EQ(GC::GetCarTimeTypeByStructureType(EnumValue(GC::BUILDINGTYPE::Factory)),
              GC::ADSTYPE_CARTIME_FACTORY);
}

TEST(GameConfigTest, QualityTablesAreIndexedByTheRecordsQualityNumber) {
    // These are ASSERTs because the lines below index up to 6, and a shorter table would be read
    // past its end.
    ASSERT_EQ(GC::QualityColor.size(), 7u);
    ASSERT_EQ(GC::QualityOutlineColor.size(), 7u);
    ASSERT_EQ(GC::qualityDesc.size(), 7u);
    // No quality and white look the same.
    EXPECT_EQ(GC::QualityColor[0], GC::QualityColor[1]);
    EXPECT_EQ(GC::QualityOutlineColor[0], GC::QualityOutlineColor[1]);
    EXPECT_EQ(GC::QualityColor[6], "<color=#ff3115>{0}</color>");
    EXPECT_EQ(GC::QualityOutlineColor[6], "#a10000");
    // The enum counts from one lower than the tables, whose entry 0 means no quality. Indexing
    // with a QUALITY value therefore needs the + 1.
    EXPECT_EQ(GC::qualityDesc[EnumValue(GC::QUALITY::Red) + 1], "红");
    EXPECT_EQ(GC::HeroStateOutlineColor.size(), 4u);
}

TEST(GameConfigTest, EquipmentSlotsHeroLevelsAndClassGroups) {
    // The loop relies on the weapon types being numbered without gaps from 0 to Gun. A type
    // without an entry makes at() throw, which also fails the test.
    for (int32_t weapon = 0; weapon <= EnumValue(GC::EQUIPTYPE::Gun); ++weapon)
        EXPECT_EQ(GC::EquipPos.at(weapon), EnumValue(GC::BODYEQUIPPOS::MainHand)) << "weapon type " << weapon;
    EXPECT_EQ(GC::EquipPos.at(EnumValue(GC::EQUIPTYPE::Weapon2)), 3);
    EXPECT_EQ(GC::EquipPos.at(EnumValue(GC::EQUIPTYPE::Cloth)), EnumValue(GC::BODYEQUIPPOS::Body));
    EXPECT_EQ(GC::EquipPos.at(EnumValue(GC::EQUIPTYPE::Hat)), EnumValue(GC::BODYEQUIPPOS::Head));
    EXPECT_EQ(GC::EquipPos.at(EnumValue(GC::EQUIPTYPE::Shoes)), EnumValue(GC::BODYEQUIPPOS::Shank));
    // Together with the lookups above, the size catches an entry added without a slot check here.
    EXPECT_EQ(GC::EquipPos.size(), 10u);

    ASSERT_EQ(GC::HeroStarWithLevel.size(), 8u);
    EXPECT_EQ(GC::HeroStarWithLevel[0], 0);
    EXPECT_EQ(GC::HeroStarWithLevel[7], 95);

    EXPECT_EQ(GC::HeroClazzTypeChange.at(EnumValue(GC::ClazzType::SHUANGQIANGSHOU)),
              EnumValue(GC::SoldierType::gunner));
    EXPECT_EQ(GC::HeroClazzTypeChange.at(EnumValue(GC::ClazzType::QISHI)),
              EnumValue(GC::SoldierType::cavalry));
    // NONE has no entry at all, so at() would throw for it. Code that may hold a hero without a
    // class has to check first.
    EXPECT_EQ(GC::HeroClazzTypeChange.count(EnumValue(GC::ClazzType::NONE)), 0u);
    // The order counts as well as the values: 298 comes before 199, so sorting the list would fail
    // here.
    EXPECT_EQ(GC::SoldierIds, (std::vector<int32_t>{1, 100, 298, 199}));
    EXPECT_FLOAT_EQ(GC::PowerValueRate[3], 0.075f);
}

// The numbers are stored in saves and data files: a member left out of a long
// list shifts every later one, so check the far ends.
TEST(GameConfigTest, StoredNumbersOfTheLongEnumerations) {
    // Checks spread along a list also show where it shifted. If TownHall is still 13 but
    // Tiejiangpu is 25, a member was lost between them.
    EXPECT_EQ(EnumValue(GC::SMALLTYPES::TownHall), 13);
    EXPECT_EQ(EnumValue(GC::SMALLTYPES::Tiejiangpu), 26);
    EXPECT_EQ(EnumValue(GC::SMALLTYPES::Gaojigongyu), 34);
    EXPECT_EQ(EnumValue(GC::SMALLTYPES::Zhongyangshuizhan), 41);
    EXPECT_EQ(EnumValue(GC::SMALLTYPES::Xiashuidao), 52);
    EXPECT_EQ(EnumValue(GC::SMALLTYPES::None), 53);
    EXPECT_EQ(EnumValue(GC::QuestTrigger::TechStudiedCount), 22);
    EXPECT_EQ(EnumValue(GC::QuestTrigger::WatchAds), 30);
    EXPECT_EQ(EnumValue(GC::QuestTrigger::OpenProduct), 46);
    EXPECT_EQ(EnumValue(GC::QuestTrigger::HadExtendArea), 48);
    EXPECT_EQ(EnumValue(GC::ActionType::Common), 16);
    EXPECT_EQ(EnumValue(GC::ItemTypes::Material), 13);
    EXPECT_EQ(EnumValue(GC::MailType::NoAttachment), 1);
    EXPECT_EQ(EnumValue(GC::TileFlag::MAPFLAG_DOORRIGHT), 5);
    EXPECT_EQ(EnumValue(GC::SkillAttackFuncEnum::gun5), 12);
    EXPECT_EQ(GC::GUIDE_STEP_RUNGUIDE, 24);
    EXPECT_EQ(GC::GUIDE_STEP_WAITCOMMONHINTCLOSE, 25);
}

TEST(GameConfigTest, TileHalvesAndLayersFollowFromTheirSources) {
    EXPECT_FLOAT_EQ(GC::TileWidthHalf, 1.8f);
    EXPECT_FLOAT_EQ(GC::TileHeightHalf, 0.9f);
    EXPECT_EQ(GC::Layer_UI, engine::Layers::UI);
    // Stops the test before a negative number can reach LayerToName below.
    ASSERT_GE(GC::Layer_Combat, 0);
    EXPECT_NE(GC::Layer_Combat, GC::Layer_UI);
    EXPECT_EQ(engine::Layers::LayerToName(GC::Layer_Combat), "Combat");
}

}  // namespace
