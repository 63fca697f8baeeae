/*
 * Puts an edited map into a content folder and raises the version at the head of that folder's
 * list. Publish first does every check it can without writing: the list entry, the version, the
 * area records and the tile names. The map is then written before the list, so the raised version
 * never announces a map that failed to be written.
 */
#include "devtools/MapPublisher.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>

#include "core/UI_GameInit.h"
#include "data/AreaExtend.h"
#include "devtools/MapFileWriter.h"
#include "engine/Log.h"
#include "engine/records/KeyedDataFile.h"
#include "engine/storage/Files.h"

using engine::RecordResult;
using engine::RecordStatus;

// Counts distinct ids: two records with the same id count once.
RecordResult<int32_t> MapPublisher::AreaCount(const std::string& areaFileText) {
    std::set<int32_t> ids;
    RecordStatus s = engine::KeyedDataFile::ReadRecords<AreaExtend>(
        areaFileText, [&](const std::string&, AreaExtend&& area) { ids.insert(area.id); });
    if (!s) return RecordResult<int32_t>::Fail(s.error());
    return RecordResult<int32_t>::Ok(static_cast<int32_t>(ids.size()));
}

RecordResult<std::string> MapPublisher::RaisedList(const std::string& listText) {
    bool readable = true;
    std::optional<int32_t> version = UI_GameInit::ListVersion(listText, readable);
    if (!version) return RecordResult<std::string>::Fail("its first line is not a version number");
    // Adding 1 to INT32_MAX would overflow.
    if (*version == INT32_MAX) return RecordResult<std::string>::Fail("its version cannot be raised");
    // Steps back over a carriage return so the line ending survives: "7\r\nmap.xml" becomes
    // "8\r\nmap.xml". Without a newline the result is the number alone.
    size_t end = listText.find('\n');
    if (end != std::string::npos && end > 0 && listText[end - 1] == '\r') --end;
    std::string rest = end == std::string::npos ? std::string() : listText.substr(end);
    return RecordResult<std::string>::Ok(std::to_string(*version + 1) + rest);
}

RecordStatus MapPublisher::Publish(const MapData& map, const std::string& folder,
                                   const std::map<std::string, engine::SpritePtr>& tileTemplates) {
    if (folder.empty()) return RecordStatus::Fail("no publish folder (--set mapeditor.publish=DIR)");
    const std::filesystem::path dir(folder);
    const std::string listPath = (dir / kListFile).string();
    auto list = engine::Files::ReadText(listPath);
    if (!list) return RecordStatus::Fail("no " + listPath);
    std::vector<std::string> names = UI_GameInit::GetUpdateFilelist(*list);
    if (std::find(names.begin(), names.end(), kMapFile) == names.end())
        return RecordStatus::Fail(listPath + " does not list " + kMapFile);
    auto raised = RaisedList(*list);
    if (!raised) return RecordStatus::Fail(listPath + ": " + raised.error());

    auto areaText = engine::Files::ReadText((dir / kAreaFile).string());
    if (!areaText) return RecordStatus::Fail("no " + (dir / kAreaFile).string());
    auto areas = AreaCount(*areaText);
    if (!areas) return RecordStatus::Fail(std::string(kAreaFile) + ": " + areas.error());

    // A record without a grid passes this loop and is left to the check in MapFileWriter::Save.
    if (map.map)
        for (size_t x = 0; x < map.map->size(); ++x)
            for (size_t y = 0; y < (*map.map)[x].size(); ++y)
                if (!tileTemplates.count((*map.map)[x][y].spriteName))
                    return RecordStatus::Fail("the tile \"" + (*map.map)[x][y].spriteName + "\" at (" +
                                              std::to_string(x) + ", " + std::to_string(y) +
                                              ") has no template");
    const std::string mapPath = (dir / kMapFile).string();
    if (RecordStatus s = MapFileWriter::Save(map, mapPath, *areas); !s) return s;
    // On failure the new map is already in place under the old version, which the message tells;
    // publishing again starts from that same version.
    if (!engine::Files::WriteAtomic(listPath, *raised))
        return RecordStatus::Fail("wrote " + mapPath + " but cannot write " + listPath);
    engine::Log::Info("map editor: published " + mapPath + ", " + listPath + " raised");
    return RecordStatus::Ok();
}
