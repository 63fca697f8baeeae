#pragma once
// Helpers over an object's direct children, and the map editor's map record
// with the functions that move it between the editor and its map files.
//
//   GameTools::SaveEditorMap("harbour", generator.basicMap);   // <dir>/Resources/Data/harbour.xml
//   auto tiles = GameTools::LoadEditorMap("harbour");           // the record replaced, its tiles
//   MapData::Grid<int32_t>* areas = GameTools::LoadAreaData();  // the record's own layer, or null
//
// The map-file functions belong to the developer tools and are defined with the
// editor (devtools/); the game itself never calls them.
#include <optional>
#include <string>
#include <vector>

#include "city/MapData.h"
#include "engine/records/RecordResult.h"

namespace engine {
class GameObject;
}

class GameTools {
public:
    GameTools() = delete;
    // The child at idx, or null when there is none at that index.
    static engine::GameObject* GetChildTrans(const engine::GameObject* trans, int idx);
    // Activates or deactivates every direct child; nothing for a missing object.
    static void ActiveChildren(engine::GameObject* t, bool bActive);
    // The direct children in their order.
    static std::vector<engine::GameObject*> GetAllChildrenObj(const engine::GameObject* parent);

    // ---------------------------------------------------------- the map editor's map file
    // The editor's map record. A layer the editor edits is the record's own layer, so an
    // edit is part of the record at once; only a save writes it to a file.
    static inline MapData mapdata;

    // "<mapeditor.dir>/Resources/Data/<name>.xml"; nullopt for a name that is not a plain
    // file name (empty, ".", "..", or holding "/", "\" or NUL).
    static std::optional<std::string> EditorMapPath(const std::string& name);
    // The tile grid and the editor's building entry into the record, then the record
    // written to the name's file in one step. A failure keeps the old file and says why.
    static engine::RecordStatus SaveEditorMap(const std::string& name,
                                              const MapData::Grid<TileInfo>& basicMap);
    // The same for an explicit path (the developer's own file).
    static engine::RecordStatus SaveEditorMapFile(const std::string& path,
                                                  const MapData::Grid<TileInfo>& basicMap);
    // Reads the name's file; on success it becomes the record (every layer fitted to the
    // tile grid's shape, logged) and its tiles are given. A missing, unreadable or tile-less
    // file changes nothing and says why.
    static engine::RecordResult<MapData::Grid<TileInfo>> LoadEditorMap(const std::string& name);
    static engine::RecordResult<MapData::Grid<TileInfo>> LoadEditorMapFile(const std::string& path);
    // The record's own layers (edits go straight into the record); null when absent.
    static MapData::Grid<int32_t>* LoadAreaData();
    static MapData::Grid<int32_t>* LoadColliderData();
    static std::vector<MapData::Grid<int32_t>>* LoadWallData();
    static MapData::Grid<int32_t>* LoadZSData();
    // A copy of the record's building text; nullopt when absent.
    static std::optional<std::string> loadBuildings();

    // The tile grid and the building entry copied into the record (what a save writes).
    static void FillEditorRecord(const MapData::Grid<TileInfo>& basicMap);
    // Every present layer cut or padded to rows x columns (areas, walls and trees with -1,
    // colliders with 0); the names of the layers that had another shape.
    static std::vector<std::string> FitLayers(MapData& record, size_t rows, size_t columns);
    // Every present layer grown by `rows` rows after the old ones and `columns` columns
    // before the old cells of each row, as the tile grid grows.
    static void GrowLayers(MapData& record, size_t rows, size_t columns);
};
