#pragma once
// The keeper of the city map: the layers of the map file, one object per
// ground tile, the trees and lock masks of the locked land, the wall ring
// around the open land, the occupancy grid, the tile projection and the
// sprite-name tables of roads, walls and trees.
//
//   auto& map = MapBuildingManager::Instance();
//   map.CreateMapParent();
//   if (auto s = map.LoadMapEditorData(); !s) Fail(s.error());   // layers and grid from the map record
//   if (auto s = map.GenerateTileMap(); !s) Fail(s.error());     // tile objects and the border
//   ...                                                          // buildings and roads write the grid
//   map.GenerateArea(openAreaIndex);                             // trees, masks, walls, locked tiles
//   if (map.CanBuild({x, y})) ...
//
// Tile (x, y) stands at ((x + y) * 1.8, (x - y) * 0.9) in the map root's
// space; what stands on a tile uses its standing point, 0.9 lower. The
// objects hang under one root object that lives across the scene change.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/MapData.h"
#include "city/OccupancyGrid.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/records/RecordResult.h"

class UI_extendPanelScr;

class MapBuildingManager {
public:
    template <class T>
    using Grid = std::vector<std::vector<T>>;
    using ObjectGrid = Grid<engine::Handle<engine::GameObject>>;

    // The loaded game's manager, made with its tables on first use.
    static MapBuildingManager& Instance();
    // Drops the manager and empties the grid, so the next use starts as a new run would (tests).
    static void ResetInstance();

    // The name of the map root object.
    static inline const std::string tileMapParent = "TileMapParent";
    // The child of the map root under which trees and lock masks hang.
    static inline const std::string treesParentName = "TreesObjs";
    // The child of the map root that draws the ground tiles in one batch.
    static inline const std::string tileLayerName = "TileLayer";

    // ---- the layers, copied from the map record (the record stays unchanged)
    Grid<TileInfo> mapData;
    Grid<int32_t> areaData;
    std::vector<Grid<int32_t>> wallData;  // [open-area index][x][y]: -1 none, 0..9 a piece code
    std::string initBuildings;            // "template id,x,y" of a new city's first building

    ObjectGrid GeneratedMap;   // one tile object per tile
    ObjectGrid GeneratedWall;  // the wall pieces shown now; empty slots where the layer has -1
    // The loaded game's one occupancy grid, written through its own operations or the ones below.
    static OccupancyGrid& OccupancyCells();
    // Its flags [x][y], read only: 0 free, then GameConfig::TileFlag (1 road,
    // 2 building, 3 blocked, 4 and 5 a building's door). Only 0 can be built on.
    const OccupancyGrid::View mapTileFlag{&MapBuildingManager::OccupancyCells, OccupancyGrid::Layer::Flags};

    // Road sprite tables of road levels 0, 1 and 2, by four-digit neighbour code.
    std::map<std::string, std::string> roadFlag2Name_1;
    std::map<std::string, std::string> roadFlag2Name_2;
    std::map<std::string, std::string> roadFlag2Name_3;
    // Wall sprites by piece code + wall type (0, 10 or 20).
    std::map<int32_t, std::string> wallFlag2Name;
    // Tree sprites by tree code.
    std::map<int32_t, std::string> zsFlag2Name;

    Grid<int32_t> treesData;  // the decoration layer: -1 no tree, 0..4 a tree code
    ObjectGrid GeneratedUnlockAreas;
    ObjectGrid GeneratedTrees;
    std::array<float, 4> mapBorder{};  // left, right, top, bottom in the map root's space
    engine::Handle<engine::GameObject> treesParent;
    // True while the map view is moving (camera drag, placing drag, centring move).
    bool IsDragMap = false;

    // ---- map root and layers
    // Finds or makes the map root, empties it and makes "TreesObjs" under it.
    void CreateMapParent();
    engine::GameObject* GetMapParent() const;
    engine::Vector3 MapPosition() const;
    // Copies the layers out of the resource manager's map record and builds the
    // grid with the collider tiles blocked. Fails, with the reason, when the
    // record cannot carry a city (a layer missing or misshapen, too few wall
    // layers for the area records, an unknown code); the layers are then empty.
    engine::RecordStatus LoadMapEditorData();
    // Copies of one layer of the record; nullopt where the record has none.
    static std::optional<Grid<TileInfo>> LoadEditorMap();
    static std::optional<Grid<int32_t>> LoadColliderData();
    static std::optional<Grid<int32_t>> LoadAreaData();
    static std::optional<std::vector<Grid<int32_t>>> LoadWallData();
    static std::optional<Grid<int32_t>> LoadZSData();
    static std::optional<std::string> loadBuildings();
    static const std::optional<MapData>& mapdata();

    // One object per tile under the map root (their pictures drawn in one batch)
    // and the map border. Fails when a tile names a tile template that does not exist.
    engine::RecordStatus GenerateTileMap();
    // Lock masks over the locked land and trees on it, for the open-area index.
    void GenerateTrees();
    // The wall pieces of one wall layer, in the sprites of the current wall type.
    void GenerateWall(int32_t layer);
    // 0, 10 or 20 by the town hall's level.
    int32_t GetWallType() const;
    static int32_t WallTypeOfTownHallLevel(int32_t level);
    // Re-skins the shown walls for the current wall type (after a town-hall upgrade).
    void CheckWallSprite();

    // ---- areas
    // At the end of the city rebuild: trees, masks and walls of the open-area
    // index, then the locked and wall tiles blocked. The map keeps no index of its
    // own: it reads the player's, which this sets (tools and tests without a login
    // get a blank player for it).
    void GenerateArea(int32_t areaIndex);
    // Blocks every tile of an area above the open-area index, then CheckWallTile.
    void CheckAreaOpenState();
    // Blocks every tile with a piece in the wall layer of the open-area index.
    void CheckWallTile();
    // Opens area k = the player's open-area index, already raised (the argument is not
    // read): its land and the old wall ring become free as a launch with index k would
    // leave them (collider tiles stay blocked), trees and masks of the open land and the
    // new ring go, and wall ring k stands.
    void OpenArea(int32_t areaIndex);
    // The player's open-area index; 0 without a player.
    static int32_t OpenAreaIndex();

    // ---- purchase buttons and opening effects
    static inline const std::string extendBtnParentName = "ExtendBtnParent";
    // The purchase buttons made at login, one per area still to buy.
    std::vector<engine::Handle<UI_extendPanelScr>> AllExtendAreaCenterList;
    engine::Handle<engine::GameObject> ExtendBtnParent;
    std::vector<engine::Handle<engine::GameObject>> effects;  // the opening effects shown now
    std::vector<engine::Vector3> effectsPos;                  // where they stand, relative to the map root
    engine::Vector3 curAreaCenterPos;
    // The first and last tile of area n (x outer, y inner); nullopt when it has none.
    std::optional<std::pair<engine::Vector3Int, engine::Vector3Int>> AreaCorners(int32_t n) const;
    // The standing point of area n's middle tile relative to the map root.
    std::optional<engine::Vector3> AreaCenterPos(int32_t n) const;
    // The purchase buttons of every area above the open-area index (at login).
    void SetAllExtendAreaCenterPos();
    // One purchase button for area `id`, following an anchor at `pos` under the map root.
    void CreatExtendBtn(engine::Vector3 pos, int32_t id);
    // Moves every purchase button to its anchor's screen point.
    void ExtendAreaUpdate();
    // The next area's centre and its twelve effect points (fewer on an edge under three
    // tiles); false with a log line when the next area has no tiles.
    bool FindAreaCenterPos();
    // Plays every opening effect and opens the area at once; the effects go when the first ends.
    void PlayExtendAreaEffect();
    // The end of the first effect's play: every effect object goes.
    void frame_event(const std::string& type, const std::string& evt);
    // Destroys the opening effects (the purchase panel closed without buying).
    void ClearExtendAreaEffects();
    // Three different values drawn from [from, to); each value once when there are fewer.
    static std::vector<int32_t> DrawEdge(int32_t from, int32_t to);
    // A tile's standing point relative to the map root.
    static engine::Vector3 StandingLocal(int32_t x, int32_t y);

    // ---- projection
    // The standing point of a tile in the scene, the tile clamped into the map.
    engine::Vector3 GetWorldPosByMapXY(int32_t x, int32_t y) const;
    // The tile's position relative to the map root, not clamped.
    engine::Vector3 GetWroldLocalPosByMapXY(int32_t x, int32_t y) const;
    // The tile's position in the scene (its centre), not clamped.
    engine::Vector3 GetWorldPosCenterByMapXY(engine::Vector3Int p) const;
    // Depth of what stands at local height y: y * 0.7265425 + 50.
    static float GetZorder(float y);
    // The road template name of a neighbour code at a road level; empty when unknown.
    std::string GetRoadSpriteName(int32_t level, const std::string& type) const;

    // ---- occupancy grid (positions truncated to whole tiles)
    void SetMapGridFlag(engine::Vector2 pos, int32_t flag);
    void SetBuildingGridFlag(const std::vector<engine::Vector3Int>& poses, int32_t flag);
    // Each cell takes its own z (2 the body, 4 or 5 the door).
    void SetBuildingGridFlag(const std::vector<engine::Vector3Int>& poses);
    bool InMap(engine::Vector2 pos) const;
    bool CanBuild(engine::Vector2 pos) const;
    // The cell's value; a position outside the map reads as blocked.
    int32_t GetMapGridFlag(engine::Vector2 pos) const;
    // Left 0, right (R + C) * 1.8, top R * 0.9 - 0.9, bottom -C * 0.9 - 0.9.
    std::array<float, 4> GetMapBorderPos() const;
    // What stands on the cell changed (a building, a road tile, an area, a wall): the
    // cached map layers over it, and what stands there, are drawn again. The grid tells
    // it of every cell it writes; a change that leaves the cell as it was (a wall
    // restyled) calls it itself.
    void InvalidateCell(int32_t x, int32_t y) const;

    int32_t rowCount() const { return OccupancyCells().rows(); }
    int32_t columnCount() const { return OccupancyCells().columns(); }

    MapBuildingManager();
    ~MapBuildingManager();
    MapBuildingManager(const MapBuildingManager&) = delete;
    MapBuildingManager& operator=(const MapBuildingManager&) = delete;

private:
    void ClearLayers();
    engine::GameObject* MakeStanding(const std::string& name, engine::GameObject* parent, int32_t x,
                                     int32_t y, float z);
    void ShowWallPiece(engine::GameObject* obj, int32_t code, int32_t wallType);

    engine::Handle<engine::GameObject> mapRoot_;
    int32_t gridListener_ = 0;  // the occupancy grid tells the map of every cell it writes
};
