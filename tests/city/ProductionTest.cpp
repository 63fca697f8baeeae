// Production on the building: the tick and its states, buffs and heroes,
// output into the store or the bank, factories waiting for materials, the
// catch-up on the time away; and the delivery car record: trip times, what
// a trip loads, unloads, sells and fetches, and the one decorative car.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "army/HeroData.h"
#include "city/Bank.h"
#include "city/CarPathFinding.h"
#include "city/RoadTestSupport.h"
#include "core/ResourcesManager.h"
#include "data/GameItemTemplate.h"
#include "engine/records/RecordJson.h"
#include "support/LogCapture.h"

namespace {

class ProductionTest : public testsupport::RoadTest {
protected:
    static constexpr int32_t kFoodWorks = 100070;  // a factory: 2 of item 221 from 3 Wheat in 45 s
    static constexpr int32_t kBakery = 100120;     // a shop: item 310 from 2 of 221 in 45 s
    static constexpr int32_t kBank = 100249;
    static constexpr int32_t kWheat = 111;  // the farm's first product: 5 in 30 s
    static constexpr int32_t kFlour = 221;

    static PlayerData& Player() { return *GameMain::player; }
    static int32_t Warehouse(int32_t id) { return Player().wareHouseDepot.GetItemCount(id); }

    // A warehouse at (1, 5) and a building at (x, 5) with a road along row 6 between
    // them, its route computed: a route of x - 1 road tiles.
    Structure* Joined(int32_t templateId, int x) {
        depot_ = Building(kWarehouse, 1, 5);
        Structure* s = Building(templateId, x, 5);
        if (!depot_ || !s) return nullptr;
        RegisteredRow(2, x, 6);
        s->ProcessCarryTimeMax();
        return s;
    }
    // A bank out of the way, empty.
    static StructureData* PlaceBank() {
        Structure* bank = Building(kBank, 12, 10);
        return bank ? &bank->Data() : nullptr;
    }
    // Runs production ticks until the state is reached (at most `limit`); the ticks taken.
    static int TicksUntil(Structure* s, int32_t state, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            s->ProduceStep();
            if (s->Data().produceState == state) return i;
        }
        return -1;
    }
    static void RunBuff(int32_t family, int32_t percent) {
        const int32_t slot = PlayerData::GetProduceBuffSlot(family);
        ASSERT_GE(slot, 0);
        ProduceBuff& buff = Player().produceBuffs[static_cast<size_t>(slot)];
        buff.isRunning = 1;
        buff._speedupRatio = percent;
        buff.SpeedupSeconds = 100000;
    }
    // Steps the car until it leaves the state; the steps taken.
    static int CarStepsIn(Structure* s, int32_t state, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            s->RunCar();
            if (s->Data().car.state != state) return i;
        }
        return -1;
    }

    // A new game on a new map, as SetUp leaves it.
    void Fresh() {
        LoadedGame::Forget();
        ASSERT_TRUE(BuildMap(SmallMap(kRows, kColumns, 5)));
        GameDataManager::Grid().CloseAllPaths();
        GameMain::player = std::make_unique<PlayerData>();
        depot_ = nullptr;
    }

    Structure* depot_ = nullptr;
};

// ---------------------------------------------------------------- the tick

TEST_F(ProductionTest, AThirtySecondCycleOutputsOnThe33rdTickAndRestartsOnThe34th) {
    Structure* farm = Building(kFarm, 6, 5);
    ASSERT_NE(farm, nullptr);
    StructureData& data = farm->Data();
    ASSERT_EQ(data.produceState, Structure::PRODUCESTATE_STOP);
    std::vector<int32_t> stored, states;
    for (int tick = 1; tick <= 34; ++tick) {
        farm->ProduceStep();
        stored.push_back(data.depot.GetItemCount(kWheat));
        states.push_back(data.produceState);
    }
    EXPECT_EQ(states[0], Structure::PRODUCESTATE_RUN);      // the first tick starts the cycle
    EXPECT_EQ(states[30], Structure::PRODUCESTATE_GATHER);  // 30 s counted on the 31st
    EXPECT_EQ(stored[31], 0);                               // the 32nd gathers
    EXPECT_EQ(stored[32], 5);                               // the 33rd outputs
    EXPECT_EQ(states[32], Structure::PRODUCESTATE_OVER);
    EXPECT_EQ(states[33], Structure::PRODUCESTATE_RUN);  // the 34th begins again
    EXPECT_FLOAT_EQ(data.curItemProduceTime, 30);
    EXPECT_FLOAT_EQ(data.curItemProduceTimeMax, 30);
}

TEST_F(ProductionTest, BuffsAndAWorkingHeroShortenTheCycleByTheirShares) {
    struct Case {
        const char* name;
        int32_t templateId;
        int32_t buffPercent;  // the production buff of the building's family; 0 none
        int32_t speciality;   // the working hero's; 0 none
        float frame;          // seconds of each frame
        int frames;           // frames from the cycle's start until it ends (state 2)
    };
    const std::vector<Case> cases = {
        {"no buff: a tick each 61 frames of 1/60 s", kFarm, 0, 0, 1 / 60.0f, 30 * 61},
        {"50 %: 20 ticks of 0.5 s", kFarm, 50, 0, 0.5f, 20},
        {"100 %: a tick every frame", kFarm, 100, 0, 1 / 60.0f, 15},
        {"a 25 % hero ends 45 s in 36 ticks", kFoodWorks, 0, 103, 1.0f, 36},
        {"a hero of another kind adds nothing", kFoodWorks, 0, 123, 1.0f, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Structure* s = Building(c.templateId, 6, 5);
        ASSERT_NE(s, nullptr);
        if (c.buffPercent > 0) RunBuff(s->Template()->buildingType, c.buffPercent);
        if (c.speciality > 0) {
            auto hero = std::make_shared<HeroData>();
            hero->instanceId = 7;
            hero->strength = 10;
            hero->specialitySkill = c.speciality;
            Player().herosData.push_back(hero);
            s->Data().EnterHeroInsId = 7;
        }
        s->SetProduceState(Structure::PRODUCESTATE_RUN);
        int frames = 0;
        while (s->Data().produceState == Structure::PRODUCESTATE_RUN && frames < 5000) {
            s->ProduceTick(c.frame);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(ProductionTest, AProducerWithoutRouteFillsItsStoreAndAFullStoreLosesTheBatch) {
    Structure* farm = Building(kFarm, 6, 5);  // no warehouse at all
    ASSERT_NE(farm, nullptr);
    farm->ProcessCarryTimeMax();
    EXPECT_EQ(farm->carryTimeMax, 0);
    farm->CheckProduceStructureState();
    EXPECT_TRUE(farm->IsProduceRun());
    farm->AdvanceSeconds(33 * 7);  // seven cycles of 5 Wheat, a store of 30
    const StructureData& data = farm->Data();
    EXPECT_EQ(data.depot.GetItemCount(kWheat), 30);
    EXPECT_EQ(data.car.state, Car::STATE_STOP);  // nothing leaves without a route
    // It keeps cycling; each further batch is lost.
    farm->SetOverState();
    EXPECT_EQ(data.depot.GetItemCount(kWheat), 30);
    EXPECT_EQ(data.depot.Grids().size(), 1u);
    EXPECT_NE(data.produceState, Structure::PRODUCESTATE_STOP);
}

TEST_F(ProductionTest, AFactoryWaitsForARouteAndForMaterialsAndTheCarsReturnRestartsIt) {
    Structure* works = Building(kFoodWorks, 7, 5);
    ASSERT_NE(works, nullptr);
    StructureData& data = works->Data();
    // Completed without a road to any warehouse: no road.
    works->ProcessCarryTimeMax();
    works->CheckProduceStructureState();
    EXPECT_TRUE(works->IsProcudeNoPath());
    works->ProduceStep();
    EXPECT_TRUE(works->IsProcudeNoPath());

    // A road to a warehouse, and the factory has one batch of materials.
    depot_ = Building(kWarehouse, 1, 5);
    RegisteredRow(2, 7, 6);
    data.depot.Add(kWheat, 3);
    works->RefreshProduceStateWithRoadchange(true);
    EXPECT_TRUE(works->IsProduceRun());
    EXPECT_EQ(data.depot.GetItemCount(kWheat), 0);  // taken as the cycle began
    // The batch comes out, then it stops: nothing for a second one.
    EXPECT_EQ(TicksUntil(works, Structure::PRODUCESTATE_OVER), 47);
    EXPECT_EQ(data.depot.GetItemCount(kFlour), 2);
    works->ProduceStep();
    EXPECT_TRUE(works->IsProduceStop());

    // The warehouse holds Wheat: the car ships the flour, fetches Wheat and restarts it.
    Player().wareHouseDepot.Add(kWheat, 7);
    works->RunCar();  // parked -> loading
    EXPECT_EQ(data.car.state, Car::STATE_LOADING);
    works->RunCar();  // loads the flour (the Wheat would stay)
    EXPECT_EQ(data.car.depot.GetItemCount(kFlour), 2);
    EXPECT_EQ(CarStepsIn(works, Car::STATE_TODEPOT), works->carryTimeMax - 1);
    works->RunCar();  // unloads, fetches
    EXPECT_EQ(Warehouse(kFlour), 2);
    EXPECT_EQ(Warehouse(kWheat), 0);
    EXPECT_EQ(data.car.depot.GetItemCount(kWheat), 7);
    EXPECT_TRUE(works->IsProduceStop());
    CarStepsIn(works, Car::STATE_RETURN);
    EXPECT_EQ(data.car.state, Car::STATE_LOADING);
    EXPECT_TRUE(works->IsProduceRun());
    EXPECT_EQ(data.depot.GetItemCount(kWheat), 4);  // 7 came home, 3 went into the cycle
}

TEST_F(ProductionTest, TheTimeTextHasTwoDigitHoursMinutesAndSecondsWithinADay) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{3725, "01:02:05"},
                                           {90000, "01:00:00"},
                                           {-5, "00:00:00"},
                                           {0, "00:00:00"},
                                           {59, "00:00:59"},
                                           {86399, "23:59:59"}})
        EXPECT_EQ(Structure::GetTime(c.seconds), c.text) << c.seconds;
}

TEST_F(ProductionTest, ABrokenProductionRecordIsMadeRunnableAndLogged) {
    struct Case {
        const char* name;
        int32_t index, produceState, carState;
        const char* log;
        int32_t indexAfter, carAfter;
    };
    const std::vector<Case> cases = {
        {"a product outside the list", 99, Structure::PRODUCESTATE_RUN, Car::STATE_TODEPOT,
         "is not in its list", 0, Car::STATE_TODEPOT},
        {"a car state of none", 1, Structure::PRODUCESTATE_RUN, 9, "the car parks", 1, Car::STATE_STOP},
        {"a production state of none", 0, 7, Car::STATE_STOP, "it is decided again", 0, Car::STATE_STOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Structure* farm = Building(kFarm, 6, 5);
        ASSERT_NE(farm, nullptr);
        StructureData& data = farm->Data();
        data.CurrentProduceItemIndex = c.index;
        data.produceState = c.produceState;
        data.car.state = c.carState;
        testsupport::LogCapture log;
        farm->CheckProductionRecord();
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_EQ(data.CurrentProduceItemIndex, c.indexAfter);
        EXPECT_EQ(data.car.state, c.carAfter);
        EXPECT_GE(data.produceState, Structure::PRODUCESTATE_STOP);
        EXPECT_LE(data.produceState, Structure::PRODUCESTATE_NOROAD);
        Fresh();
    }
}

// ---------------------------------------------------------------- one pure advance

TEST_F(ProductionTest, AnHourAtOnceEqualsAnHourOfSecondsAndOfFrames) {
    Structure* farm = Joined(kFarm, 7);
    ASSERT_NE(farm, nullptr);
    ASSERT_GT(farm->carryTimeMax, 0);
    farm->CheckProduceStructureState();
    const std::string start = engine::RecordJson::Write(farm->Data());
    auto outcome = [&] {
        return engine::RecordJson::Write(farm->Data()) + "|" +
               engine::RecordJson::Write(Player().wareHouseDepot);
    };
    auto reset = [&] {
        auto saved = engine::RecordJson::Read<StructureData>(start);
        ASSERT_TRUE(saved);
        StructureData& data = farm->Data();
        data.depot = saved->depot;
        data.car = saved->car;
        data.produceState = saved->produceState;
        data.curItemProduceTime = saved->curItemProduceTime;
        data.curItemProduceTimeMax = saved->curItemProduceTimeMax;
        farm->timeforProduce = farm->timeforRefresh = 0;
        farm->timeforGather = 0;
        Player().wareHouseDepot.ClearDepot();
    };
    farm->AdvanceSeconds(3600);
    const std::string once = outcome();
    EXPECT_GT(Warehouse(kWheat), 0);
    reset();
    for (int i = 0; i < 3600; ++i) farm->AdvanceSeconds(1);
    EXPECT_EQ(outcome(), once);
    // Frames of 1/60 s reach a whole second on every 61st frame.
    reset();
    for (int i = 0; i < 3600 * 61; ++i) farm->ProduceFrame(1 / 60.0f);
    EXPECT_EQ(outcome(), once);
}

// ---------------------------------------------------------------- the catch-up

TEST_F(ProductionTest, TheCatchUpShortensTheCurrentCycleAndLeavesTwoSecondsOfOneThatEnded) {
    struct Case {
        int32_t state;
        float timer;
        int32_t away;
        float timerAfter;
    };
    const std::vector<Case> cases = {
        {Structure::STATE_ANIM_NORMAL, 30, 10, 20},
        {Structure::STATE_ANIM_NORMAL, 30, 100, 2},
        {Structure::STATE_ANIM_NORMAL, 30, 30, 0},  // ends on the next tick
        {Structure::STATE_ANIM_NORMAL, 30, -100, 30},
        {Structure::STATE_ANIM_UPGRADING, 30, 10, 30},  // only the upgrade catches up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.away));
        Structure* farm = Building(kFarm, 6, 5);
        ASSERT_NE(farm, nullptr);
        StructureData& data = farm->Data();
        if (c.state == Structure::STATE_ANIM_UPGRADING) {
            data.State_Animation = c.state;
            data.BuildingTime = 50;
        }
        data.produceState = Structure::PRODUCESTATE_RUN;
        data.curItemProduceTime = c.timer;
        data.LogoutTime = 1700000000;
        data.LoginTime = 1700000000 + c.away;
        data.ComputeOfflineGain();
        EXPECT_FLOAT_EQ(data.curItemProduceTime, c.timerAfter);
        if (c.state == Structure::STATE_ANIM_UPGRADING) {
            EXPECT_EQ(data.BuildingTime, 40);
        }
        EXPECT_EQ(data.car.state, Car::STATE_STOP);  // the car does not move while away
        Fresh();
    }
}

// ---------------------------------------------------------------- the car record

TEST_F(ProductionTest, TripTimesFollowTheRouteTheCarSpeedAndTheDeliveryBuff) {
    struct Case {
        const char* name;
        int x, y, roadTo;  // the farm's cell; the road runs along row 6 from column 2
        int32_t buffPercent;
        int32_t tiles, outbound, back;
    };
    const std::vector<Case> cases = {
        {"speed 2, 6 tiles", 7, 5, 7, 0, 6, 12, 12},
        {"speed 2, 6 tiles, 50 % delivery buff", 7, 5, 7, 50, 6, 6, 6},
        {"speed 2, 1 tile: back in 3 s", 2, 8, 2, 0, 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const_cast<BuildingTemplate*>(StructureTemplateManager::GetBuildingData(kFarm))->carspeed = 2;
        depot_ = Building(kWarehouse, 1, 5);
        Structure* farm = Building(kFarm, c.x, c.y);
        ASSERT_TRUE(depot_ && farm);
        RegisteredRow(2, c.roadTo, 6);
        farm->ProcessCarryTimeMax();
        ASSERT_EQ(farm->roadnodecount, c.tiles);
        EXPECT_EQ(farm->carryTimeMax, 2 * c.tiles);
        if (c.buffPercent > 0) RunBuff(GameConfig::ADSTYPE_CARTIME_PRODUCE, c.buffPercent);
        farm->Data().depot.Add(kWheat, 5);
        farm->RunCar();
        farm->RunCar();
        const Car& car = farm->Data().car;
        EXPECT_EQ(car.state, Car::STATE_TODEPOT);
        EXPECT_EQ(car.transportTimeMax, c.outbound);
        EXPECT_EQ(car.transportTime, c.outbound);
        // A trip of T seconds reaches the warehouse after T - 1 steps; unloading takes one more.
        EXPECT_EQ(CarStepsIn(farm, Car::STATE_TODEPOT), std::max(1, c.outbound - 1));
        EXPECT_EQ(car.state, Car::STATE_UNLOAD);
        farm->RunCar();
        EXPECT_EQ(car.state, Car::STATE_RETURN);
        EXPECT_EQ(car.transportTimeMax, c.back);
        EXPECT_EQ(Warehouse(kWheat), 5);
    }
}

TEST_F(ProductionTest, AProducersCarWaitsForItsFirstBatchThenCyclesWhileTheRouteHolds) {
    Structure* farm = Joined(kFarm, 7);
    ASSERT_NE(farm, nullptr);
    const Car& car = farm->Data().car;
    for (int i = 0; i < 5; ++i) farm->RunCar();
    EXPECT_EQ(car.state, Car::STATE_STOP);
    farm->Data().depot.Add(kWheat, 5);
    farm->RunCar();
    EXPECT_EQ(car.state, Car::STATE_LOADING);
    // Once started it keeps going round, loaded or not.
    for (int i = 0; i < 200; ++i) farm->RunCar();
    EXPECT_NE(car.state, Car::STATE_STOP);
    EXPECT_EQ(Warehouse(kWheat), 5);
    // The route gone: the loading step parks it.
    farm->carryTimeMax = 0;
    for (int i = 0; i < 100 && car.state != Car::STATE_STOP; ++i) farm->RunCar();
    EXPECT_EQ(car.state, Car::STATE_STOP);
}

TEST_F(ProductionTest, ATripTakesTheFirstFiveSlotsCurrentProductFirstEachUpToTheCap) {
    Structure* farm = Joined(kFarm, 7);
    ASSERT_NE(farm, nullptr);
    StructureData& data = farm->Data();
    data.CurrentProduceItemIndex = 2;  // item 113
    for (int32_t id : {111, 112, 114, 115, 116, 117, 113}) data.depot.Add(id, id == 111 ? 30 : 4);
    farm->RunCar();
    farm->RunCar();
    const CarDepot& cargo = data.car.depot;
    ASSERT_EQ(cargo.Grids().size(), 5u);
    EXPECT_EQ(cargo.Grids()[0].id, 113);
    EXPECT_EQ(cargo.GetItemCount(111), 15);  // the car's cap per item
    EXPECT_EQ(data.depot.GetItemCount(111), 15);
    EXPECT_EQ(data.depot.GetItemCount(113), 0);
    EXPECT_EQ(data.depot.Grids().size(), 3u);  // 111's rest and two slots left for the next trip
}

TEST_F(ProductionTest, TheWarehouseTakesWhatItHasRoomForAndTheBankBuysTheRest) {
    Structure* farm = Joined(kFarm, 7);
    StructureData* bank = PlaceBank();
    ASSERT_TRUE(farm && bank);
    const GameItemTemplate* wheat = ItemTemplateManager::GetGameItemTemplate(kWheat);
    ASSERT_NE(wheat, nullptr);
    ASSERT_EQ(wheat->price_Coin, 8);
    ASSERT_EQ(GameDataManager::GetWareHouseLimitCout(), 100);
    Player().wareHouseDepot.Add(kWheat, 90);
    const int32_t coins = Bank::TempCoinCount(*bank);
    farm->Data().car.AddDepot(kWheat, 25);
    farm->Data().car.SetUnloadState();
    farm->RunCar();
    EXPECT_EQ(Warehouse(kWheat), 100);
    EXPECT_EQ(Bank::TempCoinCount(*bank), coins + 15 * 8);
    EXPECT_TRUE(farm->Data().car.depot.Grids().empty());
    // An item nobody knows sells for nothing, and says so.
    testsupport::LogCapture log;
    Player().wareHouseDepot.Add(987654, 100);
    farm->Data().car.AddDepot(987654, 3);
    farm->Data().car.SetUnloadState();
    farm->RunCar();
    EXPECT_EQ(Bank::TempCoinCount(*bank), coins + 15 * 8);
    EXPECT_TRUE(log.Contains("item 987654"));
}

TEST_F(ProductionTest, AFactoryFetchesNoMoreThanItsStoreHasRoomFor) {
    Structure* works = Joined(kFoodWorks, 7);
    ASSERT_NE(works, nullptr);
    StructureData& data = works->Data();
    ASSERT_EQ(data.depot.limitCapacity(), 40);
    ASSERT_EQ(works->GetCarLimitCapacity(), 20);
    data.depot.Add(kWheat, 39);
    Player().wareHouseDepot.Add(kWheat, 50);
    data.car.SetUnloadState();
    works->RunCar();
    EXPECT_EQ(data.car.depot.GetItemCount(kWheat), 1);
    EXPECT_EQ(Warehouse(kWheat), 49);
    CarStepsIn(works, Car::STATE_RETURN);
    // Home full, and the stopped factory starts on its materials.
    EXPECT_TRUE(works->IsProduceRun());
    EXPECT_EQ(data.depot.GetItemCount(kWheat), 40 - 3);
}

TEST_F(ProductionTest, AWarehouseRemovedDuringATripMakesTheWayBackThreeSeconds) {
    Structure* farm = Joined(kFarm, 7);
    ASSERT_NE(farm, nullptr);
    farm->Data().depot.Add(kWheat, 5);
    farm->RunCar();
    farm->RunCar();
    ASSERT_EQ(farm->Data().car.state, Car::STATE_TODEPOT);
    GameDataManager::DestroyBuilding(depot_);
    Frames(1);
    CarStepsIn(farm, Car::STATE_TODEPOT);
    farm->RunCar();
    EXPECT_EQ(farm->Data().car.state, Car::STATE_RETURN);
    EXPECT_EQ(farm->Data().car.transportTimeMax, 3);
    EXPECT_EQ(Warehouse(kWheat), 0);  // no warehouse building: no room, nothing kept
}

TEST_F(ProductionTest, ACityShowsOneDecorativeCarHandedOnWhenItsOwnerLeavesTheScreen) {
    Structure* first = Joined(kFarm, 7);
    Structure* second = Building(kFarm, 9, 5);
    ASSERT_TRUE(first && second);
    RegisteredRow(8, 9, 6);
    second->ProcessCarryTimeMax();
    ASSERT_GE(first->roadnodecount, 3);
    ASSERT_GE(second->roadnodecount, 3);
    first->CheckCar();
    second->CheckCar();
    ASSERT_EQ(GameDataManager::cars().size(), 1u);
    EXPECT_NE(first->myCar.Get(), nullptr);
    EXPECT_EQ(second->myCar.Get(), nullptr);
    CarPathFinding* car = GameDataManager::cars().front().Get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->structureInsId, first->Data().instanceId);
    // Its owner scrolls off: the car goes back to its pool and the next building takes it.
    first->HideMyCar();
    EXPECT_TRUE(GameDataManager::cars().empty());
    EXPECT_EQ(car->structureInsId, -1);
    second->CheckCar();
    ASSERT_EQ(GameDataManager::cars().size(), 1u);
    EXPECT_EQ(GameDataManager::cars().front()->structureInsId, second->Data().instanceId);
    // A route shorter than 3 tiles takes none.
    second->HideMyCar();
    first->roadnodecount = 2;
    first->CheckCar();
    EXPECT_TRUE(GameDataManager::cars().empty());
}

}  // namespace
