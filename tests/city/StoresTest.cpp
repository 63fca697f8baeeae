// The building stores, the cars' cargo and the player's warehouse.
#include <gtest/gtest.h>

#include <vector>

#include "city/CarDepot.h"
#include "city/StructureDepot.h"
#include "city/WareHouseDepot.h"
#include "core/EventCenter.h"
#include "support/SaveRecordsTest.h"

namespace {

// Keeps every ChangeStructureState event in the order it arrives. The constructor registers this
// very object and the destructor takes it off with the same event and method, so the event center
// is not left calling a listener that is gone.
struct StateListener {
    std::vector<EventCenter::IntArray> heard;
    void On(EventCenter::IntArray a) { heard.push_back(std::move(a)); }
    StateListener() {
        EventCenter::AddListener(EventCenter::EventType::ChangeStructureState, this, &StateListener::On);
    }
    ~StateListener() {
        EventCenter::RemoveListener(EventCenter::EventType::ChangeStructureState, this, &StateListener::On);
    }
};

class StoresTest : public testsupport::SaveRecordsTest {};

TEST_F(StoresTest, ABuildingStoreCapsEachItemAndDeletesAllOrNothing) {
    StructureDepot depot;
    depot.Add(101, 150);
    // Too large an amount is cut to the limit of 99, not refused.
    EXPECT_EQ(depot.GetItemCount(101), 99);
    depot.Add(101, 10);
    EXPECT_EQ(depot.GetItemCount(101), 99);
    depot.Add(102, 5);
    EXPECT_EQ(depot.GetItemCanputCount(102), 94);
    // Asking for 6 of 5 takes nothing, not the 5 that are there.
    EXPECT_FALSE(depot.Delete(102, 6));
    EXPECT_EQ(depot.GetItemCount(102), 5);
    EXPECT_FALSE(depot.Delete(103, 1));
    EXPECT_TRUE(depot.Delete(102, 5));
    // An item that runs out loses its entry, so only 101 remains, yet its text still reads 0 of
    // 99.
    EXPECT_EQ(depot.Grids().size(), 1u);
    EXPECT_EQ(depot.GetItemCountStr(102), "0/99");

    depot.Add(103, 1);
    depot.Add(104, 1);
    // The order goes from 101, 103, 104 to 104, 101, 103.
    depot.Sort(104);
    EXPECT_EQ(depot.Grids()[0].id, 104);
    EXPECT_EQ(depot.Grids()[1].id, 101);  // the others keep their order
    EXPECT_EQ(depot.Grids()[0].sortIndex, 0);
    depot.ClearDepot();
    EXPECT_TRUE(depot.Grids().empty());
}

TEST_F(StoresTest, ACargoAppendsWithoutMerging) {
    CarDepot cargo;
    cargo.Add(101, 5);
    cargo.Add(101, 7);
    EXPECT_EQ(cargo.Grids().size(), 2u);
    // The count comes from the first matching entry, 5, and not from the sum of 12.
    EXPECT_EQ(cargo.GetItemCount(101), 5);
    EXPECT_EQ(cargo.GetItemCountStr(101, 3), "5/102");
}

TEST_F(StoresTest, TheWarehouseHoldsUpToTheStockOfAllWarehouses) {
    NewPlayer();
    AddBuildingTemplate(990201, EnumValue(GameConfig::SMALLTYPES::Depot), 500);
    AddBuildingTemplate(990202, EnumValue(GameConfig::SMALLTYPES::Depot), 300);
    StateListener listener;
    WareHouseDepot warehouse;
    warehouse.Add(101, 10);  // no warehouse in the city: no room
    EXPECT_EQ(warehouse.GetItemCount(101), 0);

    auto big = Build(990201);
    Build(990202);
    // The limit is refreshed once both warehouses stand: 500 + 300 = 800, so 200 of the next 1000
    // are dropped.
    warehouse.RefreshLimitCountOneGrid();
    warehouse.Add(101, 1000);
    EXPECT_EQ(warehouse.GetItemCount(101), 800);
    // The add that found no room sent no event; only the one that filled the store did. The second
    // number is 1 on becoming full and 0 once a delete makes room again.
    EXPECT_EQ(listener.heard, (std::vector<EventCenter::IntArray>{{4, 1}}));
    warehouse.Add(101, 5);  // full: nothing more, nothing said
    EXPECT_EQ(warehouse.GetItemCount(101), 800);
    EXPECT_EQ(listener.heard.size(), 1u);
    warehouse.Delete(101, 1);
    EXPECT_EQ(listener.heard.back(), (EventCenter::IntArray{4, 0}));
    warehouse.Delete(101, 5000);  // more than is held changes nothing
    EXPECT_EQ(warehouse.GetItemCount(101), 799);
    EXPECT_EQ(warehouse.GetItemCountStr(101), "799/800");

    // a demolished warehouse leaves more than the limit: adds keep the goods as they are
    GameDataManager::buildings().erase(GameDataManager::buildings().begin());
    // The 500 of the first record are gone without another refresh, and the room is -499, not
    // zero. An add that applied this number as it is would take goods away.
    EXPECT_EQ(warehouse.GetEmptyCount(101), 300 - 799);
    warehouse.Add(101, 10);
    EXPECT_EQ(warehouse.GetItemCount(101), 799);
    warehouse.Delete(101, 799);
    EXPECT_TRUE(warehouse.Grids().empty());
    (void)big;
}

}  // namespace
