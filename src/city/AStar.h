#pragma once
// The grid path search of the city: four directions, 10 a step, the distance
// left estimated in cells. It searches the caller's own grid (only the value
// 1 blocks; 0 and -1 are open), writes -1 into the cells of the path it finds
// and answers the path from the start to the target, both included, each cell
// with the registered road tile standing on it.
//
//   std::vector<RoadStep> path;
//   AStar search(GameDataManager::Grid(), grid.rows(), grid.columns());
//   if (search.search({3, 4}, {9, 4}, path) == AStar::FINDED) ...   // path[0] is (3, 4)
//
// One object serves one search; make a new one for the next.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

class OccupancyGrid;
class RoadNode;

// One cell of a found path and the registered road tile that stood on it
// when the path was found (none where there was none, or once it is gone).
struct RoadStep {
    engine::Vector2Int cell;
    engine::Handle<RoadNode> roadNode;
    RoadNode* Get() const;
};

// A search node: its cell, the node it was reached from, the cost from the
// start (10 a step), the estimate of the rest (in cells) and their sum.
class AStarNode {
public:
    AStarNode() = default;
    AStarNode(int32_t cellX, int32_t cellY, AStarNode* parent)
        : x(cellX), y(cellY), parentNode(parent), g(0), h(0), f(0) {}
    AStarNode(engine::Vector2Int cell, AStarNode* parent) : AStarNode(cell.x, cell.y, parent) {}

    int32_t getX() const { return x; }
    void setX(int32_t v) { x = v; }
    int32_t getY() const { return y; }
    void setY(int32_t v) { y = v; }
    AStarNode* getParentNode() const { return parentNode; }
    void setParentNode(AStarNode* p) { parentNode = p; }
    int32_t getG() const { return g; }
    void setG(int32_t v) { g = v; }
    int32_t getH() const { return h; }
    void setH(int32_t v) { h = v; }
    int32_t getF() const { return f; }
    void setF(int32_t v) { f = v; }

    // Left unset by the default constructor: a search keeps one node a cell and
    // fills a node only when it first reaches the cell.
    int32_t x;
    int32_t y;
    AStarNode* parentNode;
    int32_t g;
    int32_t h;
    int32_t f;
};

class AStar {
public:
    static constexpr int32_t COST_STRAIGHT = 10;
    static constexpr int32_t ERROR = -1;
    static constexpr int32_t NOPATH = 0;
    static constexpr int32_t FINDED = 1;

    // A search over the caller's grid [x][y], `row` long, each entry `column` long.
    AStar(std::vector<std::vector<int32_t>>& map, int32_t row, int32_t column);
    // A search over the city's path-search view of the occupancy grid.
    AStar(OccupancyGrid& map, int32_t row, int32_t column);
    ~AStar();
    AStar(const AStar&) = delete;
    AStar& operator=(const AStar&) = delete;

    // -1 for a request outside the grid or from or to a blocked cell (the grid
    // untouched), 0 when no path joins them, 1 with the path in roadNodes.
    // roadNodes is always made new, and stays empty unless a path was found.
    int32_t search(engine::Vector2Int start, engine::Vector2Int target, std::vector<RoadStep>& roadNodes);
    // The cells of the path last found, start first.
    const std::vector<engine::Vector2Int>& path() const { return path_; }

    // The estimate from a cell to the target: the cells between them along both axes.
    static int32_t countH(engine::Vector2Int from, engine::Vector2Int target);

    int32_t row = 0;
    int32_t column = 0;

private:
    struct Cells;
    template <class Grid>
    int32_t Run(Grid& grid, engine::Vector2Int start, engine::Vector2Int target);

    std::vector<std::vector<int32_t>>* plain_ = nullptr;
    OccupancyGrid* city_ = nullptr;
    std::vector<engine::Vector2Int> path_;
};
