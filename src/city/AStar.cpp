/*
 * Finds a cheapest four-way path with a heap-driven A* search. search wraps the map its
 * constructor was given in a small adapter, Run searches through that adapter's Read and Mark and
 * leaves the cells in path_, and search then pairs each cell with its road tile. Both adapters
 * offer the same two calls, so one template serves both kinds of grid.
 */
#include "city/AStar.h"

#include <algorithm>
#include <cstdlib>
#include <queue>

#include "city/OccupancyGrid.h"
#include "city/RoadNode.h"
#include "core/GameDataManager.h"

using engine::Vector2Int;

namespace {

constexpr int32_t kBlocked = 1;
constexpr int32_t kOnPath = -1;

// The caller's own nested grid; a cell beyond its entries reads as blocked.
struct PlainGrid {
    std::vector<std::vector<int32_t>>& cells;
    bool Has(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && static_cast<size_t>(x) < cells.size() &&
               static_cast<size_t>(y) < cells[static_cast<size_t>(x)].size();
    }
    int32_t Read(int32_t x, int32_t y) const {
        return Has(x, y) ? cells[static_cast<size_t>(x)][static_cast<size_t>(y)] : kBlocked;
    }
    void Mark(int32_t x, int32_t y) {
        if (Has(x, y)) cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = kOnPath;
    }
};

// The city's occupancy grid through its path-search view.
struct CityGrid {
    OccupancyGrid& grid;
    int32_t Read(int32_t x, int32_t y) const { return grid.Path(x, y); }
    void Mark(int32_t x, int32_t y) { grid.MarkPath(x, y); }
};

// What a search knows of a cell: not reached yet, waiting in the open heap, or done with.
enum : uint8_t { kUnseen = 0, kOpen = 1, kClosed = 2 };

struct OpenEntry {
    int32_t f;
    int32_t index;
    // std::greater uses this to turn the priority queue, which yields the largest entry by
    // default, into one that yields the smallest f.
    bool operator>(const OpenEntry& o) const { return f > o.f; }
};

}  // namespace

RoadNode* RoadStep::Get() const { return roadNode.Get(); }

AStar::AStar(std::vector<std::vector<int32_t>>& map, int32_t rows, int32_t columns)
    : row(rows), column(columns), plain_(&map) {}

AStar::AStar(OccupancyGrid& map, int32_t rows, int32_t columns) : row(rows), column(columns), city_(&map) {}

AStar::~AStar() = default;

int32_t AStar::countH(Vector2Int from, Vector2Int target) {
    return std::abs(from.x - target.x) + std::abs(from.y - target.y);
}

int32_t AStar::search(Vector2Int start, Vector2Int target, std::vector<RoadStep>& roadNodes) {
    roadNodes = {};
    path_.clear();
    int32_t result = ERROR;
    if (plain_) {
        PlainGrid grid{*plain_};
        result = Run(grid, start, target);
    } else if (city_) {
        CityGrid grid{*city_};
        result = Run(grid, start, target);
    }
    if (result != FINDED) return result;
    roadNodes.reserve(path_.size());
    for (const Vector2Int& cell : path_)
        roadNodes.push_back({cell, GameDataManager::GetRoadNode(cell.x, cell.y)});
    return result;
}

template <class Grid>
int32_t AStar::Run(Grid& grid, Vector2Int start, Vector2Int target) {
    // These tests come before any cell is read or indexed, since indexOf would turn an outside
    // cell into a wrong or out-of-range slot.
    if (start.x < 0 || start.y < 0) return ERROR;
    if (target.x >= row || target.x < 0 || start.x >= row) return ERROR;
    if (target.y >= column || target.y < 0 || start.y >= column) return ERROR;
    if (grid.Read(start.x, start.y) == kBlocked || grid.Read(target.x, target.y) == kBlocked) return ERROR;

    // One node and one state a cell; a node is filled only when the search reaches its cell.
    const size_t cells = static_cast<size_t>(row) * static_cast<size_t>(column);
    auto nodes = std::make_unique_for_overwrite<AStarNode[]>(cells);
    // The states also tell which nodes hold values: the node array starts uninitialised, so g and
    // f of a kUnseen cell must not be read.
    std::vector<uint8_t> state(cells, kUnseen);
    // Cells are numbered along y first: with 5 columns, cell (2, 3) gets 2 * 5 + 3 = 13.
    auto indexOf = [this](int32_t x, int32_t y) { return static_cast<size_t>(x) * column + y; };
    std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<>> open;

    const size_t first = indexOf(start.x, start.y);
    nodes[first] = AStarNode(start, nullptr);
    state[first] = kOpen;
    // The 0 matches the f of the start's node, so the entry passes the test for outdated entries
    // below.
    open.push({0, static_cast<int32_t>(first)});

    // A neighbour seen from the node being expanded.
    auto check = [&](AStarNode& current, int32_t x, int32_t y) {
        const size_t i = indexOf(x, y);
        if (state[i] == kClosed) return;
        if (grid.Read(x, y) == kBlocked) {
            state[i] = kClosed;  // never looked at again
            return;
        }
        const int32_t g = current.g + COST_STRAIGHT;
        AStarNode& node = nodes[i];
        if (state[i] == kUnseen) {
            node = AStarNode(x, y, &current);
            // h counts cells while g grows by 10 a step, so it never overestimates: a target 3
            // cells away gives h = 3 against a real cost of at least 30. That is why a closed cell
            // need not be opened again.
            node.h = countH({x, y}, target);
        } else if (g >= node.g) {
            // An equal cost keeps the earlier parent and adds no second heap entry.
            return;
        }
        // The raw pointer stays valid because the node array never grows or moves during Run.
        node.parentNode = &current;
        node.g = g;
        node.f = g + node.h;
        state[i] = kOpen;
        open.push({node.f, static_cast<int32_t>(i)});
    };

    while (!open.empty()) {
        const OpenEntry top = open.top();
        open.pop();
        const size_t i = static_cast<size_t>(top.index);
        AStarNode& current = nodes[i];
        // A cell reached again more cheaply leaves its older heap entries behind.
        if (state[i] == kClosed || top.f != current.f) continue;
        if (current.x == target.x && current.y == target.y) {
            // The walk ends at the start, whose parent is null, and yields the cells backwards,
            // hence the reverse. When start and target are the same cell, the path is that one
            // cell.
            for (const AStarNode* n = &current; n; n = n->parentNode) path_.push_back({n->x, n->y});
            std::reverse(path_.begin(), path_.end());
            // Marking waits until the target is reached, so a failed search leaves the grid as it
            // was.
            for (const Vector2Int& cell : path_) grid.Mark(cell.x, cell.y);
            return FINDED;
        }
        const int32_t x = current.x, y = current.y;
        // check indexes the state array without a bounds test of its own, so each neighbour is
        // tested against the edges here.
        if (y - 1 >= 0) check(current, x, y - 1);
        if (y + 1 < column) check(current, x, y + 1);
        if (x - 1 >= 0) check(current, x - 1, y);
        if (x + 1 < row) check(current, x + 1, y);
        state[i] = kClosed;
    }
    return NOPATH;
}
