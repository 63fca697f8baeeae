#pragma once
// A building's item store: what it produced or received, each item capped at
// the store's capacity (its template's stock). The save writes the capacity
// and the slots as the two properties limitCapacity and Grids.
#include <cstdint>
#include <string>
#include <vector>

#include "city/ItemStore.h"

class StructureDepot : public ItemStore {
public:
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
};
