#pragma once
// A building's item store: what it produced or received, each item capped at
// the store's capacity (its template's stock). The save writes the capacity
// and the slots as the two properties limitCapacity and Grids.
#include <cstdint>
#include <string>
#include <vector>

#include "city/StructureDepotGrid.h"

class StructureDepot {
public:
    int32_t limitCapacity() const { return limitcapacity; }
    void limitCapacity(int32_t capacity) { limitcapacity = capacity; }
    const std::vector<StructureDepotGrid>& Grids() const { return grids; }
    std::vector<StructureDepotGrid>& Grids() { return grids; }
    void Grids(std::vector<StructureDepotGrid> slots) { grids = std::move(slots); }

    // Adds up to the capacity; what exceeds it is dropped.
    void Add(int32_t id, int32_t count);
    // Removes count of the item when the first slot of it holds that many
    // (the slot goes when it empties); otherwise false and nothing changes.
    bool Delete(int32_t id, int32_t count);
    // The count of the first slot of the item, 0 when none.
    int32_t GetItemCount(int32_t id) const;
    // The capacity minus everything held of the item.
    int32_t GetItemCanputCount(int32_t id) const;
    // "12/99": the count and the capacity.
    std::string GetItemCountStr(int32_t id) const;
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

private:
    int32_t limitcapacity = 99;
    std::vector<StructureDepotGrid> grids;
};
