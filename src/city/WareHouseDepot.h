#pragma once
// The player's warehouse. Each item may be held up to the city's warehouse
// limit, the summed stock of every warehouse building; reaching it shows the
// warehouses' full sign ([4, 1] on ChangeStructureState), and a removal that
// leaves nothing full hides it again ([4, 0]).
#include <cstdint>
#include <string>
#include <vector>

#include "city/ItemStore.h"

class WareHouseDepot : public ItemStore {
public:
    // Everything held of the item.
    int32_t GetItemCount(int32_t id) const;
    // The count of the first slot of the item, 0 when none.
    int32_t GetUseCount(int32_t id) const;
    // The city's limit now minus what the first slot holds; negative when
    // the warehouse holds more than the limit (a warehouse was demolished).
    int32_t GetEmptyCount(int32_t id) const;
    // Adds at most the free room.
    void Add(int32_t id, int32_t count);
    // Removes count from every slot of the item that holds that many.
    void Delete(int32_t id, int32_t count);
    // Caches the limit again after a warehouse was built or upgraded.
    void RefreshLimitCountOneGrid();
    // "12/800": what is held and the limit.
    std::string GetItemCountStr(int32_t id) const;

private:
    void MarkFull(int32_t id);

    // Not saved: the limit as cached for the full test (0 = not read yet),
    // and the items an add brought to it that no removal has touched since.
    int32_t limitcount = 0;
    std::vector<int32_t> lastFullIds;
};
