// The walker on the roads: where it is put, which tiles it picks, how it
// faces, the still frame of each arrival, a road removed under its feet, and
// the house that sends it out.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "city/NpcModels.h"
#include "city/NpcPathFinding.h"
#include "city/RoadTestSupport.h"
#include "core/ResourcesManager.h"

using engine::Vector2Int;
using engine::Vector3;
using Dir = NpcPathFinding::NpcDir;
using AiState = NpcPathFinding::AiState;

namespace {

class NpcPathFindingTest : public testsupport::RoadTest {
protected:
    NpcPathFinding* Walker(const std::string& model = "npc_worker_01") {
        engine::GameObject* obj = ResourcesManager::SpawnNpcModel(model);
        return obj ? obj->GetComponent<NpcPathFinding>() : nullptr;
    }
    // Where the walker stands, relative to the map root.
    static Vector3 Local(const NpcPathFinding& npc) {
        return npc.gameObject()->position() - map().MapPosition();
    }
    static bool At(const NpcPathFinding& npc, Vector2Int cell) {
        const Vector3 tile = map().GetWroldLocalPosByMapXY(cell.x, cell.y);
        const Vector3 here = Local(npc);
        return std::fabs(here.x - tile.x) < 1e-4f && std::fabs(here.y - tile.y) < 1e-4f;
    }
    // A walker standing on `from` with a path to `to` to walk.
    static void SendAlong(NpcPathFinding& npc, Vector2Int from, Vector2Int to) {
        npc.gameObject()->SetPosition(map().GetWorldPosCenterByMapXY({from.x, from.y, 0}));
        ASSERT_EQ(GameDataManager::SearchRoads(from, to, npc.roadList), AStar::FINDED);
        npc.newPath = true;
        npc.SetHeroAiState(AiState::PathFinding);
    }
};

TEST_F(NpcPathFindingTest, OnTheCitysOnlyRoadTileTheWalkerStandsForGood) {
    Registered(5, 5);
    NpcPathFinding* npc = Walker();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->aiState, AiState::FindStartNode);
    Frames(1);
    EXPECT_TRUE(At(*npc, {5, 5}));
    EXPECT_EQ(npc->gameObject()->parent(), map().GetMapParent());
    EXPECT_FLOAT_EQ(npc->gameObject()->localScale().x, NpcPathFinding::kScale);
    EXPECT_EQ(npc->model->sortingOrder(), NpcPathFinding::kSortingOrder);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        ASSERT_TRUE(At(*npc, {5, 5})) << i;
        ASSERT_EQ(npc->model->currentAnimation(), "npc_1_stand_front") << i;
    }
}

TEST_F(NpcPathFindingTest, WithTwoRoadRecordsOnlyTheFirstIsEverPicked) {
    Registered(3, 3);
    Registered(9, 9);
    std::set<RoadNode*> picked;
    for (int i = 0; i < 200; ++i) picked.insert(NpcPathFinding::FindStandRoadNode());
    EXPECT_EQ(picked, std::set<RoadNode*>{GameDataManager::GetRoadNode(3, 3)});
    NpcPathFinding* npc = Walker();
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_TRUE(At(*npc, {3, 3})) << i;
        if (npc->aiState == AiState::CheckTargetValid || npc->aiState == AiState::PathFinding) {
            ASSERT_EQ(npc->targetMapPos, engine::Vector3Int(3, 3, 0));
        }
    }
    // No road at all: the walker waits unplaced.
    LoadedGame::Forget();
    EXPECT_EQ(NpcPathFinding::FindStandRoadNode(), nullptr);
}

TEST_F(NpcPathFindingTest, TheWalkerFacesByTheDirectionOfEachStep) {
    RegisteredRow(2, 6, 5);
    Registered(4, 6);
    Registered(4, 4);
    struct Case {
        Vector2Int from, to;
        Dir dir;
        const char* animation;
        bool mirrored;
    };
    const Case cases[] = {
        {{2, 5}, {3, 5}, Dir::RightUp, "npc_1_walk_back", true},      // +x: up the screen, to the right
        {{3, 5}, {2, 5}, Dir::LeftDown, "npc_1_walk_front", true},    // -x
        {{4, 5}, {4, 6}, Dir::RightDown, "npc_1_walk_front", false},  // +y
        {{4, 5}, {4, 4}, Dir::LeftUp, "npc_1_walk_back", false},      // -y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " " + std::to_string(static_cast<int>(c.dir)));
        NpcPathFinding* npc = Walker();
        npc->SetEnabled(false);  // stepped by hand
        SendAlong(*npc, c.from, c.to);
        npc->PathMovement();  // standing on the first cell: this frame only turns
        EXPECT_EQ(npc->curDir, c.dir);
        EXPECT_EQ(npc->model->currentAnimation(), c.animation);
        EXPECT_EQ(npc->IsMirrored(), c.mirrored);
        engine::GameObject::Destroy(npc->gameObject());
    }
}

TEST_F(NpcPathFindingTest, ReachingATileCostsOneFrameWithoutMovingAndThePathsEndPicksAnotherTarget) {
    RegisteredRow(2, 4, 5);
    NpcPathFinding* npc = Walker();
    SendAlong(*npc, {2, 5}, {4, 5});
    const Vector3 start = Local(*npc);
    Frames(1);  // at the first cell already: turns only
    EXPECT_EQ(Local(*npc), start);
    EXPECT_EQ(npc->curDir, Dir::RightUp);
    int moving = 0;
    while (!At(*npc, {3, 5}) && moving < 1000) {
        Frames(1);
        ++moving;
    }
    ASSERT_TRUE(At(*npc, {3, 5}));
    EXPECT_GT(moving, 100);  // two scene units at one a second
    const Vector3 arrived = Local(*npc);
    Frames(1);  // the still frame of the arrival
    EXPECT_EQ(Local(*npc), arrived);
    EXPECT_EQ(npc->roadList.size(), 1u);  // (3, 5) dropped, (4, 5) to go
    Frames(1);
    EXPECT_NE(Local(*npc), arrived);
    for (int i = 0; i < 1000 && npc->newPath; ++i) Frames(1);
    EXPECT_TRUE(At(*npc, {4, 5}));
    EXPECT_EQ(npc->aiState, AiState::FindTargetRoadNode);
    EXPECT_EQ(npc->curDir, Dir::RightUp);  // it keeps its last facing
    EXPECT_EQ(npc->model->currentAnimation(), "npc_1_walk_back");
}

TEST_F(NpcPathFindingTest, ATileRemovedOnTheWayIsWalkedOverByItsCell) {
    RegisteredRow(2, 7, 5);
    NpcPathFinding* npc = Walker();
    SendAlong(*npc, {2, 5}, {7, 5});
    Frames(5);
    // The middle of the road goes, and one tile of it is laid anew on the same cell.
    GameDataManager::DeleteRoadNode(GameDataManager::GetRoadNode(4, 5));
    GameDataManager::DeleteRoadNode(GameDataManager::GetRoadNode(5, 5));
    Frames(1);
    Registered(5, 5);
    bool crossedTheGap = false;
    for (int i = 0; i < 60 * 12 && !(npc->aiState != AiState::PathFinding && At(*npc, {7, 5})); ++i) {
        Frames(1);
        if (At(*npc, {4, 5})) crossedTheGap = true;
    }
    EXPECT_TRUE(crossedTheGap);
    EXPECT_TRUE(At(*npc, {7, 5}));
}

TEST_F(NpcPathFindingTest, AHouseOnScreenSendsOutTheCitysOneWalker) {
    Registered(3, 9);
    Structure* cottage = Building(kCottage, 5, 8);
    ASSERT_NE(cottage, nullptr);
    ASSERT_TRUE(cottage->IsInScreen());
    cottage->CheckNpcs();
    ASSERT_EQ(GameDataManager::npcs().size(), 1u);
    NpcPathFinding* npc = GameDataManager::npcs()[0].Get();
    ASSERT_NE(npc, nullptr);
    const auto& group = GameConfig::npcResNames[0];  // the cottage is level 1
    EXPECT_NE(std::find(group.begin(), group.end(), npc->gameObject()->name()), group.end());
    cottage->CheckNpcs();
    Building(kCottage, 9, 8)->CheckNpcs();
    EXPECT_EQ(GameDataManager::npcs().size(), 1u);

    // A farm is no house; a house off screen sends nobody.
    LoadedGame::Forget();
    ASSERT_TRUE(BuildMap(SmallMap(kRows, kColumns, 5)));
    GameMain::player = std::make_unique<PlayerData>();
    Building(kFarm, 5, 8)->CheckNpcs();
    Structure* away = Building(kCottage, 9, 8);
    away->gameObject()->SetPosition({5000, 5000, 0});
    away->CheckNpcs();
    EXPECT_TRUE(GameDataManager::npcs().empty());
}

TEST_F(NpcPathFindingTest, EveryWalkerNameOfTheContentHasAModel) {
    for (const auto& group : GameConfig::npcResNames)
        for (const std::string& name : group) {
            EXPECT_TRUE(NpcModels::Has(name)) << name;
            engine::GameObject* obj = ResourcesManager::SpawnNpcModel(name);
            ASSERT_NE(obj, nullptr) << name;
            auto* npc = obj->GetComponent<NpcPathFinding>();
            ASSERT_NE(npc, nullptr) << name;
            for (const std::string& animation : npc->animNames)
                EXPECT_TRUE(npc->model->HasAnimation(animation));
            engine::GameObject::Destroy(obj);
        }
}

}  // namespace
