#pragma once
// Writes a city map file ("map.xml") from a map record, the form the city
// reads. A map the city could not be built from is refused, so every written
// file is usable.
//
//   engine::RecordStatus s = MapFileWriter::Save(map, "content/map.xml", areaCount);
#include <cstdint>
#include <string>

#include "city/MapData.h"
#include "engine/records/RecordResult.h"

class MapFileWriter {
public:
    MapFileWriter() = delete;
    // Checks the map against `areaCount` area records, then replaces the file in one step.
    static engine::RecordStatus Save(const MapData& map, const std::string& path, int32_t areaCount);
};
