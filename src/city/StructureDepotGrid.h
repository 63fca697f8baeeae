#pragma once
// One slot of an item store: an item id and how many of it. The building
// stores, the cars' cargo and the player's warehouse all keep these.
#include <algorithm>
#include <cstdint>
#include <vector>

class StructureDepotGrid {
public:
    int32_t id = 0;         // item template id
    int32_t count = 0;      // items in the slot
    int32_t sortIndex = 0;  // sort key of Sort; 0 except during a sort

    static StructureDepotGrid Make(int32_t id, int32_t count) {
        StructureDepotGrid grid;
        grid.id = id;
        grid.count = count;
        return grid;
    }

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("count", count);
        v.Field("sortIndex", sortIndex);
    }

    // The sort all three stores share: the slots of itemId come first. The
    // other slots keep their order among themselves.
    static void SortGrids(std::vector<StructureDepotGrid>& grids, int32_t itemId) {
        for (auto& grid : grids)
            if (grid.id == itemId) grid.sortIndex = 99;
        std::stable_sort(grids.begin(), grids.end(),
                         [](const StructureDepotGrid& a, const StructureDepotGrid& b) {
                             return a.sortIndex > b.sortIndex;
                         });
        for (auto& grid : grids)
            if (grid.id == itemId) grid.sortIndex = 0;
    }
};
