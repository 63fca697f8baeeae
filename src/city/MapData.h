#pragma once
// The city map file "map.xml": the ground tiles, the purchasable areas, the
// wall rings, the blocked tiles, the first building of a new city and the
// trees of the locked land. Every layer is indexed [x][y]: x the row, y the
// place in the row.
//
//   auto map = MapData::Read(text);            // fails on text that is not a map record
//   if (!map) return Fail("map.xml: " + map.error());
//   engine::RecordStatus fit = map->Check(AreaExtendTemplateManager::GetAreaExtendCount());
//   std::string xml = map->Write();            // the editor's and the generator's form
//
// The file is the standard XML form of the record (see engine/records/RecordXml.h).
// A layer the file lacks stays absent; Check says whether the city can be built.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/RecordResult.h"

// One tile of the ground layer.
class TileInfo {
public:
    static constexpr const char* RecordName = "TileInfo";
    static constexpr int32_t FLIP_NONE = 0;
    static constexpr int32_t FLIP_X = 1;

    std::string spriteName;  // the tile template whose sprite the tile shows
    int32_t flip = FLIP_NONE;

    TileInfo() = default;
    TileInfo(std::string spriteName_, int32_t flip_) : spriteName(std::move(spriteName_)), flip(flip_) {}
    bool operator==(const TileInfo&) const = default;

    template <class V>
    void Visit(V& v) {
        v.Field("spriteName", spriteName);
        v.Field("flip", flip);
    }
};

class MapData {
public:
    static constexpr const char* RecordName = "MapData";
    template <class T>
    using Grid = std::vector<std::vector<T>>;

    std::optional<Grid<TileInfo>> map;                    // R rows of C tiles
    std::optional<Grid<int32_t>> areaData;                // area number per tile
    std::optional<std::vector<Grid<int32_t>>> wallsData;  // one wall layer per open-area index
    std::optional<Grid<int32_t>> colliders;               // non-zero: blocked
    std::optional<std::string> buildings;                 // "template id,x,y" of a new city's first building
    std::optional<Grid<int32_t>> zhuangshi;               // tree code per tile, -1 none

    bool operator==(const MapData&) const = default;

    template <class V>
    void Visit(V& v) {
        v.Field("map", map);
        v.Field("areaData", areaData);
        v.Field("wallsData", wallsData);
        v.Field("colliders", colliders);
        v.Field("buildings", buildings);
        v.Field("zhuangshi", zhuangshi);
    }

    // The highest wall piece and tree codes a map may hold.
    static constexpr int32_t MaxWallCode = 9;
    static constexpr int32_t MaxTreeCode = 4;

    // The record of a map file's text; an error for text that is not XML or not a map.
    static engine::RecordResult<MapData> Read(std::string_view text);
    // The file's text: XML declaration, no indentation.
    std::string Write() const;
    // Whether the city can be built from it: every layer present and of the
    // ground layer's rectangular shape, at least `areaCount` wall layers, wall
    // codes -1..9, tree codes -1..4, and a first building of three numbers.
    // The error names the first fault found.
    engine::RecordStatus Check(int32_t areaCount) const;

    // The first three numbers of a `buildings` text (template id, x, y); nullopt
    // when it holds fewer or one of them is not a decimal integer.
    struct InitialBuilding {
        int32_t templateId;
        int32_t x;
        int32_t y;
    };
    static std::optional<InitialBuilding> ParseBuildings(std::string_view text);
};
