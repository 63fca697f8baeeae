#pragma once
// Publishing a map from the editor into a content folder that the file
// server serves: the record is checked as the game checks the map it
// downloads (every layer in the tile grid's shape, a wall layer per area
// record of that folder's "areaextend.json", known codes, a first building,
// tile names with templates), written as the folder's "map.xml" and the
// folder's "datafilelist.txt" raised by one version, so games update to it.
//
//   auto s = MapPublisher::Publish(GameTools::mapdata, "/srv/content", generator.tiles);
//   if (!s) status->SetText("not published: " + s.error());
//
// Nothing is written when the folder's list does not name "map.xml" or when the
// map would be refused; a failed write keeps the old files.
#include <map>
#include <string>

#include "city/MapData.h"
#include "engine/Texture.h"
#include "engine/records/RecordResult.h"

class MapPublisher {
public:
    MapPublisher() = delete;
    static constexpr const char* kMapFile = "map.xml";
    static constexpr const char* kListFile = "datafilelist.txt";
    static constexpr const char* kAreaFile = "areaextend.json";

    static engine::RecordStatus Publish(const MapData& map, const std::string& folder,
                                        const std::map<std::string, engine::SpritePtr>& tileTemplates);
    // The number of area records of an "areaextend.json" text (the first of an id counts).
    static engine::RecordResult<int32_t> AreaCount(const std::string& areaFileText);
    // The list text with its version line raised by one, every other line kept as it was.
    static engine::RecordResult<std::string> RaisedList(const std::string& listText);
};
