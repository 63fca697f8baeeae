// The map editor's tile painter: the cell under a point, the brush, single
// tiles, box fills, copies and pastes, growing, the fill and copy buttons and
// the mirror key, through the editor's own scene.
#include <gtest/gtest.h>

#include "devtools/CreateScrollList.h"
#include "devtools/MapEditorTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Builder.h"
#include "support/LogCapture.h"

using namespace engine;
using editortest::MapEditorTest;
using G = IsometricMapGenerator;

namespace {

TEST(MapEditorGridTest, ThePointedCellRoundsHalvesToEvenAndEndsHalfATileBeyondTheEdges) {
    struct Case {
        float r, c;
        float row, column;  // -1: off the map
    } cases[] = {
        {2.5f, 0, 2, 0},     {3.5f, 0, 4, 0},      // halves go to the even neighbour
        {-0.5f, 0, 0, 0},    {-0.51f, 0, -1, -1},  // half a tile before row 0 is still on
        {0, 0.5f, 0, 0},     {0, 0.51f, -1, -1},   // c is minus the column: 0.5 is still column 0
        {0, -4.5f, 0, 4},    {0, -4.51f, -1, -1},  // five columns end at -(C - 0.5)
        {5.5f, 0, 5, 0},     {5.51f, 0, -1, -1},   // six rows end at R - 0.5
        {5.4f, -4.4f, 5, 4},                       // the far corner
    };
    for (const Case& k : cases) {
        Vector2 cell = G::GridCoOrds(k.r, k.c, 6, 5);
        EXPECT_EQ(cell.x, k.row) << "r " << k.r << " c " << k.c;
        EXPECT_EQ(cell.y, k.column) << "r " << k.r << " c " << k.c;
    }
    // A cell's drawn centre points at that cell.
    for (auto [i, j] : {std::pair{0, 0}, {3, 1}, {5, 4}}) {
        Vector3 p = G::CellPosition(i, j);
        Vector2 cell = G::GridCoOrdsOfWorld({p.x, p.y}, 6, 5);
        EXPECT_EQ(cell.x, i);
        EXPECT_EQ(cell.y, j);
    }
}

TEST(MapEditorGridTest, AnOddBrushIsCentredAndAnEvenOneReachesTowardsTheLowerIndices) {
    // Width 4 around (5, 5) covers rows 3..6; width 3 covers 4..6.
    EXPECT_EQ(G::BrushCell({5, 5}, 4, 1, 0, 0), Vector2Int(3, 5));
    EXPECT_EQ(G::BrushCell({5, 5}, 4, 1, 3, 0), Vector2Int(6, 5));
    EXPECT_EQ(G::BrushCell({5, 5}, 3, 3, 0, 0), Vector2Int(4, 4));
    EXPECT_EQ(G::BrushCell({5, 5}, 3, 3, 2, 2), Vector2Int(6, 6));
    EXPECT_EQ(G::BrushCell({5, 5}, 1, 2, 0, 0), Vector2Int(5, 4));
}

TEST_F(MapEditorTest, EveryCellOfAThreeByFiveMapTakesATileSinglyByFillAndByPaste) {
    NewMap(3, 5);
    gen->ChooseTile("map_tile_water_1");
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j) PaintAt(i, j);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(Cell(i, j), TileInfo("map_tile_water_1", 0)) << i << "," << j;
            EXPECT_EQ(TileRenderer(i, j)->sprite, gen->tiles["map_tile_water_1"]);
        }

    // A 3 x 5 box fill centred on (1, 2) covers the map.
    gen->btnClick_Fill(gen->btnFill.Get());
    gen->ChooseTile("map_tile_rock_1");
    gen->ResizeBrush(2, 4);
    PaintAt(1, 2);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j) EXPECT_EQ(Cell(i, j).spriteName, "map_tile_rock_1") << i << "," << j;
    gen->btnClick_Fill(gen->btnFill.Get());

    // Paste: a 3 x 5 block of mixed tiles copied onto the other half of a wider map.
    NewMap(3, 10);
    const char* names[] = {"map_tile_water_1", "map_tile_rock_1", "map_tile_dirt_1"};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j) {
            gen->ChooseTile(names[(i + j) % 3]);
            if (j % 2) gen->FlipChosenTile();
            PaintAt(i, j);
        }
    gen->btnClick_Copy(gen->btnCopy.Get());
    gen->ResizeBrush(2, 4);
    gen->Hover(At(1, 2), true);  // the right button takes the copy
    PaintAt(1, 7);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(Cell(i, j + 5), Cell(i, j)) << i << "," << j;
            EXPECT_EQ(TileRenderer(i, j + 5)->flipX, j % 2 == 1);
        }
}

TEST_F(MapEditorTest, ABrushOverAnEdgePaintsOnlyItsCellsOnTheMap) {
    NewMap(3, 5);
    gen->btnClick_Fill(gen->btnFill.Get());
    gen->ChooseTile("map_tile_water_1");
    gen->ResizeBrush(2, 2);  // 3 x 3 around (0, 0): rows and columns -1..1
    PaintAt(0, 0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(Cell(i, j).spriteName, i <= 1 && j <= 1 ? "map_tile_water_1" : G::kGroundTile)
                << i << "," << j;
}

TEST_F(MapEditorTest, BrushKeysActOnReleaseAndNeverGoBelowOne) {
    NewMap(4, 4);
    gen->ResizeBrush(1, 1);
    ASSERT_EQ(gen->fillSizeX, 2);
    for (int k = 0; k < 3; ++k) Release("left");
    EXPECT_EQ(gen->fillSizeX, 1);
    EXPECT_EQ(gen->fillSizeY, 2);
    Release("d");
    Release("w");
    Release("up");
    EXPECT_EQ(gen->fillSizeX, 2);
    EXPECT_EQ(gen->fillSizeY, 4);
    Release("s");
    Release("down");
    EXPECT_EQ(gen->fillSizeY, 2);
    // A key pressed but not yet released does nothing.
    InputEvent down(InputEventType::KeyDown);
    down.key = "right";
    InputQueue::Push(down);
    Frames(2);
    EXPECT_EQ(gen->fillSizeX, 2);
}

TEST_F(MapEditorTest, GrowingAddsRowsAfterAndColumnsBeforeTheOldCellsAndMovesTheLayersWithThem) {
    NewMap(2, 2);
    gen->ChooseTile("map_tile_water_1");
    PaintAt(1, 0);
    walls->toggle_area->SetIsOn(true);  // the area layer is held
    walls->Click_ChooseArea(3);
    LayerAt(1, 0);
    walls->toggle_area->SetIsOn(false);
    walls->buildingStructs.front().mapy = 1;
    ASSERT_TRUE(gen->AddMap(1, 3));
    ASSERT_EQ(gen->basicMap.size(), 3u);
    for (const auto& row : gen->basicMap) ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(Cell(1, 3).spriteName, "map_tile_water_1");
    for (int j = 0; j < 5; ++j) EXPECT_EQ(Cell(2, j).spriteName, G::kGroundTile);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(Cell(i, j).spriteName, G::kGroundTile);
    // The held layer grew in step; the layers never held stay absent.
    const auto& areas = *GameTools::mapdata.areaData;
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[1][3], 3);
    EXPECT_EQ(areas[1][0], -1);
    EXPECT_EQ(areas[2][4], -1);
    EXPECT_FALSE(GameTools::mapdata.colliders);
    EXPECT_EQ(walls->buildingStructs.front().mapy, 4);
    ASSERT_EQ(gen->GeneratedMap.size(), 3u);
    EXPECT_EQ(gen->GeneratedMap[2][4]->name(), "tile_2_4");
}

TEST_F(MapEditorTest, SizesAndGrowthOutsideTheLimitsAreRefusedAndChangeNothing) {
    NewMap(2, 2);
    testsupport::LogCapture log;
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {1001, 1}, {-3, 2}}) {
        gen->createMap(w, h);
        EXPECT_EQ(gen->basicMap.size(), 2u) << w << " x " << h;
    }
    EXPECT_FALSE(gen->AddMap(-1, 0));
    EXPECT_FALSE(gen->AddMap(999, 0));
    EXPECT_EQ(gen->basicMap.size(), 2u);
    EXPECT_TRUE(gen->AddMap(0, 0));
    EXPECT_GE(log.Count("map editor:"), 6);
    // Entries that are not whole numbers.
    gen->btnClick_OpenPanel();
    EXPECT_EQ(gen->EditState(), G::STATE_CREATEMAP);
    gen->map_width->SetText("3x");
    gen->map_height->SetText("4");
    gen->btnClick_CreateMap();
    EXPECT_EQ(gen->basicMap.size(), 2u);
    EXPECT_EQ(gen->EditState(), G::STATE_CREATEMAP);
    gen->map_width->SetText("3");
    gen->btnClick_CreateMap();
    EXPECT_EQ(gen->basicMap.size(), 3u);
    EXPECT_EQ(gen->basicMap[0].size(), 4u);
    EXPECT_EQ(gen->EditState(), G::STATE_EDITMAP);
    EXPECT_FALSE(gen->panel_Save->activeSelf());
}

TEST_F(MapEditorTest, TheFillFlagIsTheButtonsOwnAndTheCopyButtonTogglesTheCopyState) {
    ui::Button* fill = gen->btnFill.Get();
    ui::Button* copy = gen->btnCopy.Get();
    auto label = [](ui::Button* b) { return ui::LabelOf(b)->text(); };
    gen->btnClick_Fill(fill);
    EXPECT_EQ(gen->EditState(), G::STATE_BOXFILL);
    EXPECT_EQ(label(fill), G::kUnfillLabel);
    gen->btnClick_Copy(copy);
    EXPECT_EQ(gen->EditState(), G::STATE_COPY);
    EXPECT_EQ(label(copy), G::kUncopyLabel);
    gen->btnClick_Copy(copy);
    EXPECT_EQ(gen->EditState(), G::STATE_EDITMAP);
    EXPECT_EQ(label(copy), G::kCopyLabel);
    EXPECT_TRUE(gen->isFillMode);
    gen->btnClick_Fill(fill);
    EXPECT_EQ(gen->EditState(), G::STATE_EDITMAP);
    EXPECT_EQ(label(fill), G::kFillLabel);
    EXPECT_FALSE(gen->isFillMode);
}

TEST_F(MapEditorTest, SpaceMirrorsTheChosenTileAndAPaintedCellKeepsTheMirror) {
    NewMap(3, 3);
    Release("space");  // nothing chosen: nothing to mirror
    EXPECT_EQ(gen->selectedSpriteInfo.flip, 0);
    gen->ChooseTile("map_tile_dirt_1");
    Release("space");
    Release("space");
    EXPECT_EQ(gen->selectedSpriteInfo.flip, 0);
    Release("space");
    EXPECT_EQ(gen->selectedSpriteInfo.flip, 1);
    EXPECT_TRUE(gen->selectedSpriteObj->GetComponent<SpriteRenderer>()->flipX);
    // Painted with the real pointer.
    Vector2 p = Screen(1, 1);
    InputQueue::Push(InputEvent(InputEventType::PointerMove, p));
    InputQueue::Push(InputEvent(InputEventType::PointerDown, p));
    Frames(1);
    InputQueue::Push(InputEvent(InputEventType::PointerUp, p));
    Frames(1);
    EXPECT_EQ(Cell(1, 1), TileInfo("map_tile_dirt_1", 1));
    EXPECT_TRUE(TileRenderer(1, 1)->flipX);
    EXPECT_FALSE(TileRenderer(1, 1)->flipY);
}

TEST_F(MapEditorTest, APasteBeforeAnyCopyOrAfterTheBrushChangedPastesNothing) {
    NewMap(3, 5);
    gen->ChooseTile("map_tile_water_1");
    PaintAt(0, 0);
    gen->btnClick_Copy(gen->btnCopy.Get());
    PaintAt(1, 3);  // no right click yet
    EXPECT_EQ(Cell(1, 3).spriteName, G::kGroundTile);
    gen->Hover(At(0, 0), true);
    gen->ResizeBrush(1, 0);  // a new, empty copy brush
    PaintAt(1, 3);
    EXPECT_EQ(Cell(1, 3).spriteName, G::kGroundTile);
    EXPECT_EQ(Cell(0, 3).spriteName, G::kGroundTile);
    // Held down, a paste lands only on the frame the button went down.
    gen->ResizeBrush(-1, 0);
    gen->Hover(At(0, 0), true);
    PaintAt(2, 4, false);
    EXPECT_EQ(Cell(2, 4).spriteName, G::kGroundTile);
    PaintAt(2, 4, true);
    EXPECT_EQ(Cell(2, 4).spriteName, "map_tile_water_1");
}

TEST_F(MapEditorTest, PaintingNeedsAChosenTileFromThePaletteAndAPointerOffTheControls) {
    NewMap(3, 3);
    PaintAt(1, 1);
    EXPECT_EQ(Cell(1, 1).spriteName, G::kGroundTile);
    gen->ChooseTile("no_such_tile");
    PaintAt(1, 1);
    EXPECT_EQ(Cell(1, 1).spriteName, G::kGroundTile);
    // The palette fills on the first frame: one button per template, named after it.
    GameObject* palette = gen->tilePanel.Get();
    ASSERT_NE(palette, nullptr);
    GameObject* water = palette->Find("Content/map_tile_water_1");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->GetComponent<TileButtonPressed>()->id, "map_tile_water_1");
    water->GetComponent<TileButtonPressed>()->ButtonPressed();
    EXPECT_EQ(gen->selectedSprite, "map_tile_water_1");
    // A cell under the layer tools is left alone, also while a layer is painted.
    NewMap(40, 40);
    Vector3 underTools = Camera::main()->ScreenToWorldPoint({620, 180, 0});
    Vector2 w{underTools.x, underTools.y};
    ASSERT_GE(G::GridCoOrdsOfWorld(w, 40, 40).x, 0) << "the layer tools lie over the map";
    Vector2 hit = G::GridCoOrdsOfWorld(w, 40, 40);
    gen->PaintTiles(w, true);
    EXPECT_EQ(Cell(static_cast<int>(hit.x), static_cast<int>(hit.y)).spriteName, G::kGroundTile);
    walls->toggle_collider->SetIsOn(true);
    gen->PaintLayer(w);
    EXPECT_EQ((*GameTools::mapdata.colliders)[static_cast<int>(hit.x)][static_cast<int>(hit.y)], 0);
}

TEST_F(MapEditorTest, TilesWithoutATemplateKeepTheirNameAndShowAMark) {
    MapData::Grid<TileInfo> map = {{TileInfo("map_tile_ground_1", 0), TileInfo("map_tile_lava_9", 1)}};
    testsupport::LogCapture log;
    gen->NewMap(map);
    EXPECT_EQ(Cell(0, 1).spriteName, "map_tile_lava_9");
    EXPECT_EQ(TileRenderer(0, 1)->sprite->name, G::kUnknownTileSprite);
    EXPECT_EQ(log.Count("map_tile_lava_9"), 1);
    // A copy of it keeps the name.
    gen->btnClick_Copy(gen->btnCopy.Get());
    Camera::main()->gameObject()->SetPosition({0.9f, -0.45f, -10});
    gen->Hover(At(0, 1), true);
    PaintAt(0, 0);
    EXPECT_EQ(Cell(0, 0), TileInfo("map_tile_lava_9", 1));
}

}  // namespace
