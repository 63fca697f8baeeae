// The shipped starting city on the shipped map: every starting building
// stands on free, open cells of its own with a starting road among the road
// cells around it, every producer reaches the warehouse, and every walker name the houses use has its model.
#include <gtest/gtest.h>

#include <string>

#include "city/MapData.h"
#include "city/NpcModels.h"
#include "city/RoadTestSupport.h"

namespace {

// Both tests start from the RoadTest fixture, whose SetUp loads the content, the configuration and
// a small 16 x 12 map. The first test swaps that map and player for its own; the second reads the
// loaded configuration alone.
class StartingCityTest : public testsupport::RoadTest {};

TEST_F(StartingCityTest, EveryStartingBuildingStandsFreeWithAStartingRoadBesideIt) {
    LoadedGame::Forget();
    ASSERT_TRUE(BuildContentMap(0));
    GameMain::player = std::make_unique<PlayerData>();
    const auto& roads = GameConfig::initRoads;
    ASSERT_FALSE(roads.empty());
    // The list is flat, x then y, so the loop steps by two and an odd value at the end is skipped.
    // All roads go down before the first building, because each building is later asked for the
    // roads around it.
    for (size_t i = 0; i + 1 < roads.size(); i += 2) {
        SCOPED_TRACE("road " + std::to_string(roads[i]) + "," + std::to_string(roads[i + 1]));
        ASSERT_TRUE(map().CanBuild({static_cast<float>(roads[i]), static_cast<float>(roads[i + 1])}));
        ASSERT_NE(Registered(roads[i], roads[i + 1]), nullptr);
    }
    auto hall = MapData::ParseBuildings(map().initBuildings);
    ASSERT_TRUE(hall);
    std::vector<std::tuple<int32_t, int, int>> starting = {{hall->templateId, hall->x, hall->y}};
    const auto& rest = GameConfig::initStructures;
    // Three numbers make one building: template id, x, y. Entries 3, 4 and 5 are the second one,
    // and an incomplete group at the end is left out.
    for (size_t i = 0; i + 2 < rest.size(); i += 3) starting.emplace_back(rest[i], rest[i + 1], rest[i + 2]);
    ASSERT_GE(starting.size(), 5u);
    for (const auto& [id, x, y] : starting) {
        SCOPED_TRACE("building " + std::to_string(id) + " at " + std::to_string(x) + "," + std::to_string(y));
        const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(id);
        ASSERT_NE(t, nullptr);
        Structure* s = Structure::CreateModel(t->sceneModel);
        ASSERT_NE(s, nullptr);
        s->InitBuildData(id);
        const engine::Vector3 p = map().GetWorldPosByMapXY(x, y);
        s->gameObject()->SetParent(map().GetMapParent());
        s->gameObject()->SetPosition(p);
        s->Data().SetStructureData({static_cast<float>(x), static_cast<float>(y)}, p, s->BuildingName());
        // The cells are checked before UpdateGridFlag enters this building's own footprint in the
        // grid. The buildings handled earlier are already entered, so two that overlap fail here.
        for (const engine::Vector3Int& cell : s->GetGridsMapPosition())
            EXPECT_TRUE(map().CanBuild({static_cast<float>(cell.x), static_cast<float>(cell.y)}))
                << cell.x << "," << cell.y;
        s->UpdateGridFlag();
        GameDataManager::buildings().push_back(s->structureData);
        EXPECT_FALSE(GameDataManager::GetRoundRoadsMappos(s->Data().instanceId).empty());
    }
    // Every starting producer reaches the warehouse; the farm's trip is 6 tiles at 3 s.
    for (const auto& record : GameDataManager::buildings()) {
        // This needs a loop of its own: the warehouse may come later in the list than a producer
        // that has to reach it.
        Structure* s = record->GetStructure();
        if (!s || s->BuildingType() < 1 || s->BuildingType() > 3) continue;
        SCOPED_TRACE("producer " + std::to_string(record->id));
        s->ProcessCarryTimeMax();
        EXPECT_NE(GameDataManager::GetShortestPathDepot(record->instanceId), nullptr);
        EXPECT_GT(s->carryTimeMax, 0);
        if (record->id == 100011) {
            EXPECT_EQ(s->roadnodecount, 6);
            EXPECT_EQ(s->carryTimeMax, 18);
        }
    }
}

TEST_F(StartingCityTest, EveryWalkerNameHasItsModel) {
    ASSERT_FALSE(GameConfig::npcResNames.empty());
    for (const auto& group : GameConfig::npcResNames) {
        // An empty group would pass the loop below without a single check.
        EXPECT_FALSE(group.empty());
        for (const std::string& name : group) EXPECT_TRUE(NpcModels::Has(name)) << name;
    }
}

}  // namespace
