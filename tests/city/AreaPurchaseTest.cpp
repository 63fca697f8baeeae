// Buying the next area: the check's refusals in their order, what the apply
// takes and saves, and the map after opening an area against the map a
// launch with the raised index builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/AreaActions.h"
#include "city/BuildingTestSupport.h"
#include "city/CityMapTestSupport.h"
#include "city/MapBuildingManager.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "data/AreaExtend.h"
#include "data/GameConfig.h"
#include "support/LogCapture.h"

namespace {

constexpr int32_t kFree = 0;
constexpr int32_t kBlocked = EnumValue(GameConfig::TileFlag::MAPFLAG_COLLIDER);

AreaExtend Area(int32_t id, int32_t level, int32_t coins, const std::string& items) {
    AreaExtend a;
    a.id = id;
    a.needCenterLevel = level;
    a.expendCoins = coins;
    a.expendItems = items;
    EXPECT_TRUE(a.Init());
    return a;
}

void FillAreas(std::vector<AreaExtend> areas) {
    auto& table = AreaExtendTemplateManager::areaextends;
    table.Clear();
    for (auto& a : areas) {
        const int32_t id = a.id;
        table.TryAdd(id, std::move(a));
    }
}

class AreaPurchaseTest : public testsupport::BuildingTest {
protected:
    static PlayerData& Player() { return *GameMain::player; }
};

TEST_F(AreaPurchaseTest, TheCheckRefusesInTheRulesOrderAndTakesNothing) {
    EnterCity();  // a town hall of level 1
    // The area for sale (the one after index 0): its level, gold and items.
    struct Case {
        const char* what;
        int32_t level, price;
        std::string items;
        int32_t gold, held441;
        std::string key;
    };
    const Case cases[] = {
        {"gold alone, enough", 1, 10000, "", 10000, 0, ""},
        {"gold one short", 1, 10000, "", 9999, 0, "NotEnoughCoin"},
        {"the town hall too low", 4, 40000, "441,2", 50000, 5, "NeedCitycenterLevel"},
        {"gold is asked before the level", 4, 40000, "441,2", 100, 5, "NotEnoughCoin"},
        {"the level before the items", 4, 40000, "441,2", 50000, 0, "NeedCitycenterLevel"},
        {"one item short", 1, 40000, "441,2", 50000, 1, "NotEnoughMaterial"},
        {"the second kind short", 1, 40000, "441,2,442,1", 50000, 2, "NotEnoughMaterial"},
        {"exactly the items", 1, 40000, "441,2,442,0", 40000, 2, ""},
    };
    PlayerData& p = Player();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillAreas({Area(0, 0, 0, ""), Area(1, c.level, c.price, c.items)});
        p.OpenAreaIndex = 0;
        p.goldCoin = c.gold;
        const int32_t held = p.bag.GetItemCountByTemplateId(441);
        if (held > 0) p.bag.DelGameItemByTemplateId(441, held, true);
        if (c.held441 > 0) p.bag.AddGameItem(441, c.held441, false);

        AreaCheck check = AreaActions::CheckBuyNextArea();
        EXPECT_EQ(check.refusalKey, c.key);
        EXPECT_EQ(check.areaId, 1);
        EXPECT_EQ(check.cost.gold, c.price);
        if (c.key == "NeedCitycenterLevel") {
            EXPECT_EQ(check.refusal, "Requires Town Hall Lv4.");
        }
        if (!c.key.empty()) {
            EXPECT_FALSE(check.refusal.empty());
        }
        EXPECT_EQ(p.goldCoin, c.gold);
        EXPECT_EQ(p.bag.GetItemCountByTemplateId(441), c.held441);
        EXPECT_EQ(p.OpenAreaIndex, 0);
    }
    // Past the last record there is nothing to buy, silently.
    p.OpenAreaIndex = 1;
    AreaCheck none = AreaActions::CheckBuyNextArea();
    EXPECT_EQ(none.refusalKey, AreaActions::NoAreaLeft);
    EXPECT_EQ(none.areaId, -1);
}

TEST_F(AreaPurchaseTest, BuyingTakesThePriceRaisesTheIndexAndSavesOnceThenTheNextAreaIsAsked) {
    EnterCity();
    FillAreas({Area(0, 0, 0, ""), Area(1, 1, 10000, ""), Area(2, 4, 40000, "441,2")});
    PlayerData& p = Player();
    p.goldCoin = 50000;
    p.bag.AddGameItem(441, 3, false);
    GameDataManager::FlushSave();

    AreaCheck check = AreaActions::CheckBuyNextArea();
    ASSERT_TRUE(check.ok()) << check.refusalKey;
    EXPECT_EQ(check.areaId, 1);
    EXPECT_TRUE(check.cost.items.empty());
    AreaActions::ApplyBuyNextArea(check);
    EXPECT_EQ(p.goldCoin, 40000);
    EXPECT_EQ(p.OpenAreaIndex, 1);
    EXPECT_EQ(p.bag.GetItemCountByTemplateId(441), 3);  // area 1 takes no items
    EXPECT_TRUE(GameDataManager::IsSaveDue());
    GameDataManager::FlushSave();
    EXPECT_NE(SaveText().find("\"OpenAreaIndex\":1"), std::string::npos);

    // A stale check is not applied twice.
    {
        testsupport::LogCapture log;
        AreaActions::ApplyBuyNextArea(check);
        EXPECT_TRUE(log.Contains("without a fresh check"));
    }
    EXPECT_EQ(p.goldCoin, 40000);
    EXPECT_EQ(p.OpenAreaIndex, 1);

    // The next area is area 2; its level refuses, nothing taken.
    AreaCheck next = AreaActions::CheckBuyNextArea();
    EXPECT_EQ(next.areaId, 2);
    EXPECT_EQ(next.refusalKey, "NeedCitycenterLevel");
    EXPECT_EQ(next.refusal, "Requires Town Hall Lv4.");
    ASSERT_EQ(next.cost.items.size(), 1u);
    EXPECT_EQ(next.cost.items[0], std::make_pair(441, 2));
    EXPECT_EQ(p.goldCoin, 40000);
}

TEST_F(AreaPurchaseTest, ItemsAreTakenInTheRecordsOrder) {
    EnterCity();
    FillAreas({Area(0, 0, 0, ""), Area(1, 1, 500, "441,2,442,1")});
    PlayerData& p = Player();
    p.goldCoin = 500;
    p.bag.AddGameItem(441, 2, false);
    p.bag.AddGameItem(442, 4, false);
    AreaCheck check = AreaActions::CheckBuyNextArea();
    ASSERT_TRUE(check.ok()) << check.refusalKey;
    AreaActions::ApplyBuyNextArea(check);
    EXPECT_EQ(p.goldCoin, 0);
    EXPECT_EQ(p.bag.GetItemCountByTemplateId(441), 0);
    EXPECT_EQ(p.bag.GetItemCountByTemplateId(442), 3);
    EXPECT_EQ(p.OpenAreaIndex, 1);
    EXPECT_EQ(AreaActions::CheckBuyNextArea().refusalKey, AreaActions::NoAreaLeft);
}

TEST_F(AreaPurchaseTest, ASavedIndexOutsideTheAreasIsClampedWithALogLine) {
    FillAreas({Area(0, 0, 0, ""), Area(1, 1, 0, ""), Area(2, 1, 0, "")});
    struct Case {
        int32_t saved, expected;
        bool logged;
    };
    for (const Case& c : {Case{0, 0, false}, Case{2, 2, false}, Case{3, 2, true}, Case{-1, 0, true}}) {
        testsupport::LogCapture log;
        EXPECT_EQ(AreaActions::ClampOpenAreaIndex(c.saved), c.expected) << c.saved;
        EXPECT_EQ(log.Contains("open-area index"), c.logged) << c.saved;
    }
}

// ------------------------------------------------------------ the map after opening

class AreaOpeningTest : public testsupport::CityMapTest {
protected:
    static MapBuildingManager& map() { return MapBuildingManager::Instance(); }
    static std::vector<std::vector<int32_t>> Flags() {
        std::vector<std::vector<int32_t>> flags(map().rowCount(), std::vector<int32_t>(map().columnCount()));
        for (int32_t x = 0; x < map().rowCount(); ++x)
            for (int32_t y = 0; y < map().columnCount(); ++y)
                flags[x][y] = map().GetMapGridFlag({float(x), float(y)});
        return flags;
    }
    static int32_t Count(const MapBuildingManager::ObjectGrid& objects) {
        int32_t n = 0;
        for (const auto& column : objects)
            for (const auto& obj : column)
                if (obj.Get() && !obj.Get()->IsDestroying()) ++n;
        return n;
    }
    // 12 x 12: area 0 is x < 4, area 1 4 <= x < 8, area 2 the rest; ring 0 stands on x = 4, ring 1 on
    // x = 8 (each on land of the area above it); a collider in area 1, trees on both locked areas.
    static MapData ThreeAreas() {
        MapData m = SmallMap(12, 12, 3);
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 12; ++y) {
                (*m.areaData)[x][y] = x < 4 ? 0 : x < 8 ? 1 : 2;
                if (x >= 4 && (x + y) % 3 == 0) (*m.zhuangshi)[x][y] = 1;
            }
        for (int y = 0; y < 12; ++y) {
            (*m.wallsData)[0][4][y] = 4;
            (*m.wallsData)[1][8][y] = 4;
        }
        (*m.colliders)[6][2] = 1;
        (*m.colliders)[6][3] = 1;
        return m;
    }
};

TEST_F(AreaOpeningTest, OpeningAnAreaLeavesTheGridTreesMasksAndWallsALaunchWouldBuild) {
    const MapData m = ThreeAreas();
    ASSERT_TRUE(BuildMap(m, 1));
    const auto launched = Flags();
    const int32_t trees = Count(map().GeneratedTrees);
    const int32_t masks = Count(map().GeneratedUnlockAreas);
    const int32_t walls = Count(map().GeneratedWall);
    ResetTables();
    PackagedResources::Register();

    ASSERT_TRUE(BuildMap(m, 0));
    EXPECT_EQ(map().GetMapGridFlag({5, 5}), kBlocked);  // locked land
    EXPECT_GT(Count(map().GeneratedTrees), trees);
    map().OpenArea(1);
    Frames(1);
    EXPECT_EQ(Flags(), launched);
    EXPECT_EQ(map().GetMapGridFlag({4, 5}), kFree);     // the old ring's land
    EXPECT_EQ(map().GetMapGridFlag({5, 5}), kFree);     // the bought land
    EXPECT_EQ(map().GetMapGridFlag({6, 2}), kBlocked);  // its collider stays
    EXPECT_EQ(map().GetMapGridFlag({8, 5}), kBlocked);  // the new ring
    EXPECT_EQ(map().GetMapGridFlag({9, 5}), kBlocked);  // still locked
    EXPECT_EQ(Count(map().GeneratedTrees), trees);
    EXPECT_EQ(Count(map().GeneratedUnlockAreas), masks);
    EXPECT_EQ(Count(map().GeneratedWall), walls);
    EXPECT_EQ(map().GeneratedWall[8][5].Get() != nullptr, true);
}

}  // namespace
