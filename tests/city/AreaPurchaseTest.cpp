// Buying the next area: the check's refusals in their order, what the apply
// takes and saves, and the map after opening an area against the map a
// launch with the raised index builds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "city/AreaActions.h"
#include "city/BuildingTestSupport.h"
#include "city/CityMapTestSupport.h"
#include "city/MapBuildingManager.h"
#include "city/UI_map_extend.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ui/UIManager.h"
#include "data/AreaExtend.h"
#include "data/GameConfig.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/motion/Skeleton.h"
#include "panels/UI_extendPanelScr.h"
#include "support/LogCapture.h"

namespace {

// The map tests read tiles back as one of these two values. Locked land, a wall ring and a
// built-in collider all come back as the same blocked flag, so a blocked tile alone does not tell
// which of them closed it.
constexpr int32_t kFree = 0;
constexpr int32_t kBlocked = EnumValue(GameConfig::TileFlag::MAPFLAG_COLLIDER);

// Init runs last so that it sees the filled fields. A failed Init marks the test as failed but
// still returns the record, because a fatal assertion cannot be used in a function that returns a
// value.
AreaExtend Area(int32_t id, int32_t level, int32_t coins, const std::string& items) {
    AreaExtend a;
    a.id = id;
    a.needCenterLevel = level;
    a.expendCoins = coins;
    a.expendItems = items;
    EXPECT_TRUE(a.Init());
    return a;
}

// Replaces the whole table, so a test sees exactly the areas it passes. The list is taken by value
// because its records are moved into the table.
void FillAreas(std::vector<AreaExtend> areas) {
    auto& table = AreaExtendTemplateManager::areaextends;
    table.Clear();
    for (auto& a : areas) {
        // The id is copied out first: naming a.id and std::move(a) in one call would leave it open
        // whether the id is read before the record is emptied.
        const int32_t id = a.id;
        table.TryAdd(id, std::move(a));
    }
}

class AreaPurchaseTest : public testsupport::BuildingTest {
protected:
    // Dereferences the current player without a check, so the tests call it only after the city
    // has been entered.
    static PlayerData& Player() { return *GameMain::player; }
};

TEST_F(AreaPurchaseTest, TheCheckRefusesInTheRulesOrderAndTakesNothing) {
    EnterCity();  // a town hall of level 1
    // The area for sale (the one after index 0): its level, gold and items.
    struct Case {
        const char* what;
        // What area 1 asks for: the town hall level and the price in gold.
        int32_t level, price;
        std::string items;
        // What the player owns when the check runs: the gold and the number of item 441.
        int32_t gold, held441;
        // The expected refusal key. An empty key means the purchase is allowed.
        std::string key;
    };
    // Rows that break two rules at once fix the order. With 100 gold against 40000 and a level 1
    // hall against 4, the answer is the gold; with enough gold but no 441 either, it is the level.
    // In the last row 442 is asked for zero times, which is met without holding any.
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
        // The records are rebuilt for each case and the index goes back to 0, so area 1 is the one
        // for sale every time.
        FillAreas({Area(0, 0, 0, ""), Area(1, c.level, c.price, c.items)});
        p.OpenAreaIndex = 0;
        p.goldCoin = c.gold;
        // The bag carries over from case to case and adding is on top of what is there, so all of
        // 441 is removed before the wanted number goes in.
        const int32_t held = p.bag.GetItemCountByTemplateId(441);
        if (held > 0) p.bag.DelGameItemByTemplateId(441, held, true);
        if (c.held441 > 0) p.bag.AddGameItem(441, c.held441, false);

        AreaCheck check = AreaActions::CheckBuyNextArea();
        EXPECT_EQ(check.refusalKey, c.key);
        // The area id and the cost are filled in even when the check refuses, so a caller can show
        // the price of an area that cannot be bought yet.
        EXPECT_EQ(check.areaId, 1);
        EXPECT_EQ(check.cost.gold, c.price);
        // The text carries the level of the record, 4 in both rows that end here, and not the
        // hall's present level.
        if (c.key == "NeedCitycenterLevel") {
            EXPECT_EQ(check.refusal, "Requires Town Hall Lv4.");
        }
        // Each refusal in the table comes with a text for the player as well as its key.
        if (!c.key.empty()) {
            EXPECT_FALSE(check.refusal.empty());
        }
        // The check only looks: gold, items and index are as they were set, whether it allowed or
        // refused.
        EXPECT_EQ(p.goldCoin, c.gold);
        EXPECT_EQ(p.bag.GetItemCountByTemplateId(441), c.held441);
        EXPECT_EQ(p.OpenAreaIndex, 0);
    }
    // Past the last record there is nothing to buy, silently.
    p.OpenAreaIndex = 1;
    // With index 1 the next area would be 2, which has no record. The key says so and the area id
    // is -1, so it cannot be taken for a real area.
    AreaCheck none = AreaActions::CheckBuyNextArea();
    EXPECT_EQ(none.refusalKey, AreaActions::NoAreaLeft);
    EXPECT_EQ(none.areaId, -1);
}

TEST_F(AreaPurchaseTest, BuyingTakesThePriceRaisesTheIndexAndSavesOnceThenTheNextAreaIsAsked) {
    EnterCity();
    // Area 2 is there to show that the purchase moves on by one record, and that its price and
    // items are not charged with area 1's.
    FillAreas({Area(0, 0, 0, ""), Area(1, 1, 10000, ""), Area(2, 4, 40000, "441,2")});
    PlayerData& p = Player();
    p.goldCoin = 50000;
    p.bag.AddGameItem(441, 3, false);
    // Adding items may already have asked for a save. Writing it out now means that a save due
    // further down comes from the purchase.
    GameDataManager::FlushSave();

    AreaCheck check = AreaActions::CheckBuyNextArea();
    // The apply is meant for a check that passed, so the test stops here when this one did not.
    ASSERT_TRUE(check.ok()) << check.refusalKey;
    EXPECT_EQ(check.areaId, 1);
    EXPECT_TRUE(check.cost.items.empty());
    // The apply works from the cost stored in the check: 50000 - 10000 leaves 40000.
    AreaActions::ApplyBuyNextArea(check);
    EXPECT_EQ(p.goldCoin, 40000);
    EXPECT_EQ(p.OpenAreaIndex, 1);
    EXPECT_EQ(p.bag.GetItemCountByTemplateId(441), 3);  // area 1 takes no items
    EXPECT_TRUE(GameDataManager::IsSaveDue());
    // The save is only marked as due by the purchase. It has to be written before its text can be
    // searched for the new index.
    GameDataManager::FlushSave();
    EXPECT_NE(SaveText().find("\"OpenAreaIndex\":1"), std::string::npos);

    // A stale check is not applied twice.
    {
        testsupport::LogCapture log;
        // This check still names area 1, which is open by now. The second call logs and returns
        // without taking another 10000 or raising the index to 2.
        AreaActions::ApplyBuyNextArea(check);
        EXPECT_TRUE(log.Contains("without a fresh check"));
    }
    EXPECT_EQ(p.goldCoin, 40000);
    EXPECT_EQ(p.OpenAreaIndex, 1);

    // The next area is area 2; its level refuses, nothing taken.
    AreaCheck next = AreaActions::CheckBuyNextArea();
    EXPECT_EQ(next.areaId, 2);
    // The gold of 40000 is exactly area 2's price and 3 of item 441 cover the 2 asked for, so the
    // hall's level is the only rule left to refuse.
    EXPECT_EQ(next.refusalKey, "NeedCitycenterLevel");
    EXPECT_EQ(next.refusal, "Requires Town Hall Lv4.");
    // The size is asserted before the first element is read. An item cost is a pair of template id
    // and count.
    ASSERT_EQ(next.cost.items.size(), 1u);
    EXPECT_EQ(next.cost.items[0], std::make_pair(441, 2));
    EXPECT_EQ(p.goldCoin, 40000);
}

TEST_F(AreaPurchaseTest, ItemsAreTakenInTheRecordsOrder) {
    EnterCity();
    // The item text is a flat list of id and count in turn: 2 of item 441, then 1 of item 442.
    FillAreas({Area(0, 0, 0, ""), Area(1, 1, 500, "441,2,442,1")});
    PlayerData& p = Player();
    // Exactly the price, so a comparison that asked for more than the price would refuse here.
    p.goldCoin = 500;
    p.bag.AddGameItem(441, 2, false);
    p.bag.AddGameItem(442, 4, false);
    AreaCheck check = AreaActions::CheckBuyNextArea();
    ASSERT_TRUE(check.ok()) << check.refusalKey;
    AreaActions::ApplyBuyNextArea(check);
    EXPECT_EQ(p.goldCoin, 0);
    // Each kind loses its own count: 2 - 2 leaves none of 441 and 4 - 1 leaves 3 of 442.
    EXPECT_EQ(p.bag.GetItemCountByTemplateId(441), 0);
    EXPECT_EQ(p.bag.GetItemCountByTemplateId(442), 3);
    EXPECT_EQ(p.OpenAreaIndex, 1);
    // Area 1 was the last record, so the sale ends right after it.
    EXPECT_EQ(AreaActions::CheckBuyNextArea().refusalKey, AreaActions::NoAreaLeft);
}

TEST_F(AreaPurchaseTest, ASavedIndexOutsideTheAreasIsClampedWithALogLine) {
    // Three records give the valid indexes 0 to 2.
    FillAreas({Area(0, 0, 0, ""), Area(1, 1, 0, ""), Area(2, 1, 0, "")});
    struct Case {
        int32_t saved, expected;
        bool logged;
    };
    // Both ends of the range pass unchanged and unlogged. One past the end comes back as 2 and -1
    // comes back as 0, each with a log line.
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
    // Copies the flag of every tile into plain vectors, indexed by x and then y. The copy outlives
    // the map it was read from, so two maps built one after the other can be compared whole.
    static std::vector<std::vector<int32_t>> Flags() {
        std::vector<std::vector<int32_t>> flags(map().rowCount(), std::vector<int32_t>(map().columnCount()));
        for (int32_t x = 0; x < map().rowCount(); ++x)
            for (int32_t y = 0; y < map().columnCount(); ++y)
                flags[x][y] = map().GetMapGridFlag({float(x), float(y)});
        return flags;
    }
    // Counts the objects that will remain. A handle may still lead to an object whose destruction
    // has begun, so those are left out along with empty places.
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
                // Every third tile of a column is marked: at x = 4 these are y = 2, 5, 8 and 11.
                // That gives 16 marked tiles in each of the two locked areas, some of them under
                // the rings.
                if (x >= 4 && (x + y) % 3 == 0) (*m.zhuangshi)[x][y] = 1;
            }
        // The wall data is indexed by ring, then x, then y, so each ring fills one whole column of
        // the map.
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
    // The reference comes first: a map launched with area 1 already open. Its flags and counts are
    // kept as plain values, since the second build replaces the map itself.
    ASSERT_TRUE(BuildMap(m, 1));
    const auto launched = Flags();
    const int32_t trees = Count(map().GeneratedTrees);
    const int32_t masks = Count(map().GeneratedUnlockAreas);
    const int32_t walls = Count(map().GeneratedWall);
    // The second map starts from reset tables with the packaged resources registered again, so it
    // does not build on what the first one left.
    ResetTables();
    PackagedResources::Register();

    ASSERT_TRUE(BuildMap(m, 0));
    EXPECT_EQ(map().GetMapGridFlag({5, 5}), kBlocked);  // locked land
    // Area 1's trees are still standing here. Without this the equal count further down could pass
    // with no tree ever removed.
    EXPECT_GT(Count(map().GeneratedTrees), trees);
    // The index is raised before the map is told to open the area, so OpenArea sees the same index
    // as the launch it is compared with.
    GameMain::player->OpenAreaIndex = 1;
    map().OpenArea(1);
    // One frame passes before the comparison, so that work put off until the frame's end is done.
    Frames(1);
    // The whole grid has to match the launched one. The single tiles after it name the interesting
    // places, so that a failure is easier to read.
    EXPECT_EQ(Flags(), launched);
    EXPECT_EQ(map().GetMapGridFlag({4, 5}), kFree);     // the old ring's land
    EXPECT_EQ(map().GetMapGridFlag({5, 5}), kFree);     // the bought land
    EXPECT_EQ(map().GetMapGridFlag({6, 2}), kBlocked);  // its collider stays
    EXPECT_EQ(map().GetMapGridFlag({8, 5}), kBlocked);  // the new ring
    EXPECT_EQ(map().GetMapGridFlag({9, 5}), kBlocked);  // still locked
    EXPECT_EQ(Count(map().GeneratedTrees), trees);
    EXPECT_EQ(Count(map().GeneratedUnlockAreas), masks);
    EXPECT_EQ(Count(map().GeneratedWall), walls);
    // The ring now stands on the next border, x = 8; the wall grid is indexed by tile like the
    // map.
    EXPECT_EQ(map().GeneratedWall[8][5].Get() != nullptr, true);
}

TEST_F(AreaOpeningTest, TheCentreIsTheMiddleTileAndEachEdgeGetsThreeDistinctPoints) {
    MapData m = SmallMap(32, 32, 2);
    // Area 1 covers ten by ten tiles. With an even size no tile is the exact middle, so the test
    // also fixes which way the centre rounds: (10 + 19) / 2 gives 14 and (20 + 29) / 2 gives 24.
    for (int x = 10; x <= 19; ++x)
        for (int y = 20; y <= 29; ++y) (*m.areaData)[x][y] = 1;
    ASSERT_TRUE(BuildMap(m, 0));
    auto centre = map().AreaCenterPos(1);
    ASSERT_TRUE(centre);
    EXPECT_EQ(*centre, MapBuildingManager::StandingLocal(14, 24));
    // Each edge leaves out its upper end, so this far corner belongs to none of the four and must
    // not be drawn.
    const engine::Vector3 corner = MapBuildingManager::StandingLocal(19, 29);
    auto onEdge = [](const engine::Vector3& p, int32_t e) {
        // Tile (x, y) stands at ((x + y) * 1.8, (x - y) * 0.9 - 0.9): x + y and x - y give the tile back.
        const int32_t sum = static_cast<int32_t>(std::lround(p.x / 1.8f));
        // Rounding takes out the float error before the tile is worked out. Tile (14, 24) stands
        // at (68.4, -9.9), which gives a sum of 38 and a difference of -10.
        const int32_t diff = static_cast<int32_t>(std::lround((p.y + 0.9f) / 0.9f));
        // Sum and difference are both even or both odd, so the halves are exact: (38 - 10) / 2 =
        // 14 and (38 + 10) / 2 = 24.
        const int32_t x = (sum + diff) / 2, y = (sum - diff) / 2;
        // The order of the edges in the list of points: lowest y, highest y, lowest x, highest x.
        switch (e) {
            case 0:
                return y == 20 && x >= 10 && x < 19;
            case 1:
                return y == 29 && x >= 10 && x < 19;
            case 2:
                return x == 10 && y >= 20 && y < 29;
            default:
                return x == 19 && y >= 20 && y < 29;
        }
    };
    // The points are drawn at random, so many seeds are tried. Each seed can be repeated, and it
    // is named in the message when a draw fails.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        ASSERT_TRUE(map().FindAreaCenterPos());
        // Four edges of three points each, stored edge after edge; edge 2 owns the places 6 to 8.
        ASSERT_EQ(map().effectsPos.size(), 12u);
        for (int32_t e = 0; e < 4; ++e) {
            // A set drops repeats, so a tile drawn twice on one edge leaves fewer than three
            // entries.
            std::set<std::pair<float, float>> seen;
            for (size_t i = e * 3; i < static_cast<size_t>(e) * 3 + 3; ++i) {
                seen.insert({map().effectsPos[i].x, map().effectsPos[i].y});
                EXPECT_TRUE(onEdge(map().effectsPos[i], e)) << "seed " << seed << " edge " << e;
            }
            EXPECT_EQ(seen.size(), 3u) << "seed " << seed << " edge " << e;
        }
        for (const auto& p : map().effectsPos) EXPECT_FALSE(p.x == corner.x && p.y == corner.y);
    }
    // The generator is shared by the whole program, so the fixed sequence is ended before other
    // tests draw from it.
    engine::Random::Unseed();
}

TEST_F(AreaOpeningTest, AnEdgeOfFewerThanThreeTilesGivesEachTileOnce) {
    // The range is half open: from 4 up to 6 holds the tiles 4 and 5, and an empty range gives an
    // empty list.
    EXPECT_EQ(MapBuildingManager::DrawEdge(4, 6), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(MapBuildingManager::DrawEdge(4, 5), (std::vector<int32_t>{4}));
    EXPECT_TRUE(MapBuildingManager::DrawEdge(4, 4).empty());
    // A two-tile-wide area: its short edges give two points each, its long ones three.
    MapData m = SmallMap(16, 16, 2);
    // Area 1 is x 3 to 4 and y 2 to 9, and the upper end of each edge is left out.
    for (int x = 3; x <= 4; ++x)
        for (int y = 2; y <= 9; ++y) (*m.areaData)[x][y] = 1;
    ASSERT_TRUE(BuildMap(m, 0));
    ASSERT_TRUE(map().FindAreaCenterPos());
    // Along x only tile 3 is left, so those two edges give one point each. Along y the seven tiles
    // 2 to 8 remain, enough for three points each: 8 in all.
    EXPECT_EQ(map().effectsPos.size(), 1u + 1u + 3u + 3u);
    // Past the last area with tiles there is nothing to show, with a log line.
    GameMain::player->OpenAreaIndex = 1;
    testsupport::LogCapture log;
    // The next area would be 2, a number no tile carries. The call fails and also empties the
    // points of the area before, so old places are not shown again.
    EXPECT_FALSE(map().FindAreaCenterPos());
    EXPECT_TRUE(map().effectsPos.empty());
    EXPECT_TRUE(log.Contains("no tiles"));
}

TEST_F(AreaPurchaseTest, GetItemIdsIsACopyOfTheRecordsPairs) {
    AreaExtend a = Area(2, 4, 40000, "271,5,272,5");
    std::vector<int32_t> ids = a.GetItemIds();
    // Ids stand at the even places of the text and counts at the odd ones.
    EXPECT_EQ(ids, (std::vector<int32_t>{271, 272}));
    EXPECT_EQ(a.GetItemCount(), (std::vector<int32_t>{5, 5}));
    // Writing into the returned list must not reach the record, or one caller could change the
    // price for all later ones.
    ids[0] = 999;
    EXPECT_EQ(a.GetItemIds(), (std::vector<int32_t>{271, 272}));
}

class AreaButtonsTest : public AreaPurchaseTest {
protected:
    // The name ends in the area's id. The result is null when there is no such button, and the
    // helpers below rely on that.
    static engine::GameObject* Button(int32_t id) {
        return engine::SceneManager::FindObject(
            "UIRoot/HudParent/" + UI_extendPanelScr::UINAME + std::to_string(id), true);
    }
    // A button can be visible and still grey. It counts as active only when it shows in the
    // hierarchy and its normal look is switched on.
    static bool Active(int32_t id) {
        engine::GameObject* b = Button(id);
        auto* scr = b ? b->GetComponent<UI_extendPanelScr>() : nullptr;
        return scr && b->activeInHierarchy() && scr->normalButton.Get() &&
               scr->normalButton.Get()->gameObject()->activeSelf();
    }
    // Visible in either look, active or grey.
    static bool Shown(int32_t id) {
        engine::GameObject* b = Button(id);
        return b && b->activeInHierarchy();
    }
    // Five areas on the 16 x 16 city: area 1 is x 8..11, area 2 x 12..13, 3 x 14, 4 x 15.
    void EnterFiveAreaCity() {
        // The table is filled before the city is entered, so the login already finds five areas.
        FillAreas({Area(0, 0, 0, ""), Area(1, 1, 10000, ""), Area(2, 4, 40000, "441,2"),
                   Area(3, 6, 120000, "441,2,442,1"), Area(4, 9, 300000, "442,2")});
        EnterCity();
    }
    static void LayAreas() {
        MapBuildingManager& m = MapBuildingManager::Instance();
        // The last two columns get their numbers from x - 11: column 14 is area 3 and column 15 is
        // area 4. Columns below 8 keep what they had.
        for (int32_t x = 8; x < 16; ++x)
            for (int32_t y = 0; y < 16; ++y) m.areaData[x][y] = x < 12 ? 1 : x < 14 ? 2 : x - 11;
        // The numbers were written straight into the array, so the open state has to be worked out
        // again from them.
        m.CheckAreaOpenState();
    }
};

TEST_F(AreaButtonsTest, ANewPlayerSeesButtonsForEveryLockedAreaAndOnlyTheNextIsActive) {
    EnterFiveAreaCity();
    // The login made none (the city had no area land yet): lay the areas and make them.
    LayAreas();
    MapBuildingManager::Instance().SetAllExtendAreaCenterPos();
    // At that pace one second of button time takes about 120 frames, and 150 leaves a margin.
    Frames(150);  // the buttons add a frame's time every other frame and check after a second
    // One button for each locked area, 1 to 4. Area 0 is open from the start and has none.
    EXPECT_EQ(MapBuildingManager::Instance().AllExtendAreaCenterList.size(), 4u);
    EXPECT_EQ(Button(0), nullptr);
    for (int32_t id = 1; id <= 4; ++id) {
        ASSERT_NE(Button(id), nullptr) << id;
        EXPECT_EQ(Active(id), id == 1) << id;
        ASSERT_NE(
            engine::SceneManager::FindObject("TileMapParent/ExtendBtnParent/extendBtn" + std::to_string(id)),
            nullptr);
    }
    EXPECT_EQ(Button(1)->GetComponent<UI_extendPanelScr>()->Wenzi.Get()->text(), "Needs Town Hall Lv1");

    // Area 1 bought: its button hides, area 2's turns active, the others stay grey.
    GameMain::player->OpenAreaIndex = 1;
    // The buttons notice the raised index by themselves on their next updates; nothing here calls
    // them.
    Frames(4);
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Active(2));
    EXPECT_FALSE(Active(3));
    // After the last area there are no buttons at all.
    GameMain::player->OpenAreaIndex = 4;
    Frames(4);
    for (int32_t id = 1; id <= 4; ++id) EXPECT_FALSE(Shown(id)) << id;
    // The list holds handles, so clearing it alone would leave the button objects in the scene.
    // They are destroyed first, and then the last call has to make new ones to fill the list.
    for (auto& b : MapBuildingManager::Instance().AllExtendAreaCenterList)
        if (UI_extendPanelScr* scr = b.Get()) engine::GameObject::Destroy(scr->gameObject());
    MapBuildingManager::Instance().AllExtendAreaCenterList.clear();
    MapBuildingManager::Instance().SetAllExtendAreaCenterPos();
    EXPECT_TRUE(MapBuildingManager::Instance().AllExtendAreaCenterList.empty());
}

TEST_F(AreaButtonsTest, ThePanelShowsTwelveStoppedEffectsOkBuysAndCancelTakesThemAway) {
    EnterFiveAreaCity();
    LayAreas();
    PlayerData& p = Player();
    // Enough for area 1 at 10000. The 40000 left over is exactly area 2's price, so its refusal
    // further down is not about gold.
    p.goldCoin = 50000;
    UIManager* ui = UIManager::Instance();
    // Effects already being destroyed are left out, so the count can fall to 0 while the handles
    // are still in the list.
    auto effects = [] {
        int n = 0;
        for (auto& e : MapBuildingManager::Instance().effects)
            if (e.Get() && !e.Get()->IsDestroying()) ++n;
        return n;
    };
    // Opened and cancelled: twelve still effects, then none; nothing taken.
    ui->ClickExtendArea();
    Frames(2);
    ASSERT_NE(UI_map_extend::Instance(), nullptr);
    EXPECT_EQ(effects(), 12);
    // Until the purchase is confirmed the effects only mark the border, with their animations
    // standing still.
    for (auto& e : MapBuildingManager::Instance().effects)
        EXPECT_FALSE(e.Get()->GetComponentInChildren<engine::Skeleton>(true)->IsPlaying());
    EXPECT_EQ(UI_map_extend::Instance()->TxtGoldValue.Get()->text(), "10000");
    // Area 1 asks for no items, so even the first item row is hidden.
    EXPECT_FALSE(UI_map_extend::Instance()->needItems[0].Get()->gameObject()->activeSelf());
    TapButton(UI_map_extend::Instance()->BtnCancel.Get());
    Frames(2);
    EXPECT_EQ(UI_map_extend::Instance(), nullptr);
    EXPECT_EQ(effects(), 0);
    EXPECT_EQ(p.goldCoin, 50000);

    // Opened again and OK: 10000 gold, index 1, the effects play and go when the first ends.
    ui->ClickExtendArea();
    Frames(2);
    EXPECT_EQ(effects(), 12);
    TapButton(UI_map_extend::Instance()->BtnOK.Get());
    // Only one frame passes, so the effects are caught while they are still playing.
    Frames(1);
    EXPECT_EQ(p.goldCoin, 40000);
    EXPECT_EQ(p.OpenAreaIndex, 1);
    EXPECT_EQ(effects(), 12);
    EXPECT_TRUE(MapBuildingManager::Instance()
                    .effects[0]
                    .Get()
                    ->GetComponentInChildren<engine::Skeleton>(true)
                    ->IsPlaying());
    EXPECT_EQ(MapBuildingManager::Instance().GetMapGridFlag({8, 3}), kFree);  // area 1 is open at once
    EXPECT_EQ(MapBuildingManager::Instance().GetMapGridFlag({12, 3}), kBlocked);
    // Two seconds at 60 frames each, longer than the effect's one play.
    Frames(120);
    EXPECT_EQ(effects(), 0);
    EXPECT_EQ(UI_map_extend::Instance(), nullptr);

    // Area 2 asks for town hall 4: OK toasts and takes nothing; its first item row shows 0 / 2.
    ui->ClickExtendArea();
    Frames(2);
    UI_map_extend* panel = UI_map_extend::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->needCenterLevelHint.Get()->gameObject()->activeSelf());
    EXPECT_EQ(panel->needCenterLevelHint.Get()->text(), "Requires Town Hall Lv4.");
    EXPECT_TRUE(panel->needItems[0].Get()->gameObject()->activeSelf());
    // Area 2 asks for a single kind of item, so the second row stays hidden.
    EXPECT_FALSE(panel->needItems[1].Get()->gameObject()->activeSelf());
    TapButton(panel->BtnOK.Get());
    Frames(1);
    EXPECT_EQ(p.goldCoin, 40000);
    EXPECT_EQ(p.OpenAreaIndex, 1);
    // A refused purchase leaves the panel open, and closing it is still up to the player.
    EXPECT_NE(UI_map_extend::Instance(), nullptr);
    // The close button has to take the effects away just as the cancel button does.
    TapButton(panel->BtnClose.Get());
    Frames(2);
    EXPECT_EQ(effects(), 0);
}

}  // namespace
