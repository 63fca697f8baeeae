/*
 * Stores the map's cells in one flat array and keeps what stands on a cell apart from whether a
 * path may cross it. Changes to what stands there go through one write function, which tells the
 * listeners; operations that touch only the path value stay silent. Reads and writes outside the
 * grid are harmless and have fixed answers.
 */
#include "city/OccupancyGrid.h"

#include <algorithm>

void OccupancyGrid::Reset(int32_t rows, int32_t columns) {
    // Negative sizes count as 0, and if either side is 0 both become 0, since emptiness is judged
    // by the rows alone: 5 by 0 becomes 0 by 0.
    rows_ = std::max(rows, 0);
    columns_ = rows_ > 0 ? std::max(columns, 0) : 0;
    if (columns_ == 0) rows_ = 0;
    cells_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), Cell{});
    // A copy: a listener may stop listening while it is told.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners)
        if (listener.reset) listener.reset();
}

bool OccupancyGrid::Write(int32_t x, int32_t y, int32_t flag, int32_t path) {
    Cell* cell = At(x, y);
    if (!cell) return false;
    const bool changed = cell->flag != flag;
    cell->flag = static_cast<int8_t>(flag);
    cell->path = static_cast<int8_t>(path);
    if (changed) {
        // Both values are stored before anyone is told, so a listener reads the new cell. One
        // removed during this round is still called from the copy.
        auto listeners = listeners_;
        for (auto& [id, listener] : listeners)
            if (listener.cellChanged) listener.cellChanged(x, y);
    }
    return true;
}

bool OccupancyGrid::Occupy(int32_t x, int32_t y, int32_t flag) {
    // Free and road flags go to their own functions, so that road laid over an open road is not
    // closed by the general write.
    if (flag == kFree) return Free(x, y);
    if (flag == kRoad) return LayRoad(x, y);
    return Write(x, y, flag, kPathBlocked);
}

bool OccupancyGrid::Occupy(const std::vector<engine::Vector3Int>& cells) {
    bool all = true;
    // The call stands before "&& all" so that cells after a failed one are still written.
    for (const engine::Vector3Int& c : cells) all = Occupy(c.x, c.y, c.z) && all;
    return all;
}

bool OccupancyGrid::Free(int32_t x, int32_t y) { return Write(x, y, kFree, kPathBlocked); }

bool OccupancyGrid::Free(const std::vector<engine::Vector3Int>& cells) {
    bool all = true;
    for (const engine::Vector3Int& c : cells) all = Free(c.x, c.y) && all;
    return all;
}

bool OccupancyGrid::LayRoad(int32_t x, int32_t y) {
    const Cell* cell = At(x, y);
    if (!cell) return false;
    // Laying road again over a registered road keeps it open.
    return Write(x, y, kRoad, cell->flag == kRoad ? cell->path : kPathBlocked);
}

bool OccupancyGrid::OpenRoad(int32_t x, int32_t y) {
    const Cell* cell = At(x, y);
    if (!cell) return false;
    // A cell already marked as part of a path keeps -1 when its road is registered again;
    // otherwise it becomes 0.
    return Write(x, y, kRoad, cell->flag == kRoad && cell->path == kPathTaken ? kPathTaken : kPathOpen);
}

bool OccupancyGrid::CloseRoad(int32_t x, int32_t y) {
    const Cell* cell = At(x, y);
    if (!cell) return false;
    // The flag is written back unchanged, so listeners hear nothing.
    return Write(x, y, cell->flag, kPathBlocked);
}

void OccupancyGrid::CloseAllPaths() {
    for (Cell& cell : cells_) cell.path = kPathBlocked;
}

void OccupancyGrid::MarkPath(int32_t x, int32_t y) {
    // A closed cell is left alone, since -1 would open it to the search.
    if (Cell* cell = At(x, y); cell && cell->path != kPathBlocked) cell->path = kPathTaken;
}

int32_t OccupancyGrid::Flag(int32_t x, int32_t y) const {
    const Cell* cell = At(x, y);
    return cell ? cell->flag : kBlocked;
}

int32_t OccupancyGrid::Path(int32_t x, int32_t y) const {
    const Cell* cell = At(x, y);
    return cell ? cell->path : kPathBlocked;
}

int32_t OccupancyGrid::Listen(Listener listener) {
    // Ids start at 1 and count up, so a removed listener's id is not handed to the next one.
    int32_t id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void OccupancyGrid::StopListening(int32_t id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}
