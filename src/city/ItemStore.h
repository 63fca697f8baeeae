#pragma once
// What every item store of the city shares: a capacity and its slots, saved
// as the two properties limitCapacity and Grids.
#include <cstdint>
#include <vector>

#include "city/StructureDepotGrid.h"

class ItemStore {
public:
    int32_t limitCapacity() const { return limitcapacity; }
    void limitCapacity(int32_t capacity) { limitcapacity = capacity; }
    const std::vector<StructureDepotGrid>& Grids() const { return grids; }
    std::vector<StructureDepotGrid>& Grids() { return grids; }
    void Grids(std::vector<StructureDepotGrid> slots) { grids = std::move(slots); }
    // Brings the slots of the item to the front.
    void Sort(int32_t itemId) { StructureDepotGrid::SortGrids(grids, itemId); }
    void ClearDepot() { grids.clear(); }

    template <class V>
    void Visit(V& v) {
        v.Property(
            "limitCapacity", [this] { return limitcapacity; }, [this](int32_t c) { limitcapacity = c; });
        v.Property(
            "Grids", [this] { return grids; },
            [this](std::vector<StructureDepotGrid> g) { grids = std::move(g); });
    }

protected:
    int32_t limitcapacity = 99;
    std::vector<StructureDepotGrid> grids;
};
