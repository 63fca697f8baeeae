/*
 * Runs a map editor scene: it keeps a grid of tile names and flips (basicMap), draws one object
 * per cell (GeneratedMap), and edits both with the mouse, the keyboard and the panel buttons. In
 * each frame Update turns the pointer into a world point, Hover moves the brush pieces there, and
 * a held left button sends the point to PaintTiles for tiles or to PaintLayer for the layers that
 * WallEditor keeps. The two grids must have the same shape, because painting indexes them with the
 * same cell and checks basicMap's bounds alone. Whatever replaces the map therefore redraws it and
 * then tells WallEditor. Saving and publishing start from basicMap, while the layers travel in the
 * shared record GameTools::mapdata.
 */
#include "devtools/IsometricMapGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "city/TileMovement.h"
#include "core/GameTools.h"
#include "core/MathTools.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "devtools/MapPublisher.h"
#include "devtools/WallEditor.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SoleInstance.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/devui/DevUI.h"
#include "engine/ui/EventSystem.h"

using engine::GameObject;
using engine::Handle;
using engine::Input;
using engine::Log;
using engine::RecordStatus;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// Gives null both for a handle whose object is gone and for an object without a renderer, so
// callers need one check.
SpriteRenderer* RendererOf(const Handle<GameObject>& h) {
    GameObject* o = h.Get();
    return o ? o->GetComponent<SpriteRenderer>() : nullptr;
}

// The sorting order decides what covers what in the brush: the single preview is at 1 under its
// cursor at 2, the fill previews at 2 under their hints at 3, and the copy pieces at 3 under their
// cursors at 4.
GameObject* SpritePiece(GameObject* parent, const std::string& name, engine::SpritePtr sprite, int order) {
    GameObject* o = GameObject::Create(name, parent);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    o->SetActive(false);  // shown once the brush places it
    return o;
}

// Position comes before activation, so the piece does not appear at its old place. A lost object
// is passed over.
void Place(const Handle<GameObject>& h, Vector3 at) {
    if (GameObject* o = h.Get()) {
        o->SetPosition(at);
        o->SetActive(true);
    }
}

void Hide(const Handle<GameObject>& h) {
    if (GameObject* o = h.Get()) o->SetActive(false);
}

}  // namespace

IsometricMapGenerator* IsometricMapGenerator::Instance() {
    return engine::SoleInstance<IsometricMapGenerator>::Get();
}

// ---------------------------------------------------------------- start-up

void IsometricMapGenerator::Awake() {
    engine::SoleInstance<IsometricMapGenerator>::Claim(this);
    // The wall editor is looked for on this same object. Without one the handle stays empty, and
    // every use below checks for that, so tiles can still be edited without layers.
    wallEditor = gameObject()->GetComponent<WallEditor>();
    // The palette: every packaged tile template by its name, as the game's loader finds them.
    const std::string folder = GameConfig::ResoucePath + ResourcesManager::TILEPATH;
    // The template instances hang under an inactive holder, so they supply their sprites without
    // showing up in the scene.
    GameObject* holder = GameObject::Create("TileTemplates");
    holder->SetActive(false);
    for (const std::string& path : engine::Templates::List(folder)) {
        std::string name = engine::Templates::LeafName(path);
        // The first template with a usable sprite wins a name. One without a sprite does not claim
        // it, so a later path with the same leaf name can still fill the entry.
        if (tiles.count(name)) continue;
        GameObject* t = engine::Templates::Instantiate(path, holder);
        auto* r = t ? t->GetComponent<SpriteRenderer>() : nullptr;
        if (!r || !r->sprite) {
            Log::Warning("map editor: the tile template " + path + " has no sprite");
            continue;
        }
        // tiles and tileOrder are filled together and hold the same names: one finds a sprite by
        // name, the other keeps the order in which the templates were listed.
        tiles[name] = r->sprite;
        tileOrder.push_back(name);
    }
    // Must be loaded before Start, which gives this sprite to the cursor piece, and before any
    // brush is built from it.
    selectionCursor = engine::Resources::LoadSprite(kCursorSprite);
}

// Creates just what is not there yet, so pieces or a map set up before the first frame are kept.
void IsometricMapGenerator::Start() {
    if (!selectedSpriteObj) selectedSpriteObj = SpritePiece(nullptr, "preview", nullptr, 1);
    if (!selectCursorObject) selectCursorObject = SpritePiece(nullptr, "cursor", selectionCursor, 2);
    if (!brushParent) brushParent = GameObject::Create("brush");
    // Gives the editor a one-cell ground map when none was set, so there is something to draw and
    // to grow from.
    if (basicMap.empty()) {
        ResetMap();
        GenerateMap(basicMap);
    }
    // Comes after the starter map, so a file that fails to load still leaves a usable map on
    // screen.
    if (!openAtStart.empty()) LoadMapFile(openAtStart);
    if (GameObject* o = sliderGO_X.Get() ? sliderGO_X->gameObject() : nullptr) o->SetActive(false);
    if (GameObject* o = sliderGO_Y.Get() ? sliderGO_Y->gameObject() : nullptr) o->SetActive(false);
    if (GameObject* p = panel_Save.Get()) p->SetActive(false);
    if (GameObject* p = panel_add.Get()) p->SetActive(false);
}

void IsometricMapGenerator::OnDestroy() {}

// ---------------------------------------------------------------- geometry

Vector3 IsometricMapGenerator::CellPosition(int32_t i, int32_t j, float z) {
    // Row i steps right and up, column j steps right and down. Cell (3, 2) lies 5 half widths to
    // the right and 1 half height up from cell (0, 0).
    return {static_cast<float>(i + j) * GameConfig::TileWidth / 2,
            static_cast<float>(i - j) * GameConfig::TileHeight / 2, z};
}

// Undoes CellPosition. In half-tile units a is i + j and b is i - j, so (a + b) / 2 is the row and
// (b - a) / 2 is the column with its sign turned. For cell (3, 2), a = 5 and b = 1 give r = 3 and
// c = -2.
Vector2 IsometricMapGenerator::GridCoOrdsOfWorld(Vector2 world, int32_t rows, int32_t columns) {
    const float a = world.x / GameConfig::TileWidthHalf, b = world.y / GameConfig::TileHeightHalf;
    return GridCoOrds((a + b) / 2, (b - a) / 2, rows, columns);
}

// Takes the column as a negative number, as GridCoOrdsOfWorld delivers it, and returns both as
// positive indices. A point off the map gives (-1, -1), which callers recognise by x being below
// 0.
Vector2 IsometricMapGenerator::GridCoOrds(float r, float c, int32_t rows, int32_t columns) {
    // Each cell reaches half a cell to either side of its centre, so with 4 rows r may run from
    // -0.5 to 3.5.
    if (r < -0.5f || r > rows - 0.5f || c > 0.5f || c < -(columns - 0.5f)) return {-1, -1};
    // The clamp is needed at the outer edge: with 4 rows, r = 3.5 passes the test above but rounds
    // to 4, one past the last row.
    float row = std::clamp(MathTools::RoundHalfToEven(r), 0.0f, static_cast<float>(rows - 1));
    float column = std::clamp(MathTools::RoundHalfToEven(c), -static_cast<float>(columns - 1), 0.0f);
    return {std::fabs(row), std::fabs(column)};
}

// The same inverse as GridCoOrdsOfWorld but without bounds. A point at r = -1 would come out as
// row 1, so callers first make sure the point is on the map. Even then the far edge can round to
// one past the last row, which is why each brush cell still goes through OnMap.
Vector2Int IsometricMapGenerator::BrushCentreOfWorld(Vector2 world) {
    const float a = world.x / GameConfig::TileWidthHalf, b = world.y / GameConfig::TileHeightHalf;
    const float r = (a + b) / 2, c = (b - a) / 2;
    return {static_cast<int>(std::fabs(MathTools::RoundHalfToEven(r))),
            static_cast<int>(std::fabs(MathTools::RoundHalfToEven(c)))};
}

// Integer division sets the brush around its centre. Size 3 covers centre - 1 to centre + 1; size
// 2 covers centre - 1 and the centre, so an even brush leans to the lower indices.
Vector2Int IsometricMapGenerator::BrushCell(Vector2Int centre, int32_t sizeX, int32_t sizeY, int32_t i,
                                            int32_t j) {
    return {centre.x - sizeX / 2 + i, centre.y - sizeY / 2 + j};
}

// Measures the columns on the first row alone, so the map must be rectangular.
bool IsometricMapGenerator::OnMap(Vector2Int cell) const {
    return cell.x >= 0 && cell.x < static_cast<int>(basicMap.size()) && cell.y >= 0 && !basicMap.empty() &&
           cell.y < static_cast<int>(basicMap.front().size());
}

// With no camera or no map it gives the same (-1, -1) as a pointer off the map, so callers need no
// separate case.
Vector2 IsometricMapGenerator::mouseGridCoOrds() const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || basicMap.empty()) return {-1, -1};
    Vector2 mouse = Input::mousePosition();
    Vector3 w = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    return GridCoOrdsOfWorld({w.x, w.y}, static_cast<int32_t>(basicMap.size()),
                             static_cast<int32_t>(basicMap.front().size()));
}

// The position matters to the event system alone; the DevUI half asks whether it wants the mouse
// at all, wherever the point is.
bool IsometricMapGenerator::IsPointerOverUIObject(Vector2 screenPosition) {
    return engine::ui::EventSystem::IsPointerOverUI(screenPosition) || engine::DevUI::WantsMouse();
}

// ---------------------------------------------------------------- drawing the grid

void IsometricMapGenerator::ShowTile(GameObject* obj, const TileInfo& info) {
    auto* r = obj ? obj->GetComponent<SpriteRenderer>() : nullptr;
    if (!r) return;
    auto it = tiles.find(info.spriteName);
    if (it != tiles.end()) {
        r->sprite = it->second;
    } else {
        // The name stays in the grid; the cell shows that it has no template.
        r->sprite = engine::Resources::LoadSprite(kUnknownTileSprite);
        // Each missing name is logged once. Without this list, a map with hundreds of such cells
        // would log a line for each, and again on every redraw.
        if (std::find(unknownTilesLogged_.begin(), unknownTilesLogged_.end(), info.spriteName) ==
            unknownTilesLogged_.end()) {
            unknownTilesLogged_.push_back(info.spriteName);
            Log::Warning("map editor: no tile template \"" + info.spriteName + "\"; its cells are marked");
        }
    }
    // A flip value other than FLIP_X is drawn unflipped. flipY is reset because the renderer is
    // reused when another tile is shown on it.
    r->flipX = info.flip == TileInfo::FLIP_X;
    r->flipY = false;
}

GameObject* IsometricMapGenerator::MakeTileObject(int32_t i, int32_t j, const TileInfo& info) {
    GameObject* obj = GameObject::Create("tile_" + std::to_string(i) + "_" + std::to_string(j), gameObject());
    // The position is local to this object, while the pointer and the brush work in world points
    // without an offset. The two agree as long as the generator itself stands unscaled at the
    // origin.
    obj->SetLocalPosition(CellPosition(i, j));
    obj->AddComponent<SpriteRenderer>();
    obj->AddComponent<TileMovement>()->gridPosition = CellPosition(i, j);
    ShowTile(obj, info);
    return obj;
}

void IsometricMapGenerator::GenerateMap(const MapData::Grid<TileInfo>& map) {
    // Replaces the handles without destroying what they pointed to, so clearMap has to run first
    // when a map is already drawn.
    GeneratedMap.assign(map.size(), {});
    for (size_t i = 0; i < map.size(); ++i) {
        GeneratedMap[i].reserve(map[i].size());
        for (size_t j = 0; j < map[i].size(); ++j)
            GeneratedMap[i].emplace_back(
                MakeTileObject(static_cast<int32_t>(i), static_cast<int32_t>(j), map[i][j]));
    }
}

// True when each map cell has a living drawn object. One that is missing or being destroyed makes
// the whole grid unfit for reuse, since its cell would stay blank.
bool IsometricMapGenerator::SameShape(const ObjectGrid& drawn, const MapData::Grid<TileInfo>& map) {
    if (drawn.size() != map.size()) return false;
    for (size_t i = 0; i < map.size(); ++i) {
        if (drawn[i].size() != map[i].size()) return false;
        for (const auto& h : drawn[i])
            if (!h || h->IsDestroying()) return false;
    }
    return true;
}

void IsometricMapGenerator::clearMap() {
    for (auto& row : GeneratedMap)
        for (auto& h : row)
            if (GameObject* o = h.Get()) GameObject::Destroy(o);
    GeneratedMap.clear();
}

// The smallest map, one ground cell. Touches just the data; the caller redraws.
void IsometricMapGenerator::ResetMap() { basicMap = {{TileInfo(kGroundTile, TileInfo::FLIP_NONE)}}; }

// Drops the shared record and the wall editor's building together, so layers of the old map do not
// carry over to a new one.
void IsometricMapGenerator::StartNewRecord() {
    GameTools::mapdata = MapData{};
    if (WallEditor* w = wallEditor.Get()) w->ResetBuilding();
}

// The order matters: the old objects go before GenerateMap overwrites their handles, and the wall
// editor is told last, when data, record and drawing are all new.
void IsometricMapGenerator::NewMap() {
    clearMap();
    ResetMap();
    StartNewRecord();
    GenerateMap(basicMap);
    if (WallEditor* w = wallEditor.Get()) w->OnMapReplaced();
}

// Leaves GameTools::mapdata alone, unlike the version without a map, so a load can still take the
// building from the record afterwards.
void IsometricMapGenerator::NewMap(const MapData::Grid<TileInfo>& map) {
    basicMap = map;
    // A map of the same shape keeps the drawn tiles and shows the new ones on them.
    if (SameShape(GeneratedMap, map)) {
        for (size_t i = 0; i < map.size(); ++i)
            for (size_t j = 0; j < map[i].size(); ++j) ShowTile(GeneratedMap[i][j].Get(), map[i][j]);
    } else {
        clearMap();
        GenerateMap(map);
    }
    if (WallEditor* w = wallEditor.Get()) w->OnMapReplaced();
}

// w counts rows (the first index) and h counts columns. A refused size returns before anything is
// touched, so the current map stays.
void IsometricMapGenerator::createMap(int32_t w, int32_t h) {
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        SetStatus("a map is 1 to " + std::to_string(kMaxSide) + " cells a side, not " + std::to_string(w) +
                      " x " + std::to_string(h),
                  true);
        return;
    }
    basicMap.assign(w, std::vector<TileInfo>(h, TileInfo(kGroundTile, TileInfo::FLIP_NONE)));
    clearMap();
    StartNewRecord();
    GenerateMap(basicMap);
    if (WallEditor* we = wallEditor.Get()) we->OnMapReplaced();
    SetStatus("new map of " + std::to_string(w) + " x " + std::to_string(h) + " cells");
}

// Adds a rows after the last one and b columns before the first. A 3 x 4 map grown by 2 and 1
// becomes 5 x 5: old cell (0, 0) moves to (0, 1), old (2, 3) to (2, 4), and rows 3 and 4 and
// column 0 are ground.
bool IsometricMapGenerator::AddMap(int32_t a, int32_t b) {
    const int32_t rows = static_cast<int32_t>(basicMap.size());
    const int32_t columns = basicMap.empty() ? 0 : static_cast<int32_t>(basicMap.front().size());
    if (a < 0 || b < 0 || rows + a > kMaxSide || columns + b > kMaxSide) {
        SetStatus("a map grows by 0 or more up to " + std::to_string(kMaxSide) + " cells a side, not by " +
                      std::to_string(a) + " x " + std::to_string(b),
                  true);
        return false;
    }
    // The panel closes here, after the size check, so a refused size leaves it open for another
    // try.
    if (GameObject* p = panel_add.Get()) p->SetActive(false);
    clearMap();
    MapData::Grid<TileInfo> grown(
        rows + a, std::vector<TileInfo>(columns + b, TileInfo(kGroundTile, TileInfo::FLIP_NONE)));
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t k = 0; k < columns; ++k) grown[i][k + b] = basicMap[i][k];
    basicMap = std::move(grown);
    // The layers move with the tiles, so the record keeps one shape.
    GameTools::GrowLayers(GameTools::mapdata, a, b);
    // Takes b alone, because new rows go after the old ones and leave row indices as they were,
    // while every old column moves up by b.
    if (WallEditor* w = wallEditor.Get()) w->ShiftBuilding(b);
    GenerateMap(basicMap);
    if (WallEditor* w = wallEditor.Get()) w->OnMapReplaced();
    SetStatus("map grown to " + std::to_string(rows + a) + " x " + std::to_string(columns + b));
    return true;
}

// ---------------------------------------------------------------- files

RecordStatus IsometricMapGenerator::SaveMap(const std::string& name) {
    // Tests true on success, so the status line shows either the name or the error, and the caller
    // gets the same result back.
    RecordStatus s = GameTools::SaveEditorMap(name, basicMap);
    SetStatus(s ? "saved " + name : "not saved: " + s.error(), !s);
    return s;
}

// On failure it returns before NewMap, so basicMap and the drawn tiles stay as they were.
RecordStatus IsometricMapGenerator::LoadMap(const std::string& name) {
    auto loaded = GameTools::LoadEditorMap(name);
    if (!loaded) {
        SetStatus("not loaded: " + loaded.error(), true);
        return loaded.status();
    }
    NewMap(*loaded);
    if (WallEditor* w = wallEditor.Get()) {
        w->TakeBuildingFromRecord();
        // Called again although NewMap has already done so, because that call came before the
        // building was taken from the record.
        w->OnMapReplaced();
    }
    SetStatus("loaded " + name);
    return RecordStatus::Ok();
}

RecordStatus IsometricMapGenerator::LoadMapFile(const std::string& path) {
    auto loaded = GameTools::LoadEditorMapFile(path);
    if (!loaded) {
        SetStatus("not loaded: " + loaded.error(), true);
        return loaded.status();
    }
    NewMap(*loaded);
    if (WallEditor* w = wallEditor.Get()) {
        w->TakeBuildingFromRecord();
        w->OnMapReplaced();
    }
    if (engine::ui::InputField* field = mapName.Get()) {
        // Puts the bare name in the field, so the save button works with it: "maps/town.xml" gives
        // "town". Without a separator, npos + 1 wraps to 0 and the whole path is used; without
        // ".xml", rfind gives npos and the name is kept whole.
        std::string stem = path.substr(path.find_last_of("/\\") + 1);
        field->SetText(stem.substr(0, stem.rfind(".xml")));
    }
    SetStatus("loaded " + path);
    return RecordStatus::Ok();
}

RecordStatus IsometricMapGenerator::Publish() {
    // Painting changes basicMap and not the record, so the record must be filled from it first or
    // the published map would lack the latest tiles.
    GameTools::FillEditorRecord(basicMap);
    RecordStatus s = MapPublisher::Publish(GameTools::mapdata, publishFolder, tiles);
    SetStatus(s ? "published map.xml into " + publishFolder : "not published: " + s.error(), !s);
    return s;
}

// The log gets the message even when no status text is attached.
void IsometricMapGenerator::SetStatus(const std::string& text, bool failure) {
    if (failure)
        Log::Warning("map editor: " + text);
    else
        Log::Info("map editor: " + text);
    if (engine::ui::Text* t = status.Get()) t->SetText(text);
}

// ---------------------------------------------------------------- the brush

void IsometricMapGenerator::DestroyGrid(ObjectGrid& grid) {
    for (auto& row : grid)
        for (auto& h : row)
            if (GameObject* o = h.Get()) GameObject::Destroy(o);
    grid.clear();
}

void IsometricMapGenerator::BuildFillHint() {
    DestroyGrid(fillHint);
    DestroyGrid(preViewFillHint);
    GameObject* parent = brushParent.Get();
    // Checks with count first, because indexing tiles with an unknown name would add an empty
    // entry, and PaintTiles would then accept that name as a real tile.
    engine::SpritePtr chosen = tiles.count(selectedSprite) ? tiles[selectedSprite] : nullptr;
    // Both grids get the same size, which Hover relies on when it indexes the previews with the
    // hints' loop.
    fillHint.assign(fillSizeX, {});
    preViewFillHint.assign(fillSizeX, {});
    for (int32_t i = 0; i < fillSizeX; ++i)
        for (int32_t j = 0; j < fillSizeY; ++j) {
            std::string at = std::to_string(i) + "_" + std::to_string(j);
            fillHint[i].emplace_back(SpritePiece(parent, "hint_" + at, selectionCursor, 3));
            preViewFillHint[i].emplace_back(SpritePiece(parent, "preview_" + at, chosen, 2));
        }
}

void IsometricMapGenerator::BuildCopyBrush() {
    DestroyGrid(copySourceObjs);
    GameObject* parent = brushParent.Get();
    copySourceObjs.assign(fillSizeX, {});
    // Made in the same shape as copySourceObjs, since Hover fills one while walking the other. The
    // entries start empty, so a rebuild forgets the tiles copied before, and pasting skips cells
    // that were not taken.
    copiedTiles.assign(fillSizeX, std::vector<std::optional<TileInfo>>(fillSizeY));
    for (int32_t i = 0; i < fillSizeX; ++i)
        for (int32_t j = 0; j < fillSizeY; ++j) {
            GameObject* piece =
                SpritePiece(parent, "copy_" + std::to_string(i) + "_" + std::to_string(j), nullptr, 3);
            // The cursor is a child of the piece, so it moves and hides with it and marks the cell
            // even before a tile has been copied.
            GameObject* cursor = GameObject::Create("cursor", piece);
            auto* r = cursor->AddComponent<SpriteRenderer>();
            r->sprite = selectionCursor;
            r->sortingOrder = 4;
            copySourceObjs[i].emplace_back(piece);
        }
}

void IsometricMapGenerator::RebuildBrush() {
    if (editState == STATE_BOXFILL || editState == STATE_EDITAREA || editState == STATE_COLLIDER)
        BuildFillHint();
    else
        BuildCopyBrush();
}

void IsometricMapGenerator::ClearFillBrush() {
    fillSizeX = fillSizeY = 1;
    BuildFillHint();
}

// The brush stays at least one cell a side. In copy mode the rebuild also drops the copied tiles,
// so they must be taken again after a resize.
void IsometricMapGenerator::ResizeBrush(int32_t dx, int32_t dy) {
    fillSizeX = std::max(1, fillSizeX + dx);
    fillSizeY = std::max(1, fillSizeY + dy);
    RebuildBrush();
}

// Flips the tile to be painted next, not those on the map. The flip is kept in selectedSpriteInfo,
// which Hover and PaintTiles read.
void IsometricMapGenerator::FlipChosenTile() {
    if (selectedSprite.empty()) return;
    selectedSpriteInfo.flip =
        selectedSpriteInfo.flip == TileInfo::FLIP_X ? TileInfo::FLIP_NONE : TileInfo::FLIP_X;
    if (SpriteRenderer* r = RendererOf(selectedSpriteObj)) {
        r->flipX = selectedSpriteInfo.flip == TileInfo::FLIP_X;
        r->flipY = false;
    }
}

// A new choice starts unflipped. An unknown name is kept but has no preview, and PaintTiles
// refuses to paint it.
void IsometricMapGenerator::ChooseTile(const std::string& name) {
    selectedSprite = name;
    if (SpriteRenderer* r = RendererOf(selectedSpriteObj)) {
        auto it = tiles.find(name);
        r->sprite = it != tiles.end() ? it->second : nullptr;
        r->flipX = r->flipY = false;
    }
    selectedSpriteInfo = TileInfo(name, TileInfo::FLIP_NONE);
}

void IsometricMapGenerator::HideBrushPieces() {
    for (auto* grid : {&fillHint, &preViewFillHint})
        for (auto& row : *grid)
            for (auto& h : row) Hide(h);
}

// Places the brush pieces for the current state. It leaves the map unchanged, but in copy mode a
// right press also takes the tiles under the brush into copiedTiles.
void IsometricMapGenerator::Hover(Vector2 world, bool rightPressed) {
    if (basicMap.empty()) return;
    const int32_t rows = static_cast<int32_t>(basicMap.size());
    const int32_t columns = static_cast<int32_t>(basicMap.front().size());
    const bool onMap = GridCoOrdsOfWorld(world, rows, columns).x >= 0;
    const Vector2Int pointed = [&] {
        Vector2 c = GridCoOrdsOfWorld(world, rows, columns);
        return Vector2Int(static_cast<int>(c.x), static_cast<int>(c.y));
    }();
    const Vector2Int centre = BrushCentreOfWorld(world);
    const engine::SpritePtr chosen = tiles.count(selectedSprite) ? tiles[selectedSprite] : nullptr;
    const bool fillState =
        editState == STATE_BOXFILL || editState == STATE_EDITAREA || editState == STATE_COLLIDER;

    // Both are hidden first and placed again below only in the states that use them, so neither
    // lingers after a change of state or off the map.
    Hide(selectCursorObject);
    Hide(selectedSpriteObj);
    // The brush of another state is not shown.
    if (!fillState) HideBrushPieces();
    if (editState != STATE_COPY)
        for (auto& row : copySourceObjs)
            for (auto& h : row) Hide(h);
    if (!onMap) return;

    if (fillState) {
        for (int32_t i = 0; i < static_cast<int32_t>(fillHint.size()); ++i)
            for (int32_t j = 0; j < static_cast<int32_t>(fillHint[i].size()); ++j) {
                Vector2Int cell = BrushCell(centre, fillSizeX, fillSizeY, i, j);
                if (!OnMap(cell)) continue;
                Place(fillHint[i][j], CellPosition(cell.x, cell.y));
                if (!selectedSprite.empty()) {
                    Place(preViewFillHint[i][j], CellPosition(cell.x, cell.y));
                    if (SpriteRenderer* r = RendererOf(preViewFillHint[i][j])) {
                        // Set on each call, because the tile or its flip can change after
                        // BuildFillHint made the pieces.
                        r->sprite = chosen;
                        r->flipX = selectedSpriteInfo.flip == TileInfo::FLIP_X;
                    }
                }
            }
        return;
    }
    switch (editState) {
        case STATE_EDITMAP:
        case STATE_WALL:
        case STATE_BUILDING:
        case STATE_ZS:
            Place(selectCursorObject, CellPosition(pointed.x, pointed.y));
            Place(selectedSpriteObj, CellPosition(pointed.x, pointed.y));
            break;
        case STATE_COPY:
            for (int32_t i = 0; i < static_cast<int32_t>(copySourceObjs.size()); ++i)
                for (int32_t j = 0; j < static_cast<int32_t>(copySourceObjs[i].size()); ++j) {
                    Vector2Int cell = BrushCell(centre, fillSizeX, fillSizeY, i, j);
                    if (!OnMap(cell)) continue;
                    Place(copySourceObjs[i][j], CellPosition(cell.x, cell.y));
                    if (!rightPressed) continue;
                    // The copy is taken: the piece shows its cell's tile.
                    SpriteRenderer* to = RendererOf(copySourceObjs[i][j]);
                    SpriteRenderer* from = RendererOf(GeneratedMap[cell.x][cell.y]);
                    if (!to || !from) continue;
                    to->sprite = from->sprite;
                    to->flipX = from->flipX;
                    to->flipY = from->flipY;
                    // The name is read from basicMap and not from the renderer, which may be
                    // showing the marker sprite of a missing template. The real name thus survives
                    // the copy.
                    copiedTiles[i][j] = TileInfo(basicMap[cell.x][cell.y].spriteName,
                                                 from->flipX ? TileInfo::FLIP_X : TileInfo::FLIP_NONE);
                }
            break;
        default:
            break;
    }
}

// Runs in each frame while the button is held, so dragging paints a stroke. leftPressed is true
// only in the frame of the press.
void IsometricMapGenerator::PaintTiles(Vector2 world, bool leftPressed) {
    if (editState == STATE_CREATEMAP || basicMap.empty()) return;
    engine::Camera* cam = engine::Camera::main();
    if (cam) {
        Vector3 screen = cam->WorldToScreenPoint({world.x, world.y, 0});
        if (IsPointerOverUIObject({screen.x, screen.y})) return;
    }
    const int32_t rows = static_cast<int32_t>(basicMap.size());
    const int32_t columns = static_cast<int32_t>(basicMap.front().size());
    Vector2 pointed = GridCoOrdsOfWorld(world, rows, columns);
    if (pointed.x < 0) return;
    // Copy mode paints its own tiles and needs no chosen one; the other modes stop here without a
    // known tile.
    if (editState != STATE_COPY && (selectedSprite.empty() || !tiles.count(selectedSprite))) return;
    // Writes the data and the drawn tile together, which keeps what is seen equal to what is
    // saved.
    auto paint = [&](Vector2Int cell, const TileInfo& info) {
        basicMap[cell.x][cell.y] = info;
        ShowTile(GeneratedMap[cell.x][cell.y].Get(), info);
    };
    const TileInfo chosen(selectedSprite, selectedSpriteInfo.flip);
    const Vector2Int centre = BrushCentreOfWorld(world);
    switch (editState) {
        case STATE_EDITMAP:
            paint({static_cast<int>(pointed.x), static_cast<int>(pointed.y)}, chosen);
            break;
        case STATE_BOXFILL:
            for (int32_t i = 0; i < fillSizeX; ++i)
                for (int32_t j = 0; j < fillSizeY; ++j)
                    if (Vector2Int cell = BrushCell(centre, fillSizeX, fillSizeY, i, j); OnMap(cell))
                        paint(cell, chosen);
            break;
        case STATE_COPY:
            // Pastes once per press, so dragging does not smear the copied block across the map.
            if (!leftPressed) break;
            for (int32_t i = 0; i < static_cast<int32_t>(copiedTiles.size()); ++i)
                for (int32_t j = 0; j < static_cast<int32_t>(copiedTiles[i].size()); ++j) {
                    Vector2Int cell = BrushCell(centre, fillSizeX, fillSizeY, i, j);
                    if (OnMap(cell) && copiedTiles[i][j]) paint(cell, *copiedTiles[i][j]);
                }
            break;
        default:
            break;
    }
}

// Passes each brush cell on the map to the wall editor, which decides what it means for the layer.
// Some tile must be chosen, though here its name need not be a known template.
void IsometricMapGenerator::PaintLayer(Vector2 world) {
    WallEditor* layers = wallEditor.Get();
    if (!layers || basicMap.empty() || selectedSprite.empty()) return;
    engine::Camera* cam = engine::Camera::main();
    if (cam) {
        // The editor's own controls take their presses, also while a layer is edited.
        Vector3 screen = cam->WorldToScreenPoint({world.x, world.y, 0});
        if (IsPointerOverUIObject({screen.x, screen.y})) return;
    }
    const int32_t rows = static_cast<int32_t>(basicMap.size());
    const int32_t columns = static_cast<int32_t>(basicMap.front().size());
    if (GridCoOrdsOfWorld(world, rows, columns).x < 0) return;
    const Vector2Int centre = BrushCentreOfWorld(world);
    for (int32_t i = 0; i < fillSizeX; ++i)
        for (int32_t j = 0; j < fillSizeY; ++j) {
            Vector2Int cell = BrushCell(centre, fillSizeX, fillSizeY, i, j);
            if (!OnMap(cell)) continue;
            switch (editState) {
                case STATE_EDITAREA:
                    layers->SetArea(cell);
                    break;
                case STATE_WALL:
                    layers->SetWall(cell);
                    break;
                case STATE_COLLIDER:
                    layers->SetCollider(cell);
                    break;
                case STATE_BUILDING:
                    layers->SetBuilding(cell);
                    break;
                case STATE_ZS:
                    layers->SetZS(cell);
                    break;
                default:
                    return;
            }
        }
}

// ---------------------------------------------------------------- the frame

bool IsometricMapGenerator::TypingInAField() const {
    GameObject* selected = engine::ui::EventSystem::currentSelected();
    auto* field = selected ? selected->GetComponent<engine::ui::InputField>() : nullptr;
    return field && field->isFocused();
}

void IsometricMapGenerator::Update() {
    // Without this, typing an "a" or "d" into a map name would resize the brush, and a space would
    // flip the tile.
    const bool keys = !TypingInAField() && !engine::DevUI::WantsKeyboard();
    if (keys && Input::GetKeyDown("space")) FlipChosenTile();
    if (keys) {
        // Acts on release, so holding a key changes the size by one step and does not run on.
        auto released = [](const char* a, const char* b) { return Input::GetKeyUp(a) || Input::GetKeyUp(b); };
        if (released("left", "a")) ResizeBrush(-1, 0);
        if (released("right", "d")) ResizeBrush(1, 0);
        if (released("up", "w")) ResizeBrush(0, 1);
        if (released("down", "s")) ResizeBrush(0, -1);
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    Vector2 mouse = Input::mousePosition();
    Vector3 w = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    const Vector2 world{w.x, w.y};
    // Goes before painting, with the right button passed as the one that takes a copy. The left
    // button pastes it through PaintTiles.
    Hover(world, Input::GetMouseButtonDown(3));
    if (Input::GetMouseButton(1)) {
        // Relies on the layer states that PaintLayer handles lying between these two in the enum.
        // A layer state added outside the range would go to PaintTiles.
        if (editState >= STATE_EDITAREA && editState <= STATE_ZS)
            PaintLayer(world);
        else
            PaintTiles(world, Input::GetMouseButtonDown(1));
    }
    // Must follow Hover, which shows the preview again in each frame. Holding the right button
    // thus uncovers the tile beneath.
    if (Input::GetMouseButton(3)) Hide(selectedSpriteObj);
}

// ---------------------------------------------------------------- controls

void IsometricMapGenerator::SetButtonLabel(engine::ui::Button* btn, const std::string& label) {
    // Accepts no button, so the handlers can also be called without one.
    if (!btn) return;
    if (auto* text = btn->gameObject()->GetComponentInChildren<engine::ui::Text>(true)) text->SetText(label);
}

// Switches box fill on and off. Switching it off returns to single tiles and a brush of 1 x 1;
// switching it on keeps the current size.
void IsometricMapGenerator::btnClick_Fill(engine::ui::Button* btn) {
    if (isFillMode) {
        isFillMode = false;
        editState = STATE_EDITMAP;
        fillSizeX = fillSizeY = 1;
        SetButtonLabel(btn, kFillLabel);
        DestroyGrid(fillHint);
        DestroyGrid(preViewFillHint);
    } else {
        isFillMode = true;
        editState = STATE_BOXFILL;
        SetButtonLabel(btn, kUnfillLabel);
        BuildFillHint();
    }
}

// Toggles on editState. Leaving copy mode discards the copied tiles along with their pieces.
void IsometricMapGenerator::btnClick_Copy(engine::ui::Button* btn) {
    if (editState == STATE_COPY) {
        editState = STATE_EDITMAP;
        SetButtonLabel(btn, kCopyLabel);
        fillSizeX = fillSizeY = 1;
        DestroyGrid(copySourceObjs);
        copiedTiles.clear();
    } else {
        editState = STATE_COPY;
        SetButtonLabel(btn, kUncopyLabel);
        BuildCopyBrush();
    }
}

void IsometricMapGenerator::slider_ChangeX(engine::ui::Slider* slider) {
    if (!slider) return;
    // Gives odd sizes, so the brush has a middle cell: slider values 1, 2 and 3 make 1, 3 and 5. A
    // value of 0 would give -1 and is raised to 1.
    fillSizeX = std::max(1, 2 * static_cast<int32_t>(slider->value()) - 1);
    if (engine::ui::Text* t = sliderText_X.Get()) t->SetText(std::to_string(fillSizeX));
    BuildFillHint();
}

void IsometricMapGenerator::slider_Change_Y(engine::ui::Slider* slider) {
    if (!slider) return;
    fillSizeY = std::max(1, 2 * static_cast<int32_t>(slider->value()) - 1);
    if (engine::ui::Text* t = sliderText_Y.Get()) t->SetText(std::to_string(fillSizeY));
    BuildFillHint();
}

void IsometricMapGenerator::btnClick_OpenPanel() {
    if (GameObject* p = panel_Save.Get()) {
        p->SetActive(true);
        // PaintTiles does nothing in this state, so clicks around the open panel leave the map
        // alone. It is set only if there is a panel, whose closing ends it.
        editState = STATE_CREATEMAP;
    }
}

void IsometricMapGenerator::btnClick_ClosePanel() {
    if (GameObject* p = panel_Save.Get()) {
        p->SetActive(false);
        // Returns to single tiles, whatever mode was active before the panel opened.
        editState = STATE_EDITMAP;
    }
}

// True only if the whole text is one int32 number. "12a", " 12", "+5", an empty text and a number
// too large are refused, while "-5" is read, so callers check the range themselves. out may be
// written even on failure, as with "12a".
bool IsometricMapGenerator::ReadWhole(const Handle<engine::ui::InputField>& field, int32_t& out) const {
    engine::ui::InputField* f = field.Get();
    if (!f) return false;
    const std::string& text = f->text();
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

void IsometricMapGenerator::btnClick_CreateMap() {
    if (!map_width || !map_height) return;
    int32_t w = 0, h = 0;
    if (!ReadWhole(map_width, w) || !ReadWhole(map_height, h)) {
        SetStatus("the width and the height must be whole numbers", true);
        return;
    }
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        // Goes through createMap for its message alone; the panel stays open so the size can be
        // corrected.
        createMap(w, h);  // refused, with the reason
        return;
    }
    createMap(w, h);
    editState = STATE_EDITMAP;
    if (GameObject* p = panel_Save.Get()) p->SetActive(false);
}

void IsometricMapGenerator::btnClick_OpenAddPanel() {
    if (GameObject* p = panel_add.Get()) p->SetActive(true);
}

void IsometricMapGenerator::btnClick_CancelAddMap() {
    if (GameObject* p = panel_add.Get()) p->SetActive(false);
}

void IsometricMapGenerator::btnClick_AddMap() {
    if (!addWidth || !addHeight) return;
    int32_t a = 0, b = 0;
    if (!ReadWhole(addWidth, a) || !ReadWhole(addHeight, b)) {
        SetStatus("the rows and columns to add must be whole numbers", true);
        return;
    }
    // AddMap checks the range, reports the result and closes the panel on success, so nothing is
    // left to do here.
    AddMap(a, b);
}

// The result can be dropped because SaveMap has already shown it in the status line. Without a
// name field, the name passed on is empty.
void IsometricMapGenerator::btnClick_Save() { SaveMap(mapName.Get() ? mapName->text() : std::string()); }

void IsometricMapGenerator::btnClick_Load() { LoadMap(mapName.Get() ? mapName->text() : std::string()); }

void IsometricMapGenerator::btnClick_Publish() { Publish(); }
