// Road tiles and the road mode: pending tiles and the marker, the sprites
// their neighbours and doors give, the chain's steps and turning back, the
// money check, the drags' ends, the rebuild of saved roads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/RoadSignCheck.h"
#include "city/RoadTestSupport.h"
#include "core/EventCenter.h"
#include "data/GameConfig.h"
#include "engine/Layers.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/Files.h"
#include "mainscreen/UI_Guide.h"
#include "support/LogCapture.h"

using engine::GesturePhase;
using engine::Vector2Int;

namespace {

// Flag() reads these values back from the occupancy grid. A pending tile and a registered one
// carry the same kRoad there, so the grid alone does not tell them apart.
constexpr int32_t kRoad = OccupancyGrid::kRoad;
// A door's cell holds the way the door faces, which decides whether the tile beside it joins.
constexpr int32_t kDoorLeft = EnumValue(GameConfig::TileFlag::MAPFLAG_DOORLEFT);
constexpr int32_t kDoorRight = EnumValue(GameConfig::TileFlag::MAPFLAG_DOORRIGHT);

// The alias adds nothing to the shared fixture and only gives these tests a suite of their own.
class RoadTest : public testsupport::RoadTest {};

TEST_F(RoadTest, ATapLaysOnePendingStartTileWithTheMarkerAndASecondTapAddsNothing) {
    StartDrawing(0);
    control().OnTap(TapAt({4, 5}));
    ASSERT_EQ(Chain().Count(), 1);
    RoadNode* tile = Chain().First();
    EXPECT_EQ(Sprite(tile), "roadstart1");
    EXPECT_EQ(tile->gameObject()->name(), "road_4_5");
    EXPECT_EQ(tile->gameObject()->layer(), engine::Layers::IgnoreRaycast);
    EXPECT_TRUE(tile->HighlightShown());
    EXPECT_EQ(tile->HighlightColor().g, 1);
    // Two grids are at work. The occupancy grid takes the cell at once, while the path grid keeps
    // its 1 and the road list stays empty until the tile is registered.
    EXPECT_EQ(Flag(4, 5), kRoad);
    EXPECT_EQ(Path(4, 5), 1);  // pending: no path passes yet
    EXPECT_TRUE(GameDataManager::roadList().empty());
    RoadSignCheck* marker = control().roadFlag();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->MapPos, engine::Vector3Int(4, 5, 0));
    EXPECT_EQ(marker->gameObject()->name(), "roadsign");

    control().OnTap(TapAt({8, 5}));  // while the marker stands the road grows only by dragging
    // The cell (4, 6) touches the tile at (4, 5), so distance is not what refuses it. A start call
    // cannot add to a chain whose marker stands.
    control().EditRoadStart({}, {4, 6});
    EXPECT_EQ(Chain().Count(), 1);
    EXPECT_EQ(Flag(8, 5), 0);
}

TEST_F(RoadTest, AStraightChainShowsEndAndStraightPiecesAndRefusesDiagonalsAndJumps) {
    StartDrawing(0);
    DragOver({{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}});
    ASSERT_EQ(Chain().Count(), 5);
    // The first tile has a neighbour at x + 1 alone and shows the RT end, the last has one at x -
    // 1 alone and shows the LB end, and those between have both.
    const std::vector<std::string> expected = {"roadflag_RT_1", "road_normal_bl2tr_1", "road_normal_bl2tr_1",
                                               "road_normal_bl2tr_1", "roadflag_LB_1"};
    // Sprites are read after the whole drag, because a tile laid as the end must change its piece
    // once the next one joins it.
    std::vector<std::string> shown;
    for (RoadNode* t : Chain().Tiles()) shown.push_back(Sprite(t));
    EXPECT_EQ(shown, expected);
    // The first tile points along the chain.
    RoadNode* first = Chain().First();
    // The four slots stand for the tile's sides: slot 0 is y - 1, slot 1 is x + 1, slot 2 is y + 1
    // and slot 3 is x - 1. The chain runs from (2, 3) to (3, 3), so slot 1 is set, and the tile's
    // child of the same index is the one shown.
    EXPECT_EQ(first->GetNextNodeDir(), (std::array<int32_t, 4>{0, 1, 0, 0}));
    EXPECT_TRUE(first->gameObject()->GetChild(1)->activeSelf());
    EXPECT_FALSE(first->gameObject()->GetChild(3)->activeSelf());

    // From the end at (6, 3): a diagonal, a jump of two, a jump along the other axis.
    using P = GesturePhase;
    // Each gesture starts on the marker's cell, as a drag that extends the road does, so the
    // refusal comes from the step itself: (1, 1), (2, 0) and (0, 2) against the one cell along one
    // axis that is allowed.
    for (Vector2Int cell : {Vector2Int{7, 4}, Vector2Int{8, 3}, Vector2Int{6, 5}}) {
        control().OnDrag(DragAt(P::Started, Vector2Int{6, 3}));
        control().OnDrag(DragAt(P::Updated, cell));
        control().OnDrag(DragAt(P::Ended, cell));
        EXPECT_EQ(Chain().Count(), 5) << cell.x << "," << cell.y;
        EXPECT_EQ(Flag(cell.x, cell.y), 0);
    }
    // A refused step must leave the marker on the last tile, or the next drag could not carry on
    // from there.
    EXPECT_EQ(control().roadFlag()->MapPos, engine::Vector3Int(6, 3, 0));
}

TEST_F(RoadTest, DraggingBackOntoTheTileBeforeTheEndTakesTheEndBackButNeverTheFirstStep) {
    StartDrawing(0);
    using P = GesturePhase;
    control().OnDrag(DragAt(P::Started, Vector2Int{3, 3}));
    control().OnDrag(DragAt(P::Updated, Vector2Int{4, 3}));
    control().OnDrag(DragAt(P::Updated, Vector2Int{5, 3}));  // A (3, 3), B (4, 3), C (5, 3)
    ASSERT_EQ(Chain().Count(), 3);
    RoadSignCheck* marker = control().roadFlag();
    // The marker's sign back towards B is red, the free ways green.
    EXPECT_TRUE(marker->SignShown(3));
    // Sign 3 points to x - 1, where B lies at (4, 3) seen from C at (5, 3). Sign 1 points to the
    // bare cell (6, 3).
    EXPECT_EQ(marker->SignColor(3).r, 1);
    EXPECT_EQ(marker->SignColor(1).g, 1);

    control().OnDrag(DragAt(P::Updated, Vector2Int{4, 3}));  // back onto B: C goes
    EXPECT_EQ(Chain().Count(), 2);
    // Taking a tile back also frees its cell in the occupancy grid, so the road can be drawn over
    // it again.
    EXPECT_EQ(Flag(5, 3), 0);
    EXPECT_EQ(marker->MapPos, engine::Vector3Int(4, 3, 0));
    // With C gone, B is the end once more and its sole neighbour is A at x - 1, hence the LB
    // piece.
    EXPECT_EQ(Sprite(Chain().Last()), "roadflag_LB_1");
    // In a chain of two the tile before the end is also the first, so the rule that took C back
    // stops here and B stays.
    control().OnDrag(DragAt(P::Updated, Vector2Int{3, 3}));  // back onto A: nothing, A is the first tile
    EXPECT_EQ(Chain().Count(), 2);
    EXPECT_EQ(Flag(4, 3), kRoad);
    EXPECT_EQ(marker->MapPos, engine::Vector3Int(4, 3, 0));
}

// The code has one digit per side in the order y - 1, x + 1, y + 1, x - 1. A door at y - 1 counts
// when it faces right and one at x + 1 when it faces left. On the other two sides neither facing
// joins.
TEST_F(RoadTest, OnlyADoorFacingTheTileFromUpLeftOrUpRightJoinsIt) {
    struct Case {
        const char* where;
        Vector2Int door;
        int32_t flag;
        const char* code;
    };
    const Case cases[] = {
        {"up-left, facing right", {5, 4}, kDoorRight, "1000"},
        {"up-left, facing left", {5, 4}, kDoorLeft, "0000"},
        {"up-right, facing left", {6, 5}, kDoorLeft, "0100"},
        {"up-right, facing right", {6, 5}, kDoorRight, "0000"},
        {"down-right", {5, 6}, kDoorRight, "0000"},
        {"down-right", {5, 6}, kDoorLeft, "0000"},
        {"down-left", {4, 5}, kDoorRight, "0000"},
        {"down-left", {4, 5}, kDoorLeft, "0000"},
    };
    StartDrawing(0);
    control().EditRoadStart({}, {5, 5});
    RoadNode* tile = Chain().First();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " " + std::to_string(c.flag));
        grid().Occupy(c.door.x, c.door.y, c.flag);
        // The door is placed after the tile was laid and GetFlag still sees it, so the code is
        // worked out from the grid at the time of the call.
        EXPECT_EQ(tile->GetFlag(), c.code);
        // The cell is freed before the next case, otherwise doors of earlier cases would add their
        // digits to the code.
        grid().Free(c.door.x, c.door.y);
    }
    grid().Occupy(5, 4, kDoorRight);
    // CheckOtherRoadTile stores the digits in flags and picks the sprite from them: a join at y -
    // 1 alone gives 1, 0, 0, 0 and the LT end.
    tile->CheckOtherRoadTile();
    EXPECT_EQ(Sprite(tile), "roadflag_LT_1");
    EXPECT_EQ(tile->flags, (std::array<int32_t, 4>{1, 0, 0, 0}));
}

TEST_F(RoadTest, ANeighbourBeyondTheMapsEdgeIsNoRoad) {
    // Clamped onto the tile itself, which is road: still no neighbour.
    struct Case {
        Vector2Int cell;
        const char* code;
    };
    // Each cell lies on a different edge, so y - 1, x - 1, x + 1 and y + 1 each leave the map
    // once. The cells are far enough apart that tiles of earlier cases do not join later ones.
    const Case cases[] = {
        {{3, 0}, "0000"}, {{0, 4}, "0000"}, {{kRows - 1, 4}, "0000"}, {{3, kColumns - 1}, "0000"}};
    for (const Case& c : cases) {
        RoadNode* tile = Registered(c.cell.x, c.cell.y);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetFlag(), c.code) << c.cell.x << "," << c.cell.y;
        EXPECT_EQ(Sprite(tile), "roadstart1");
    }
    Registered(4, 0);  // a real neighbour at y = 0 still joins
    EXPECT_EQ(SpriteAt(3, 0), "roadflag_RT_1");
}

TEST_F(RoadTest, LevelsPickTheirOwnSpritesAndJoinEachOther) {
    struct Case {
        int x, level;
        const char* sprite;
    };
    // The level shows in the sprite's ending: level 0 gives _1, level 1 gives no ending and level
    // 2 gives _2. The shape comes from the neighbours whatever their level.
    const Case cases[] = {{10, 0, "roadflag_RT_1"}, {11, 2, "road_normal_bl2tr_2"}, {12, 0, "roadflag_LB_1"}};
    for (const Case& c : cases) Registered(c.x, 5, c.level);
    // The check waits for a second loop because the tile at x = 10 gets its neighbour only when
    // the one at x = 11 is registered.
    for (const Case& c : cases) EXPECT_EQ(SpriteAt(c.x, 5), c.sprite) << c.x;
    Registered(11, 6, 1);
    EXPECT_EQ(SpriteAt(11, 6), "roadflag_LT");
    // The middle tile is now joined at x - 1, x + 1 and y + 1. The side left over is y - 1, the LT
    // side, and the sprite is named after it.
    EXPECT_EQ(SpriteAt(11, 5), "road_close_lt_2");
}

TEST_F(RoadTest, ASavedMirroredTileIsRebuiltMirroredThenTakesTheSpriteItsNeighboursGive) {
    auto saved = std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(6, 6, 0, "roadflag_RT_1"));
    saved->flipX = 1;
    GameDataManager::roadList().push_back(saved);
    // InitRoads builds tiles from the records already in the list and takes sprite and mirroring
    // as saved. The neighbours are not consulted until CheckAllRoadsState, which here finds none
    // and resets both.
    GameDataManager::InitRoads();
    RoadNode* tile = saved->GetRoadNode();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->sprite->flipX);
    EXPECT_FALSE(tile->sprite->flipY);
    EXPECT_EQ(tile->gameObject()->name(), "road_6_6");
    EXPECT_EQ(Flag(6, 6), kRoad);
    GameDataManager::CheckAllRoadsState();
    EXPECT_FALSE(tile->sprite->flipX);
    EXPECT_EQ(Sprite(tile), "roadstart1");
}

TEST_F(RoadTest, SavedRoadsOffTheMapOnATakenCellOrWithAnUnknownSpriteAreMendedWithAnErrorLine) {
    auto& list = GameDataManager::roadList();
    auto add = [&](int x, int y, const std::string& sprite) {
        list.push_back(std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(x, y, 0, sprite)));
        return list.back();
    };
    auto first = add(3, 3, "roadflag_RT_1");
    add(3, 3, "roadstart1");  // a second record on the same cell
    add(kRows, 2, "roadstart1");
    add(-1, 2, "roadstart1");
    // A bad sprite name does not cost the record its place: the cell is good, and the neighbour at
    // (3, 3) supplies the LB end later on.
    auto unknown = add(4, 3, "no_such_road");
    testsupport::LogCapture log;
    GameDataManager::InitRoads();
    GameDataManager::CheckAllRoadsState();
    // Of five records the repeat and the two outside the map go. The survivors are the same record
    // objects in their old order.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], first);
    EXPECT_EQ(list[1], unknown);
    EXPECT_EQ(log.Count("road_3_3 at (3, 3) stands where an earlier road does"), 1);
    EXPECT_EQ(log.Count("road_16_2 at (16, 2) lies outside the map"), 1);
    EXPECT_EQ(log.Count("road_-1_2 at (-1, 2) lies outside the map"), 1);
    EXPECT_EQ(log.Count("names no road sprite \"no_such_road\""), 1);
    EXPECT_EQ(Sprite(unknown->GetRoadNode()), "roadflag_LB_1");
    // Dropped records must not count towards prosperity. The two level 0 tiles left are worth
    // roadPrice[1] each.
    EXPECT_EQ(GameDataManager::ProsperityValue(), 2 * GameConfig::roadPrice[1]);
}

TEST_F(RoadTest, TheGoldCoversOneTileBeyondWhatItPaysAndTheTutorialLaysTheFirstTileFree) {
    GameMain::player->goldCoin = 120;  // two tiles of 50 and part of a third
    StartDrawing(0);
    DragOver({{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}});
    // The gold is held against the cost of the tiles already pending, not counting the new one.
    // Before the fourth tile that is 150, more than 120, so (5, 2) is refused, and (6, 2) is then
    // a jump of two from the end.
    EXPECT_EQ(Chain().Count(), 3);  // 0, 50 and 100 were covered when each was laid
    EXPECT_EQ(Flag(5, 2), 0);

    // No gold at all: no first tile, unless the tutorial's panel is open.
    control().IsCreate(false);
    Bar()->Click_CancelBuildRoad();
    // The first tile has a cost of 0 before it, which a purse of 0 would still cover. It takes a
    // negative amount to have it refused.
    GameMain::player->goldCoin = -1;
    StartDrawing(0);
    control().OnTap(TapAt({2, 8}));
    EXPECT_EQ(Chain().Count(), 0);
    // The panel's object merely has to exist: the same tap with the same gold now lays the tile.
    engine::GameObject::Create("UI_Guide")->AddComponent<UI_Guide>();
    control().OnTap(TapAt({2, 8}));
    EXPECT_EQ(Chain().Count(), 1);
}

TEST_F(RoadTest, DeletingPicksOnlyRegisteredTiles) {
    RegisteredRow(2, 4, 7);
    StartDrawing(0);
    control().EditRoadStart({}, {8, 8});  // a pending tile
    control().IsCreate(false);
    Bar()->Click_ToDestroyRoad();
    // The drag crosses three registered tiles, the bare cell (4, 8) and the pending tile at (8,
    // 8). The last is marked as road in the occupancy grid but is not registered, so it is not
    // picked.
    DragOver({{2, 7}, {3, 7}, {4, 7}, {4, 8}, {8, 8}});
    // Picking gathers the tiles in roadNodes and colours them red. They are still found by
    // GetRoadNode afterwards, so nothing is removed yet.
    ASSERT_EQ(Bar()->roadNodes.size(), 3u);
    for (int x = 2; x <= 4; ++x) {
        RoadNode* tile = GameDataManager::GetRoadNode(x, 7);
        EXPECT_TRUE(tile->HighlightShown());
        EXPECT_EQ(tile->HighlightColor().r, 1);
    }
}

TEST_F(RoadTest, EveryWayOutOfDrawingRemovesTheMarker) {
    struct Way {
        const char* what;
        std::function<void(UI_MainMenu_Bottom&)> leave;
    };
    const Way ways[] = {
        {"drawing switched off", [](UI_MainMenu_Bottom&) { control().IsCreate(false); }},
        {"the mode attached again", [](UI_MainMenu_Bottom&) { control().Attach(); }},
        {"another mode attached", [](UI_MainMenu_Bottom&) { control().Detach(); }},
        {"the remove button", [](UI_MainMenu_Bottom& bar) { bar.Click_ToDestroyRoad(); }},
        {"cancel", [](UI_MainMenu_Bottom& bar) { bar.Click_CancelBuildRoad(); }},
        {"OK", [](UI_MainMenu_Bottom& bar) { bar.Click_ConfirmBuildRoad(); }},
    };
    int y = 1;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        StartDrawing(0);
        control().EditRoadStart({}, {3, static_cast<float>(y)});
        // The pointer is taken before leaving, since the control forgets its marker. The object is
        // then only marked for destruction and can still be asked about it below.
        RoadSignCheck* marker = control().roadFlag();
        ASSERT_NE(marker, nullptr);
        way.leave(*Bar());
        EXPECT_EQ(control().roadFlag(), nullptr);
        EXPECT_TRUE(marker->gameObject()->IsDestroying());
        Bar()->Click_CancelBuildRoad();
        // OK turns its pending tile into a real road, so the start cells lie two rows apart, where
        // none can touch or cover another.
        y += 2;
    }
}

TEST_F(RoadTest, WhileChoosingTapsDoNothingAndDragsPanTheCamera) {
    Bar();
    control().Attach();
    control().OnTap(TapAt({5, 5}));
    EXPECT_EQ(Chain().Count(), 0);
    const engine::Vector2 a = ScreenAt({6, 5});
    control().OnDrag(DragAtScreen(GesturePhase::Started, a));
    // The pan is measured on the screen, not in cells: a finger moved by (40, 20) starts the
    // camera's drag and sets the map's own flag. Both must be cleared when the finger lifts.
    control().OnDrag(DragAtScreen(GesturePhase::Updated, a + engine::Vector2{40, 20}));
    EXPECT_TRUE(CameraControl::Instance()->IsDragging());
    EXPECT_TRUE(map().IsDragMap);
    control().OnDrag(DragAtScreen(GesturePhase::Ended, a + engine::Vector2{40, 20}));
    EXPECT_FALSE(CameraControl::Instance()->IsDragging());
    EXPECT_EQ(Chain().Count(), 0);
}

TEST_F(RoadTest, ADragEndsWhereverTheFingerLiftsBeyondTheMapsEdgeToo) {
    // A point far beyond the map: its cell is outside.
    const engine::Vector2 outside = ScreenAt({kRows * 3, kColumns * 3});
    // The test rests on this point having no cell in the map. Were it inside, the end of the drag
    // would take the ordinary way.
    ASSERT_FALSE(map().InMap(GameMain::MouseGridCoOrds(outside)));
    int moves = 0;
    struct Counter {
        int* n;
        void On(int32_t) { ++*n; }
    } counter{&moves};
    // The counter is registered by its address and lives on this test's stack, so it has to be
    // removed before the test returns.
    EventCenter::AddListener(EventCenter::EventType::MoveMap, &counter, &Counter::On);

    // Choosing: the camera's drag ends and the city hears the view moved.
    Bar();
    control().Attach();
    control().OnDrag(DragAtScreen(GesturePhase::Started, ScreenAt({6, 5})));
    control().OnDrag(DragAtScreen(GesturePhase::Updated, ScreenAt({7, 5})));
    ASSERT_TRUE(map().IsDragMap);
    control().OnDrag(DragAtScreen(GesturePhase::Ended, outside));
    EXPECT_FALSE(CameraControl::Instance()->IsDragging());
    EXPECT_FALSE(map().IsDragMap);
    // One whole drag gives one MoveMap event, however many updates it had.
    EXPECT_EQ(moves, 1);

    // Drawing: the finger is forgotten.
    control().CurrentRoadLevel = 0;
    control().IsCreate(true);
    control().OnDrag(DragAt(GesturePhase::Started, Vector2Int{2, 2}, 3));
    EXPECT_EQ(control().dragFingerIndex, 3);
    // Set by hand, so that the check after the lift shows the flag being cleared while drawing
    // too.
    map().IsDragMap = true;
    control().OnDrag(DragAtScreen(GesturePhase::Ended, outside, 3));
    // -1 means that no finger is drawing. If index 3 stayed behind, the control would still hold a
    // finger that has left the screen.
    EXPECT_EQ(control().dragFingerIndex, -1);
    EXPECT_FALSE(map().IsDragMap);
    EventCenter::RemoveListener(EventCenter::EventType::MoveMap, &counter, &Counter::On);
}

TEST_F(RoadTest, TheChainLogsATileThatIsNotInItAndKeepsItsOwn) {
    StartDrawing(0);
    control().EditRoadStart({}, {2, 2});
    RoadNode* registered = Registered(9, 9);
    testsupport::LogCapture log;
    // The tile at (9, 9) is road but was registered directly and never joined the chain. Delete
    // must leave it and its cell alone, and a null tile gets the same log line.
    Chain().Delete(registered);
    Chain().Delete(nullptr);
    EXPECT_EQ(log.Count("is not in the road being drawn"), 2);
    EXPECT_EQ(Chain().Count(), 1);
    EXPECT_EQ(Flag(9, 9), kRoad);
}

TEST_F(RoadTest, AReadSaveWithRoadsNoTileCanShowIsKeptAsideAndReadWithoutThem) {
    GameData city;
    // Records 1 and 2 cannot be shown, one repeating (3, 3) and one at x = kRows, just past the
    // last row. Records 0 and 3 are good.
    for (auto [x, y] : {std::pair{3, 3}, std::pair{3, 3}, std::pair{kRows, 1}, std::pair{4, 3}})
        city.roadList.push_back(
            std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(x, y, 0, "roadstart1")));
    // A save is two JSON records, city and player, joined by a bar.
    const std::string text = engine::RecordJson::Write(city) + "|" + engine::RecordJson::Write(PlayerData{});
    const std::string path = engine::Files::PersistentPath(GameDataManager::GAMEDATAFILENAME);
    // The file is put on disk as well as passed in as text, so the folder is in the state a real
    // local save leaves before it is read.
    ASSERT_TRUE(engine::Files::WriteAtomic(path, text));
    testsupport::LogCapture log;
    ASSERT_TRUE(GameDataManager::InitStructureNew(text, GameDataManager::SaveSource::LocalFile));
    const auto& roads = GameDataManager::roadList();
    ASSERT_EQ(roads.size(), 2u);
    EXPECT_EQ(roads[0]->mapX, 3);
    EXPECT_EQ(roads[1]->mapX, 4);
    EXPECT_EQ(
        log.Count("GameData.roadList[1]: road_3_3 at (3, 3) stands where an earlier road does, dropped"), 1);
    // The index is the record's place in the save as written: this one is still 2 although record
    // 1 was dropped before it.
    EXPECT_EQ(log.Count("GameData.roadList[2]: road_16_1 at (16, 1) lies outside the map, dropped"), 1);
    bool kept = false;
    for (const std::string& name : engine::Files::List(DataFolder().string()))
        if (name.rfind("playerdata.repaired-", 0) == 0)
            kept = testsupport::ReadFile(DataFolder() / name) == text;
    EXPECT_TRUE(kept);
}

}  // namespace
