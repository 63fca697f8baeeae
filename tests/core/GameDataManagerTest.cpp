// The city record's queries and changes: instance ids, the town hall, hero
// houses, buildings joining the city, road tiles and the path-search grid,
// and the whole local save.
#include <gtest/gtest.h>

#include "city/RoadNode.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "engine/GameObject.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"
#include "support/LogCapture.h"
#include "support/SaveRecordsTest.h"

namespace {

// Adds nothing to its base, which supplies the player, the buildings and the access to the save
// used below.
class GameDataManagerTest : public testsupport::SaveRecordsTest {};

TEST_F(GameDataManagerTest, NewInstanceIdsFollowTheHighestInTheCity) {
    NewPlayer();
    EXPECT_EQ(GameDataManager::GetStructureNewInstanceId(), 1);
    auto first = Build(100225);
    auto second = Build(100249);
    EXPECT_EQ(first->instanceId, 1);
    EXPECT_EQ(second->instanceId, 2);
    second->instanceId = 40;
    // The next id is the highest plus one, not the first free one: with ids 1 and 40 it is 41, and
    // the gap from 2 to 39 stays unused.
    EXPECT_EQ(GameDataManager::GetStructureNewInstanceId(), 41);
    // the highest id is handed out again once its building is gone
    GameDataManager::buildings().pop_back();
    EXPECT_EQ(GameDataManager::GetStructureNewInstanceId(), 2);
}

TEST_F(GameDataManagerTest, TheTownHallAndTheHeroHousesAreFoundByTheirTemplates) {
    NewPlayer();
    EXPECT_FALSE(GameDataManager::HadTownHall());
    EXPECT_EQ(GameDataManager::FindEmptyHeroHouse(), nullptr);
    auto house1 = Build(100227);
    auto townHall = Build(100210);
    auto house2 = Build(100227);
    EXPECT_TRUE(GameDataManager::HadTownHall());
    // Of several free houses the first in the city's list is answered; once it has a hero, the
    // search moves on to the next.
    EXPECT_EQ(GameDataManager::FindEmptyHeroHouse(), house1.get());
    house1->EnterHeroInsId = 7;
    EXPECT_EQ(GameDataManager::FindEmptyHeroHouse(), house2.get());
    house2->EnterHeroInsId = 8;
    EXPECT_EQ(GameDataManager::FindEmptyHeroHouse(), nullptr);
    // The lookup by instance id finds an occupied house too, but answers null for a building that
    // is not a hero house.
    EXPECT_EQ(GameDataManager::GetHeroHouse(house2->instanceId), house2.get());
    EXPECT_EQ(GameDataManager::GetHeroHouse(townHall->instanceId), nullptr);

    // a record whose template is unknown is no town hall
    GameDataManager::buildings().erase(GameDataManager::buildings().begin() + 1);
    auto stray = std::make_shared<StructureData>();
    stray->id = 424242;
    GameDataManager::buildings().push_back(stray);
    EXPECT_FALSE(GameDataManager::HadTownHall());
}

TEST_F(GameDataManagerTest, AddingABuildingReplacesItsRecordOrAppendsItAndSaves) {
    NewPlayer();
    auto depot = Build(100225);
    auto bank = Build(100249);
    ASSERT_TRUE(SaveExists());
    // Building has already saved the city. Deleting that file makes the later check prove that
    // AddBuilding itself saved.
    RemoveSave();
    // The copy keeps the instance id of the depot, which is how AddBuilding knows which record to
    // replace.
    auto moved = std::make_shared<StructureData>(*depot);
    moved->mapX = 70;
    GameDataManager::AddBuilding(moved);
    ASSERT_EQ(GameDataManager::buildings().size(), 2u);
    EXPECT_EQ(GameDataManager::buildings()[0], moved);  // in place
    EXPECT_EQ(GameDataManager::buildings()[1], bank);
    EXPECT_TRUE(SaveExists());
    EXPECT_NE(SaveText().find(R"("mapX":70,)"), std::string::npos);
}

TEST_F(GameDataManagerTest, ARoadTileOnTheMapOpensItsCellWhenRegistered) {
    NewPlayer();
    // Cells are addressed as [x][y], 10 by 8 here; 1 is closed and 0 is open to the path search.
    GameDataManager::Grid().Reset(10, 8);
    auto onMap = std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(3, 5, 0, "road_0000"));
    // The record needs its tile object before it is registered, since only a record with a tile
    // opens its cell.
    onMap->SetRoadNode(engine::GameObject::Create(onMap->roadName)->AddComponent<RoadNode>());
    GameDataManager::AddRoadNode(onMap);
    GameDataManager::AddRoadNode(onMap);  // the same record once only
    EXPECT_EQ(GameDataManager::roadList().size(), 1u);
    EXPECT_EQ(GameDataManager::gridArray[3][5], 0);

    // a record without its tile, and a tile off the grid, leave the grid alone
    auto noTile = std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(4, 5, 0, "road_0000"));
    GameDataManager::AddRoadNode(noTile);
    EXPECT_EQ(GameDataManager::gridArray[4][5], 1);
    // Its x of 12 lies beyond the grid's width of 10, so no cell may be written, yet the record
    // still joins the list.
    auto outside = std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(12, 5, 0, "road_0000"));
    outside->SetRoadNode(engine::GameObject::Create(outside->roadName)->AddComponent<RoadNode>());
    GameDataManager::AddRoadNode(outside);
    EXPECT_EQ(GameDataManager::roadList().size(), 3u);

    // the road tiles count for prosperity by their level
    std::vector<int32_t> price = GameConfig::roadPrice;  // gold, prosperity per level
    EXPECT_EQ(GameDataManager::ProsperityValue(), 3 * price[1]);
    noTile->level = 2;
    // Prices come in pairs, so level 2 reads price[5], the second value of the third pair, while
    // the two untouched records stay at price[1]. Records without a tile or off the grid count as
    // well.
    EXPECT_EQ(GameDataManager::ProsperityValue(), 2 * price[1] + price[5]);

    testsupport::LogCapture log;
    GameDataManager::CheckAllRoadsState();
    // Only the record without a tile object is reported; the one off the grid has a tile and
    // passes.
    EXPECT_EQ(log.Count("has no tile on the map"), 1);
}

TEST_F(GameDataManagerTest, TheLocalSaveStampsTheClockAndWritesBothHalves) {
    PlayerData& player = NewPlayer();
    auto bank = Build(100249);
    // Moved a minute on, so the stamps checked below can only come from this save and not from the
    // one made while building.
    PlayerDataHooks::HoldClock(kClock + 60);
    GameDataManager::SavePlayerData();
    std::string save = SaveText();  // written as the frame ends
    EXPECT_EQ(player.lastSaveTime, kClock + 60);
    EXPECT_EQ(bank->LogoutTime, kClock + 60);
    // The save is the city and the player joined by a bar. A bar may also occur inside a quoted
    // text, so only one outside strings separates the halves.
    size_t bar = engine::JsonText::FindOutsideStrings(save, '|');
    ASSERT_NE(bar, std::string::npos);
    EXPECT_EQ(save.substr(0, bar), GameDataManager::GetStructuresJson());
    EXPECT_EQ(save.substr(bar + 1), engine::RecordJson::Write(player));
    EXPECT_EQ(GameDataManager::bag(), &player.bag);
}

TEST_F(GameDataManagerTest, TheWarehouseLimitIsTheStockOfAllWarehouses) {
    NewPlayer();
    EXPECT_EQ(GameDataManager::GetWareHouseLimitCout(), 0);
    Build(100225);
    auto second = Build(100225);
    second->State_Animation = StructureData::STATE_ANIM_CREATING;  // under construction counts too
    // Two warehouses of one template give 200, so each adds 100, whether finished or not.
    EXPECT_EQ(GameDataManager::GetWareHouseLimitCout(), 200);
}

}  // namespace
