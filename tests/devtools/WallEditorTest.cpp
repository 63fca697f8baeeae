// The map editor's layer tools: the toggles and what they show, painting and
// erasing each layer, values the editor does not know, the area limit, the
// first building, and edits that survive a toggle turned off and on.
#include <gtest/gtest.h>

#include "devtools/MapEditorTestSupport.h"
#include "engine/GameObject.h"
#include "support/LogCapture.h"

using namespace engine;
using editortest::MapEditorTest;
using G = IsometricMapGenerator;

namespace {

// Tests the layer tools of the map editor on a small map, checking each edit twice: as a number in
// GameTools::mapdata and as a sprite in the overlay grid. A toggle puts the generator into the
// state of one layer and shows its overlay, a chooser sets the value to paint, and LayerAt hovers
// and paints a cell. A cell counts as drawn only when its renderer is enabled and has a sprite,
// and the overlay grid must already be built when it is asked. The record is global, so each test
// begins with a new map.
bool Drawn(const WallEditor::ObjectGrid& grid, int i, int j) {
    auto* r = grid[i][j]->GetComponent<SpriteRenderer>();
    return r->enabled() && r->sprite != nullptr;
}

class WallEditorTest : public MapEditorTest {
protected:
    void SetUp() override {
        MapEditorTest::SetUp();
        // Three rows and four columns, so the cells run from [0][0] to [2][3].
        NewMap(3, 4);
        gen->ChooseTile("map_tile_water_1");  // layers paint only once a tile was chosen
    }
};

TEST_F(WallEditorTest, EachToggleEntersItsStateInOneGroupThatMayBeAllOff) {
    struct Case {
        // Pointers to members let one loop drive all five toggles on whichever editor instance the
        // fixture found.
        Handle<ui::Toggle> WallEditor::*toggle;
        int32_t state;
        // Area and collider put the brush width back to 1 both when turned on and when turned off;
        // the other three leave it as it was.
        bool brushBackToOne;
    } cases[] = {
        {&WallEditor::toggle_area, G::STATE_EDITAREA, true},
        {&WallEditor::toggle_wall, G::STATE_WALL, false},
        {&WallEditor::toggle_collider, G::STATE_COLLIDER, true},
        {&WallEditor::toggle_building, G::STATE_BUILDING, false},
        {&WallEditor::toggle_zhuangshi, G::STATE_ZS, false},
    };
    for (const Case& c : cases) {
        gen->fillSizeX = 3;
        (walls->*c.toggle)->SetIsOn(true);
        EXPECT_EQ(gen->EditState(), c.state);
        EXPECT_EQ(gen->fillSizeX, c.brushBackToOne ? 1 : 3) << c.state;
        // Widened again, so that a reset by turning the toggle off can be told from the one by
        // turning it on.
        gen->fillSizeX = 3;
        (walls->*c.toggle)->SetIsOn(false);
        EXPECT_EQ(gen->EditState(), G::STATE_EDITMAP);
        EXPECT_EQ(gen->fillSizeX, c.brushBackToOne ? 1 : 3) << c.state;
    }
    // Turning one on turns the one before it off first: only the last is on.
    walls->toggle_area->SetIsOn(true);
    walls->toggle_wall->SetIsOn(true);
    walls->toggle_zhuangshi->SetIsOn(true);
    // If the toggle being replaced reported its off after the new one's on, the state would fall
    // back to STATE_EDITMAP here.
    EXPECT_EQ(gen->EditState(), G::STATE_ZS);
    EXPECT_FALSE(walls->toggle_area->isOn());
    EXPECT_TRUE(walls->toggle_zhuangshi->isOn());
    walls->toggle_zhuangshi->SetIsOn(false);
    EXPECT_EQ(gen->EditState(), G::STATE_EDITMAP);
    for (const Case& c : cases) EXPECT_FALSE((walls->*c.toggle)->isOn());
}

TEST_F(WallEditorTest, TheAreaToggleTintsTheCursorHidesThePaletteAndLogsItsValue) {
    testsupport::LogCapture log;
    walls->toggle_area->SetIsOn(true);
    EXPECT_TRUE(log.Contains("toggleArea----------True"));
    EXPECT_FALSE(gen->tilePanel->activeSelf());
    EXPECT_TRUE(walls->area_parent->activeSelf());
    // activeInHierarchy also requires every parent to be active, so this fails if the list is on
    // inside a hidden panel.
    EXPECT_TRUE(walls->list_area->activeInHierarchy());
    EXPECT_EQ(gen->selectCursorObject->GetComponent<SpriteRenderer>()->color, Color(1, 0, 0, 1));
    walls->toggle_area->SetIsOn(false);
    EXPECT_TRUE(log.Contains("toggleArea----------False"));
    EXPECT_TRUE(gen->tilePanel->activeSelf());
    EXPECT_FALSE(walls->area_parent->activeSelf());
    EXPECT_EQ(gen->selectCursorObject->GetComponent<SpriteRenderer>()->color, Color::White());
}

TEST_F(WallEditorTest, TheEraserStoresTheEmptyValueOfEachLayerAndHidesTheCell) {
    struct Case {
        Handle<ui::Toggle> WallEditor::*toggle;
        // Read through a function because a layer may not exist in the record until its toggle is
        // turned on.
        std::function<int32_t()> value;
        WallEditor::ObjectGrid WallEditor::*overlay;
        // Empty is 0 for colliders but -1 for the other layers, where 0 is a value that can be
        // painted.
        int32_t painted, erased;
    } cases[] = {
        {&WallEditor::toggle_area, [] { return (*GameTools::mapdata.areaData)[1][2]; },
         &WallEditor::GeneratedArea, 4, -1},
        {&WallEditor::toggle_collider, [] { return (*GameTools::mapdata.colliders)[1][2]; },
         &WallEditor::GeneratedColliders, 1, 0},
        {&WallEditor::toggle_wall, [] { return (*GameTools::mapdata.wallsData)[4][1][2]; },
         &WallEditor::GeneratedWalls, 7, -1},
        {&WallEditor::toggle_zhuangshi, [] { return (*GameTools::mapdata.zhuangshi)[1][2]; },
         &WallEditor::GeneratedZhuangshi, 3, -1},
    };
    // The chosen area serves two layers: it is the value painted into the area grid and the index
    // of the wall grid that is edited, hence [4] in the wall case.
    walls->Click_ChooseArea(4);
    walls->Click_WallTile(7);
    walls->zsIndex = 3;
    for (const Case& c : cases) {
        (walls->*c.toggle)->SetIsOn(true);
        if (c.toggle == &WallEditor::toggle_wall) walls->LoadWallData();  // the overlay of area 4
        walls->Toggle_Clear(false);
        LayerAt(1, 2);
        EXPECT_EQ(c.value(), c.painted);
        EXPECT_TRUE(Drawn(walls->*c.overlay, 1, 2));
        walls->toggle_clear->SetIsOn(true);
        LayerAt(1, 2);
        EXPECT_EQ(c.value(), c.erased);
        EXPECT_FALSE(Drawn(walls->*c.overlay, 1, 2));
        // Off again before the next layer, which has to be painted before it can be erased.
        walls->toggle_clear->SetIsOn(false);
    }
}

TEST_F(WallEditorTest, EditsSurviveTurningTheirToggleOffAndOn) {
    walls->toggle_collider->SetIsOn(true);
    LayerAt(2, 3);
    walls->toggle_collider->SetIsOn(false);
    walls->toggle_collider->SetIsOn(true);
    EXPECT_EQ((*GameTools::mapdata.colliders)[2][3], 1);
    // The stored number alone would not show that the overlay was filled again from the record, so
    // the sprite is checked as well.
    EXPECT_TRUE(Drawn(walls->GeneratedColliders, 2, 3));
    walls->toggle_area->SetIsOn(true);
    walls->Click_ChooseArea(2);
    LayerAt(0, 0);
    walls->toggle_area->SetIsOn(false);
    walls->toggle_area->SetIsOn(true);
    EXPECT_EQ((*GameTools::mapdata.areaData)[0][0], 2);
}

TEST_F(WallEditorTest, TheAreaOverlayDrawsAreasZeroToTwelveAndMarksValuesBelowMinusOne) {
    // Set before the toggle goes on, since that is when the overlay is filled. The first row holds
    // both ends of the drawn range, the first value past it and the empty value; -5 lies below
    // empty.
    GameTools::mapdata.areaData = MapData::Grid<int32_t>{{0, 12, 13, -1}, {-5, 3, 3, 3}, {1, 1, 1, 1}};
    testsupport::LogCapture log;
    walls->toggle_area->SetIsOn(true);
    EXPECT_TRUE(Drawn(walls->GeneratedArea, 0, 0));
    EXPECT_TRUE(Drawn(walls->GeneratedArea, 0, 1));
    EXPECT_FALSE(Drawn(walls->GeneratedArea, 0, 2)) << "area 13 is kept but not drawn";
    EXPECT_FALSE(Drawn(walls->GeneratedArea, 0, 3));
    EXPECT_EQ((*GameTools::mapdata.areaData)[0][2], 13);
    auto* mark = walls->GeneratedArea[1][0]->GetComponent<SpriteRenderer>();
    EXPECT_EQ(mark->sprite->name, WallEditor::kMarkSprite);
    // Marking a value is only a matter of display: the number in the record stays, so nothing is
    // lost when the editor does not know it.
    EXPECT_EQ((*GameTools::mapdata.areaData)[1][0], -5);
    EXPECT_EQ(log.Count("holds -5"), 1);
    // Areas are tinted with their own colour at half strength.
    Color c = walls->GeneratedArea[0][1]->GetComponent<SpriteRenderer>()->color;
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    // The area number is also the index of its colour: cell [0][1] holds 12 and takes the colour
    // of areaImgs[12].
    EXPECT_EQ(c.r, walls->areaImgs[12]->color.r);
}

TEST_F(WallEditorTest, ShowingAreaTwoTurnsOnTheFirstThreeAreaTogglesAndShowsItsWalls) {
    walls->toggle_wall->SetIsOn(true);
    walls->Click_ChooseArea(2);
    walls->LoadWallData();
    walls->Click_WallTile(5);
    // Leaves one wall in area 2, so there is something to find when that area is shown below.
    LayerAt(1, 1);
    walls->toggle_wall->SetIsOn(false);
    walls->toggle_area->SetIsOn(true);
    // Each column holds its own number, so column 2 is the last that should be drawn and column 3
    // the first that should not.
    GameTools::mapdata.areaData = MapData::Grid<int32_t>{{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}};
    // Starting from area 0 makes the later curAreaIndex of 2 the work of Click_ShowAreas and not a
    // leftover.
    walls->Click_ChooseArea(0);
    walls->Click_ShowAreas(2);
    for (int i = 0; i < WallEditor::kAreaCount; ++i) EXPECT_EQ(walls->toggle_areas[i]->isOn(), i <= 2) << i;
    EXPECT_EQ(walls->curAreaIndex, 2);
    EXPECT_TRUE(Drawn(walls->GeneratedArea, 0, 2));
    EXPECT_FALSE(Drawn(walls->GeneratedArea, 0, 3));
    ASSERT_FALSE(walls->GeneratedWalls.empty());
    EXPECT_TRUE(Drawn(walls->GeneratedWalls, 1, 1));
    EXPECT_EQ(walls->GeneratedWalls[1][1]->GetComponent<SpriteRenderer>()->sprite->name,
              "Sprites/walls/map_b_wall_1_R_1");
}

TEST_F(WallEditorTest, WallsOfAnAreaWithoutAGridAddTheGridOnTheFirstStrokeAndUnknownCodesAreMarked) {
    // Grids for areas 0 and 1 only, with the unknown code 15 in the last column of each row.
    GameTools::mapdata.wallsData =
        std::vector<MapData::Grid<int32_t>>(2, MapData::Grid<int32_t>(3, {-1, -1, -1, 15}));
    testsupport::LogCapture log;
    walls->toggle_wall->SetIsOn(true);
    EXPECT_EQ(walls->GeneratedWalls[0][3]->GetComponent<SpriteRenderer>()->sprite->name,
              WallEditor::kMarkSprite);
    EXPECT_TRUE(log.Contains("holds 15"));
    walls->Click_ChooseArea(4);
    walls->Click_WallTile(0);
    LayerAt(0, 0);
    // Painting in area 4 grows the list from 2 grids to 5. Grid 3 is added empty, grid 4 takes the
    // stroke, and the 15 in grid 0 is left as it was.
    ASSERT_EQ(GameTools::mapdata.wallsData->size(), 5u);
    EXPECT_EQ((*GameTools::mapdata.wallsData)[4][0][0], 0);
    EXPECT_EQ((*GameTools::mapdata.wallsData)[3][0][0], -1);
    EXPECT_EQ((*GameTools::mapdata.wallsData)[0][0][3], 15);
}

TEST_F(WallEditorTest, ANewRecordHoldsNoLayerUntilAToggleAddsOneInTheGridsShape) {
    EXPECT_FALSE(GameTools::mapdata.areaData);
    EXPECT_FALSE(GameTools::mapdata.wallsData);
    walls->toggle_wall->SetIsOn(true);
    ASSERT_TRUE(GameTools::mapdata.wallsData);
    // One grid for each area from 0 to 12, each with the map's 3 rows and 4 columns.
    EXPECT_EQ(GameTools::mapdata.wallsData->size(), 13u);
    EXPECT_EQ((*GameTools::mapdata.wallsData)[12].size(), 3u);
    EXPECT_EQ((*GameTools::mapdata.wallsData)[12][2].size(), 4u);
    walls->toggle_zhuangshi->SetIsOn(true);
    EXPECT_EQ(*GameTools::mapdata.zhuangshi, MapData::Grid<int32_t>(3, std::vector<int32_t>(4, -1)));
    // A new map starts a new record, and the toggle still on adds its layer in the new shape.
    NewMap(2, 2);
    // The wall toggle went off when the decoration toggle came on, so nothing adds walls to the
    // new record.
    EXPECT_FALSE(GameTools::mapdata.wallsData);
    ASSERT_TRUE(GameTools::mapdata.zhuangshi);
    EXPECT_EQ(GameTools::mapdata.zhuangshi->size(), 2u);
    EXPECT_EQ(walls->GeneratedZhuangshi.size(), 2u);
}

TEST_F(WallEditorTest, TheBuildingHasOneSpriteThatTheBrushMovesAndTheEraserLeavesAlone) {
    EXPECT_EQ(walls->buildingStructs.size(), 1u);
    EXPECT_EQ(walls->buildingStructs.front(), (BuildingStruct{100210, "ui_B_AdministrationCenter", 0, 0}));
    LayerAt(1, 1);  // state 0: painting tiles, not the building
    walls->toggle_building->SetIsOn(true);
    walls->toggle_building->SetIsOn(false);
    walls->toggle_building->SetIsOn(true);
    // Turning the toggle on twice and pressing the button are three chances to make a second
    // sprite; the count below must still be 1.
    walls->ClickBuilding();
    Frames(1);
    int sprites = 0;
    SceneManager::ForEachObject([&](GameObject* o) { sprites += o->name() == "building"; }, true);
    EXPECT_EQ(sprites, 1);
    walls->toggle_clear->SetIsOn(true);
    // The building has no empty value, so a stroke with the eraser on moves it like any other
    // stroke.
    LayerAt(2, 3);
    EXPECT_EQ(walls->buildingStructs.front().mapx, 2);
    EXPECT_EQ(walls->buildingStructs.front().mapy, 3);
    // A larger brush leaves it on its last cell on the map.
    gen->ResizeBrush(2, 2);
    LayerAt(2, 3);
    EXPECT_EQ(walls->buildingStructs.front().mapx, 2);
    EXPECT_EQ(walls->buildingStructs.front().mapy, 3);
    LayerAt(1, 1);
    EXPECT_EQ(walls->buildingStructs.front().mapx, 2);
    EXPECT_EQ(walls->buildingStructs.front().mapy, 2);
    Vector3 at = walls->curBuilding->position();
    // The sprite has to follow the stored cell, or the editor would show the building in one place
    // and save it in another.
    EXPECT_EQ(at, G::CellPosition(2, 2));
}

TEST_F(WallEditorTest, ClearingEmptiesOnlyTheShownAreaAndColliderLayersAndTheTreesSeparately) {
    walls->toggle_collider->SetIsOn(true);
    LayerAt(0, 0);
    walls->toggle_zhuangshi->SetIsOn(true);
    walls->zsIndex = 2;
    LayerAt(0, 1);
    walls->toggle_area->SetIsOn(true);
    walls->Click_ChooseArea(1);
    LayerAt(0, 2);
    // Each toggle above turned the one before it off, so of the two layers this button clears only
    // the area overlay is showing.
    walls->Click_ClearData();  // the collider overlay is hidden now: kept
    EXPECT_EQ((*GameTools::mapdata.areaData)[0][2], -1);
    EXPECT_EQ((*GameTools::mapdata.colliders)[0][0], 1);
    EXPECT_EQ((*GameTools::mapdata.zhuangshi)[0][1], 2);
    walls->ClearZhuangshiData();  // the decoration parent stays shown
    EXPECT_EQ((*GameTools::mapdata.zhuangshi)[0][1], -1);
}

TEST_F(WallEditorTest, DecorationButtonsChooseTheirNumberByName) {
    testsupport::LogCapture log;
    ASSERT_EQ(walls->BtnsZhuangshi.size(), 5u);
    walls->ClickZhuangshi(walls->BtnsZhuangshi[3].Get());
    // The stored number is one less than the number in the name: button 3 is map_b_trees_4, and
    // entry 4 of tiles_ZS is map_b_trees_5.
    EXPECT_EQ(walls->zsIndex, 3);
    EXPECT_TRUE(log.Contains("l=cilickZhuangshi = map_b_trees_4"));
    EXPECT_EQ(walls->tiles_ZS.at(4)->name, "map_b_trees_5");
}

}  // namespace
