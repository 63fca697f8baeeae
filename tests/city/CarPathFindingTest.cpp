// The decorative car on the roads: it starts at its building, waits for its
// cargo bubble, drives to the warehouse's road and back; a tile taken away
// under it ends the drive. The bubble rises, drops in and goes back to the
// interface pool, which hands its objects out again.
#include <gtest/gtest.h>

#include <string>

#include "army/combat/InstanceManager.h"
#include "city/CarPathFinding.h"
#include "city/RoadTestSupport.h"
#include "city/UICargoBoxScr.h"
#include "core/ResourcesManager.h"
#include "engine/Engine.h"
#include "engine/motion/Skeleton.h"
#include "support/LogCapture.h"

namespace {

using State = CarPathFinding::CarAiState;

class CarPathFindingTest : public testsupport::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        ASSERT_TRUE(ResourcesManager::LoadResources());
        engine::Engine::SetDrawing(false);  // seconds of driving, none of it looked at
    }
    void TearDown() override {
        engine::Engine::SetDrawing(true);
        ResourcesManager::Clear();
        RoadTest::TearDown();
    }
    // A warehouse at (1, 5), a farm at (7, 5) and six road tiles between them on row 6;
    // the farm's car on the map.
    CarPathFinding* CarOnFiveTiles() {
        Structure* depot = Building(kWarehouse, 1, 5);
        farm_ = Building(kFarm, 7, 5);
        if (!depot || !farm_) return nullptr;
        RegisteredRow(2, 7, 6);
        farm_->ProcessCarryTimeMax();
        farm_->CheckCar();
        engine::GameObject* car = farm_->myCar.Get();
        return car ? car->GetComponent<CarPathFinding>() : nullptr;
    }
    // Frames until the car is in the state (at most `limit`); the frames taken, -1 if never.
    int FramesUntil(CarPathFinding* car, State state, int limit = 3000) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (car->aiState == state) return i;
        }
        return -1;
    }
    static engine::Vector3 CellLocal(int x, int y) {
        return MapBuildingManager::Instance().GetWroldLocalPosByMapXY(x, y);
    }
    static float Distance(const CarPathFinding* car, engine::Vector3 local) {
        const engine::Vector3 p =
            car->gameObject()->position() - MapBuildingManager::Instance().MapPosition();
        return std::hypot(p.x - local.x, p.y - local.y);
    }
    static bool ModelShown(const CarPathFinding* car) {
        const engine::Skeleton* m = car->model.Get();
        return m && m->gameObject()->activeSelf();
    }

    Structure* farm_ = nullptr;
};

TEST_F(CarPathFindingTest, TheCarStartsAtItsBuildingWaitsForItsBubbleDrivesToTheWarehouseAndBack) {
    CarPathFinding* car = CarOnFiveTiles();
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(farm_->roadnodecount, 6);
    const std::vector<RoadStep> route = GameDataManager::GetShortestRoadNodes(
        farm_->Data().instanceId, GameDataManager::GetDepots()[0]->Data().instanceId);
    ASSERT_EQ(route.size(), 6u);
    const engine::Vector2Int start = route.front().cell, end = route.back().cell;
    // Placed on the building's road, it waits while its bubble plays.
    ASSERT_GT(FramesUntil(car, State::FindTargetRoadNode, 4), 0);
    EXPECT_TRUE(car->isCargoWati);
    EXPECT_LT(Distance(car, CellLocal(start.x, start.y)), 0.01f);
    EXPECT_EQ(InstanceManager::Instance()->FreeUICount(UICargoBoxScr::UINAME), 0u);
    const int waited = FramesUntil(car, State::PathFindingGo);
    EXPECT_GT(waited, 60);  // about two seconds of bubble
    EXPECT_FALSE(car->isCargoWati);
    EXPECT_EQ(InstanceManager::Instance()->FreeUICount(UICargoBoxScr::UINAME), 1u);
    EXPECT_TRUE(ModelShown(car));
    EXPECT_EQ(car->roadList.size(), 6u);
    // Five tiles on, at the warehouse's road: it waits again, then comes back.
    ASSERT_GT(FramesUntil(car, State::PathEndAndFindStructureRoadNode), 0);
    EXPECT_LT(Distance(car, CellLocal(end.x, end.y)), 0.01f);
    EXPECT_TRUE(car->isCargoWati);
    ASSERT_GT(FramesUntil(car, State::PathFindingComeback), 0);
    ASSERT_GT(FramesUntil(car, State::FindTargetRoadNode), 0);
    EXPECT_LT(Distance(car, CellLocal(start.x, start.y)), 0.01f);
    // Given back, it forgets its building and the pool keeps it.
    farm_->HideMyCar();
    EXPECT_EQ(car->structureInsId, -1);
    EXPECT_EQ(car->aiState, State::FindStartNode);
    EXPECT_FALSE(car->gameObject()->activeSelf());
}

TEST_F(CarPathFindingTest, ARoadTileTakenAwayUnderTheDrivingCarEndsItsDrive) {
    CarPathFinding* car = CarOnFiveTiles();
    ASSERT_NE(car, nullptr);
    ASSERT_GT(FramesUntil(car, State::PathFindingGo), 0);
    RoadNode* middle = GameDataManager::GetRoadNode(4, 6);
    ASSERT_NE(middle, nullptr);
    GameDataManager::DeleteRoadNode(middle);
    ASSERT_GT(FramesUntil(car, State::FindStartNode), 0);
    EXPECT_FALSE(car->newPath);
    EXPECT_FALSE(ModelShown(car));
    // No warehouse reached any more: it keeps trying from the start, hidden.
    Frames(120);
    EXPECT_EQ(car->aiState, State::FindStartNode);
}

TEST_F(CarPathFindingTest, TheBubbleRisesThenDropsInAndGoesBackToThePool) {
    InstanceManager* pools = InstanceManager::Instance();
    engine::GameObject* a = pools->GetUIObj(UICargoBoxScr::UINAME);
    engine::GameObject* b = pools->GetUIObj(UICargoBoxScr::UINAME);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), pools->UINode.Get());
    auto* bubble = a->GetComponent<UICargoBoxScr>();
    ASSERT_NE(bubble, nullptr);
    ASSERT_FALSE(bubble->cargos.empty());
    engine::GameObject* follow = engine::GameObject::Create("follow");
    follow->SetPosition({3, 4, 0});
    bubble->Init(follow, UICargoBoxScr::CargoState::Loop, nullptr);
    EXPECT_FLOAT_EQ(bubble->cargos[0]->localPosition().y, UICargoBoxScr::Cargo_Pos_Limit_Start);
    int frames = 0;
    while (bubble->currCargoState == UICargoBoxScr::CargoState::Loop && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(bubble->currCargoState, UICargoBoxScr::CargoState::Shipment);
    // The last piece starts lowest and rises a unit a second to the top.
    const float lowest =
        UICargoBoxScr::Cargo_Pos_Limit_Start - 0.4f * static_cast<float>(bubble->cargos.size() - 1);
    EXPECT_NEAR(frames, (UICargoBoxScr::Cargo_Pos_Limit - lowest) * 60, 4);
    EXPECT_EQ(a->position().x, 3);
    while (bubble->currCargoState == UICargoBoxScr::CargoState::Shipment && frames < 1200) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(bubble->currCargoState, UICargoBoxScr::CargoState::None);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pools->FreeUICount(UICargoBoxScr::UINAME), 1u);
    // Handed back twice it is listed once; the pool hands it out before making another.
    pools->RecycleUIObj(a);
    EXPECT_EQ(pools->FreeUICount(UICargoBoxScr::UINAME), 1u);
    EXPECT_EQ(pools->GetUIObj(UICargoBoxScr::UINAME), a);
    EXPECT_TRUE(a->activeSelf());
    // A name without a template makes nothing, and says so once.
    testsupport::LogCapture log;
    EXPECT_EQ(pools->GetUIObj("UI_nothing"), nullptr);
    EXPECT_EQ(pools->GetUIObj("UI_nothing"), nullptr);
    EXPECT_EQ(log.Count("UI_nothing"), 1);
}

}  // namespace
