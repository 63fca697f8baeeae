// Placing and moving buildings: the footprint markers and cells, the door and
// its road, the checks a new building and an upgrade pass in order, the free
// cell a new building steps to, and the input modes that lift, move and put
// buildings down.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "city/BuildControl.h"
#include "city/BuildingTestSupport.h"
#include "city/ControlManager.h"
#include "city/MapControl.h"
#include "core/TextFormat.h"
#include "data/BuildingTemplate.h"
#include "data/TextConstant.h"
#include "engine/storage/KeyValueStore.h"
#include "mainscreen/UI_Guide.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "panels/UI_BuildingList.h"
#include "panels/UI_BuildingOption.h"
#include "panels/UI_build_ViewInformation.h"
#include "panels/UI_build_production.h"
#include "support/LogCapture.h"

namespace {

using engine::Vector2;
using engine::Vector3Int;

// Template ids, not instance ids. Record takes one as its first argument and the instance id as
// its last, so Record(kFarm, 9, 9, 2) is looked up later with GetStructureByInsId(2).
constexpr int32_t kFarm = 100011;
constexpr int32_t kHouse = 100001;
constexpr int32_t kFree = 0;
// The tests compare a cell's whole value with one of these, not single bits, so an anchor with a
// door must read exactly kDoorL or kDoorR.
constexpr int32_t kHouseFlag = EnumValue(GameConfig::TileFlag::MAPFLAG_HOUSE);
constexpr int32_t kDoorL = EnumValue(GameConfig::TileFlag::MAPFLAG_DOORLEFT);
constexpr int32_t kDoorR = EnumValue(GameConfig::TileFlag::MAPFLAG_DOORRIGHT);

// Adds three things to the shared city fixture: placement cursors, made-up building kinds and
// hand-built gestures. A test calls EnterCity before it uses Cursor or Kind.
class BuildingPlacementTest : public testsupport::BuildingTest {
protected:
    // A placement cursor of that template at a cell, as the build menu makes one.
    Structure* Cursor(int32_t templateId, int32_t x, int32_t y) {
        // The template is read without a null check, so the id must already be filed; for a
        // made-up kind, Kind has to run first.
        const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
        Structure* s = Structure::CreateModel(t->sceneModel);
        s->InitBuildData(templateId);
        s->gameObject()->SetParent(MapBuildingManager::Instance().GetMapParent());
        s->MoveToTile({static_cast<float>(x), static_cast<float>(y)});
        // Edit state and preview state are separate. A building lifted for a move has the edit
        // state too, but keeps its own animation state, such as upgrading; the preview marks a
        // building that is still to be placed.
        s->SetControlState_Edit();
        s->SetBuildingState(Structure::STATE_ANIM_PREVIEW);
        return s;
    }
    // A kind of the test's own, filed under a fresh id.
    static BuildingTemplate& Kind(int32_t id, int32_t smallType) {
        // The defaults are meant to pass the checks: town hall level 1, a limit of 5, no items. A
        // test then changes just the fields that should refuse, so the refusal can be traced to
        // them.
        BuildingTemplate t;
        t.id = id;
        t.smallType = smallType;
        t.buildingType = EnumValue(GameConfig::BUILDINGTYPE::BaseBuilding);
        t.Level = 1;
        // No next level, so an unchanged kind counts as being at its top level; the upgrade test
        // relies on this.
        t.nextLevelId = -1;
        t.limitLevelId = id;
        t.needCitycenterLevel = 1;
        // One entry per town hall level. A single entry serves higher levels as well, because the
        // last one counts when the list is too short.
        t.limitCreateCount = {5};
        t.needItem1Id = t.needItem2Id = -1;
        t.sceneModel = "building_house";
        // Returns the stored template, not the local one, which has been moved from. Callers shape
        // it through this reference after filing, and lookups by id see the change. Ids must not
        // repeat, so each test that uses Kind starts its own range.
        return *StructureTemplateManager::buildingDatas.TryAdd(id, std::move(t));
    }
    // Builds a gesture to hand straight to a handler, without going through simulated input. The
    // defaults describe a finished gesture of finger 0; drags and pinches pass their phase, and
    // drags their finger as well. A null hit means that no object was struck.
    static engine::Gesture GestureAt(engine::GestureKind kind, Vector2 screen, engine::GameObject* hit,
                                     engine::GesturePhase phase = engine::GesturePhase::Ended,
                                     int finger = 0) {
        engine::Gesture g;
        g.kind = kind;
        g.phase = phase;
        // Start and current position are the same, so a single gesture carries no movement of its
        // own; a drag is told as several gestures with different positions.
        g.position = g.startPosition = screen;
        g.selection = hit;
        g.fingers = {engine::Finger(finger, screen, screen)};
        return g;
    }
    // Looked up afresh at each use instead of being kept, because the toolbar opens and closes in
    // the course of a test.
    static UI_BuildingOption* Toolbar() { return UI_BuildingOption::Instance(); }
};

// Colour is decided per marker, but the sorting order for the whole set: one taken tile lifts all
// four markers from 2 to 10, the green ones included.
TEST_F(BuildingPlacementTest, OneTakenTileTurnsItsMarkerRedAndSortsEveryMarkerAtTen) {
    EnterCity();
    Structure* cursor = Cursor(kFarm, 9, 9);
    // The town hall covers x 5..6, y 4..5.
    struct Case {
        int32_t x, y;
        std::vector<bool> green;  // marker order: the anchor, (x+1, y), (x, y-1), (x+1, y-1)
        int order;
    };
    // A farm at (x, y) covers x to x+1 and y-1 to y. At (4, 5) that is (4, 5), (5, 5), (4, 4) and
    // (5, 4); the town hall holds the two with x 5, so the second and fourth markers turn red. At
    // (5, 5) the farm lies exactly on the hall and no marker stays green.
    const std::vector<Case> cases = {
        {9, 9, {true, true, true, true}, 2},
        {4, 4, {true, false, true, true}, 10},    // (5, 4) under the town hall
        {4, 5, {true, false, true, false}, 10},   // (5, 5) and (5, 4)
        {15, 9, {true, false, true, false}, 10},  // x 16 is beyond the map
        {5, 5, {false, false, false, false}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        cursor->MoveToTile({static_cast<float>(c.x), static_cast<float>(c.y)});
        // Must hold before the loop below, which indexes four markers.
        ASSERT_EQ(cursor->okHints.size(), 4u);
        bool all = true;
        for (size_t i = 0; i < 4; ++i) {
            engine::GameObject* marker = cursor->okHints[i].Get();
            auto* r = marker->GetComponent<engine::SpriteRenderer>();
            // Each marker has a child sprite that must take the same colour; the sorting order is
            // checked on the outer sprite alone.
            auto* inner = marker->GetChild(0)->GetComponent<engine::SpriteRenderer>();
            const engine::Color expected = c.green[i] ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1);
            EXPECT_EQ(r->color, expected) << i;
            EXPECT_EQ(inner->color, expected) << i;
            EXPECT_EQ(r->sortingOrder, c.order) << i;
            all = all && c.green[i];
        }
        // One red marker is enough to forbid putting the building down, so the answer is the
        // logical and of the four cells.
        EXPECT_EQ(cursor->CanPutDown(), all);
    }
}

// The door's side comes from two values: the kind's doorDirection and the record's direction,
// which is 1 when the building is mirrored. Mirroring swaps left and right.
TEST_F(BuildingPlacementTest, MirroringTurnsTheDoorAndTheRoadInFrontOfIt) {
    EnterCity();
    Structure* farm = PlaceBuilding(kFarm, 9, 9);
    struct Case {
        int32_t doorDirection, direction;
        int32_t doorValue;
        Vector3Int road;
    };
    // With doorDirection 5 and direction 0 the door is on the right, and its road cell is (x,
    // y+1), here (9, 10). Mirrored, the door is on the left and the road is (x-1, y), here (8, 9).
    // doorDirection 4 gives the reverse. With 0 there is no door, and the road cell falls back to
    // the anchor (9, 9).
    const std::vector<Case> cases = {
        {5, 0, kDoorR, {9, 10, 0}}, {5, 1, kDoorL, {8, 9, 0}},     {4, 0, kDoorL, {8, 9, 0}},
        {4, 1, kDoorR, {9, 10, 0}}, {0, 0, kHouseFlag, {9, 9, 0}}, {0, 1, kHouseFlag, {9, 9, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.doorDirection) + "/" + std::to_string(c.direction));
        farm->doorDirection = c.doorDirection;
        farm->Data().direction = c.direction;
        // Both values were written straight into the fields, so the direction is applied by hand
        // before door, road and footprint are read.
        farm->Data().UpdateBuildingDirection();
        Vector3Int door = farm->GetDoorGrid();
        EXPECT_EQ(door.x, 9);
        EXPECT_EQ(door.y, 9);
        // z is not a height: it carries the tile flag for the cell given by x and y.
        EXPECT_EQ(door.z, c.doorValue);
        EXPECT_EQ(farm->GetDoorRoadMappos(), c.road);
        // The footprint keeps its cells whichever way it faces; the anchor carries the door.
        std::vector<Vector3Int> cells = farm->GetGridsMapPosition();
        auto byCell = [](const Vector3Int& a, const Vector3Int& b) {
            return std::tie(a.x, a.y) < std::tie(b.x, b.y);
        };
        // Sorted so that the comparison does not depend on the order in which the footprint lists
        // its cells. Comparing x and y is enough, as no cell occurs twice.
        std::sort(cells.begin(), cells.end(), byCell);
        EXPECT_EQ(cells,
                  (std::vector<Vector3Int>{
                      {9, 8, kHouseFlag}, {9, 9, c.doorValue}, {10, 8, kHouseFlag}, {10, 9, kHouseFlag}}));
    }
    // A decoration covers its anchor only and has no door.
    Structure* flowers = PlaceBuilding(100289, 12, 3);
    // The computed footprint is checked here and the map grid's own value on the next line, so the
    // two have to agree.
    EXPECT_EQ(flowers->GetGridsMapPosition(), (std::vector<Vector3Int>{{12, 3, kHouseFlag}}));
    EXPECT_EQ(Flag(12, 3), kHouseFlag);
}

// Most cases break several conditions at once, and the key returned shows which check came first.
// The order that results is town hall level, building limit, water, steam, gold, items.
TEST_F(BuildingPlacementTest, ANewBuildingsChecksRefuseInTheirOrderAndExactFundsLeaveNothing) {
    EnterCity();
    PlayerData& player = *GameMain::player;
    struct Case {
        const char* what;
        std::function<void(BuildingTemplate&)> shape;
        std::string key;
    };
    int32_t nextId = 900001;
    const std::vector<Case> cases = {
        {"town hall too low before all else",
         [](BuildingTemplate& t) {
             // The city starts with a town hall of level 1, so 2 is the lowest level that refuses.
             // The price and the limit of 0 would refuse as well if they were reached.
             t.needCitycenterLevel = 2;
             t.payMoney = 999999;
             t.limitCreateCount = {0};
         },
         "NeedCitycenterLevel"},
        {"at its limit before water",
         [](BuildingTemplate& t) {
             t.limitCreateCount = {0};
             t.water = 30;
         },
         "BuildingIsLimit"},
        {"a decoration's limit counts too",
         [](BuildingTemplate& t) {
             t.buildingType = EnumValue(GameConfig::BUILDINGTYPE::Deck);
             // The build menu's own check lets this same decoration through at its limit; this
             // check, made for the placing itself, does not.
             t.limitCreateCount = {0};
         },
         "BuildingIsLimit"},
        {"water before steam",
         [](BuildingTemplate& t) {
             t.water = 30;
             t.steam = 30;
         },
         "NotEnoughWater"},
        {"a water building needs no water of its own",
         [](BuildingTemplate& t) {
             t.smallType = EnumValue(GameConfig::SMALLTYPES::Water);
             // Still unmet, yet skipped for a water building. The steam need set on the next line
             // is there to show that the checks go on to the next one.
             t.water = 30;
             t.steam = 30;
         },
         "NotEnoughSteam"},
        {"a steam building needs no steam of its own",
         [](BuildingTemplate& t) {
             t.smallType = EnumValue(GameConfig::SMALLTYPES::Steam);
             t.steam = 30;
             // The player starts with 50000 gold, so this is one coin too much.
             t.payMoney = 50001;
         },
         "NotEnoughCoin"},
        {"gold before items",
         [](BuildingTemplate& t) {
             t.payMoney = 50001;
             // The bag holds none of this item, so the item check would refuse too; getting the
             // gold key proves that gold is looked at first.
             t.needItem1Id = 451;
             t.needItem1Count = 1;
         },
         "NotEnoughCoin"},
        {"the second item",
         [](BuildingTemplate& t) {
             // The first item stays at -1, meaning no need, so the refusal can come from the
             // second item alone.
             t.needItem2Id = 452;
             t.needItem2Count = 1;
         },
         "NotEnoughMaterial"},
        {"a need of count 0 passes",
         [](BuildingTemplate& t) {
             t.needItem1Id = 451;
             // An item id with a count of 0 asks for nothing, even though the bag is empty.
             t.needItem1Count = 0;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildingTemplate& t = Kind(nextId++, 33);
        c.shape(t);
        CityCheck check = BuildingActions::CheckNewBuilding(t);
        EXPECT_EQ(check.refusalKey, c.key);
        if (c.key == "NeedCitycenterLevel") {
            // The message has the required level filled in, here the 2 set by the case, while the
            // key stays the same for any level.
            EXPECT_EQ(check.refusal, "Requires Town Hall Lv2.");
        }
    }
    // Exactly enough gold and items: paid, nothing left of either.
    player.bag.AddGameItem(451, 2, false);
    BuildingTemplate& exact = Kind(nextId++, 33);
    // Equal to the player's whole gold, as the two items are to the whole stock of item 451.
    // Owning exactly the price must be enough.
    exact.payMoney = 50000;
    exact.needItem1Id = 451;
    exact.needItem1Count = 2;
    Structure* cursor = Cursor(exact.id, 9, 9);
    // ProcessPrice checks and pays in one step, which is why the gold and the items are gone right
    // after it.
    ASSERT_TRUE(cursor->ProcessPrice());
    EXPECT_EQ(player.goldCoin, 0);
    EXPECT_EQ(player.bag.GetItemCountByTemplateId(451), 0);
    // Cleared so that the text read below can only come from the second attempt.
    ClearToast();
    // Gold and items are both at 0 now, and the toast names the gold, so paying keeps the same
    // order as the check.
    EXPECT_FALSE(cursor->ProcessPrice());
    EXPECT_EQ(ToastText(), Text("NotEnoughCoin"));
}

// The order shown here is building state, top level, then gold, the town hall level or prosperity,
// and items. CheckUpgrade merely reports the refusal, while CanUpgrade also shows it to the
// player.
TEST_F(BuildingPlacementTest, AnUpgradesChecksRefuseInTheirOrderTheTopLevelBeforeTheGold) {
    EnterCity();
    PlayerData& player = *GameMain::player;
    int32_t nextId = 910001;
    // Makes a kind with two levels and a record at the first. The costs and needs are put on the
    // next level's template, because an upgrade is judged by what the level to be reached asks
    // for.
    auto pair = [&](int32_t smallType, const std::function<void(BuildingTemplate&)>& shapeNext) {
        BuildingTemplate& cur = Kind(nextId++, smallType);
        // cur is still written to after this second Kind call, so the template table must not move
        // its entries when one is added.
        BuildingTemplate& next = Kind(nextId++, smallType);
        next.Level = 2;
        cur.nextLevelId = next.id;
        shapeNext(next);
        // A bare record with no building in the scene: the upgrade check works from the data
        // alone.
        auto record = std::make_shared<StructureData>();
        record->id = cur.id;
        record->level = 1;
        return record;
    };
    // The small type decides which need applies: prosperity for a town hall, the town hall's level
    // for other kinds.
    const int32_t hall = EnumValue(GameConfig::SMALLTYPES::TownHall);
    struct Case {
        const char* what;
        std::shared_ptr<StructureData> record;
        std::string key;
    };
    auto top = std::make_shared<StructureData>();
    top->id = Kind(nextId++, 33).id;  // one level only
    // A copy of the top-level record that is also under construction. Both reasons to refuse
    // apply, so the key shows that the state is checked first.
    auto busyTop = std::make_shared<StructureData>(*top);
    busyTop->State_Animation = Structure::STATE_ANIM_CREATING;
    auto missingNext = pair(33, [](BuildingTemplate&) {});
    StructureTemplateManager::GetBuildingData(missingNext->id);
    // Points the first level at 4242, an id with no template, in place of the one pair linked.
    // Lookups return const templates, hence the cast. The missing record has to be treated like
    // the end of the levels, not read as a template.
    const_cast<BuildingTemplate*>(StructureTemplateManager::GetBuildingData(missingNext->id))->nextLevelId =
        4242;
    const std::vector<Case> cases = {
        {"not normal before all else", busyTop, "Upgrade_Cannot_State"},
        {"the top level before the gold", top, "StructureLimitLevel"},
        {"a next level without a record is the top", missingNext, "StructureLimitLevel"},
        {"gold", pair(33, [](BuildingTemplate& n) { n.payMoney = 50001; }), "NotEnoughCoin"},
        {"the town hall asks prosperity, not its own level",
         pair(hall,
              [](BuildingTemplate& n) {
                  n.needProsperity = 1000000;
                  // Unmet as well, since the hall is at level 1. Were it applied to the town hall
                  // itself, the hall could never grow, because it would have to reach the level
                  // first.
                  n.needCitycenterLevel = 9;
              }),
         "NotEnoughProsperity"},
        {"another kind asks the town hall's level, not prosperity",
         pair(33,
              [](BuildingTemplate& n) {
                  // The mirror image of the case above: the same prosperity need is ignored for an
                  // ordinary building, and the town hall level refuses.
                  n.needProsperity = 1000000;
                  n.needCitycenterLevel = 3;
              }),
         "NeedCitycenterLevel"},
        {"items",
         pair(33,
              [](BuildingTemplate& n) {
                  n.needItem1Id = 451;
                  n.needItem1Count = 1;
              }),
         "NotEnoughMaterial"},
        {"needs of count 0 pass with an empty bag",
         pair(33,
              [](BuildingTemplate& n) {
                  // The counts are left at their default of 0, so naming two items the bag lacks
                  // does not refuse.
                  n.needItem1Id = 451;
                  n.needItem2Id = 452;
              }),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BuildingActions::CheckUpgrade(*c.record).refusalKey, c.key);
    }
    // A refusal shows its toast and takes nothing.
    ClearToast();
    // 60000 is more than the 50000 the player has; the gold must still be 50000 after the refusal.
    auto costly = pair(33, [](BuildingTemplate& n) { n.payMoney = 60000; });
    EXPECT_FALSE(costly->CanUpgrade());
    EXPECT_EQ(ToastText(), Text("NotEnoughCoin"));
    EXPECT_EQ(player.goldCoin, 50000);
}

// The menu has its own check, CheckCreate, which differs from the placing check in two ways: a
// decoration's limit is not counted, and shortages share one general key. CanCreate runs it and
// shows the refusal.
TEST_F(BuildingPlacementTest, TheBuildMenusChecksRefuseInTheirOrderWithTheirOwnReminder) {
    EnterCity();
    UIManager::Instance()->OpenUI(UI_BuildingList::uiname);
    UI_BuildingList* menu = UI_BuildingList::Instance();
    ASSERT_NE(menu, nullptr);
    int32_t nextId = 920001;
    struct Case {
        const char* what;
        std::function<void(BuildingTemplate&)> shape;
        std::string key;
        // Needed beside the key, because water and gold return the same one; where the message
        // appears is what tells them apart.
        bool reminder;  // the menu's own reminder, else the toast
    };
    const std::vector<Case> cases = {
        {"locked",
         [](BuildingTemplate& t) {
             t.needCitycenterLevel = 4;
             t.limitCreateCount = {0};
         },
         "NeedCitycenterLevel", false},
        {"at its limit", [](BuildingTemplate& t) { t.limitCreateCount = {0}; }, "BuildingIsLimit", false},
        {"a decoration at its limit passes here",
         [](BuildingTemplate& t) {
             t.buildingType = EnumValue(GameConfig::BUILDINGTYPE::Deck);
             t.limitCreateCount = {0};
         },
         "", false},
        {"water",
         [](BuildingTemplate& t) {
             t.water = 10;
             // The gold is short too, yet the case expects the reminder, so water is checked
             // before gold.
             t.payMoney = 999999;
         },
         "hint_Lackofconditions", true},
        {"gold", [](BuildingTemplate& t) { t.payMoney = 999999; }, "hint_Lackofconditions", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildingTemplate& t = Kind(nextId++, 33);
        c.shape(t);
        EXPECT_EQ(BuildingActions::CheckCreate(t).refusalKey, c.key);
        ClearToast();
        // The reminder and the toast are both cleared in each round; a message left from the case
        // before would otherwise be taken for this one's.
        menu->reminder->SetActive(false);
        EXPECT_EQ(menu->CanCreate(t.id), c.key.empty());
        if (c.key.empty()) continue;
        // A refusal shows in exactly one place: either the reminder is active and the toast empty,
        // or the other way round.
        EXPECT_EQ(menu->reminder->activeSelf(), c.reminder);
        EXPECT_EQ(ToastText().empty(), c.reminder);
    }
}

// The limit is read from the list at the town hall's level minus one, and past the end the last
// entry is used. With {3, 4}, level 1 gives 3 and level 3 gives 4.
TEST_F(BuildingPlacementTest, ALimitListShorterThanTheTownHallReadsItsLastEntry) {
    EnterCity();
    BuildingTemplate& t = Kind(930001, 33);
    // Capturing starts before the calls under test, since their warnings are searched for further
    // down.
    testsupport::LogCapture log;
    t.limitCreateCount = {3, 4};
    EXPECT_EQ(BuildingActions::LimitAtTownHall(t), 3);
    // Changing the hall's template id is enough to raise its level here; the record's other fields
    // are left alone.
    TownHall()->Data().id = 10021003;  // level 3
    EXPECT_EQ(BuildingActions::LimitAtTownHall(t), 4);
    EXPECT_TRUE(log.Contains("the last one counts"));
    // An empty list has no last entry to fall back on. It gives 0, and the kind then counts as
    // being at its limit.
    t.limitCreateCount.clear();
    EXPECT_EQ(BuildingActions::LimitAtTownHall(t), 0);
    EXPECT_EQ(BuildingActions::CheckNewBuilding(t).refusalKey, "BuildingIsLimit");
    // Without a town hall nothing is placed.
    t.limitCreateCount = {3};
    GameDataManager::DestroyBuilding(TownHall());
    Frames(1);
    EXPECT_EQ(BuildingActions::LimitAtTownHall(t), 0);
    // The limit is 0 here as well, but the town hall is checked first, so the refusal names the
    // missing hall.
    EXPECT_EQ(BuildingActions::CheckNewBuilding(t).refusalKey, "NeedCitycenterLevel");
    EXPECT_TRUE(log.Contains("no town hall"));
    // A tab naming a kind without a record leaves it out.
    auto kinds = UI_BuildingList::SortedKinds(1, {kFarm, 4242, 100040});
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_TRUE(log.Contains("names building 4242, which has no record"));
}

// The search looks at the cursor's own cell, then (x, y-1), then (x-1, y-1), then (x-1, y), and
// returns the first that is free. If none is, it returns the cell it started from.
TEST_F(BuildingPlacementTest, ANewBuildingOnTakenGroundStepsToTheFirstFreeCellOfTheNearerColumn) {
    EnterCity();
    Structure* cursor = Cursor(kFarm, 9, 9);
    struct Case {
        const char* what;
        int32_t x, y;
        std::vector<std::pair<int32_t, int32_t>> taken;
        std::pair<int32_t, int32_t> lands;
    };
    // Just the anchor cell is tested, not the whole footprint. In the second case the farm lands
    // on (9, 10) although it would also cover the taken (10, 10), and in the fifth it stays
    // although (11, 10) is taken. The markers and CanPutDown still decide whether it fits.
    const std::vector<Case> cases = {
        {"(x-1, y-1) and (x, y-1) free: column x wins", 10, 10, {{10, 10}, {9, 10}}, {10, 9}},
        {"only (x-1, y) free", 10, 10, {{10, 10}, {9, 9}, {10, 9}}, {9, 10}},
        {"column x taken: the first free of x-1", 10, 10, {{10, 10}, {10, 9}}, {9, 9}},
        {"nothing free: it stays", 10, 10, {{10, 10}, {9, 9}, {9, 10}, {10, 9}}, {10, 10}},
        {"its cell free: it stays", 10, 10, {{11, 10}}, {10, 10}},
        {"no negative cells", 0, 0, {{0, 0}, {1, 0}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cells are marked straight in the grid, with no building on them, and freed again at the
        // end of the round so that the cases do not affect one another.
        for (auto [x, y] : c.taken) GameDataManager::Grid().Occupy(x, y, kHouseFlag);
        cursor->MoveToTile({static_cast<float>(c.x), static_cast<float>(c.y)});
        engine::Vector2Int cell = UI_BuildingOption::FindFreeCellBeside(*cursor);
        EXPECT_EQ(cell.x, c.lands.first);
        EXPECT_EQ(cell.y, c.lands.second);
        for (auto [x, y] : c.taken) GameDataManager::Grid().Free(x, y);
    }
}

// One cursor can place several buildings. Each OK creates a separate building and takes its price;
// the cursor stays until the kind's limit is reached, and then the toolbar and the edit mode close
// with it.
TEST_F(BuildingPlacementTest, WithALimitOfThreeAndOneBuiltTheFirstOKKeepsTheCursorTheSecondEndsThePlacing) {
    EnterCity({Record(kHouse, 12, 12, 2)});
    // Secures the premise: with a limit other than 3, the two OKs below would not show the change
    // from going on to ending.
    ASSERT_EQ(BuildingActions::LimitAtTownHall(*StructureTemplateManager::GetBuildingData(kHouse)), 3);
    UIManager* ui = UIManager::Instance();
    ui->OpenUI(UI_BuildingList::uiname);
    UI_BuildingList* menu = UI_BuildingList::Instance();
    menu->ChooseType(0);
    ASSERT_EQ(menu->buildTemps[0]->id, kHouse);
    menu->ClickCreate();
    Frames(70);  // the camera glides onto the cursor
    Structure* cursor = BuildControl::Instance().CurrentSelBuild();
    ASSERT_NE(cursor, nullptr);
    EXPECT_TRUE(cursor->IsPreviewAnimState());
    EXPECT_TRUE(MapControl::IsMpaEdiorMode);
    EXPECT_TRUE(GameMain::Instance()->IsEditState());
    EXPECT_FALSE(ui->IsUIOpen(UI_BuildingList::uiname));
    ASSERT_NE(Toolbar(), nullptr);
    // A cursor is not yet a building, so there is nothing to demolish; a building lifted for a
    // move does show this button.
    EXPECT_FALSE(Toolbar()->BtnDestroy->gameObject()->activeSelf());

    cursor->MoveToTile({9, 9});
    Toolbar()->click_ok();
    // Two: the house that was there and the new one. The cursor is of the same kind but is not
    // counted, or it would use up a place of the limit.
    EXPECT_EQ(GameDataManager::GetStructureCount(*cursor->Template()), 3 - 1);
    EXPECT_EQ(GameMain::player->goldCoin, 50000 - 800);
    EXPECT_EQ(BuildControl::Instance().CurrentSelBuild(), cursor);
    EXPECT_TRUE(ui->IsUIOpen(UI_BuildingOption::UINAME));
    EXPECT_TRUE(GameDataManager::GetBuildingByMapXY(9, 9)->GetStructure()->IsCreatingAnimState());
    // The cursor stepped off the new building's anchor.
    EXPECT_FALSE(cursor->Data().mapX == 9 && cursor->Data().mapY == 9);

    cursor->MoveToTile({9, 13});
    Toolbar()->click_ok();
    Frames(1);
    // Looked up by id this time, because the cursor whose template was used above is gone by now.
    EXPECT_EQ(GameDataManager::GetStructureCount(*StructureTemplateManager::GetBuildingData(kHouse)), 3);
    EXPECT_EQ(BuildControl::Instance().CurrentSelBuild(), nullptr);
    EXPECT_FALSE(ui->IsUIOpen(UI_BuildingOption::UINAME));
    EXPECT_FALSE(MapControl::IsMpaEdiorMode);
    EXPECT_TRUE(GameMain::Instance()->IsNormalState());
    EXPECT_EQ(GameMain::player->goldCoin, 50000 - 1600);
    // The cursor is gone; the two new houses stand on their cells.
    EXPECT_EQ(Flag(9, 13), kDoorR);
    EXPECT_EQ(Flag(9, 9), kDoorR);
}

// Cursor and finished bank are two separate records of the same kind. The coins must end up in the
// one that stays, as anything given to the cursor would vanish with it.
TEST_F(BuildingPlacementTest, ANewBanksCoinsGoToTheBankThatStays) {
    EnterCity();
    // Set to 0 first, so that the 50000 found at the end was written by this placing and not left
    // by an earlier run.
    engine::KeyValueStore::SetInt(GameConfig::TempCoinSaveCount, 0);
    UIManager::Instance()->OpenUI(UI_BuildingList::uiname);
    UI_BuildingList* menu = UI_BuildingList::Instance();
    menu->ChooseType(4);
    auto& kinds = menu->buildTemps;
    auto bank =
        std::find_if(kinds.begin(), kinds.end(), [](const BuildingTemplate* t) { return t->id == 100249; });
    // Without this, a bank missing from the tab would show up later as a puzzling failure in the
    // click.
    ASSERT_NE(bank, kinds.end());
    menu->Click_ChooseHouse(menu->GetSelBtnById(100249));
    menu->ClickCreate();
    Structure* cursor = BuildControl::Instance().CurrentSelBuild();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->Data().depot.GetItemCount(GameConfig::TEMPCOINID), 0);  // the cursor holds none
    cursor->MoveToTile({9, 9});
    Toolbar()->click_ok();
    StructureData* built = GameDataManager::GetBank();
    ASSERT_NE(built, nullptr);
    // The bank's depot and the stored count must agree, so both are checked for the same 50000.
    EXPECT_EQ(built->depot.GetItemCount(GameConfig::TEMPCOINID), 50000);
    EXPECT_EQ(engine::KeyValueStore::GetInt(GameConfig::TempCoinSaveCount), 50000);
}

// Follows a whole move through simulated input: lift, move by tapping free ground, put down, save.
// Lifting frees the old cells at once, and the new ones are taken when OK is pressed.
TEST_F(BuildingPlacementTest, ALongPressLiftsABuildingItsTapIsSwallowedAndOKPutsItDownElsewhere) {
    EnterCity({Record(kFarm, 9, 9, 2)});
    Structure* farm = GameDataManager::GetStructureByInsId(2);
    ASSERT_NE(farm, nullptr);
    ControlManager* hub = ControlManager::Instance();
    // The press covers its release too, which also arrives as a tap. Unless that tap is swallowed,
    // it would act on the building that was just lifted.
    Press(CellOnScreen(9, 9), 1.0);
    EXPECT_TRUE(farm->IsEditing());
    EXPECT_FALSE(hub->isLongPress);  // the lift's tap came and was swallowed
    EXPECT_TRUE(MapControl::IsMpaEdiorMode);
    EXPECT_EQ(BuildControl::Instance().CurrentSelBuild(), farm);
    ASSERT_NE(Toolbar(), nullptr);
    EXPECT_TRUE(Toolbar()->BtnDestroy->gameObject()->activeSelf());
    EXPECT_EQ(Flag(9, 9), kFree);  // lifted: its cells are free
    // Lifting changes the cells on the map but not the record's position, which follows once the
    // building is moved.
    EXPECT_EQ(farm->Data().mapX, 9);

    TapCell(12, 12);
    EXPECT_EQ(farm->Data().mapX, 12);
    EXPECT_EQ(farm->Data().mapY, 12);
    TapCell(kHallX, kHallY);  // a tap on another building moves nothing
    EXPECT_EQ(farm->Data().mapX, 12);
    TapButton(Toolbar()->btn_ok.Get());
    EXPECT_FALSE(farm->IsEditing());
    EXPECT_EQ(Flag(12, 12), kDoorR);
    // (13, 11) is (x+1, y-1), the corner opposite the anchor, so the whole footprint moved and not
    // just the door cell.
    EXPECT_EQ(Flag(13, 11), kHouseFlag);
    EXPECT_EQ(Flag(9, 9), kFree);
    EXPECT_TRUE(MapControl::IsMpaEdiorMode);  // moving keeps the edit mode on
    EXPECT_FALSE(MapControl::Instance().IsHasSelect);
    EXPECT_TRUE(GameMain::Instance()->IsNormalState());
    // Writes the pending save out now, so that the text read on the next line holds the move.
    GameDataManager::FlushSave();
    // The search expects the three fields side by side in this order, so it also depends on how
    // the save lays out a record.
    EXPECT_NE(SaveText().find("\"mapX\":12,\"mapY\":12,\"instanceId\":2"), std::string::npos);

    // The ended press as such: the next tap goes on.
    hub->OnLongPress(GestureAt(engine::GestureKind::LongPress, CellOnScreen(12, 12), nullptr));
    // Calling the handlers one at a time shows the flag between the press and its tap, a moment
    // that Press runs straight through. One tap uses the flag up.
    EXPECT_TRUE(hub->isLongPress);
    hub->OnTap(GestureAt(engine::GestureKind::Tap, CellOnScreen(12, 12), nullptr));
    EXPECT_FALSE(hub->isLongPress);
}

// Cancel must undo everything the move changed, position, direction and map cells, and leave the
// running upgrade as it was.
TEST_F(BuildingPlacementTest, CancellingTheMoveOfAnUpgradingBuildingPutsItBackFacingAsItDid) {
    EnterCity({Record(kFarm, 9, 9, 2)});
    Structure* farm = GameDataManager::GetStructureByInsId(2);
    farm->SetBuildingState(Structure::STATE_ANIM_UPGRADING);
    // No frames are run between here and the end of the test, so the time must match exactly; a
    // difference would mean that the move or the cancel had touched the upgrade.
    const int32_t left = farm->Data().BuildingTime;
    // The edit mode has to be on first, as the next call is the click handler for that mode, which
    // lifts the building.
    MapControl::SetMapModleEditorState(true);
    MapControl::Instance().OnclickByAllEditorMode(farm->gameObject());
    ASSERT_TRUE(farm->IsEditing());
    // Under upgrade it may not be demolished... only one under construction is spared the button.
    EXPECT_TRUE(Toolbar()->BtnDestroy->gameObject()->activeSelf());
    farm->MoveToTile({12, 12});
    Toolbar()->click_rotate();
    EXPECT_EQ(farm->Data().direction, 1);

    // Saved meanwhile, it is written where it stood.
    const std::string json = GameDataManager::GetStructuresJson();
    // The live record says (12, 12) and mirrored at this point. Saving that would store a place
    // nobody confirmed, so the position from before the lift is written.
    EXPECT_NE(json.find("\"mapX\":9,\"mapY\":9,\"instanceId\":2"), std::string::npos);
    EXPECT_NE(json.find("\"State_Control\":0,\"State_Animation\":3,"), std::string::npos);
    // Searched in the whole text, so no building at all may be saved as held.
    EXPECT_EQ(json.find("\"State_Control\":1"), std::string::npos);
    // Writing the save must not move the live record back, or the building would jump away while
    // it is being dragged.
    EXPECT_EQ(farm->Data().mapX, 12);  // still held where the finger is

    Toolbar()->click_cancel();
    EXPECT_FALSE(farm->IsEditing());
    EXPECT_EQ(farm->Data().mapX, 9);
    EXPECT_EQ(farm->Data().mapY, 9);
    EXPECT_EQ(farm->Data().direction, 0);
    // The record and the scene object each hold the facing, so both have to be turned back.
    EXPECT_EQ(farm->gameObject()->localEulerAngles().y, 0);
    EXPECT_EQ(Flag(9, 9), kDoorR);
    EXPECT_EQ(Flag(12, 12), kFree);
    EXPECT_TRUE(farm->IsUpgradingAnimState());
    EXPECT_TRUE(farm->isTimeUpdate);
    EXPECT_EQ(farm->Data().BuildingTime, left);
    // Cancelling leaves the edit mode, unlike OK after a move, which keeps it on.
    EXPECT_FALSE(MapControl::IsMpaEdiorMode);
}

// A held state makes no sense after loading, as no one is holding the building. It is reset to
// normal with a log message, and the building takes its cells again.
TEST_F(BuildingPlacementTest, ARecordSavedWhileHeldStandsNormallyWhenRead) {
    auto held = Record(kFarm, 9, 9, 2);
    held->State_Control = StructureData::STATE_CONTROL_EDITING;
    // Has to exist before EnterCity, because the message is logged while the city loads.
    testsupport::LogCapture log;
    EnterCity({held});
    StructureData* read = GameDataManager::GetStructureDataByInsId(2);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->State_Control, StructureData::STATE_CONTROL_NORMAL);
    ASSERT_NE(read->GetStructure(), nullptr);
    EXPECT_FALSE(read->GetStructure()->IsEditing());
    EXPECT_EQ(Flag(9, 9), kDoorR);
    EXPECT_TRUE(log.Contains("saved while held for a move"));
}

TEST_F(BuildingPlacementTest, TapsOpenAPanelOrTheBonusBubbleAndTheTutorialLetsOnlyItsBuildingThrough) {
    EnterCity({Record(kFarm, 9, 9, 2), Record(kHouse, 12, 12, 3)});
    UIManager* ui = UIManager::Instance();
    TapCell(9, 9);
    EXPECT_TRUE(ui->IsUIOpen(UI_build_production::UINAME));
    EXPECT_EQ(MapControl::Instance().CurrentSelBuild(), GameDataManager::GetStructureByInsId(2));
    ui->CloseUI(UI_build_production::UINAME);
    Frames(30);

    // A building without a panel shows its bonuses.
    TapCell(12, 12);
    UI_build_ViewInformation* info = UI_build_ViewInformation::Instance();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsShown());
    EXPECT_TRUE(info->item0->activeSelf());  // prosperity
    EXPECT_TRUE(info->item1->activeSelf());  // soldier places
    // 305 frames, 5 times 60 and a few more, after which the bubble must have closed by itself.
    Frames(5 * 60 + 5);
    EXPECT_FALSE(info->IsShown());

    // While the tutorial is about the farm, a tap on the house opens nothing.
    engine::GameObject* guideObj = engine::GameObject::Create("UI_Guide");
    // The guide is attached to a plain object and its fields are set by hand, which puts the
    // tutorial on the farm without playing it through.
    UI_Guide* guide = guideObj->AddComponent<UI_Guide>();
    guide->isGuide = true;
    guide->curStructure = GameDataManager::GetStructureByInsId(2);
    // The earlier taps may have left a building selected. Clearing the selection makes the null
    // check below say something about this tap.
    MapControl::Instance().CurrentSelBuild(nullptr);
    Structure* house = GameDataManager::GetStructureByInsId(3);
    MapControl::Instance().OnTap(
        GestureAt(engine::GestureKind::Tap, CellOnScreen(12, 12), house->gameObject()));
    EXPECT_EQ(MapControl::Instance().CurrentSelBuild(), nullptr);
    // Removed again, with a frame for it to take effect, so that the tutorial does not stay active
    // past this test.
    engine::GameObject::Destroy(guideObj);
    Frames(1);
}

TEST_F(BuildingPlacementTest, AHeldBuildingFollowsOnlyTheDragsOwnFingerAndTheScreensEdgeGlides) {
    EnterCity({Record(kFarm, 9, 9, 2)});
    Structure* farm = GameDataManager::GetStructureByInsId(2);
    // Lifts the farm and hands it to the control directly, in place of the long press used
    // elsewhere.
    farm->SetControlState_Edit();
    BuildControl& control = BuildControl::Instance();
    control.Attach(farm);
    using engine::GestureKind;
    using engine::GesturePhase;
    // The finger that starts the drag owns it: finger 1 here. Updates from finger 2 are ignored
    // until the drag ends.
    control.OnDrag(GestureAt(GestureKind::Drag, CellOnScreen(9, 9), nullptr, GesturePhase::Started, 1));
    control.OnDrag(GestureAt(GestureKind::Drag, CellOnScreen(12, 12), nullptr, GesturePhase::Updated, 2));
    EXPECT_EQ(farm->Data().mapX, 9);  // another finger moves nothing
    control.OnDrag(GestureAt(GestureKind::Drag, CellOnScreen(12, 12), nullptr, GesturePhase::Updated, 1));
    EXPECT_EQ(farm->Data().mapX, 12);
    EXPECT_TRUE(MapBuildingManager::Instance().IsDragMap);
    control.OnDrag(GestureAt(GestureKind::Drag, CellOnScreen(12, 12), nullptr, GesturePhase::Ended, 1));
    // -1 stands for no drag in progress, so the next drag can be started by any finger.
    EXPECT_EQ(control.dragFingerIndex, -1);
    EXPECT_FALSE(MapBuildingManager::Instance().IsDragMap);

    struct Case {
        Vector2 finger;
        float w, h;
        Vector2 glide;
    };
    const float dt = 0.1f;
    // Near an edge the glide is dt * 10 times the finger's offset from the centre, divided by half
    // the window. For x 50 of 1920 that is 0.1 * 10 * (50 - 960) / 960, about -0.95. An axis that
    // is not near its edge stays at 0, and the margin shrinks with the window: at width 640, x 20
    // glides but x 40 does not.
    for (const Case& c : std::vector<Case>{
             {{960, 540}, 1920, 1080, {0, 0}},
             {{50, 540}, 1920, 1080, {dt * 10 * (50 - 960) / 960.0f, 0}},
             {{960, 100}, 1920, 1080, {0, dt * 10 * (100 - 540) / 540.0f}},
             {{960, 1000}, 1920, 1080, {0, dt * 10 * (1000 - 540) / 540.0f}},
             {{40, 180}, 640, 360, {0, 0}},  // 40 px is more than the margin of a small window
             {{20, 180}, 640, 360, {dt * 10 * (20 - 320) / 320.0f, 0}},
         }) {
        // Window size and frame time are passed in, so small windows can be tried without changing
        // the real one.
        Vector2 glide = BuildControl::EdgeScroll(c.finger, c.w, c.h, dt);
        EXPECT_NEAR(glide.x, c.glide.x, 1e-5) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(glide.y, c.glide.y, 1e-5) << c.finger.x << "," << c.finger.y;
    }
}

// Where a pinch starts decides its whole course: one begun over a panel stays ignored even after
// the fingers reach the map, until it ends and a new one starts.
TEST_F(BuildingPlacementTest, APinchThatBeginsOverAPanelNeverZooms) {
    EnterCity();
    ControlManager* hub = ControlManager::Instance();
    UI_MainMenu_Bottom* bar = UI_MainMenu_Bottom::Instance();
    ASSERT_NE(bar, nullptr);
    engine::Rect r;
    // Takes the button's real place on the screen, so the pinch starts over the panel whatever the
    // layout.
    ASSERT_TRUE(bar->btnStructure->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect(r));
    using engine::GestureKind;
    using engine::GesturePhase;
    hub->OnPinch(GestureAt(GestureKind::Pinch, r.center(), nullptr, GesturePhase::Started));
    EXPECT_FALSE(hub->pinching);
    // This update lies over open map and still must not start the zoom, because the start was
    // refused.
    hub->OnPinch(GestureAt(GestureKind::Pinch, CellOnScreen(9, 9), nullptr, GesturePhase::Updated));
    EXPECT_FALSE(hub->pinching);
    hub->OnPinch(GestureAt(GestureKind::Pinch, CellOnScreen(9, 9), nullptr, GesturePhase::Ended));
    // The same spot as the ignored update, now as a start, so it was the beginning over the panel
    // that made the difference.
    hub->OnPinch(GestureAt(GestureKind::Pinch, CellOnScreen(9, 9), nullptr, GesturePhase::Started));
    EXPECT_TRUE(hub->pinching);
    hub->OnPinch(GestureAt(GestureKind::Pinch, CellOnScreen(9, 9), nullptr, GesturePhase::Ended));
    EXPECT_FALSE(hub->pinching);
}

}  // namespace
