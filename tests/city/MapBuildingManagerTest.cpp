// The city map: projection and depth, the occupancy grid after load, trees,
// masks and walls of the open-area index, the sprite tables, and broken maps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "city/CityMapTestSupport.h"
#include "city/StructureData.h"
#include "city/TileMovement.h"
#include "core/GameDataManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "engine/Engine.h"
#include "engine/RenderSystem.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "support/LogCapture.h"

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

namespace {

// MapData marks "nothing here" in two ways: walls and trees use -1, while colliders and this
// occupancy grid use 0. CanBuild accepts a tile only at this value, so roads, houses, both door
// halves and blocked land refuse a building alike.
constexpr int32_t kFree = 0;
constexpr int32_t kRoad = EnumValue(GameConfig::TileFlag::MAPFLAG_ROAD);
constexpr int32_t kHouse = EnumValue(GameConfig::TileFlag::MAPFLAG_HOUSE);
constexpr int32_t kBlocked = EnumValue(GameConfig::TileFlag::MAPFLAG_COLLIDER);
constexpr int32_t kDoorL = EnumValue(GameConfig::TileFlag::MAPFLAG_DOORLEFT);
constexpr int32_t kDoorR = EnumValue(GameConfig::TileFlag::MAPFLAG_DOORRIGHT);

// The tolerance is absolute. It holds for the places compared here because the largest x is about
// 59 * 1.8 = 106.2, where neighbouring floats lie about 0.000008 apart, well under 0.0001. The
// text in what is needed to tell which point failed, since the line reported is the one in here.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The base fixture empties the tables and resets the manager before and after each test, so a test
// has to build its own map first unless it only reads the fixed name tables.
class MapBuildingManagerTest : public testsupport::CityMapTest {
protected:
    // Fetches the instance afresh on each call instead of keeping a reference, because ResetTables
    // resets the instance and a kept reference must not outlive that.
    MapBuildingManager& map() { return MapBuildingManager::Instance(); }
};

// Expected places follow from x = (column index + row index) * 1.8 and y = (row index - column
// index) * 0.9. For tile (2, 1) that is 3 * 1.8 = 5.4 and 1 * 0.9 = 0.9. The standing point lies
// 0.9 lower, at y = 0, and trees and masks use it while the tile object keeps the undropped place.
TEST_F(MapBuildingManagerTest, TilesStandWhereTheProjectionPutsThemAndTreesTakeTheirDepth) {
    // Tile (2, 1) is locked land with an oak; everything else is open.
    MapData m = SmallMap(4, 3);
    (*m.areaData)[2][1] = 1;
    (*m.zhuangshi)[2][1] = 0;
    (*m.zhuangshi)[0][0] = 2;  // on open land: cleared, no tree
    // Open-area index 0 opens area 0 only, so the tile given area 1 stays locked and is the one
    // tile that gets a mask.
    ASSERT_TRUE(BuildMap(m));

    ExpectNear(map().GetWroldLocalPosByMapXY(2, 1), {5.4f, 0.9f, 0}, "tile (2, 1)");
    ExpectNear(map().GetWorldPosByMapXY(2, 1), {5.4f, 0.0f, 0}, "standing point of (2, 1)");
    GameObject* tile = map().GeneratedMap[2][1].Get();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->name(), "Tile 2-1");
    ExpectNear(tile->position(), {5.4f, 0.9f, 0}, "tile object");
    ExpectNear(tile->GetComponent<TileMovement>()->gridPosition, {5.4f, 0.9f, 0}, "grid position");

    GameObject* tree = map().GeneratedTrees[2][1].Get();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->name(), "tree_2_1");
    ExpectNear(tree->position(), {5.4f, 0.0f, 50.0f}, "tree on (2, 1): z = 0 * 0.7265425 + 50");
    EXPECT_EQ(tree->GetComponent<SpriteRenderer>()->sortingOrder, 1);
    // The tree above stands at y = 0 and so only proves the constant 50. This checks the slope
    // too: -3.6 * 0.7265425 + 50 is about 47.38, so something lower on the screen gets a smaller
    // z.
    EXPECT_NEAR(MapBuildingManager::GetZorder(-3.6f), -3.6f * 0.7265425f + 50, 1e-4f);

    GameObject* mask = map().GeneratedUnlockAreas[2][1].Get();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->name(), "mask_2_1");
    auto* maskRenderer = mask->GetComponent<SpriteRenderer>();
    EXPECT_EQ(maskRenderer->sortingOrder, 2);
    EXPECT_FLOAT_EQ(maskRenderer->color.a, 0.4f);
    ExpectNear(mask->position(), {5.4f, 0.0f, 0}, "mask");
    EXPECT_EQ(map().GeneratedTrees[0][0].Get(), nullptr);
    // Clearing writes -1 into the manager's own tree grid as well as making no object, so later
    // readers of treesData see no tree on open land either.
    EXPECT_EQ(map().treesData[0][0], -1);
    EXPECT_EQ(map().GeneratedUnlockAreas[0][0].Get(), nullptr);
}

TEST_F(MapBuildingManagerTest, StandingPointsClampToTheMapAndTheBorderFollowsItsSize) {
    ASSERT_TRUE(BuildMap(SmallMap(60, 60)));
    // Each axis is clamped by itself: -3 becomes 0 and 500 becomes 59, the last index of 60.
    // Comparing with the clamped tile's own result keeps this independent of the projection, which
    // the next check pins with numbers.
    ExpectNear(map().GetWorldPosByMapXY(-3, 500), map().GetWorldPosByMapXY(0, 59), "(-3, 500) is (0, 59)");
    ExpectNear(map().GetWorldPosByMapXY(0, 59), {59 * 1.8f, -59 * 0.9f - 0.9f, 0}, "(0, 59)");
    ExpectNear(map().GetWorldPosByMapXY(99, -1), map().GetWorldPosByMapXY(59, 0), "(99, -1) is (59, 0)");
    // Not clamped: the tile's own place, beyond the map as well.
    ExpectNear(map().GetWroldLocalPosByMapXY(-1, 61), {60 * 1.8f, -62 * 0.9f, 0}, "(-1, 61)");
    // The centre has no 0.9 drop: (3 - 4) * 0.9 = -0.9, where the standing point of the same tile
    // would be at -1.8.
    ExpectNear(map().GetWorldPosCenterByMapXY({3, 4, 0}), {7 * 1.8f, -0.9f, 0}, "centre of (3, 4)");
    // The order is left, right, top, bottom. For 60 x 60 tiles the right edge is (60 + 60) * 1.8 =
    // 216, the top is 59 * 0.9 = 53.1 and the bottom is -60 * 0.9 - 0.9 = -54.9. The top and
    // bottom differ in size, so swapping or mirroring them would fail here.
    auto border = map().mapBorder;
    EXPECT_FLOAT_EQ(border[0], 0);
    EXPECT_NEAR(border[1], 216.0f, 1e-3f);
    EXPECT_NEAR(border[2], 53.1f, 1e-3f);
    EXPECT_NEAR(border[3], -54.9f, 1e-3f);
}

TEST_F(MapBuildingManagerTest,
       AfterLoadTheShippedMapBlocksCollidersLockedLandAndWallsAndLeavesTheOpenLandFree) {
    ASSERT_TRUE(BuildContentMap(0));
    ASSERT_EQ(map().rowCount(), 60);
    ASSERT_EQ(map().columnCount(), 60);
    // The expected flags are worked out again from the loaded record, not from the manager's
    // grids, so the two sides of the comparison stay independent.
    const MapData& file = *ResourcesManager::mapdata;
    int free = 0, colliders = 0, locked = 0, walls = 0, openColliders = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y) {
            bool collider = (*file.colliders)[x][y] != 0;
            bool isLocked = (*file.areaData)[x][y] > 0;
            bool wall = (*file.wallsData)[0][x][y] != -1;
            // The three reasons overlap, since a wall piece also stands on locked land, but they
            // lead to the same flag. That is why the counts below are kept apart and do not add up
            // to 3600.
            int32_t expected = collider || isLocked || wall ? kBlocked : kFree;
            ASSERT_EQ(map().GetMapGridFlag({static_cast<float>(x), static_cast<float>(y)}), expected)
                << "tile (" << x << ", " << y << ")";
            free += expected == kFree;
            colliders += collider;
            locked += isLocked;
            walls += wall;
            openColliders += collider && !isLocked;
        }
    // These lower limits keep the loop from passing on an empty record: a map with no colliders,
    // locked land or walls would match its own expectation on every tile.
    EXPECT_GT(free, 200);
    EXPECT_GT(colliders, 0);
    EXPECT_GT(openColliders, 0) << "a pond or rock in the open land is blocked too";
    EXPECT_GT(locked, 1000);
    EXPECT_GT(walls, 0);
    // The starting city: the town hall, its road along y = 31 and three buildings, all on free open land.
    for (int x = 30; x <= 40; ++x)
        for (int y = 29; y <= 31; ++y) EXPECT_TRUE(map().CanBuild({float(x), float(y)})) << x << ", " << y;
    // The start building is passed on as raw text: the building id, then the tile's x and y.
    // Loading the map places nothing, which is why the tiles about (30, 30) could be asserted as
    // buildable just above.
    EXPECT_EQ(map().initBuildings, "100210,30,30");
}

TEST_F(MapBuildingManagerTest, EveryAreaOfTheShippedMapIsARectangleTheWallsRingTheOpenLand) {
    ASSERT_TRUE(BuildContentMap(0));
    const MapData& file = *ResourcesManager::mapdata;
    int32_t areas = AreaExtendTemplateManager::GetAreaExtendCount();
    ASSERT_GE(areas, 4) << "at least three purchasable areas";
    // Wall layers are indexed by area number below, so too few layers must stop the test here
    // before the index runs past the end.
    ASSERT_GE(static_cast<int32_t>(file.wallsData->size()), areas);
    for (int32_t k = 0; k < areas; ++k) {
        // The start values make an area without tiles fail: the box would be (-1 - 99 + 1) = -99
        // on both sides, a product of 9801 against a count of 0.
        int x0 = 99, x1 = -1, y0 = 99, y1 = -1, count = 0;
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 60; ++y)
                if ((*file.areaData)[x][y] == k) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                    ++count;
                }
        // The count equals the bounding box only if the box has no hole and no missing corner; an
        // L of 3 tiles in a 2 x 2 box gives 3 against 4.
        EXPECT_EQ(count, (x1 - x0 + 1) * (y1 - y0 + 1)) << "area " << k << " is a rectangle";
        EXPECT_GE(x1 - x0 + 1, 3) << "area " << k;
        EXPECT_GE(y1 - y0 + 1, 3) << "area " << k;
        // Wall layer k stands on land that is still locked at index k, next to open land.
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 60; ++y) {
                if ((*file.wallsData)[k][x][y] == -1) continue;
                // At index k the areas numbered up to k are open, so a piece of layer k must be on
                // a higher number. Otherwise the wall would block land the player has already
                // opened.
                EXPECT_GT((*file.areaData)[x][y], k) << "wall " << k << " at " << x << ", " << y;
            }
    }
}

TEST_F(MapBuildingManagerTest, TreesAndMasksStandOnlyOnLockedLandOutsideTheWallRing) {
    ASSERT_TRUE(BuildContentMap(0));
    const MapData& file = *ResourcesManager::mapdata;
    int trees = 0, masks = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y) {
            // Wall layer 0 matches the index the map was built with. A locked tile carrying a wall
            // piece gets neither mask nor tree, so the wall is not covered.
            bool lockedNoWall = (*file.areaData)[x][y] > 0 && (*file.wallsData)[0][x][y] == -1;
            bool hasMask = map().GeneratedUnlockAreas[x][y].Get() != nullptr;
            bool hasTree = map().GeneratedTrees[x][y].Get() != nullptr;
            ASSERT_EQ(hasMask, lockedNoWall) << x << ", " << y;
            ASSERT_EQ(hasTree, lockedNoWall && (*file.zhuangshi)[x][y] != -1) << x << ", " << y;
            if (!lockedNoWall) {
                ASSERT_EQ(map().treesData[x][y], -1);
            }
            trees += hasTree;
            masks += hasMask;
        }
    EXPECT_GT(trees, 100);
    // Both sides are filled optionals, so this compares the grids. They differ only because trees
    // were cleared from the manager's copy; had the clearing run on the shared record, they would
    // be equal, and a later layout from that record would lack those trees.
    EXPECT_GT(masks, 1000);
    // The map record itself is untouched by the clearing.
    EXPECT_NE(file.zhuangshi, std::optional<MapData::Grid<int32_t>>(map().treesData));
}

TEST_F(MapBuildingManagerTest, WallPiecesShowTheirSpritesGatesAboveTheRest) {
    ASSERT_TRUE(BuildContentMap(1));
    // The layer number must equal the open-area index passed to the build, since GenerateArea
    // shows that one layer.
    const auto& layer = map().wallData[1];
    int gates = 0, pieces = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y) {
            GameObject* obj = map().GeneratedWall[x][y].Get();
            int32_t code = layer[x][y];
            ASSERT_EQ(obj != nullptr, code != -1) << x << ", " << y;
            if (!obj) continue;
            auto* r = obj->GetComponent<SpriteRenderer>();
            ASSERT_NE(r->sprite, nullptr);
            // The code alone is the key here because the wall type is 0. With a town hall of a
            // higher level the type is added to the code first.
            EXPECT_EQ(r->sprite, ResourcesManager::walls[map().wallFlag2Name[code]]);
            EXPECT_EQ(r->sortingOrder, code < 4 ? GameConfig::DoorLayer : GameConfig::WallLayer);
            ExpectNear(obj->position(), map().GetWorldPosByMapXY(x, y), "wall piece");
            // Walls of index 1 block their tiles; area 1 is open land now.
            EXPECT_EQ(map().GetMapGridFlag({float(x), float(y)}), kBlocked);
            gates += code < 4;
            ++pieces;
        }
    EXPECT_EQ(gates, 8) << "a gate of two pieces on each side";
    // The ring's outer size is 30 x 18, one tile more on each side than 28 x 16. Twice the sum of
    // the sides counts the four corners double, so 96 - 4 = 92 pieces.
    EXPECT_EQ(pieces, 2 * (30 + 18) - 4) << "the ring one tile outside the 28 x 16 open land";
    EXPECT_EQ(map().GetWallType(), 0) << "no town hall: the plain walls";
}

TEST_F(MapBuildingManagerTest, TheWallsReskinWithTheTownHallsLevel) {
    ASSERT_TRUE(BuildContentMap(1));
    CopyContentFile("buildings.json");
    ASSERT_TRUE(StructureTemplateManager::loadStructureTemplateData());
    auto townHall = std::make_shared<StructureData>();
    townHall->id = 100210;
    townHall->level = 6;
    // The game data is static and the fixture's reset does not touch it, so it is emptied before
    // use here and again at the end, together with the building templates. Leftovers would give
    // later tests a town hall and change their wall type.
    GameDataManager::gameData = GameData{};
    GameDataManager::gameData.buildings.push_back(townHall);

    const auto& layer = map().wallData[1];
    // The sprite key of every shown piece, with its sorting order.
    auto expectKeys = [&](int32_t wallType) {
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 60; ++y) {
                int32_t code = layer[x][y];
                if (code == -1) continue;
                auto* r = map().GeneratedWall[x][y]->GetComponent<SpriteRenderer>();
                // The type is an offset of 0, 10 or 20 on the layer's code: code 3 at type 10
                // reads key 13, "map_b_wall_4_door_R". The sorting order goes by the bare code, so
                // gates stay above the walls in each style.
                ASSERT_EQ(r->sprite, ResourcesManager::walls[map().wallFlag2Name[code + wallType]])
                    << x << ", " << y << " type " << wallType;
                EXPECT_EQ(r->sortingOrder, code < 4 ? GameConfig::DoorLayer : GameConfig::WallLayer);
            }
    };
    struct Case {
        int32_t level, wallType;
    };
    // The levels sit on both sides of each step: 6 is the last plain one, 7 and 11 bound the
    // second style, and 12 begins the third. Changing the level through townHall works because the
    // game data shares the same object.
    for (Case c : {Case{6, 0}, {7, 10}, {11, 10}, {12, 20}}) {
        townHall->level = c.level;
        map().CheckWallSprite();  // an upgrade completed
        EXPECT_EQ(map().GetWallType(), c.wallType) << c.level;
        expectKeys(c.wallType);
    }
    // Walls made afresh take the style at once.
    map().GenerateWall(1);
    // The town hall is still at level 12 from the last case, so freshly generated walls must read
    // keys 20 and up without a call to CheckWallSprite.
    expectKeys(20);
    GameDataManager::gameData = GameData{};
    StructureTemplateManager::buildingDatas.Clear();
}

TEST_F(MapBuildingManagerTest, TheWallTypeAndTheSpriteTablesFollowTheirKeys) {
    struct LevelCase {
        int32_t level, type;
    };
    for (LevelCase c : {LevelCase{0, 0}, {6, 0}, {7, 10}, {11, 10}, {12, 20}, {40, 20}})
        EXPECT_EQ(MapBuildingManager::WallTypeOfTownHallLevel(c.level), c.type) << c.level;
    auto& walls = map().wallFlag2Name;
    // Three styles of ten keys each, which is what makes the offsets 10 and 20 land on the same
    // piece in another style.
    EXPECT_EQ(walls.size(), 30u);
    EXPECT_EQ(walls[0], "map_b_wall_1_door_L");
    EXPECT_EQ(walls[3], "map_b_wall_2_door_R");
    EXPECT_EQ(walls[9], "map_b_wall_1_R_corner");
    EXPECT_EQ(walls[13], "map_b_wall_4_door_R");
    EXPECT_EQ(walls[14], "map_b_wall_2_L_1");
    EXPECT_EQ(walls[20], "map_b_wall_5_door_L");
    EXPECT_EQ(walls[26], "map_b_wall_3_B_corner");
    EXPECT_EQ(map().zsFlag2Name[0], "map_b_trees_1");
    EXPECT_EQ(map().zsFlag2Name[4], "map_b_trees_5");
    EXPECT_EQ(map().GetRoadSpriteName(0, "0000"), "roadstart1");
    EXPECT_EQ(map().GetRoadSpriteName(1, "0000"), "roadstart2");
    EXPECT_EQ(map().GetRoadSpriteName(2, "0000"), "roadstart3");
    EXPECT_EQ(map().GetRoadSpriteName(1, "1010"), "road_normal_br2tl");
    EXPECT_EQ(map().GetRoadSpriteName(2, "1111"), "road_centre_4dir_2");
    EXPECT_EQ(map().GetRoadSpriteName(7, "0011"), "road_conter_top_1");  // any other level reads level 0
    EXPECT_EQ(map().GetRoadSpriteName(1, "9999"), "roadsign");
    // A pattern the table does not hold gives an empty name, unlike "9999", which has an entry of
    // its own.
    EXPECT_EQ(map().GetRoadSpriteName(1, "2222"), "");
}

TEST_F(MapBuildingManagerTest, OnlyFreeTilesCanBeBuiltOnAndFootprintsWriteTheirValues) {
    ASSERT_TRUE(BuildMap(SmallMap(8, 8)));
    // The third number of each entry is the flag to write, so one footprint can mix house tiles
    // and door halves.
    map().SetBuildingGridFlag({Vector3Int{2, 2, kHouse}, {2, 3, kHouse}, {3, 2, kDoorL}, {3, 3, kDoorR}});
    map().SetMapGridFlag({4.7f, 1.2f}, kRoad);  // truncated to (4, 1)
    struct Case {
        Vector2 pos;
        int32_t flag;
        bool buildable;
    };
    const Case cases[] = {{{2, 2}, kHouse, false}, {{3, 2}, kDoorL, false}, {{3.9f, 3.5f}, kDoorR, false},
                          {{4, 1}, kRoad, false},  {{5, 5}, kFree, true},   {{7.99f, 7.99f}, kFree, true}};
    // Fractions are cut off, not rounded: (3.9, 3.5) reads tile (3, 3), and (7.99, 7.99) reads (7,
    // 7), the last tile of the 8 x 8 map. Rounding would send it to (8, 8), outside.
    for (const Case& c : cases) {
        EXPECT_EQ(map().GetMapGridFlag(c.pos), c.flag) << c.pos.x << ", " << c.pos.y;
        EXPECT_EQ(map().CanBuild(c.pos), c.buildable) << c.pos.x << ", " << c.pos.y;
    }
    for (Vector2 outside :
         {Vector2{8, 0}, Vector2{0, 8}, Vector2{-1, 0}, Vector2{0, -1.5f}, Vector2{1e9f, 0}}) {
        EXPECT_FALSE(map().InMap(outside)) << outside.x << ", " << outside.y;
        EXPECT_FALSE(map().CanBuild(outside));
        // Reading outside the map answers "blocked", not "free", so a caller that looks only at
        // the flag also stays off the land beyond the edge.
        EXPECT_EQ(map().GetMapGridFlag(outside), kBlocked);
    }
    // A picked-up building frees its tiles.
    map().SetBuildingGridFlag({Vector3Int{2, 2, kHouse}, {3, 3, kDoorR}}, 0);
    EXPECT_TRUE(map().CanBuild({2, 2}));
    EXPECT_TRUE(map().CanBuild({3, 3}));
    EXPECT_FALSE(map().CanBuild({3, 2}));
    // The capture has to exist before the call, since it is the logged message that shows the
    // write was noticed.
    testsupport::LogCapture log;
    map().SetMapGridFlag({20, 20}, kRoad);
    EXPECT_TRUE(log.Contains("outside the map"));
}

TEST_F(MapBuildingManagerTest, TheGroundIsOneBatchWithMirroredTilesAndTheRootOutlivesTheScene) {
    MapData m = SmallMap(5, 4);
    (*m.map)[1][2].flip = TileInfo::FLIP_X;
    (*m.map)[3][0].flip = 7;  // anything but 1 is not mirrored
    (*m.map)[4][3] = TileInfo("map_tile_water_1", 0);
    ASSERT_TRUE(BuildMap(m));
    GameObject* root = map().GetMapParent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), MapBuildingManager::tileMapParent);
    GameObject* layer = root->Find(MapBuildingManager::tileLayerName);
    ASSERT_NE(layer, nullptr);
    auto* batch = layer->GetComponent<engine::SpriteBatchRenderer>();
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->count(), 20);
    // Items follow the tile objects: row by row, each row from its last tile.
    int mirrored = 0;
    for (int i = 0; i < batch->count(); ++i) mirrored += batch->At(i).flipX;
    EXPECT_EQ(mirrored, 1);
    // With 4 columns, tile (1, 2) is item 1 * 4 + (3 - 2) = 5, and the water tile (4, 3) is item
    // 16, the first of its row. Code that changes a tile's sprite in the batch has to use this
    // reversed order within the row.
    int x = 1, y = 2, index = x * 4 + (3 - y);
    EXPECT_TRUE(batch->At(index).flipX);
    EXPECT_NEAR(batch->At(index).position.x, 5.4f, 1e-4f);
    EXPECT_EQ(batch->At(4 * 4 + 0).sprite,
              ResourcesManager::tiles["map_tile_water_1"]->GetComponent<SpriteRenderer>()->sprite);
    // Tile objects carry no renderer of their own.
    EXPECT_EQ(map().GeneratedMap[1][2]->GetComponent<SpriteRenderer>(), nullptr);

    engine::SceneManager::Register("empty", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("empty");
    // The scene change needs frames to run before the root and its tiles can be checked for having
    // survived it.
    Frames(2);
    ASSERT_EQ(map().GetMapParent(), root);
    EXPECT_NE(map().GeneratedMap[4][3].Get(), nullptr);
    // A new map empties the root at once and makes the trees' parent again.
    map().CreateMapParent();
    EXPECT_EQ(map().GetMapParent(), root);
    EXPECT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->GetChild(0)->name(), MapBuildingManager::treesParentName);
    // No frame runs between CreateMapParent and these checks, so old tiles must be gone by the
    // time it returns; otherwise a new map would be built among the old one's objects.
    EXPECT_EQ(map().GeneratedMap[4][3].Get(), nullptr);
}

TEST_F(MapBuildingManagerTest, ABrokenMapFileStopsTheLoadWithAClearErrorAndNoCrash) {
    struct Case {
        const char* what;
        std::string text;
        const char* step;  // "read", "layers" or "tiles"
        const char* expected;
    };
    MapData noTrees = SmallMap(3, 3);
    noTrees.zhuangshi.reset();
    MapData badTile = SmallMap(3, 3);
    (*badTile.map)[1][1].spriteName = "map_tile_lava";
    const Case cases[] = {
        {"not XML", "this is not a map", "read", "map.xml: not valid XML"},
        {"cut short", SmallMap(3, 3).Write().substr(0, 300), "read", "map.xml: not valid XML"},
        {"another record", "<?xml version=\"1.0\"?><GameData/>", "read", "root element is <GameData>"},
        {"no trees", noTrees.Write(), "layers", "zhuangshi is missing"},
        {"unknown tile", badTile.Write(), "tiles", "tile (1, 1) names the tile \"map_tile_lava\""},
    };
    // The steps are called one by one here because the fixture's BuildMap reports a failed step as
    // a test failure, while here the failure is what is expected.
    for (const Case& c : cases) {
        // Without a reset the record and layers of the previous case could still be there and hide
        // that this case's load failed. The manager is fetched only after it.
        ResetTables();
        testsupport::WriteFile(DataFolder() / "map.xml", c.text);
        ASSERT_TRUE(ResourcesManager::LoadResources());
        auto read = ResourcesManager::LoadMapInitData();
        auto& m = MapBuildingManager::Instance();
        m.CreateMapParent();
        std::string error = read.error();
        // The error kept is that of the first step that fails. A missing tree grid still reads as
        // valid XML and only fails in the layers, and an unknown tile name only when the tiles are
        // made.
        if (read) {
            auto layers = m.LoadMapEditorData();
            error = layers.error();
            if (layers) error = m.GenerateTileMap().error();
        } else {
            // A failed read leaves no record behind, and the later steps must refuse too instead
            // of reading an empty one.
            EXPECT_FALSE(ResourcesManager::mapdata) << c.what;
            EXPECT_FALSE(m.LoadMapEditorData()) << c.what;
            EXPECT_FALSE(m.GenerateTileMap()) << c.what;
        }
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        // The map still answers; without layers nothing can be built.
        m.GenerateArea(0);
        if (!read) {
            EXPECT_FALSE(m.CanBuild({1, 1})) << c.what;
        }
    }
    ResetTables();
    std::filesystem::remove(DataFolder() / "map.xml");
    EXPECT_EQ(ResourcesManager::LoadMapInitData().error(), "map.xml is missing");
}

TEST_F(MapBuildingManagerTest, TheShippedMapNeedsALayerForEveryArea) {
    CopyContentFile("areaextend.json");
    ASSERT_TRUE(AreaExtendTemplateManager::LoadAreaExtendData());
    MapData m = SmallMap(6, 6, 2);  // two wall layers for five area records
    testsupport::WriteFile(DataFolder() / "map.xml", m.Write());
    ASSERT_TRUE(ResourcesManager::LoadResources());
    ASSERT_TRUE(ResourcesManager::LoadMapInitData());
    auto s = MapBuildingManager::Instance().LoadMapEditorData();
    EXPECT_FALSE(s);
    EXPECT_NE(s.error().find("2 wall layers; the 5 areas need one each"), std::string::npos) << s.error();
    // The refusal comes before the occupancy grid is made, so a map with too few layers does not
    // end up half loaded.
    EXPECT_TRUE(MapBuildingManager::Instance().mapTileFlag.empty());
}

}  // namespace
