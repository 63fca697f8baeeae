/*
 * Turns the loaded map record into the city's map objects and keeps them in step with the
 * occupancy grid and the land the player has opened. A new map needs a fixed order of calls:
 * CreateMapParent for an empty root, LoadMapEditorData for the layers and the grid,
 * GenerateTileMap for the ground, then GenerateArea for masks, trees, walls and blocked tiles.
 * When the player's open area index rises, PlayExtendAreaEffect or OpenArea changes only the land
 * concerned instead of building everything again. The manager and the grid both live in the
 * current LoadedGame, and each grid change drops the cached static drawing of its cell. The
 * projection helpers turn tile coordinates into root or world positions for the rest of the file.
 */
#include "city/MapBuildingManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "city/MapParentGameobject.h"
#include "city/PiaoFuXiangZiManager.h"
#include "city/TileMovement.h"
#include "core/GameDataManager.h"
#include "core/LoadedGame.h"
#include "core/MathTools.h"
#include "core/PlayerData.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "data/AreaExtend.h"
#include "data/GameConfig.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/StaticLayerCache.h"
#include "engine/Templates.h"
#include "engine/motion/Skeleton.h"
#include "panels/UI_extendPanelScr.h"

using engine::GameObject;
using engine::Log;
using engine::RecordStatus;
using engine::SpriteBatchRenderer;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

namespace {

// Half a tile's width and height. One step in x moves right and up by these amounts, one step in y
// right and down.
constexpr float kHalfW = GameConfig::TileWidthHalf;
constexpr float kHalfH = GameConfig::TileHeightHalf;
constexpr int32_t kCollider = EnumValue(GameConfig::TileFlag::MAPFLAG_COLLIDER);

// A tile's position in the map root's space.
Vector3 Project(int32_t x, int32_t y) {
    // Tile (2, 1) lands at 3 half widths and 1 half height; (0, 0) is the root's origin. The
    // result is the centre of the tile's diamond.
    return {static_cast<float>(x + y) * kHalfW, static_cast<float>(x - y) * kHalfH, 0};
}

// The base names of the road sprites by neighbour code; level 0 adds "_1", level 2 "_2".
const std::pair<const char*, const char*> kRoadBaseNames[] = {
    {"1000", "roadflag_LT"},        {"0100", "roadflag_RT"},       {"0010", "roadflag_RD"},
    {"0001", "roadflag_LB"},        {"1010", "road_normal_br2tl"}, {"0101", "road_normal_bl2tr"},
    {"1001", "road_corner_right"},  {"0110", "road_corner_left"},  {"0011", "road_conter_top"},
    {"1100", "road_conter_bottom"}, {"1011", "road_close_rt"},     {"1101", "road_close_rb"},
    {"0111", "road_close_lt"},      {"1110", "road_close_lb"},     {"1111", "road_centre_4dir"},
};

// Wall sprites of the three wall styles: piece codes 0..3 gates, 4..9 straight and corner pieces.
const char* const kWallPieces[10] = {"door_L", "door_R",   "door_L",   "door_R",   "L_1",
                                     "R_1",    "B_corner", "L_corner", "T_corner", "R_corner"};

}  // namespace

// ------------------------------------------------------------ instance and tables

MapBuildingManager& MapBuildingManager::Instance() {
    // The manager belongs to the loaded game and is made on first use. Its constructor must not
    // call Instance(), since the slot is still empty while it runs.
    auto& slot = LoadedGame::Current().map;
    if (!slot) slot = std::make_unique<MapBuildingManager>();
    return *slot;
}

// The manager goes first, so its listener is off the grid before the grid is cleared. The grid
// itself stays in the loaded game for the next manager.
void MapBuildingManager::ResetInstance() {
    LoadedGame::Current().map.reset();
    OccupancyCells().Clear();
}

OccupancyGrid& MapBuildingManager::OccupancyCells() { return LoadedGame::Current().grid; }

// The grid outlives the manager, and the listener holds a bare pointer to it, so the listener has
// to be removed here.
MapBuildingManager::~MapBuildingManager() {
    OccupancyCells().StopListening(gridListener_);
    // The purchase buttons hang under the interface, which outlives a forgotten game.
    for (auto& b : AllExtendAreaCenterList)
        if (UI_extendPanelScr* scr = b.Get()) GameObject::Destroy(scr->gameObject());
    // The effect objects are not owned by the handles in the list, so they are destroyed
    // explicitly too.
    ClearExtendAreaEffects();
}

// Subscribes to the grid and fills the name tables that translate map codes to sprite names. The
// tables do not depend on a map, so they can be used before one is loaded.
MapBuildingManager::MapBuildingManager() {
    OccupancyGrid::Listener listener;
    // A single changed cell redraws only its own surroundings; a reset of the grid gives no cell,
    // so the whole cache is dropped.
    listener.cellChanged = [this](int32_t x, int32_t y) { InvalidateCell(x, y); };
    listener.reset = [] { engine::StaticLayerCache::InvalidateAll(); };
    gridListener_ = OccupancyCells().Listen(std::move(listener));
    // The table suffixes run one ahead of the road levels: _1 serves level 0, _2 level 1 and _3
    // level 2. Level 1 uses the bare base name.
    for (const auto& [code, base] : kRoadBaseNames) {
        roadFlag2Name_1[code] = std::string(base) + "_1";
        roadFlag2Name_2[code] = base;
        roadFlag2Name_3[code] = std::string(base) + "_2";
    }
    // A road without neighbours has its own sprite names, which do not follow the suffix rule
    // above.
    roadFlag2Name_1["0000"] = "roadstart1";
    roadFlag2Name_2["0000"] = "roadstart2";
    roadFlag2Name_3["0000"] = "roadstart3";
    for (auto* table : {&roadFlag2Name_1, &roadFlag2Name_2, &roadFlag2Name_3}) (*table)["9999"] = "roadsign";

    // Wall type 0 uses styles 1 and 2 for its gates and style 1 for the rest; 10 uses 3/4 and 2; 20 uses 5/6
    // and 3.
    for (int32_t type = 0; type < 3; ++type)
        for (int32_t code = 0; code < 10; ++code) {
            // Gates come in two styles per type, chosen by code / 2. Type 1 with code 2 gives
            // style 1 * 2 + 1 + 1 = 4, so key 12 is "map_b_wall_4_door_L"; with code 5 it gives
            // style 2, so key 15 is "map_b_wall_2_R_1".
            int32_t style = code < 4 ? type * 2 + 1 + code / 2 : type + 1;
            wallFlag2Name[type * 10 + code] = "map_b_wall_" + std::to_string(style) + "_" + kWallPieces[code];
        }
    // Codes count from 0 and sprite names from 1: code 0 is "map_b_trees_1".
    for (int32_t code = 0; code <= MapData::MaxTreeCode; ++code)
        zsFlag2Name[code] = "map_b_trees_" + std::to_string(code + 1);
}

// ------------------------------------------------------------ map root and layers

void MapBuildingManager::CreateMapParent() {
    // Reuses the known root, then one found by name, and only then makes a new one. A root already
    // on its way out does not count, as the new map would vanish with it.
    GameObject* root = mapRoot_.Get();
    if (!root || root->IsDestroying()) root = engine::SceneManager::FindObject(tileMapParent, true);
    if (!root) root = GameObject::Create(tileMapParent);
    if (!root->GetComponent<MapParentGameobject>()) root->AddComponent<MapParentGameobject>();
    engine::SceneManager::DontDestroyOnLoad(root);
    // A new map replaces everything of the last one at once, so the names below are free again.
    while (root->childCount() > 0) GameObject::DestroyImmediate(root->GetChild(root->childCount() - 1));
    // The root is stored only after it is emptied. The old trees' parent was among the destroyed
    // children, so each call has to make a new one.
    mapRoot_ = root;
    treesParent = GameObject::Create(treesParentName, root);
}

GameObject* MapBuildingManager::GetMapParent() const { return mapRoot_.Get(); }

// Without a root the map counts as standing at the origin, so the projection methods still give a
// result.
Vector3 MapBuildingManager::MapPosition() const {
    GameObject* root = mapRoot_.Get();
    return root ? root->position() : Vector3{};
}

const std::optional<MapData>& MapBuildingManager::mapdata() { return ResourcesManager::mapdata; }

// Returns a copy, and nullopt both without a record and when the record lacks this layer. The copy
// matters: the manager edits its own layers, while the record keeps the values as read. The
// loaders below work the same way.
std::optional<MapBuildingManager::Grid<TileInfo>> MapBuildingManager::LoadEditorMap() {
    return mapdata() ? mapdata()->map : std::nullopt;
}
std::optional<MapBuildingManager::Grid<int32_t>> MapBuildingManager::LoadColliderData() {
    return mapdata() ? mapdata()->colliders : std::nullopt;
}
std::optional<MapBuildingManager::Grid<int32_t>> MapBuildingManager::LoadAreaData() {
    return mapdata() ? mapdata()->areaData : std::nullopt;
}
std::optional<std::vector<MapBuildingManager::Grid<int32_t>>> MapBuildingManager::LoadWallData() {
    return mapdata() ? mapdata()->wallsData : std::nullopt;
}
std::optional<MapBuildingManager::Grid<int32_t>> MapBuildingManager::LoadZSData() {
    return mapdata() ? mapdata()->zhuangshi : std::nullopt;
}
std::optional<std::string> MapBuildingManager::loadBuildings() {
    return mapdata() ? mapdata()->buildings : std::nullopt;
}

// Empties the layers and the grid only. Objects already generated stay until CreateMapParent
// clears the root.
void MapBuildingManager::ClearLayers() {
    mapData.clear();
    areaData.clear();
    wallData.clear();
    initBuildings.clear();
    treesData.clear();
    OccupancyCells().Clear();
}

// Starts from empty layers, so after a failure GenerateTileMap finds no map data and refuses,
// rather than building from the last map.
RecordStatus MapBuildingManager::LoadMapEditorData() {
    ClearLayers();
    const std::optional<MapData>& record = mapdata();
    if (!record) return RecordStatus::Fail("map.xml: no map record was read");
    if (auto s = record->Check(AreaExtendTemplateManager::GetAreaExtendCount()); !s) {
        Log::Error("map.xml: " + s.error());
        return RecordStatus::Fail("map.xml: " + s.error());
    }
    // From here on the layers are dereferenced without a test, which relies on Check having passed
    // above.
    mapData = *LoadEditorMap();
    OccupancyGrid& grid = OccupancyCells();
    // The grid takes its width from row 0 and must have its size before the colliders are written
    // into it.
    grid.Reset(static_cast<int32_t>(mapData.size()), static_cast<int32_t>(mapData[0].size()));
    const Grid<int32_t>& colliders = *record->colliders;
    for (size_t x = 0; x < colliders.size(); ++x)
        for (size_t y = 0; y < colliders[x].size(); ++y)
            if (colliders[x][y] != 0)
                grid.Occupy(static_cast<int32_t>(x), static_cast<int32_t>(y), kCollider);
    areaData = *LoadAreaData();
    wallData = *LoadWallData();
    initBuildings = *loadBuildings();
    treesData = *LoadZSData();
    return RecordStatus::Ok();
}

// Needs the root and the layers, and reports the first problem before it creates an object, so a
// failed call leaves no half-built ground.
RecordStatus MapBuildingManager::GenerateTileMap() {
    GameObject* root = GetMapParent();
    if (!root) return RecordStatus::Fail("the map root is missing; CreateMapParent first");
    if (mapData.empty()) return RecordStatus::Fail("the map layers are missing; LoadMapEditorData first");
    // Every tile must name a tile template before anything is made.
    for (size_t x = 0; x < mapData.size(); ++x)
        for (size_t y = 0; y < mapData[x].size(); ++y) {
            // This pass also protects the loop below, which looks tiles up with operator[]: a name
            // that is not there would add a null entry and then be dereferenced.
            const std::string& name = mapData[x][y].spriteName;
            auto it = ResourcesManager::tiles.find(name);
            if (it == ResourcesManager::tiles.end() || !it->second)
                return RecordStatus::Fail("map.xml: tile (" + std::to_string(x) + ", " + std::to_string(y) +
                                          ") names the tile \"" + name + "\", which does not exist");
        }

    // The ground is one batch of sprites, drawn in a few calls; the tile objects keep their places.
    GameObject* layer = GameObject::Create(tileLayerName, root);
    // The ground takes the lowest sorting order; trees use 1 and the masks of locked land 2.
    auto* batch = layer->AddComponent<SpriteBatchRenderer>();
    batch->sortingOrder = 0;
    batch->SetStatic(true);
    int32_t rows = static_cast<int32_t>(mapData.size());
    GeneratedMap.assign(mapData.size(), {});
    PiaoFuXiangZiManager::ClearTileMapData();
    for (int32_t x = 0; x < rows; ++x) {
        int32_t columns = static_cast<int32_t>(mapData[x].size());
        GeneratedMap[x].assign(columns, nullptr);
        // Within a row y runs backwards, so tiles enter the batch from the smallest projected
        // height to the largest.
        for (int32_t y = columns - 1; y >= 0; --y) {
            const TileInfo& tile = mapData[x][y];
            Vector3 pos = Project(x, y);
            // The tile object has no renderer. It carries the tile's position, while the picture
            // comes from the batch item at the same place.
            GameObject* obj = GameObject::Create("Tile " + std::to_string(x) + "-" + std::to_string(y), root);
            obj->AddComponent<TileMovement>()->gridPosition = pos;
            obj->SetLocalPosition(pos);
            SpriteBatchRenderer::Item item;
            item.sprite = ResourcesManager::tiles[tile.spriteName]->GetComponent<SpriteRenderer>()->sprite;
            item.position = pos.xy();
            item.flipX = tile.flip == TileInfo::FLIP_X;
            batch->Add(item);
            PiaoFuXiangZiManager::AddAllTileMapData({pos.x, pos.y, -1}, x, y, rows);
            GeneratedMap[x][y] = obj;
        }
    }
    // The border is derived from the layer sizes, so it is refreshed with each generated map.
    mapBorder = GetMapBorderPos();
    return RecordStatus::Ok();
}

// Makes an object that stands on the bottom corner of its tile's diamond, half a tile height below
// the centre. gridPosition keeps the centre, in the root's space.
GameObject* MapBuildingManager::MakeStanding(const std::string& name, GameObject* parent, int32_t x,
                                             int32_t y, float z) {
    GameObject* obj = GameObject::Create(name, parent);
    Vector3 local = Project(x, y);
    obj->AddComponent<TileMovement>()->gridPosition = local;
    Vector3 standing = local - Vector3{0, kHalfH, 0};
    // This sets a world position, so the root's own position is added by hand; z is passed through
    // unchanged.
    obj->SetPosition(MapPosition() + Vector3{standing.x, standing.y, z});
    return obj;
}

// Works in two passes: the first places masks and erases tree codes where no tree may stand, the
// second builds the trees that are left. It reads the open area index, which must be set before
// the call, and takes areaData and the wall layer to cover the same tiles as treesData.
void MapBuildingManager::GenerateTrees() {
    GameObject* parent = treesParent.Get();
    if (!parent) {
        Log::Error("map: no \"" + treesParentName + "\" object; CreateMapParent first");
        return;
    }
    // An index without a wall layer leaves wall null, and then each tile counts as having no wall
    // piece.
    const int32_t index = OpenAreaIndex();
    const Grid<int32_t>* wall =
        index >= 0 && index < static_cast<int32_t>(wallData.size()) ? &wallData[index] : nullptr;
    GeneratedTrees.assign(treesData.size(), {});
    GeneratedUnlockAreas.assign(treesData.size(), {});
    for (size_t x = 0; x < treesData.size(); ++x) {
        GeneratedTrees[x].assign(treesData[x].size(), nullptr);
        GeneratedUnlockAreas[x].assign(treesData[x].size(), nullptr);
    }
    // Locked land without a wall piece gets a mask; everywhere else no tree may stand.
    for (int32_t x = 0; x < static_cast<int32_t>(treesData.size()); ++x)
        for (int32_t y = 0; y < static_cast<int32_t>(treesData[x].size()); ++y) {
            // With index 2, a tile of area 3 without a wall piece gets a mask and keeps its tree;
            // a tile of area 2, or one under the wall, loses its tree code.
            bool noWall = !wall || (*wall)[x][y] == -1;
            if (areaData[x][y] > index && noWall) {
                GameObject* mask =
                    MakeStanding("mask_" + std::to_string(x) + "_" + std::to_string(y), parent, x, y, 0);
                auto* r = mask->AddComponent<SpriteRenderer>();
                r->sprite = ResourcesManager::unlockMask;
                r->color = engine::Color(1, 1, 1, 0.4f);
                r->sortingOrder = 2;
                r->SetStatic(true);
                GeneratedUnlockAreas[x][y] = mask;
            } else {
                // The code is erased in the layer itself, so the second pass skips the tile.
                treesData[x][y] = -1;
            }
        }
    for (int32_t x = 0; x < static_cast<int32_t>(treesData.size()); ++x)
        for (int32_t y = 0; y < static_cast<int32_t>(treesData[x].size()); ++y) {
            int32_t code = treesData[x][y];
            if (code == -1) continue;
            // A code without a name and a name without a sprite end up the same way: one log
            // entry, no object, and the grid entry stays null. The other trees are still made.
            auto name = zsFlag2Name.find(code);
            auto sprite = name == zsFlag2Name.end() ? ResourcesManager::trees.end()
                                                    : ResourcesManager::trees.find(name->second);
            if (sprite == ResourcesManager::trees.end()) {
                Log::Error("map: tree code " + std::to_string(code) + " has no tree sprite");
                continue;
            }
            // Depth comes from the point where the tree stands, not from the tile's centre, so
            // that it agrees with the height MakeStanding gives the object.
            float standingY = Project(x, y).y - kHalfH;
            GameObject* tree = MakeStanding("tree_" + std::to_string(x) + "_" + std::to_string(y), parent, x,
                                            y, GetZorder(standingY));
            auto* r = tree->AddComponent<SpriteRenderer>();
            r->sprite = sprite->second;
            r->sortingOrder = 1;
            r->SetStatic(true);
            GeneratedTrees[x][y] = tree;
        }
}

// Dresses a new piece or changes the look of an existing one; the renderer is added only the first
// time. wallType is 0, 10 or 20 and shifts the code to the matching block of wallFlag2Name.
void MapBuildingManager::ShowWallPiece(GameObject* obj, int32_t code, int32_t wallType) {
    auto* r = obj->GetComponent<SpriteRenderer>();
    if (!r) r = obj->AddComponent<SpriteRenderer>();
    auto name = wallFlag2Name.find(code + wallType);
    auto sprite = name == wallFlag2Name.end() ? ResourcesManager::walls.end()
                                              : ResourcesManager::walls.find(name->second);
    // A piece without a sprite keeps the picture it had, if any. Its sorting order is set all the
    // same.
    if (sprite == ResourcesManager::walls.end())
        Log::Error("map: wall piece " + std::to_string(code + wallType) + " has no wall sprite");
    else
        r->sprite = sprite->second;
    // Codes 0 to 3 are gates and are sorted on their own layer.
    r->sortingOrder = code < 4 ? GameConfig::DoorLayer : GameConfig::WallLayer;
    r->SetStatic(true);
}

// Builds the wall ring of one open area index. It drops the old handles without destroying their
// objects, so a caller that replaces a ring must destroy the pieces first, as OpenArea does. With
// a bad layer number the grid of pieces stays empty.
void MapBuildingManager::GenerateWall(int32_t layer) {
    GeneratedWall.clear();
    GameObject* root = GetMapParent();
    if (!root) return;
    if (layer < 0 || layer >= static_cast<int32_t>(wallData.size())) {
        Log::Error("map: no wall layer " + std::to_string(layer) + "; the map holds " +
                   std::to_string(wallData.size()));
        return;
    }
    const Grid<int32_t>& wall = wallData[layer];
    int32_t wallType = GetWallType();
    GeneratedWall.assign(wall.size(), {});
    for (int32_t x = 0; x < static_cast<int32_t>(wall.size()); ++x) {
        GeneratedWall[x].assign(wall[x].size(), nullptr);
        for (int32_t y = 0; y < static_cast<int32_t>(wall[x].size()); ++y) {
            int32_t code = wall[x][y];
            // -1 marks a tile without a wall piece; its entry stays null.
            if (code == -1) continue;
            GameObject* obj = GameObject::Create("wall_" + std::to_string(x) + "_" + std::to_string(y), root);
            Vector3 standing = Project(x, y) - Vector3{0, kHalfH, 0};
            obj->SetPosition(MapPosition() + standing);
            ShowWallPiece(obj, code, wallType);
            GeneratedWall[x][y] = obj;
        }
    }
}

// Levels up to 6 give 0, 7 to 11 give 10, and 12 or more give 20. The steps of ten are offsets
// into wallFlag2Name, not style numbers.
int32_t MapBuildingManager::WallTypeOfTownHallLevel(int32_t level) {
    if (level >= 12) return 20;
    if (level >= 7) return 10;
    return 0;
}

int32_t MapBuildingManager::GetWallType() const {
    // The wall style follows the saved level of the town hall; the plain walls without one.
    const StructureData* townHall = GameDataManager::GetTownHall();
    return townHall ? WallTypeOfTownHallLevel(townHall->level) : 0;
}

// Gives the standing walls the look of the town hall's present level without rebuilding them. Call
// it after the saved level has changed, because GetWallType reads that level.
void MapBuildingManager::CheckWallSprite() {
    const int32_t index = OpenAreaIndex();
    if (GeneratedWall.empty() || index < 0 || index >= static_cast<int32_t>(wallData.size())) return;
    const Grid<int32_t>& wall = wallData[index];
    int32_t wallType = GetWallType();
    // Both grids are checked because the pieces may have been generated for another index than the
    // current one.
    for (size_t x = 0; x < wall.size() && x < GeneratedWall.size(); ++x)
        for (size_t y = 0; y < wall[x].size() && y < GeneratedWall[x].size(); ++y)
            if (wall[x][y] != -1)
                if (GameObject* obj = GeneratedWall[x][y].Get()) {
                    ShowWallPiece(obj, wall[x][y], wallType);
                    // The pieces are static, so the cached drawing of the cell is dropped to show
                    // the new sprite.
                    InvalidateCell(static_cast<int32_t>(x), static_cast<int32_t>(y));
                }
}

// ------------------------------------------------------------ areas

int32_t MapBuildingManager::OpenAreaIndex() {
    // Without a player only area 0 counts as open.
    const PlayerData* player = LoadedGame::Current().player.get();
    return player ? player->OpenAreaIndex : 0;
}

// Sets the open area on a freshly built map. The index has to be stored first, because
// GenerateTrees and CheckAreaOpenState read it from the player rather than from an argument.
void MapBuildingManager::GenerateArea(int32_t areaIndex) {
    auto& player = LoadedGame::Current().player;
    if (!player) player = std::make_unique<PlayerData>();
    player->OpenAreaIndex = areaIndex;
    GenerateTrees();
    GenerateWall(areaIndex);
    CheckAreaOpenState();
}

// Blocks locked land: with index 1, the tiles of area 2 and above. It only adds colliders and
// frees nothing, so opening land on a running map is left to OpenArea.
void MapBuildingManager::CheckAreaOpenState() {
    const int32_t index = OpenAreaIndex();
    OccupancyGrid& grid = OccupancyCells();
    for (size_t x = 0; x < areaData.size(); ++x)
        for (size_t y = 0; y < areaData[x].size(); ++y)
            if (areaData[x][y] > index)
                grid.Occupy(static_cast<int32_t>(x), static_cast<int32_t>(y), kCollider);
    CheckWallTile();
}

// Blocks the tiles under the current wall ring, even where they lie on open land.
// CheckAreaOpenState alone would leave those free.
void MapBuildingManager::CheckWallTile() {
    const int32_t index = OpenAreaIndex();
    if (index < 0 || index >= static_cast<int32_t>(wallData.size())) return;
    const Grid<int32_t>& wall = wallData[index];
    OccupancyGrid& grid = OccupancyCells();
    for (size_t x = 0; x < wall.size(); ++x)
        for (size_t y = 0; y < wall[x].size(); ++y)
            if (wall[x][y] != -1) grid.Occupy(static_cast<int32_t>(x), static_cast<int32_t>(y), kCollider);
}

// Applies a raised open area index to a map that is already standing. The argument is unused: the
// player's index must hold the new value before the call, and the ring to remove is taken as the
// one below it.
void MapBuildingManager::OpenArea(int32_t) {
    const int32_t areaIndex = OpenAreaIndex();
    const int32_t old = areaIndex - 1;
    const Grid<int32_t>* colliders = mapdata() ? &*mapdata()->colliders : nullptr;
    // Reads any layer number without harm; for index 0 the old ring is -1, which has no pieces.
    auto hasPiece = [this](int32_t layer, size_t x, size_t y) {
        return layer >= 0 && layer < static_cast<int32_t>(wallData.size()) && x < wallData[layer].size() &&
               y < wallData[layer][x].size() && wallData[layer][x][y] != -1;
    };
    auto destroy = [](ObjectGrid& objects, size_t x, size_t y) {
        if (x >= objects.size() || y >= objects[x].size()) return;
        if (GameObject* obj = objects[x][y].Get()) GameObject::Destroy(obj);
        objects[x][y] = nullptr;
    };
    OccupancyGrid& grid = OccupancyCells();
    for (size_t x = 0; x < areaData.size(); ++x)
        for (size_t y = 0; y < areaData[x].size(); ++y) {
            const int32_t area = areaData[x][y];
            const bool newRing = hasPiece(areaIndex, x, y);
            // Land that a launch with the new index leaves free: the bought area and the old ring.
            if ((area == areaIndex || hasPiece(old, x, y)) && area <= areaIndex && !newRing) {
                // Colliders of the map record itself stay blocked when the land around them opens.
                const bool collider = colliders && x < colliders->size() && y < (*colliders)[x].size() &&
                                      (*colliders)[x][y] != 0;
                // Only a cell holding exactly the collider flag is freed, so a tile that carries
                // another flag keeps it.
                if (!collider && grid.Flag(static_cast<int32_t>(x), static_cast<int32_t>(y)) == kCollider)
                    grid.Free(static_cast<int32_t>(x), static_cast<int32_t>(y));
            }
            // Masks and trees go from all open land and from under the new ring, even if that ring
            // stands on land that is still locked.
            if (area <= areaIndex || newRing) {
                destroy(GeneratedTrees, x, y);
                destroy(GeneratedUnlockAreas, x, y);
                if (x < treesData.size() && y < treesData[x].size()) treesData[x][y] = -1;
            }
        }
    // The old pieces must be destroyed before GenerateWall, which forgets their handles.
    for (auto& column : GeneratedWall)
        for (auto& piece : column)
            if (GameObject* obj = piece.Get()) GameObject::Destroy(obj);
    // New ring tiles on land that was open before get their collider here.
    CheckWallTile();
    GenerateWall(areaIndex);
}

// Finds the first and the last tile of an area in scan order, x before y. For a rectangular area
// these are opposite corners, lowest and highest in both coordinates. An area without tiles gives
// nullopt.
std::optional<std::pair<Vector3Int, Vector3Int>> MapBuildingManager::AreaCorners(int32_t n) const {
    std::optional<Vector3Int> first, last;
    for (int32_t x = 0; x < static_cast<int32_t>(areaData.size()); ++x)
        for (int32_t y = 0; y < static_cast<int32_t>(areaData[x].size()); ++y)
            if (areaData[x][y] == n) {
                if (!first) first = Vector3Int{x, y, 0};
                last = Vector3Int{x, y, 0};
            }
    if (!first) return std::nullopt;
    return std::make_pair(*first, *last);
}

Vector3 MapBuildingManager::StandingLocal(int32_t x, int32_t y) {
    return Project(x, y) - Vector3{0, kHalfH, 0};
}

std::optional<Vector3> MapBuildingManager::AreaCenterPos(int32_t n) const {
    auto corners = AreaCorners(n);
    if (!corners) return std::nullopt;
    const auto& [f, l] = *corners;
    // Whole-number halving rounds towards the first corner: corners (4, 2) and (9, 7) give tile
    // (6, 4).
    return StandingLocal(f.x + (l.x - f.x) / 2, f.y + (l.y - f.y) / 2);
}

// Picks up to three different tiles on an edge. In the short case the end is left out: 4 to 6
// gives 4 and 5, and 5 to 5 gives nothing.
std::vector<int32_t> MapBuildingManager::DrawEdge(int32_t from, int32_t to) {
    std::vector<int32_t> drawn;
    // An edge of fewer than three tiles gives each of them once.
    if (to - from < 3) {
        for (int32_t v = from; v < to; ++v) drawn.push_back(v);
        return drawn;
    }
    // Repeated values are drawn again, so the loop can end only if the range holds at least three
    // values. The short case above guarantees that.
    while (drawn.size() < 3) {
        int32_t v = engine::Random::Range(from, to);
        if (std::find(drawn.begin(), drawn.end(), v) == drawn.end()) drawn.push_back(v);
    }
    return drawn;
}

// Prepares the effect positions for the next area to be opened, so it has to run before the index
// is raised. If that area has no tiles, the list is left empty and the last centre stays as it
// was.
bool MapBuildingManager::FindAreaCenterPos() {
    effectsPos.clear();
    const int32_t next = OpenAreaIndex() + 1;
    auto corners = AreaCorners(next);
    if (!corners) {
        Log::Warning("map: area " + std::to_string(next) + " has no tiles; no opening effects");
        return false;
    }
    const auto& [f, l] = *corners;
    curAreaCenterPos = StandingLocal(f.x + (l.x - f.x) / 2, f.y + (l.y - f.y) / 2);
    // Two edges run along x and two along y, with at most three tiles each, so there are at most
    // twelve positions. Neighbouring edges can give the same corner tile twice.
    for (int32_t x : DrawEdge(f.x, l.x)) effectsPos.push_back(StandingLocal(x, f.y));
    for (int32_t x : DrawEdge(f.x, l.x)) effectsPos.push_back(StandingLocal(x, l.y));
    for (int32_t y : DrawEdge(f.y, l.y)) effectsPos.push_back(StandingLocal(f.x, y));
    for (int32_t y : DrawEdge(f.y, l.y)) effectsPos.push_back(StandingLocal(l.x, y));
    return true;
}

// Makes a button for each area still locked, from the next one up to the last area record. An area
// without tiles is skipped and does not stop the others.
void MapBuildingManager::SetAllExtendAreaCenterPos() {
    const int32_t records = AreaExtendTemplateManager::GetAreaExtendCount();
    for (int32_t n = OpenAreaIndex() + 1; n < records; ++n) {
        auto pos = AreaCenterPos(n);
        if (!pos) {
            Log::Warning("map: area " + std::to_string(n) + " has no tiles; no purchase button");
            continue;
        }
        CreatExtendBtn(*pos, n);
    }
}

// Splits a purchase button in two: an anchor that belongs to the map and the button itself in the
// interface. The button is given the anchor at OnInit.
void MapBuildingManager::CreatExtendBtn(Vector3 pos, int32_t id) {
    GameObject* root = GetMapParent();
    if (!root) return;
    GameObject* parent = ExtendBtnParent.Get();
    // CreateMapParent destroys this parent with the rest of the root's children, so it is made
    // again when needed.
    if (!parent || parent->IsDestroying()) {
        parent = GameObject::Create(extendBtnParentName, root);
        parent->SetLocalPosition({0, 0, 0});
        ExtendBtnParent = parent;
    }
    GameObject* anchor = GameObject::Create("extendBtn" + std::to_string(id), parent);
    anchor->SetLocalPosition(pos);
    UIManager* ui = UIManager::Instance();
    GameObject* hud = ui ? ui->HudParent.Get() : nullptr;
    if (!hud) return;
    GameObject* button = engine::Templates::Instantiate(GameConfig::UIPath + UI_extendPanelScr::UINAME, hud);
    if (!button) return;
    button->SetName(UI_extendPanelScr::UINAME + std::to_string(id));
    // Only a button with its script is listed, and the list is what ExtendAreaUpdate and the
    // destructor go through.
    if (auto* scr = button->GetComponent<UI_extendPanelScr>()) {
        scr->OnInit(anchor, id);
        AllExtendAreaCenterList.push_back(scr);
    }
}

// Passes the update on to the buttons. Entries whose button is gone stay in the list and are
// skipped.
void MapBuildingManager::ExtendAreaUpdate() {
    for (auto& b : AllExtendAreaCenterList)
        if (UI_extendPanelScr* scr = b.Get()) scr->updatePos();
}

// Starts the opening effects and opens the land at once, without waiting for them to end. With
// nothing to play, the leftover effect objects are cleared right away, as no end would ever be
// reported.
void MapBuildingManager::PlayExtendAreaEffect() {
    std::vector<engine::Skeleton*> playing;
    for (auto& e : effects)
        if (GameObject* obj = e.Get(); obj && !obj->IsDestroying())
            if (auto* fig = obj->GetComponentInChildren<engine::Skeleton>(true)) playing.push_back(fig);
    if (!playing.empty()) {
        // The first effect's end takes them all away.
        playing.front()->onComplete = [](const std::string& animation) {
            // Asks for the manager when the animation ends instead of holding a pointer to this
            // one.
            MapBuildingManager::Instance().frame_event("complete", animation);
        };
        // The callback is in place before any animation starts, so its end cannot be missed.
        for (engine::Skeleton* fig : playing) fig->PlayDefault(false);
    } else {
        ClearExtendAreaEffects();
    }
    OpenArea(OpenAreaIndex());
}

// Ends all the opening effects together; which event and animation arrived makes no difference.
// The callbacks are removed first, so that no second end is reported while the objects wait to be
// destroyed.
void MapBuildingManager::frame_event(const std::string&, const std::string&) {
    for (auto& e : effects)
        if (GameObject* obj = e.Get(); obj && !obj->IsDestroying())
            if (auto* fig = obj->GetComponentInChildren<engine::Skeleton>(true)) fig->onComplete = nullptr;
    ClearExtendAreaEffects();
}

// Objects already being destroyed are left alone, and the list is emptied in any case, so repeated
// calls do no harm.
void MapBuildingManager::ClearExtendAreaEffects() {
    for (auto& e : effects)
        if (GameObject* obj = e.Get(); obj && !obj->IsDestroying()) GameObject::Destroy(obj);
    effects.clear();
}

// ------------------------------------------------------------ projection

Vector3 MapBuildingManager::GetWorldPosByMapXY(int32_t x, int32_t y) const {
    // Tiles outside are moved to the nearest edge: on a 40 by 40 map, (-3, 45) becomes (0, 39).
    // Without a map only negative values are raised to 0.
    int32_t rows = static_cast<int32_t>(mapData.size());
    if (rows > 0) {
        x = std::clamp(x, 0, rows - 1);
        int32_t columns = static_cast<int32_t>(mapData[x].size());
        // The upper bound is kept at 0 or more, because std::clamp is undefined when its bounds
        // are reversed.
        y = std::clamp(y, 0, std::max(columns - 1, 0));
    } else {
        x = std::max(x, 0);
        y = std::max(y, 0);
    }
    // This is the standing point at the bottom of the tile; GetWorldPosCenterByMapXY gives the
    // centre.
    return MapPosition() + Project(x, y) - Vector3{0, kHalfH, 0};
}

// The tile's centre in the root's space, without the clamping done above.
Vector3 MapBuildingManager::GetWroldLocalPosByMapXY(int32_t x, int32_t y) const { return Project(x, y); }

// Takes the tile as given, without clamping, and ignores p.z.
Vector3 MapBuildingManager::GetWorldPosCenterByMapXY(Vector3Int p) const {
    return MapPosition() + Project(p.x, p.y);
}

// Depth rises in a straight line with height, so an object lower on the map gets a smaller z;
// height 0 gives 50.
float MapBuildingManager::GetZorder(float y) { return y * MathTools::m_tan30 + 50; }

// Levels other than 1 and 2 use the level 0 names. Level 1 with "1010" gives "road_normal_br2tl";
// an unknown code gives an empty string, which the caller has to expect.
std::string MapBuildingManager::GetRoadSpriteName(int32_t level, const std::string& type) const {
    const auto& table = level == 2 ? roadFlag2Name_3 : level == 1 ? roadFlag2Name_2 : roadFlag2Name_1;
    auto it = table.find(type);
    return it == table.end() ? std::string() : it->second;
}

// ------------------------------------------------------------ occupancy grid

void MapBuildingManager::SetMapGridFlag(Vector2 pos, int32_t flag) {
    // A tile outside the map is logged and skipped. Inside, fractions are cut off: (3.7, 2.2) sets
    // tile (3, 2).
    if (!InMap(pos)) {
        Log::Error("map: tile (" + std::to_string(static_cast<int32_t>(pos.x)) + ", " +
                   std::to_string(static_cast<int32_t>(pos.y)) + ") is outside the map");
        return;
    }
    OccupancyCells().Occupy(static_cast<int32_t>(pos.x), static_cast<int32_t>(pos.y), flag);
}

void MapBuildingManager::InvalidateCell(int32_t x, int32_t y) const {
    // The cell's diamond; the cache adds whatever static stands in it.
    Vector3 centre = MapPosition() + Project(x, y);
    // The rectangle is given as a corner and a size, hence the doubled halves. It is in world
    // space, so the root's position is part of it.
    engine::StaticLayerCache::Invalidate(
        engine::Rect(centre.x - kHalfW, centre.y - kHalfH, 2 * kHalfW, 2 * kHalfH));
}

// Sets one flag on all the tiles. A tile outside the map does not stop the rest from being set.
void MapBuildingManager::SetBuildingGridFlag(const std::vector<Vector3Int>& poses, int32_t flag) {
    for (const Vector3Int& p : poses)
        SetMapGridFlag({static_cast<float>(p.x), static_cast<float>(p.y)}, flag);
}

// Here each tile brings its own flag in z, which is therefore not a coordinate.
void MapBuildingManager::SetBuildingGridFlag(const std::vector<Vector3Int>& poses) {
    for (const Vector3Int& p : poses) SetMapGridFlag({static_cast<float>(p.x), static_cast<float>(p.y)}, p.z);
}

// Values that are not finite are refused first, since converting them to an integer is undefined.
// Truncation turns -0.5 into 0, so it still counts as tile 0, while -1 is outside.
bool MapBuildingManager::InMap(Vector2 pos) const {
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) return false;
    // Whole tiles by truncation, as a tile position is stored.
    if (pos.x <= -1 || pos.y <= -1 || pos.x >= rowCount() || pos.y >= columnCount()) return false;
    // The grid is asked as well, because it can be cleared or sized apart from the layers.
    return OccupancyCells().InGrid(static_cast<int32_t>(pos.x), static_cast<int32_t>(pos.y));
}

// A tile can be built on only if its flag is 0; colliders and anything else placed there rule it
// out.
bool MapBuildingManager::CanBuild(Vector2 pos) const { return InMap(pos) && GetMapGridFlag(pos) == 0; }

// Outside the map the answer is the collider flag, so callers can treat the surroundings as
// blocked without checking bounds.
int32_t MapBuildingManager::GetMapGridFlag(Vector2 pos) const {
    if (!InMap(pos)) return kCollider;
    return OccupancyCells().Flag(static_cast<int32_t>(pos.x), static_cast<int32_t>(pos.y));
}

// Gives left, right, top and bottom in the root's space, with top and bottom moved down by half a
// tile like the standing points. For 4 rows and 6 columns that is 0, 10 half widths, 3 half
// heights and -7 half heights.
std::array<float, 4> MapBuildingManager::GetMapBorderPos() const {
    float rows = static_cast<float>(mapData.size());
    float columns = mapData.empty() ? 0.0f : static_cast<float>(mapData[0].size());
    return {0.0f, (rows + columns) * kHalfW, rows * kHalfH - kHalfH, -columns * kHalfH - kHalfH};
}
