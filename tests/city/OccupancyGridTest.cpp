// The one occupancy grid: buildings and roads placed and removed through its
// operations, the map manager's and the path search's views agreeing after
// every step, and the map layer told of each changed cell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/CityMapTestSupport.h"
#include "city/OccupancyGrid.h"
#include "city/RoadNode.h"
#include "city/RoadNodeSerialize.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/LoadedGame.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"

using engine::Vector2;
using engine::Vector3Int;

namespace {

// What a cell can hold, as Flag returns it. Free is a bare 0; the others come from the game's tile
// flags.
constexpr int32_t kFree = 0;
constexpr int32_t kRoad = EnumValue(GameConfig::TileFlag::MAPFLAG_ROAD);
constexpr int32_t kHouse = EnumValue(GameConfig::TileFlag::MAPFLAG_HOUSE);
constexpr int32_t kBlocked = EnumValue(GameConfig::TileFlag::MAPFLAG_COLLIDER);
constexpr int32_t kDoorR = EnumValue(GameConfig::TileFlag::MAPFLAG_DOORRIGHT);

class OccupancyGridTest : public testsupport::CityMapTest {
protected:
    // The grid belongs to the loaded game, so the game is forgotten before the base class cleans
    // up, and the next test starts without these cells.
    void TearDown() override {
        LoadedGame::Forget();
        CityMapTest::TearDown();
    }
    static MapBuildingManager& map() { return MapBuildingManager::Instance(); }
    // Looked up at each call, so that no test keeps a reference to a grid across Forget.
    static OccupancyGrid& grid() { return LoadedGame::Current().grid; }

    // Every view of every cell, and one cell beyond each edge, reads the grid.
    static void ExpectViewsAgree(const std::string& step) {
        const OccupancyGrid& g = grid();
        // The sizes are asserted first because the loop below indexes both arrays directly. A
        // failed assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(map().mapTileFlag.size(), static_cast<size_t>(g.rows())) << step;
        ASSERT_EQ(GameDataManager::gridArray.size(), static_cast<size_t>(g.rows())) << step;
        ASSERT_EQ(map().rowCount(), g.rows()) << step;
        ASSERT_EQ(map().columnCount(), g.columns()) << step;
        // x counts rows and y columns. On the 8 by 6 map x runs from -1 to 8 and y from -1 to 6,
        // so the ring just outside is read too.
        for (int32_t x = -1; x <= g.rows(); ++x)
            for (int32_t y = -1; y <= g.columns(); ++y) {
                const Vector2 pos{static_cast<float>(x), static_cast<float>(y)};
                const int32_t flag = g.Flag(x, y);
                const std::string at = step + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                EXPECT_EQ(map().GetMapGridFlag(pos), flag) << at;
                // Building is allowed exactly on free cells inside the grid.
                EXPECT_EQ(map().CanBuild(pos), g.InGrid(x, y) && flag == kFree) << at;
                // Only a registered road lets the path search through.
                if (g.Path(x, y) != OccupancyGrid::kPathBlocked) {
                    // This holds one way only: a road tile that is laid but not yet registered has
                    // the road flag and a blocked path.
                    EXPECT_EQ(flag, kRoad) << at;
                }
                // The arrays have no cells outside the grid, unlike the calls above, which must
                // answer for such positions.
                if (!g.InGrid(x, y)) continue;
                EXPECT_EQ(map().mapTileFlag[x][y], flag) << at;
                EXPECT_EQ(GameDataManager::gridArray[x][y], g.Path(x, y)) << at;
            }
    }
};

TEST_F(OccupancyGridTest, BuildingsAndRoadsPlacedAndRemovedKeepEveryViewInStep) {
    // The blocked cell is the last one, row 7 and column 5.
    MapData m = SmallMap(8, 6);
    (*m.colliders)[7][5] = 1;
    ASSERT_TRUE(BuildMap(m));
    grid().CloseAllPaths();  // as the login does

    // A 2 x 2 house anchored at (2, 3), its door on the anchor.
    const std::vector<Vector3Int> footprint = {
        {2, 3, kDoorR}, {3, 3, kHouse}, {2, 2, kHouse}, {3, 2, kHouse}};
    std::vector<std::shared_ptr<RoadNodeSerialize>> roads;
    // Creating the node sets the cell's road flag but leaves its path closed. The records are kept
    // in roads so that a later step can register them.
    auto layRoad = [&](int32_t x, int32_t y) {
        auto road = std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(x, y, 0, "road_0000"));
        road->resourceName = map().GetRoadSpriteName(0, "1010");
        ASSERT_NE(road->InitRoadNode(), nullptr);
        roads.push_back(road);
    };

    // In expect, z is the flag the cell must hold, and the number beside it is the path value: 1
    // closed, 0 open, -1 marked by a search.
    struct Step {
        std::string what;
        std::function<void()> run;
        std::vector<std::pair<Vector3Int, int32_t>> expect;  // (x, y, flag), path value
    };
    // The steps build on each other, so their order matters. Cell (1, 3) shows it: laid it is road
    // with path 1, registered 0, marked -1, still -1 when road is laid again, and 1 once a house
    // covers it.
    const std::vector<Step> steps = {
        {"the map as loaded", [] {}, {{{7, 5, kBlocked}, 1}, {{2, 3, kFree}, 1}}},
        {"a house placed",
         [&] { map().SetBuildingGridFlag(footprint); },
         {{{2, 3, kDoorR}, 1}, {{3, 3, kHouse}, 1}, {{2, 2, kHouse}, 1}, {{3, 2, kHouse}, 1}}},
        {"two road tiles laid, not yet registered",
         [&] {
             layRoad(1, 3);
             layRoad(0, 3);
         },
         {{{1, 3, kRoad}, 1}, {{0, 3, kRoad}, 1}}},
        {"the roads registered",
         [&] {
             // Registering is what opens the path, from 1 to 0.
             for (const auto& road : roads) GameDataManager::AddRoadNode(road);
         },
         {{{1, 3, kRoad}, 0}, {{0, 3, kRoad}, 0}}},
        {"a path search went over one",
         [&] {
             grid().MarkPath(1, 3);
             grid().MarkPath(4, 4);  // a closed cell stays closed
         },
         {{{1, 3, kRoad}, -1}, {{4, 4, kFree}, 1}}},
        {"road laid again over a registered tile stays open",
         [&] {
             map().SetMapGridFlag({1, 3}, kRoad);
         },
         {{{1, 3, kRoad}, -1}}},
        {"one road removed",
         [&] {
             // Removing a road touches both values, the path and then the flag. The neighbour at
             // (1, 3) must keep its flag and its mark.
             grid().CloseRoad(0, 3);
             map().SetMapGridFlag({0, 3}, kFree);
         },
         {{{0, 3, kFree}, 1}, {{1, 3, kRoad}, -1}}},
        {"the house picked up",
         [&] { map().SetBuildingGridFlag(footprint, kFree); },
         {{{2, 3, kFree}, 1}, {{3, 2, kFree}, 1}}},
        {"a house placed over the remaining road closes it",
         [&] {
             // No CloseRoad here: placing the house must close the path by itself.
             map().SetBuildingGridFlag({Vector3Int{1, 3, kHouse}});
         },
         {{{1, 3, kHouse}, 1}}},
        {"a footprint half outside the map writes only its inside",
         [&] {
             // Rows end at 7 and columns begin at 0, so only (7, 0) is inside. The two other cells
             // are skipped without stopping the first from being written.
             map().SetBuildingGridFlag({Vector3Int{7, 0, kHouse}, {8, 0, kHouse}, {7, -1, kHouse}});
         },
         {{{7, 0, kHouse}, 1}}},
    };
    for (const Step& step : steps) {
        step.run();
        for (const auto& [cell, path] : step.expect) {
            EXPECT_EQ(grid().Flag(cell.x, cell.y), cell.z)
                << step.what << " (" << cell.x << ", " << cell.y << ")";
            EXPECT_EQ(grid().Path(cell.x, cell.y), path)
                << step.what << " (" << cell.x << ", " << cell.y << ")";
        }
        // Sweeping the whole grid after each step ties a view that has fallen behind to the step
        // that caused it.
        ExpectViewsAgree(step.what);
    }
}

TEST_F(OccupancyGridTest, TheMapLayerHearsOfEveryCellWhoseContentChanged) {
    // A grid of its own, not the loaded game's, so the listener hears nothing but the calls below.
    OccupancyGrid g;
    std::vector<std::pair<int32_t, int32_t>> changed;
    int resets = 0;
    // The first callback is told of a single cell, the second of a reset. The id is needed to stop
    // listening.
    const int32_t id =
        g.Listen({[&](int32_t x, int32_t y) { changed.emplace_back(x, y); }, [&] { ++resets; }});
    // Resetting is announced once as a whole; no cell is reported for it.
    g.Reset(4, 3);
    EXPECT_EQ(resets, 1);

    g.Occupy({Vector3Int{1, 1, kHouse}, {1, 2, kDoorR}});
    g.LayRoad(0, 0);
    g.OpenRoad(0, 0);        // registration: nothing to draw
    g.MarkPath(0, 0);        // nor a path mark
    g.Occupy(1, 1, kHouse);  // the same content again
    g.Free(3, 2);            // already free
    g.Occupy(9, 9, kHouse);  // outside
    EXPECT_FALSE(g.Free(-1, 0));
    // This cell does hold a house, so freeing it is a change and (1, 1) is reported a second time.
    g.Free(1, 1);
    // Four reports, in the order of the calls: two from the list of cells, one from the road, one
    // from the freed house.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 1}, {1, 2}, {0, 0}, {1, 1}};
    EXPECT_EQ(changed, expected);

    g.StopListening(id);
    // With the listener gone, neither this write nor the clearing may reach it, so both counts
    // stay as they were.
    g.Occupy(2, 2, kBlocked);
    g.Clear();
    EXPECT_EQ(changed.size(), expected.size());
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(g.empty());
    EXPECT_EQ(g.Flag(0, 0), kBlocked);  // no cells: everything reads as blocked
    EXPECT_EQ(g.Path(0, 0), OccupancyGrid::kPathBlocked);
}

TEST_F(OccupancyGridTest, AForgottenGameLeavesNoCellBehind) {
    ASSERT_TRUE(BuildMap(SmallMap(5, 5)));
    // Something is written to the flags and to the paths, so that forgetting has both to drop.
    map().SetBuildingGridFlag({Vector3Int{2, 2, kHouse}});
    grid().OpenRoad(1, 1);
    LoadedGame::Forget();
    EXPECT_TRUE(grid().empty());
    // The views must be emptied along with the grid, or they would still show rows of the game
    // that is gone.
    EXPECT_TRUE(map().mapTileFlag.empty());
    EXPECT_TRUE(GameDataManager::gridArray.empty());
    // Without a grid, a cell counts as outside the map and not as free.
    EXPECT_FALSE(map().CanBuild({2, 2}));
}

}  // namespace
