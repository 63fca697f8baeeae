/*
 * Checks a map record against the area count and replaces the file only if it passes, so a refused
 * map leaves the old file.
 */
#include "devtools/MapFileWriter.h"

#include "engine/storage/Files.h"

engine::RecordStatus MapFileWriter::Save(const MapData& map, const std::string& path, int32_t areaCount) {
    if (auto s = map.Check(areaCount); !s)
        return engine::RecordStatus::Fail("the map is not usable: " + s.error());
    if (!engine::Files::WriteAtomic(path, map.Write()))
        return engine::RecordStatus::Fail("cannot write " + path);
    return engine::RecordStatus::Ok();
}
