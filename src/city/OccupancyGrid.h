#pragma once
// The city's one occupancy grid, indexed [x][y] by map cell. Each cell holds
// what stands on it (GameConfig::TileFlag: 0 free, 1 road, 2 building,
// 3 blocked, 4 and 5 a building's door) and whether the path search may pass
// it (1 blocked, 0 open, -1 open and on a path found before). The map
// manager's flags and the path-search grid are two read-only views of it.
//
//   grid.Reset(rows, columns);              // a new map: every cell free, no path open
//   grid.Occupy(footprint);                 // a building's cells, each with its own z
//   grid.LayRoad(x, y);                     // a road tile stands on the cell ...
//   grid.OpenRoad(x, y);                    // ... and is registered: the path search may pass
//   grid.Free(x, y);                        // nothing stands there any more
//   if (grid.CanBuild(x, y)) ...
//
// The write operations below are the only places a cell changes; the map
// layer hears of every change of what stands on a cell through Listen (the
// path marks are not drawn and are not reported).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"

class OccupancyGrid {
public:
    static constexpr int32_t kFree = 0;
    static constexpr int32_t kRoad = 1;
    static constexpr int32_t kBlocked = 3;
    static constexpr int32_t kPathBlocked = 1;
    static constexpr int32_t kPathOpen = 0;
    static constexpr int32_t kPathTaken = -1;

    // ---- size
    // A grid of that size, every cell free and closed to the path search.
    void Reset(int32_t rows, int32_t columns);
    // No cells at all (no map is loaded).
    void Clear() { Reset(0, 0); }
    int32_t rows() const { return rows_; }
    int32_t columns() const { return columns_; }
    bool empty() const { return rows_ == 0; }
    bool InGrid(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < rows_ && y < columns_; }

    // ---- writes (a cell outside the grid changes nothing and answers false)
    // Something other than road stands on the cell (a building's body or door, a
    // blocked tile): it is closed to the path search. Flag 0 frees it, 1 lays road.
    bool Occupy(int32_t x, int32_t y, int32_t flag);
    // Each cell with its own z as the flag.
    bool Occupy(const std::vector<engine::Vector3Int>& cells);
    // Nothing stands on the cell; it is closed to the path search.
    bool Free(int32_t x, int32_t y);
    bool Free(const std::vector<engine::Vector3Int>& cells);
    // A road tile stands on the cell; the path search passes it once it is registered.
    bool LayRoad(int32_t x, int32_t y);
    // A registered road: road stands on the cell and the path search passes it.
    bool OpenRoad(int32_t x, int32_t y);
    // The road's registration ends: the path search no longer passes (road may still stand there).
    bool CloseRoad(int32_t x, int32_t y);
    // Every cell closed to the path search (the login, before the roads are registered again).
    void CloseAllPaths();
    // A path search went through the cell: an open cell reads -1 from now on (still open).
    void MarkPath(int32_t x, int32_t y);

    // ---- queries
    // What stands on the cell; a cell outside the grid reads as blocked.
    int32_t Flag(int32_t x, int32_t y) const;
    // The path-search value: 1 blocked, 0 open, -1 open and on a past path; outside 1.
    int32_t Path(int32_t x, int32_t y) const;
    bool CanBuild(int32_t x, int32_t y) const { return InGrid(x, y) && Flag(x, y) == kFree; }

    // ---- listeners
    // Told after what stands on a cell changed (x, y), and after the whole grid was made again.
    struct Listener {
        std::function<void(int32_t x, int32_t y)> cellChanged;
        std::function<void()> reset;
    };
    // The id to stop listening with.
    int32_t Listen(Listener listener);
    void StopListening(int32_t id);

    // ---- read-only [x][y] views, for code that reads a layer as nested arrays
    enum class Layer { Flags, Path };
    class View {
    public:
        using Source = OccupancyGrid& (*)();
        View(Source source, Layer layer) : source_(source), layer_(layer) {}
        class Column {
        public:
            Column(const OccupancyGrid& grid, int32_t x, Layer layer) : grid_(grid), x_(x), layer_(layer) {}
            int32_t operator[](size_t y) const {
                int32_t cy = static_cast<int32_t>(y);
                return layer_ == Layer::Flags ? grid_.Flag(x_, cy) : grid_.Path(x_, cy);
            }
            size_t size() const { return static_cast<size_t>(grid_.columns()); }

        private:
            const OccupancyGrid& grid_;
            int32_t x_;
            Layer layer_;
        };
        Column operator[](size_t x) const { return Column(source_(), static_cast<int32_t>(x), layer_); }
        size_t size() const { return static_cast<size_t>(source_().rows()); }
        bool empty() const { return source_().empty(); }

    private:
        Source source_;
        Layer layer_;
    };

private:
    struct Cell {
        int8_t flag = kFree;
        int8_t path = kPathBlocked;
    };
    Cell* At(int32_t x, int32_t y) { return InGrid(x, y) ? &cells_[Index(x, y)] : nullptr; }
    const Cell* At(int32_t x, int32_t y) const { return InGrid(x, y) ? &cells_[Index(x, y)] : nullptr; }
    size_t Index(int32_t x, int32_t y) const {
        return static_cast<size_t>(x) * static_cast<size_t>(columns_) + static_cast<size_t>(y);
    }
    // The one write of a cell: its flag and path value, the listeners told when the flag changed.
    bool Write(int32_t x, int32_t y, int32_t flag, int32_t path);

    int32_t rows_ = 0;
    int32_t columns_ = 0;
    std::vector<Cell> cells_;
    std::vector<std::pair<int32_t, Listener>> listeners_;
    int32_t nextListener_ = 1;
};
