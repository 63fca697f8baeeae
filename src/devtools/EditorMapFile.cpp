// The map editor's side of GameTools: its map record and the functions that
// write it to and read it from the editor's map files.
#include <filesystem>

#include "core/GameTools.h"
#include "devtools/WallEditor.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/storage/Files.h"

using engine::Log;
using engine::RecordResult;
using engine::RecordStatus;

namespace {

using Layer = MapData::Grid<int32_t>;

std::string EditorDir() {
    // An empty setting counts as unset and falls through to the temporary folder.
    if (auto dir = engine::Settings::Find("mapeditor.dir"); dir && !dir->empty()) return *dir;
    std::error_code ec;
    return (std::filesystem::temp_directory_path(ec) / "quorvane-mapeditor").string();
}

// Cuts or pads a layer to rows x columns; true when its shape changed.
bool Fit(Layer& layer, size_t rows, size_t columns, int32_t fill) {
    // The row count has to be compared before the resize hides the difference. Rows the resize
    // adds start empty and get their fill in the loop: a 2 x 3 layer fitted to 3 x 2 loses its
    // last column and gains a row of fill.
    bool changed = layer.size() != rows;
    layer.resize(rows);
    for (auto& row : layer) {
        if (row.size() != columns) changed = true;
        row.resize(columns, fill);
    }
    return changed;
}

// Unlike Fit, this puts new columns in front of each row and new rows at the end, so the old cell
// [x][y] moves to [x][y + columns]. A 2 x 3 layer grown by 1 row and 2 columns becomes 3 x 5.
void Grow(Layer& layer, size_t rows, size_t columns, int32_t fill) {
    for (auto& row : layer) row.insert(row.begin(), columns, fill);
    // Read after the insertion, so the new rows get the widened length.
    size_t width = layer.empty() ? columns : layer.front().size();
    layer.resize(layer.size() + rows, std::vector<int32_t>(width, fill));
}

RecordResult<MapData::Grid<TileInfo>> Refuse(const std::string& path, const std::string& why) {
    Log::Warning("map editor: " + path + " not loaded: " + why);
    return RecordResult<MapData::Grid<TileInfo>>::Fail(why);
}

}  // namespace

// A name must be a single path component: "castle" becomes Resources/Data/castle.xml under the
// editor's folder, while "a/b" and ".." give nullopt. The length 3 makes the zero character part
// of the searched set.
std::optional<std::string> GameTools::EditorMapPath(const std::string& name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return std::nullopt;
    return (std::filesystem::path(EditorDir()) / "Resources" / "Data" / (name + ".xml")).string();
}

void GameTools::FillEditorRecord(const MapData::Grid<TileInfo>& basicMap) {
    mapdata.map = basicMap;
    // The layers the editor holds are the record's already; only the building entry is the editor's.
    if (WallEditor* editor = WallEditor::Instance(); editor && !editor->buildingStructs.empty()) {
        // Only the first building is written, as "id,x,y". With no editor or no building, the
        // record keeps the entry it had.
        const BuildingStruct& b = editor->buildingStructs.front();
        mapdata.buildings =
            std::to_string(b.id) + "," + std::to_string(b.mapx) + "," + std::to_string(b.mapy);
    }
}

RecordStatus GameTools::SaveEditorMap(const std::string& name, const MapData::Grid<TileInfo>& basicMap) {
    auto path = EditorMapPath(name);
    if (!path) return RecordStatus::Fail("\"" + name + "\" is not a plain map name");
    return SaveEditorMapFile(*path, basicMap);
}

RecordStatus GameTools::SaveEditorMapFile(const std::string& path, const MapData::Grid<TileInfo>& basicMap) {
    // The record takes the new tiles before the write, so it holds them even when the write fails.
    FillEditorRecord(basicMap);
    if (!engine::Files::WriteAtomic(path, mapdata.Write())) {
        Log::Warning("map editor: cannot write " + path + "; the old file is kept");
        return RecordStatus::Fail("cannot write " + path);
    }
    return RecordStatus::Ok();
}

RecordResult<MapData::Grid<TileInfo>> GameTools::LoadEditorMap(const std::string& name) {
    auto path = EditorMapPath(name);
    if (!path) return Refuse(name, "\"" + name + "\" is not a plain map name");
    return LoadEditorMapFile(*path);
}

// The checks run on a separate record, and mapdata is replaced only once they have passed, so a
// refused file leaves the current record as it was. Uneven tile rows are refused, whereas a side
// layer of the wrong shape is cut or padded with a warning.
RecordResult<MapData::Grid<TileInfo>> GameTools::LoadEditorMapFile(const std::string& path) {
    auto text = engine::Files::ReadText(path);
    if (!text) return Refuse(path, "cannot read " + path);
    auto record = MapData::Read(*text);
    if (!record) return Refuse(path, "not a map file: " + record.error());
    if (!record->map || record->map->empty() || record->map->front().empty())
        return Refuse(path, "the file holds no tiles");
    const size_t rows = record->map->size(), columns = record->map->front().size();
    for (const auto& row : *record->map)
        if (row.size() != columns) return Refuse(path, "the tile rows are of different lengths");
    for (const std::string& layer : FitLayers(*record, rows, columns))
        Log::Warning("map editor: the layer " + layer + " of " + path + " did not match the " +
                     std::to_string(rows) + " x " + std::to_string(columns) + " tiles; fitted");
    mapdata = std::move(*record);
    // Copied from mapdata, because the local record has been moved from.
    return RecordResult<MapData::Grid<TileInfo>>::Ok(*mapdata.map);
}

// This and the next three getters point into mapdata: edits through them go straight into what the
// next save writes. A load replaces the record, so fetch the pointers again after it.
MapData::Grid<int32_t>* GameTools::LoadAreaData() { return mapdata.areaData ? &*mapdata.areaData : nullptr; }
MapData::Grid<int32_t>* GameTools::LoadColliderData() {
    return mapdata.colliders ? &*mapdata.colliders : nullptr;
}
std::vector<MapData::Grid<int32_t>>* GameTools::LoadWallData() {
    return mapdata.wallsData ? &*mapdata.wallsData : nullptr;
}
MapData::Grid<int32_t>* GameTools::LoadZSData() { return mapdata.zhuangshi ? &*mapdata.zhuangshi : nullptr; }
std::optional<std::string> GameTools::loadBuildings() { return mapdata.buildings; }

std::vector<std::string> GameTools::FitLayers(MapData& record, size_t rows, size_t columns) {
    std::vector<std::string> fitted;
    auto fit = [&](std::optional<Layer>& layer, const char* name, int32_t fill) {
        if (layer && Fit(*layer, rows, columns, fill)) fitted.emplace_back(name);
    };
    // Missing layers stay missing. Colliders are padded with 0, which means no obstacle, and the
    // other layers with -1.
    fit(record.areaData, "areaData", -1);
    fit(record.colliders, "colliders", 0);
    fit(record.zhuangshi, "zhuangshi", -1);
    if (record.wallsData)
        for (size_t k = 0; k < record.wallsData->size(); ++k)
            if (Fit((*record.wallsData)[k], rows, columns, -1))
                fitted.push_back("wallsData[" + std::to_string(k) + "]");
    return fitted;
}

// The tiles in record.map are not grown here. The caller's grid must grow by the same amounts on
// the same sides, or the layers no longer line up with it.
void GameTools::GrowLayers(MapData& record, size_t rows, size_t columns) {
    if (record.areaData) Grow(*record.areaData, rows, columns, -1);
    if (record.colliders) Grow(*record.colliders, rows, columns, 0);
    if (record.zhuangshi) Grow(*record.zhuangshi, rows, columns, -1);
    if (record.wallsData)
        for (Layer& layer : *record.wallsData) Grow(layer, rows, columns, -1);
}
