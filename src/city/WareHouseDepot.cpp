/*
 * Adds to and removes from the item slots in grids, holding an add to the city's current warehouse
 * limit. The cached limitcount decides only when an item counts as full, while the free room is
 * read from the city on each call. MarkFull notes full items in lastFullIds and raises the sign;
 * Delete clears the note and lowers the sign once the list is empty.
 */
#include "city/WareHouseDepot.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/LoadedGame.h"
#include "data/GameConfig.h"

namespace {
constexpr int32_t kDepotSmallType = static_cast<int32_t>(GameConfig::SMALLTYPES::Depot);
}

// Sums in 64 bits, so several large slots cannot overflow before the clamp to the 32-bit range.
int32_t WareHouseDepot::GetItemCount(int32_t id) const {
    int64_t held = 0;
    for (const auto& grid : grids)
        if (grid.id == id) held += grid.count;
    return static_cast<int32_t>(std::clamp<int64_t>(held, INT32_MIN, INT32_MAX));
}

int32_t WareHouseDepot::GetUseCount(int32_t id) const {
    for (const auto& grid : grids)
        if (grid.id == id) return grid.count;
    return 0;
}

int32_t WareHouseDepot::GetEmptyCount(int32_t id) const {
    return LoadedGame::Current().city.GetWareHouseLimitCout() - GetUseCount(id);
}

void WareHouseDepot::MarkFull(int32_t id) {
    if (std::find(lastFullIds.begin(), lastFullIds.end(), id) == lastFullIds.end()) lastFullIds.push_back(id);
    EventCenter::Broadcast(EventCenter::EventType::ChangeStructureState,
                           EventCenter::IntArray{kDepotSmallType, 1});
}

void WareHouseDepot::Add(int32_t id, int32_t count) {
    if (limitcount == 0) limitcount = LoadedGame::Current().city.GetWareHouseLimitCout();
    int32_t empty = GetEmptyCount(id);
    // Over the limit (a warehouse was demolished) there is no room either: the
    // goods above the limit stay until they are sold or used.
    if (empty <= 0) return;
    // With a limit of 800, 790 held and 25 offered, empty is 10, so only 10 go in and the slot
    // reaches 800, which marks it full.
    int32_t n = std::min(count, empty);
    bool found = false;
    for (auto& grid : grids) {
        if (grid.id != id) continue;
        found = true;
        grid.count += n;
        if (grid.count >= limitcount) MarkFull(id);
    }
    if (found) return;
    grids.push_back(StructureDepotGrid::Make(id, n));
    if (n >= limitcount) MarkFull(id);
}

void WareHouseDepot::Delete(int32_t id, int32_t count) {
    for (auto& grid : grids) {
        if (grid.id != id || grid.count < count) continue;
        grid.count -= count;
        lastFullIds.erase(std::remove(lastFullIds.begin(), lastFullIds.end(), id), lastFullIds.end());
    }
    // Walks backwards, because an erase shifts the later slots down and a forward walk would skip
    // one.
    for (size_t i = grids.size(); i-- > 0;)
        if (grids[i].count == 0) grids.erase(grids.begin() + static_cast<std::ptrdiff_t>(i));
    // Sent whenever nothing is noted as full, even if this call removed nothing.
    if (lastFullIds.empty())
        EventCenter::Broadcast(EventCenter::EventType::ChangeStructureState,
                               EventCenter::IntArray{kDepotSmallType, 0});
}

void WareHouseDepot::RefreshLimitCountOneGrid() {
    limitcount = LoadedGame::Current().city.GetWareHouseLimitCout();
}

std::string WareHouseDepot::GetItemCountStr(int32_t id) const {
    return std::to_string(GetItemCount(id)) + "/" +
           std::to_string(LoadedGame::Current().city.GetWareHouseLimitCout());
}
