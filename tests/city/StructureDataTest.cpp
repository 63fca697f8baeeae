// The building record as a new building makes it, its template and
// capacities, the hero-house resident, and the tavern's and museum's records.
#include <gtest/gtest.h>

#include "army/HeroData.h"
#include "city/JiuguanData.h"
#include "city/MuseumItemData.h"
#include "city/StructureData.h"
#include "data/BuildingTemplate.h"
#include "data/GameMuseumTemplate.h"
#include "support/SaveRecordsTest.h"

namespace {

class StructureDataTest : public testsupport::SaveRecordsTest {};

TEST_F(StructureDataTest, ANewBuildingsRecordTakesItsTemplate) {
    PlayerData& player = NewPlayer();
    // The town hall comes first so that a record already exists: the mine's instance id must
    // follow it by one.
    auto townHall = Build(100210);
    const BuildingTemplate* mineTemplate = StructureTemplateManager::GetBuildingData(100011);
    // The production time is expected from the level that produces all items, which the mine's
    // template names by id, and not from the mine's own template.
    const BuildingTemplate* full =
        StructureTemplateManager::GetBuildingData(mineTemplate->produceAllItemsBuildingLevelId);
    ASSERT_NE(full, nullptr);
    StructureData mine;
    mine.InitBuildData(100011);
    EXPECT_EQ(mine.instanceId, townHall->instanceId + 1);
    EXPECT_EQ(mine.id, 100011);
    EXPECT_EQ(mine.level, mineTemplate->Level);
    EXPECT_EQ(mine.BuildingTime, mineTemplate->upgradeTime);
    // The mine has two separate limits: its own store takes the template's stock, its car takes
    // carVehicle.
    EXPECT_EQ(mine.depot.limitCapacity(), mineTemplate->stock);
    EXPECT_EQ(mine.car.depot.limitCapacity(), mineTemplate->carVehicle);
    EXPECT_FLOAT_EQ(mine.curItemProduceTimeMax, static_cast<float>(full->produceTime[0]));
    EXPECT_EQ(mine.EnterHeroInsId, -1);
    EXPECT_EQ(mine.GetBuildingTemplate(), mineTemplate);
    // The mine must add no soldier records, so the four counted below come from the barracks
    // alone.
    EXPECT_TRUE(player.soldierUpgradeInstances.empty());

    // a barracks gives the player one record per soldier type
    StructureData barracks;
    barracks.InitBuildData(100027);
    ASSERT_EQ(player.soldierUpgradeInstances.size(), 4u);
    const std::vector<int32_t> firstTemplates{1, 100, 298, 199};
    // Instance ids run from 0 in list order, while the template ids follow no rising order: 298
    // stands before 199.
    for (int32_t i = 0; i < 4; ++i) {
        const auto& soldier = player.soldierUpgradeInstances[static_cast<size_t>(i)];
        EXPECT_EQ(soldier.InstanceId, i);
        EXPECT_EQ(soldier.Level, 1);
        EXPECT_EQ(soldier.templateId, firstTemplates[static_cast<size_t>(i)]);
    }
    EXPECT_NE(player.soldierUpgradeInstances[1].GetTemplate(), nullptr);

    // the template follows the id when it moves on
    mine.id = mineTemplate->nextLevelId;
    // Only the id was changed, so the template has to be looked up by the current id and not kept
    // from InitBuildData.
    EXPECT_EQ(mine.GetBuildingTemplate()->id, mineTemplate->nextLevelId);
    // The fraction is dropped, not rounded: 12.7 gives column 12, not 13.
    mine.SetStructureData(engine::Vector2(12.7f, 8.2f), engine::Vector3(0, 0, 0), "building_mine");
    EXPECT_EQ(mine.mapX, 12);
    EXPECT_EQ(mine.mapY, 8);
    EXPECT_EQ(mine.resourceName, "building_mine");
}

TEST_F(StructureDataTest, AHeroHouseTakesItsResident) {
    NewPlayer();
    auto house = Build(100227);
    HeroData hero;
    hero.instanceId = 4;
    // The link is written on both sides: the house keeps the hero's instance id and the hero the
    // house's. The call changes the hero passed in, which is also set to rest with a recovery time
    // of 60.
    house->SetHerohouseFinded(hero);
    EXPECT_EQ(house->EnterHeroInsId, 4);
    EXPECT_EQ(hero.heroHouseInsId, house->instanceId);
    EXPECT_TRUE(hero.IsRestState());
    EXPECT_EQ(hero.recoverStrengthTime, 60);
}

TEST_F(StructureDataTest, TheTavernPricesItsNextRefreshByTodaysCount) {
    JiuguanData tavern;
    // This refers into the tavern configuration and does not copy it, so the rows must not be read
    // after the reset at the end of the test.
    const auto& rows = TemplateDataManager::tavernConfig->refreshPrice;
    ASSERT_EQ(rows.size(), 5u);
    tavern.refreshCount = 2;
    // The count serves as an index from zero: 2 refreshes read the third row, and 7 stops at index
    // 4, the last of five.
    EXPECT_EQ(tavern.GetRefreshPrice(), rows[2].itemcount);
    EXPECT_EQ(tavern.RefreshItemId(), rows[2].itemid);
    tavern.refreshCount = 7;  // beyond the rows: the last one
    EXPECT_EQ(tavern.GetRefreshPrice(), rows[4].itemcount);

    auto hero = std::make_shared<HeroData>();
    hero->instanceId = 3;
    tavern.AddHero(hero);
    // The shared pointers are compared, so the tavern must hand back the same hero object, not an
    // equal copy.
    EXPECT_EQ(tavern.GetHeroData(3), hero);
    EXPECT_EQ(tavern.GetHeroData(4), nullptr);
    tavern.RemoveHero(4);
    EXPECT_EQ(tavern.HeroDatas().size(), 1u);
    tavern.RemoveHero(3);
    EXPECT_TRUE(tavern.HeroDatas().empty());

    // With no configuration at all the price falls to 0.
    TemplateDataManager::tavernConfig.reset();
    EXPECT_EQ(tavern.GetRefreshPrice(), 0);
}

TEST_F(StructureDataTest, AMuseumCollectionCountsCompleteSets) {
    const GameMuseumTemplate* museum = MuseumTemplateManager::GetMuseumTemplate(1);
    MuseumItemData data = MuseumItemData::Make(*museum);
    EXPECT_EQ(data.itemHadCount, (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(data.CanShow());
    data.itemHadCount = {3, 1, 2, 4, 5};
    // The scarcest item decides: the smallest of 3, 1, 2, 4 and 5 is 1, so one set is complete.
    EXPECT_EQ(data.HadGetAllCount(), 1);
    // Item 612 belongs to the second place, whose count goes from 1 to 2.
    data.AddItem(612);
    data.AddItem(999);  // not part of it
    EXPECT_EQ(data.itemHadCount, (std::vector<int32_t>{3, 2, 2, 4, 5}));
    EXPECT_TRUE(data.IsOwnItem(615));
    EXPECT_FALSE(data.IsOwnItem(616));
    // a record with fewer counts than its collection has items
    data.itemHadCount = {1};
    // The short list is first filled with zeros to five counts, then the fifth gets 2. The zeros
    // between leave no complete set.
    data.AddItem(615, 2);
    EXPECT_EQ(data.itemHadCount, (std::vector<int32_t>{1, 0, 0, 0, 2}));
    EXPECT_EQ(data.HadGetAllCount(), 0);
}

}  // namespace
