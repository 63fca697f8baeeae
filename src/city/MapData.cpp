/*
 * Reads and writes the map record as XML and decides whether a city can be built from it. Read
 * does not run Check, so a record with absent layers can come back from it, and Check has to pass
 * before the layers are indexed against each other. The ground layer sets the row and column
 * counts, and the other layers are measured against them. A layer's shape is tested ahead of its
 * codes, and the first failure ends the check.
 */
#include "city/MapData.h"

#include <charconv>

#include "engine/records/RecordXml.h"

using engine::RecordResult;
using engine::RecordStatus;

namespace {

// Line breaks are not stripped, so ParseInt refuses a number with one beside it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// True when the whole trimmed text is one decimal integer that fits: " 7 " gives 7, while "12a",
// "+5" and a number beyond 32 bits fail. On false, out may already be written, as with "12a", so
// read it after true alone.
bool ParseInt(std::string_view text, int32_t& out) {
    text = Trim(text);
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// A layer of R rows of C values each.
template <class T>
const T* Ptr(const std::optional<T>& o) {
    return o ? &*o : nullptr;
}

// A layer of R rows of C values each; null when the file lacks it.
template <class T>
RecordStatus CheckShape(const std::string& name, const MapData::Grid<T>* layer, size_t rows, size_t columns) {
    if (!layer) return RecordStatus::Fail("the layer " + name + " is missing");
    if (layer->size() != rows)
        return RecordStatus::Fail("the layer " + name + " has " + std::to_string(layer->size()) +
                                  " rows, the ground has " + std::to_string(rows));
    for (size_t x = 0; x < rows; ++x)
        if ((*layer)[x].size() != columns)
            return RecordStatus::Fail("row " + std::to_string(x) + " of the layer " + name + " has " +
                                      std::to_string((*layer)[x].size()) + " tiles, not " +
                                      std::to_string(columns));
    return RecordStatus::Ok();
}

RecordStatus CheckCodes(const std::string& name, const MapData::Grid<int32_t>& layer, int32_t maxCode) {
    for (size_t x = 0; x < layer.size(); ++x)
        for (size_t y = 0; y < layer[x].size(); ++y) {
            int32_t v = layer[x][y];
            if (v < -1 || v > maxCode)
                return RecordStatus::Fail("the layer " + name + " holds " + std::to_string(v) + " at (" +
                                          std::to_string(x) + ", " + std::to_string(y) + "); only -1 to " +
                                          std::to_string(maxCode) + " are known");
        }
    return RecordStatus::Ok();
}

}  // namespace

RecordResult<MapData> MapData::Read(std::string_view text) { return engine::RecordXml::Read<MapData>(text); }

std::string MapData::Write() const { return engine::RecordXml::Write(*this); }

std::optional<MapData::InitialBuilding> MapData::ParseBuildings(std::string_view text) {
    int32_t values[3] = {0, 0, 0};
    // Traced on "12,5,7,9": the passes take 12, 5 and 7, and the rest is ignored. "12,5" runs out
    // of commas at the second number and gives nullopt, as does an empty part.
    for (int i = 0; i < 3; ++i) {
        size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        if (!ParseInt(part, values[i])) return std::nullopt;
        if (comma == std::string_view::npos) {
            if (i < 2) return std::nullopt;
            text = {};
        } else {
            text.remove_prefix(comma + 1);
        }
    }
    return InitialBuilding{values[0], values[1], values[2]};
}

RecordStatus MapData::Check(int32_t areaCount) const {
    if (!map || map->empty() || map->front().empty())
        return RecordStatus::Fail("the ground layer map is empty");
    // The test above guarantees a first row to take columns from. The ground is then checked
    // against that row itself, which catches ragged ground.
    size_t rows = map->size(), columns = map->front().size();
    if (auto s = CheckShape("map", Ptr(map), rows, columns); !s) return s;
    if (auto s = CheckShape("areaData", Ptr(areaData), rows, columns); !s) return s;
    if (auto s = CheckShape("colliders", Ptr(colliders), rows, columns); !s) return s;
    if (auto s = CheckShape("zhuangshi", Ptr(zhuangshi), rows, columns); !s) return s;
    if (!wallsData) return RecordStatus::Fail("the layer wallsData is missing");
    if (static_cast<int32_t>(wallsData->size()) < areaCount)
        return RecordStatus::Fail("wallsData has " + std::to_string(wallsData->size()) +
                                  " wall layers; the " + std::to_string(areaCount) + " areas need one each");
    // Layers beyond areaCount are checked as well: with 5 areas and 6 layers, wallsData[5] must
    // pass too.
    for (size_t k = 0; k < wallsData->size(); ++k) {
        std::string name = "wallsData[" + std::to_string(k) + "]";
        const Grid<int32_t>& layer = (*wallsData)[k];
        if (auto s = CheckShape(name, &layer, rows, columns); !s) return s;
        if (auto s = CheckCodes(name, layer, MaxWallCode); !s) return s;
    }
    // The dereference relies on the CheckShape call above, which has already returned an error for
    // an absent zhuangshi.
    if (auto s = CheckCodes("zhuangshi", *zhuangshi, MaxTreeCode); !s) return s;
    if (!buildings) return RecordStatus::Fail("the first building (buildings) is missing");
    if (!ParseBuildings(*buildings))
        return RecordStatus::Fail("the first building \"" + *buildings +
                                  "\" is not three comma-separated numbers (template id, x, y)");
    return RecordStatus::Ok();
}
