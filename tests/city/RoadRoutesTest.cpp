// The road cells around a building by its footprint, the shortest road
// between two buildings, the warehouse the roads reach first, and the stop
// sign a producer shows while no road reaches one.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "city/Build_productionStates.h"
#include "city/RoadTestSupport.h"
#include "core/EventCenter.h"

using engine::Vector3Int;

namespace {

class RoadRoutesTest : public testsupport::RoadTest {
protected:
    static constexpr int32_t kDecoration = 100299;  // one tile

    // A building whose footprint counts `tiles` markers, its own cells left free, so that
    // roads can stand on every candidate.
    static Structure* Footprint(int tiles, int x, int y, int direction = 0) {
        Structure* s = Building(tiles == 1 ? kDecoration : kFarm, x, y, direction);
        if (!s) return nullptr;
        s->ClearGridFlag();
        s->okHints.resize(static_cast<size_t>(tiles));
        return s;
    }
    static void RoadsOn(const std::vector<Vector3Int>& cells) {
        for (const Vector3Int& c : cells) Registered(c.x, c.y);
    }
};

TEST_F(RoadRoutesTest, TheRoadCellsAroundABuildingFollowItsFootprintsTable) {
    struct Case {
        const char* what;
        int tiles, direction;
        std::vector<Vector3Int> footprint;  // anchored at (6, 6)
        std::vector<Vector3Int> cells;      // around it, in the table's order
    };
    const std::vector<Vector3Int> square = {{6, 5}, {7, 5}, {6, 6}, {7, 6}};
    const std::vector<Case> cases = {
        {"one tile", 1, 0, {{6, 6}}, {{6, 5}, {7, 6}, {6, 7}, {5, 6}}},
        {"two tiles along x", 2, 0, {{6, 6}, {7, 6}}, {{6, 5}, {7, 5}, {8, 6}, {6, 7}, {7, 7}, {5, 6}}},
        {"two tiles along y", 2, 1, {{6, 6}, {6, 5}}, {{6, 4}, {7, 5}, {7, 6}, {6, 7}, {5, 6}, {5, 5}}},
        {"four tiles", 4, 0, square, {{6, 4}, {7, 4}, {8, 5}, {8, 6}, {6, 7}, {7, 7}, {5, 5}, {5, 6}}},
        {"three tiles", 3, 0, square, {}},
        {"nine tiles", 9, 0, square, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedGame::Forget();
        ASSERT_TRUE(BuildMap(SmallMap(kRows, kColumns, 5)));
        GameMain::player = std::make_unique<PlayerData>();
        Structure* b = Footprint(c.tiles, 6, 6, c.direction);
        ASSERT_NE(b, nullptr);
        // Roads everywhere around, up to three cells away.
        for (int x = 3; x <= 10; ++x)
            for (int y = 2; y <= 9; ++y)
                if (std::find(c.footprint.begin(), c.footprint.end(), Vector3Int(x, y, 0)) ==
                    c.footprint.end())
                    Registered(x, y);
        EXPECT_EQ(GameDataManager::GetRoundRoadsMappos(b->Data().instanceId), c.cells);
    }
}

TEST_F(RoadRoutesTest, OnlyCellsWithARegisteredRoadCount) {
    Structure* b = Footprint(1, 6, 6);
    Registered(6, 7);
    StartDrawing(0);
    control().EditRoadStart({}, {6, 5});  // pending
    EXPECT_EQ(GameDataManager::GetRoundRoadsMappos(b->Data().instanceId), (std::vector<Vector3Int>{{6, 7}}));
    EXPECT_TRUE(GameDataManager::GetRoundRoadsMappos(999).empty());
}

TEST_F(RoadRoutesTest, OfEqualRoadsTheOneSearchedLastIsTaken) {
    // Two rows of road join the two buildings, each as long as the other.
    Structure* a = Footprint(1, 5, 5);
    Structure* b = Footprint(1, 9, 5);
    RegisteredRow(5, 9, 4);
    RegisteredRow(5, 9, 6);
    std::vector<RoadStep> path =
        GameDataManager::GetShortestRoadNodes(a->Data().instanceId, b->Data().instanceId);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path.front().cell, engine::Vector2Int(5, 6));
    EXPECT_EQ(path.back().cell, engine::Vector2Int(9, 6));
    EXPECT_EQ(path[2].Get(), GameDataManager::GetRoadNode(7, 6));
    // Cut one row: the other is the road.
    GameDataManager::DeleteRoadNode(GameDataManager::GetRoadNode(7, 6));
    path = GameDataManager::GetShortestRoadNodes(a->Data().instanceId, b->Data().instanceId);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path.front().cell, engine::Vector2Int(5, 4));
}

TEST_F(RoadRoutesTest, TheWarehouseTheRoadsReachFirstServesOfEqualOnesTheEarlier) {
    // Warehouse, farm, warehouse along one road at y = 6 (each above the road).
    Structure* west = Building(kWarehouse, 1, 5);
    Structure* farm = Building(kFarm, 6, 5);
    Structure* east = Building(kWarehouse, 11, 5);
    ASSERT_TRUE(west && farm && east);
    const int32_t id = farm->Data().instanceId;
    EXPECT_EQ(GameDataManager::GetShortestPathDepot(id), nullptr);  // no road yet
    RegisteredRow(1, 12, 6);
    EXPECT_EQ(GameDataManager::GetDepots(), (std::vector<Structure*>{west, east}));
    EXPECT_EQ(GameDataManager::GetShortestPathDepot(id), west);  // 5 tiles either way
    GameDataManager::DeleteRoadNode(GameDataManager::GetRoadNode(3, 6));
    EXPECT_EQ(GameDataManager::GetShortestPathDepot(id), east);
    // A nearer warehouse the roads do not reach is never taken.
    Structure* near = Building(kWarehouse, 5, 9);  // its road cells (5, 7) and (6, 7) stay bare
    ASSERT_NE(near, nullptr);
    EXPECT_LT(GameDataManager::StructureDistance(farm, near), GameDataManager::StructureDistance(farm, east));
    EXPECT_EQ(GameDataManager::GetNearestDepot(farm), near);
    EXPECT_EQ(GameDataManager::GetShortestPathDepot(id), east);
}

TEST_F(RoadRoutesTest, AProducerShowsItsStopSignWhileNoRoadReachesAWarehouse) {
    Structure* depot = Building(kWarehouse, 1, 5);
    Structure* farm = Building(kFarm, 6, 5);
    ASSERT_TRUE(depot && farm);
    farm->RefreshProduceState(true);
    Build_productionStates* bubble = farm->ui_ProductionStates.Get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->gameObject()->name(),
              "build_productionStates_" + std::to_string(farm->Data().instanceId));
    EXPECT_EQ(bubble->ShownElement(), 0);
    EXPECT_GT(bubble->gameObject()->position().x, -900);

    // A road confirmed between them: a second later the sign goes out of sight.
    RegisteredRow(1, 7, 6);
    EventCenter::Broadcast<bool>(EventCenter::EventType::RoadChange, false);
    EXPECT_EQ(bubble->gameObject()->position(), engine::Vector3(-999, -999, 0));
    // A warehouse does not show it at all.
    depot->RefreshProduceState(true);
    EXPECT_EQ(depot->ui_ProductionStates.Get(), nullptr);
}

// The warehouse search as a search per pair of cells, the long way round.
Structure* PairwiseShortestPathDepot(int32_t insId) {
    const std::vector<Vector3Int> from = GameDataManager::GetRoundRoadsMappos(insId);
    std::vector<Structure*> depots = GameDataManager::GetDepots();
    std::vector<RoadStep> path;
    for (size_t i = depots.size(); i-- > 0;) {
        bool reached = false;
        for (const Vector3Int& s : from)
            for (const Vector3Int& t : GameDataManager::GetRoundRoadsMappos(depots[i]->Data().instanceId))
                reached =
                    reached || GameDataManager::SearchRoads({s.x, s.y}, {t.x, t.y}, path) == AStar::FINDED;
        if (!reached) depots.erase(depots.begin() + static_cast<std::ptrdiff_t>(i));
    }
    Structure* choice = nullptr;
    std::vector<RoadStep> best;
    for (size_t i = depots.size(); i-- > 0;) {
        std::vector<RoadStep> p = GameDataManager::GetShortestRoadNodes(insId, depots[i]->Data().instanceId);
        if (!choice || best.empty() || best.size() >= p.size()) {
            choice = depots[i];
            best = std::move(p);
        }
    }
    return choice;
}

TEST_F(RoadRoutesTest, TheWarehouseFoundInOneWalkIsTheOneASearchPerPairFinds) {
    std::mt19937 random(77);
    int reached = 0, checked = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        LoadedGame::Forget();
        ASSERT_TRUE(BuildMap(SmallMap(kRows, kColumns, 5)));
        GameMain::player = std::make_unique<PlayerData>();
        // Buildings wherever their 2 x 2 fits, every third a warehouse; then roads on half the rest.
        std::vector<Structure*> built;
        for (int tries = 0; tries < 60 && built.size() < 9; ++tries) {
            const int x = static_cast<int>(random() % (kRows - 1)),
                      y = 1 + static_cast<int>(random() % (kColumns - 1));
            bool free = true;
            for (int dx = 0; dx < 2; ++dx)
                for (int dy = 0; dy < 2; ++dy)
                    free = free && map().CanBuild({static_cast<float>(x + dx), static_cast<float>(y - dy)});
            if (!free) continue;
            built.push_back(Building(built.size() % 3 == 0 ? kWarehouse : kFarm, x, y));
        }
        for (int x = 0; x < kRows; ++x)
            for (int y = 0; y < kColumns; ++y)
                if (random() % 100 < 55 && map().CanBuild({static_cast<float>(x), static_cast<float>(y)}))
                    Registered(x, y);
        for (Structure* b : built) {
            Structure* expected = PairwiseShortestPathDepot(b->Data().instanceId);
            EXPECT_EQ(GameDataManager::GetShortestPathDepot(b->Data().instanceId), expected);
            reached += expected ? 1 : 0;
            ++checked;
        }
    }
    EXPECT_GT(reached, checked / 4);  // the cities were joined up often enough to tell
    EXPECT_LT(reached, checked);
}

TEST_F(RoadRoutesTest, ASearchOverTheCitysRoadsGivesEachCellsTileAndMarksThePath) {
    RegisteredRow(2, 6, 5);
    std::vector<RoadStep> path;
    ASSERT_EQ(GameDataManager::SearchRoads({2, 5}, {6, 5}, path), AStar::FINDED);
    ASSERT_EQ(path.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(path[static_cast<size_t>(i)].cell, engine::Vector2Int(2 + i, 5));
        EXPECT_EQ(path[static_cast<size_t>(i)].Get(), GameDataManager::GetRoadNode(2 + i, 5));
        EXPECT_NE(path[static_cast<size_t>(i)].Get(), nullptr);
        EXPECT_EQ(GameDataManager::gridArray[static_cast<size_t>(2 + i)][5], -1);
    }
    ASSERT_EQ(GameDataManager::SearchRoads({6, 5}, {2, 5}, path), AStar::FINDED);
    EXPECT_EQ(path.size(), 5u);
    // A pending tile is no road to walk; a cut road is none either.
    StartDrawing(0);
    control().EditRoadStart({}, {7, 5});
    EXPECT_EQ(GameDataManager::SearchRoads({2, 5}, {7, 5}, path), AStar::ERROR);
    GameDataManager::DeleteRoadNode(GameDataManager::GetRoadNode(4, 5));
    EXPECT_EQ(GameDataManager::SearchRoads({2, 5}, {6, 5}, path), AStar::NOPATH);
    EXPECT_TRUE(path.empty());
}

TEST_F(RoadRoutesTest, TheFirstRecordOfACellNamesItsTileAndTheGridAnswersOutsideWith255) {
    RoadNode* first = Registered(3, 4);
    // A second record on the same cell (only a list changed by hand holds one): the first wins,
    // also once records around it come and go.
    auto second = std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(3, 4, 2, "roadstart3"));
    GameDataManager::roadList().push_back(second);
    EXPECT_EQ(GameDataManager::GetRoadNode(3, 4), first);
    EXPECT_EQ(GameDataManager::GetRoadNode(engine::Vector2{3.9f, 4.2f}), first);
    EXPECT_EQ(GameDataManager::GetRoadNode(Vector3Int{3, 4, 0}), first);
    Registered(5, 5);
    GameDataManager::DeleteRoadNode(GameDataManager::GetRoadNode(5, 5));
    EXPECT_EQ(GameDataManager::GetRoadNode(3, 4), first);
    EXPECT_EQ(GameDataManager::GetRoadNode(5, 5), nullptr);
    EXPECT_EQ(GameDataManager::GetRoadNode(engine::Vector2{-0.5f, 2}), nullptr);

    struct Case {
        int x, z, status;
    };
    for (Case c : {Case{-1, 0, 255}, Case{0, -1, 255}, Case{kRows, 0, 255}, Case{0, kColumns, 255},
                   Case{3, 4, 0}, Case{8, 8, 1}})
        EXPECT_EQ(GameDataManager::GetGRIDStatus(c.x, c.z), c.status) << c.x << "," << c.z;
    EXPECT_EQ(GameDataManager::GetGRIDStatus(engine::Vector3{3.5f, 99, 4.5f}), 0);
    EXPECT_TRUE(GameDataManager::SetGRIDStatus(3, 4, 1));
    EXPECT_EQ(GameDataManager::GetGRIDStatus(3, 4), 1);
    EXPECT_TRUE(GameDataManager::SetGRIDStatus(3, 4, 0));
    EXPECT_EQ(GameDataManager::GetGRIDStatus(3, 4), 0);
    EXPECT_FALSE(GameDataManager::SetGRIDStatus(8, 8, 0));  // no road stands there to open
    EXPECT_FALSE(GameDataManager::SetGRIDStatus(-1, 0, 1));
}

}  // namespace
