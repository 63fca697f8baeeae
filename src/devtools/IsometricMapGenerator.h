#pragma once
// The map editor's main object: the tile grid drawn with the city's isometric
// projection, a palette of the packaged tile templates, a brush that paints
// single tiles, box fills, copies and pastes, a new-map and a grow panel, and
// saving and loading through the editor's map record (GameTools). Mouse
// painting in states 4 to 8 goes to the layer tools (WallEditor) on the same
// object.
//
//   IsometricMapGenerator* gen = IsometricMapGenerator::Instance();
//   gen->createMap(20, 30);             // 20 rows of 30 "map_tile_ground_1" cells
//   gen->SaveMap("harbour");            // through GameTools::SaveEditorMap
//
// Cell (i, j) is drawn at ((i + j) * 1.8, (i - j) * 0.9). Keys act when they are
// released: Left/A and Right/D change the brush's rows, Down/S and Up/W its
// columns; Space mirrors the chosen tile. The left button paints, the right one
// takes a copy in the copy state.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "city/MapData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/records/RecordResult.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class WallEditor;

class IsometricMapGenerator : public engine::Component {
public:
    const char* TypeName() const override { return "IsometricMapGenerator"; }
    using ObjectGrid = std::vector<std::vector<engine::Handle<engine::GameObject>>>;

    static constexpr int32_t STATE_EDITMAP = 0;
    static constexpr int32_t STATE_CREATEMAP = 1;
    static constexpr int32_t STATE_BOXFILL = 2;
    static constexpr int32_t STATE_COPY = 3;
    static constexpr int32_t STATE_EDITAREA = 4;
    static constexpr int32_t STATE_WALL = 5;
    static constexpr int32_t STATE_COLLIDER = 6;
    static constexpr int32_t STATE_BUILDING = 7;
    static constexpr int32_t STATE_ZS = 8;

    static inline const std::string kGroundTile = "map_tile_ground_1";
    static inline const std::string kCursorSprite = "Sprites/common/map_selected";
    // Drawn on a cell whose tile has no template (its name is kept).
    static inline const std::string kUnknownTileSprite = "mapeditor_unknown_tile";
    // Sizes a new or grown map may have, per side.
    static constexpr int32_t kMaxSide = 1000;
    static constexpr const char* kFillLabel = "填充";
    static constexpr const char* kUnfillLabel = "取消填充";
    static constexpr const char* kCopyLabel = "拷贝地图";
    static constexpr const char* kUncopyLabel = "取消拷贝";

    // The first generator made, while it lives.
    static IsometricMapGenerator* Instance();

    // ---- the grid
    MapData::Grid<TileInfo> basicMap;
    ObjectGrid GeneratedMap;
    // The palette: tile template name -> its sprite, and the names in the order they were loaded.
    std::map<std::string, engine::SpritePtr> tiles;
    std::vector<std::string> tileOrder;

    // ---- the chosen tile and the brush
    std::string selectedSprite;
    TileInfo selectedSpriteInfo;
    engine::Handle<engine::GameObject> selectedSpriteObj;  // the preview (order 1)
    engine::SpritePtr selectionCursor;
    engine::Handle<engine::GameObject> selectCursorObject;  // order 2
    int32_t fillSizeX = 1;                                  // brush rows
    int32_t fillSizeY = 1;                                  // brush columns
    ObjectGrid fillHint;                                    // cursor pieces (order 3)
    ObjectGrid preViewFillHint;                             // chosen-tile pieces (order 2)
    ObjectGrid copySourceObjs;                              // the copy brush (order 3, cursor child 4)
    // What each copy-brush piece took: the cell's tile (its name kept also where no template draws it).
    std::vector<std::vector<std::optional<TileInfo>>> copiedTiles;
    engine::Handle<engine::GameObject> brushParent;
    bool isFillMode = false;
    engine::Handle<WallEditor> wallEditor;

    // ---- controls, bound by the scene
    engine::Handle<engine::GameObject> panel_Save, panel_add, tilePanel;
    engine::Handle<engine::ui::InputField> map_width, map_height, addWidth, addHeight, mapName;
    engine::Handle<engine::ui::Slider> sliderGO_X, sliderGO_Y;
    engine::Handle<engine::ui::Text> sliderText_X, sliderText_Y;
    engine::Handle<engine::ui::Button> btnFill, btnCopy;
    engine::Handle<engine::ui::Text> status;
    // Where Publish writes "map.xml" (a content folder the file server serves).
    std::string publishFolder;
    // A map file opened when the editor starts (none: a map of one cell).
    std::string openAtStart;

    int32_t EditState() const { return editState; }
    void EditState(int32_t state) { editState = state; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- operations of the grid
    // The cell under the mouse, or (-1, -1).
    engine::Vector2 mouseGridCoOrds() const;
    // The cell under a world point on a map of rows x columns, or (-1, -1): the inverse of
    // the projection, halves rounded to the even neighbour, clamped into the map.
    static engine::Vector2 GridCoOrdsOfWorld(engine::Vector2 world, int32_t rows, int32_t columns);
    // The same from the row coordinate r and the column coordinate c (minus the column).
    static engine::Vector2 GridCoOrds(float r, float c, int32_t rows, int32_t columns);
    // The pointed cell without the off-map test or clamping (the brush's centre).
    static engine::Vector2Int BrushCentreOfWorld(engine::Vector2 world);
    // Brush cell (i, j) on the map: (r0 - sizeX / 2 + i, c0 - sizeY / 2 + j).
    static engine::Vector2Int BrushCell(engine::Vector2Int centre, int32_t sizeX, int32_t sizeY, int32_t i,
                                        int32_t j);
    bool OnMap(engine::Vector2Int cell) const;
    // Where cell (i, j) is drawn.
    static engine::Vector3 CellPosition(int32_t i, int32_t j, float z = 0);

    void GenerateMap(const MapData::Grid<TileInfo>& map);
    void ResetMap();
    void NewMap();
    void NewMap(const MapData::Grid<TileInfo>& map);
    void createMap(int32_t w, int32_t h);
    void clearMap();
    engine::RecordStatus SaveMap(const std::string& name);
    engine::RecordStatus LoadMap(const std::string& name);
    // Opens the developer's own file (mapeditor.open).
    engine::RecordStatus LoadMapFile(const std::string& path);
    // Writes "map.xml" into the publish folder as the game checks it and raises its list's version.
    engine::RecordStatus Publish();
    // Grows the map by a rows and b columns (Algorithm of the grow panel); false when refused.
    bool AddMap(int32_t a, int32_t b);

    // ---- controls
    void btnClick_Fill(engine::ui::Button* btn);
    void btnClick_Copy(engine::ui::Button* btn);
    void slider_ChangeX(engine::ui::Slider* slider);
    void slider_Change_Y(engine::ui::Slider* slider);
    void btnClick_OpenPanel();
    void btnClick_ClosePanel();
    void btnClick_CreateMap();
    void btnClick_OpenAddPanel();
    void btnClick_CancelAddMap();
    void btnClick_AddMap();
    void btnClick_Save();
    void btnClick_Load();
    void btnClick_Publish();
    // The palette's choice (TileButtonPressed).
    void ChooseTile(const std::string& name);
    void ClearFillBrush();
    static bool IsPointerOverUIObject(engine::Vector2 screenPosition);
    // Shows a line in the status text and the log.
    void SetStatus(const std::string& text, bool failure = false);

    // ---- one frame's steps, for callers that drive the editor directly
    void FlipChosenTile();
    // A brush key was released: the size changes and the brush is built again.
    void ResizeBrush(int32_t dx, int32_t dy);
    void Hover(engine::Vector2 world, bool rightPressed);
    void PaintTiles(engine::Vector2 world, bool leftPressed);
    void PaintLayer(engine::Vector2 world);

    // Builds the brush pieces of the current state again at the current size.
    void RebuildBrush();

private:
    engine::GameObject* MakeTileObject(int32_t i, int32_t j, const TileInfo& info);
    void ShowTile(engine::GameObject* obj, const TileInfo& info);
    void DestroyGrid(ObjectGrid& grid);
    static bool SameShape(const ObjectGrid& drawn, const MapData::Grid<TileInfo>& map);
    void BuildFillHint();
    void BuildCopyBrush();
    void HideBrushPieces();
    void SetButtonLabel(engine::ui::Button* btn, const std::string& label);
    bool ReadWhole(const engine::Handle<engine::ui::InputField>& field, int32_t& out) const;
    // A new record: no layers, the building back at (0, 0).
    void StartNewRecord();
    bool TypingInAField() const;

    int32_t editState = STATE_EDITMAP;
    std::vector<std::string> unknownTilesLogged_;
};
