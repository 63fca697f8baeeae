#pragma once
// A delivery car's cargo. Unlike a building's store it only appends: the same
// item may sit in several slots, and the loading step caps each slot itself.
#include <cstdint>
#include <string>
#include <vector>

#include "city/ItemStore.h"

class CarDepot : public ItemStore {
public:
    // A new slot with that id and count, no merging, no cap.
    void Add(int32_t id, int32_t count) { grids.push_back(StructureDepotGrid::Make(id, count)); }
    // The count of the first slot of the item, 0 when none.
    int32_t GetItemCount(int32_t id) const {
        for (const auto& grid : grids)
            if (grid.id == id) return grid.count;
        return 0;
    }
    // "12/99": the count and the capacity plus a carrying bonus.
    std::string GetItemCountStr(int32_t id, int32_t bonus) const {
        return std::to_string(GetItemCount(id)) + "/" + std::to_string(limitcapacity + bonus);
    }
};
