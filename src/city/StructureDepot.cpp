/*
 * Stores goods as one slot per item id, with the capacity applying to each id separately rather
 * than to the total.
 */
#include "city/StructureDepot.h"

#include <algorithm>
#include <cstdint>

void StructureDepot::Add(int32_t id, int32_t count) {
    int32_t n = std::min(count, limitcapacity);
    for (auto& grid : grids) {
        if (grid.id != id) continue;
        // The sum is taken in 64 bits and capped: with capacity 100, adding 30 to 90 gives 100 and
        // the other 20 are lost.
        grid.count =
            static_cast<int32_t>(std::min<int64_t>(limitcapacity, static_cast<int64_t>(grid.count) + n));
        return;
    }
    grids.push_back(StructureDepotGrid::Make(id, n));
}

bool StructureDepot::Delete(int32_t id, int32_t count) {
    auto it =
        std::find_if(grids.begin(), grids.end(), [id](const StructureDepotGrid& g) { return g.id == id; });
    // All or nothing: an unknown id or too small a count changes nothing.
    if (it == grids.end() || it->count < count) return false;
    it->count -= count;
    if (it->count == 0) grids.erase(it);
    return true;
}

int32_t StructureDepot::GetItemCount(int32_t id) const {
    for (const auto& grid : grids)
        if (grid.id == id) return grid.count;
    return 0;
}

int32_t StructureDepot::GetItemCanputCount(int32_t id) const {
    int64_t held = 0;
    for (const auto& grid : grids)
        if (grid.id == id) held += grid.count;
    // Negative when a slot holds more than the capacity.
    return static_cast<int32_t>(std::clamp<int64_t>(limitcapacity - held, INT32_MIN, INT32_MAX));
}

std::string StructureDepot::GetItemCountStr(int32_t id) const {
    return std::to_string(GetItemCount(id)) + "/" + std::to_string(limitcapacity);
}
